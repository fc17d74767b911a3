#include "editor/EditorModalScope.h"

const juce::Component& EditorModalScope::ownerOf (const juce::Component& panel)
{
    if (auto* editor = panel.findParentComponentOfClass<juce::AudioProcessorEditor>())
        return *editor;

    return *panel.getTopLevelComponent();
}

bool EditorModalScope::letsEventThrough (const juce::Component& panel, const juce::Component* target)
{
    if (target == nullptr)
        return false;

    const auto& owner = ownerOf (panel);
    return target != &owner && ! owner.isParentOf (target);
}
