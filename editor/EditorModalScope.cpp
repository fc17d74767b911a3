#include "editor/EditorModalScope.h"

const juce::Component& EditorModalScope::ownerOf (const juce::Component& panel)
{
    if (auto* editor = panel.findParentComponentOfClass<juce::AudioProcessorEditor>())
        return *editor;

    return *panel.getTopLevelComponent();
}

bool EditorModalScope::letsEventThrough (const juce::Component& panel, const juce::Component* target)
{
    if (target == nullptr || contains (ownerOf (panel), target))
        return false;

    // The framework asks only the front-most modal component. When another
    // editor has a panel up as well, that editor's own front-most panel still
    // decides for it, so its controls stay blocked under it.
    auto& manager = *juce::ModalComponentManager::getInstance();

    for (int i = 0; i < manager.getNumModalComponents(); ++i)
        if (auto* other = manager.getModalComponent (i); other != nullptr && other != &panel
                                                           && contains (ownerOf (*other), target))
            return contains (*other, target);

    return true;
}

bool EditorModalScope::contains (const juce::Component& outer, const juce::Component* target)
{
    return target == &outer || outer.isParentOf (target);
}
