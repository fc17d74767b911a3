#include "editor/EditorRaiseGuard.h"

EditorRaiseGuard::EditorRaiseGuard (juce::Component& editor)
    : editor_ (editor)
{
    editor_.addComponentListener (this);
    attachToTopLevel();
}

EditorRaiseGuard::~EditorRaiseGuard()
{
    if (auto* top = topLevel_.get())
        top->removeComponentListener (this);

    editor_.removeComponentListener (this);
}

void EditorRaiseGuard::componentParentHierarchyChanged (juce::Component&)
{
    attachToTopLevel();
}

void EditorRaiseGuard::attachToTopLevel()
{
    auto* top = editor_.getTopLevelComponent();

    if (top == topLevel_.get())
        return;

    if (auto* old = topLevel_.get())
        old->removeComponentListener (this);

    topLevel_ = top;

    // The editor itself is already heard; as its own top level it needs no
    // second registration.
    if (top != nullptr && top != &editor_)
        top->addComponentListener (this);
}

void EditorRaiseGuard::componentBroughtToFront (juce::Component& component)
{
    auto* top = topLevel_.get();

    if (top == nullptr || &component != top)
        return;

    auto& manager = *juce::ModalComponentManager::getInstance();
    auto* frontModal = juce::Component::getCurrentlyModalComponent();

    if (frontModal == nullptr || frontModal->getTopLevelComponent() == top)
        return;

    // Back to front, so that they are entered again in the same order. Only
    // panels inside another editor: menus and windows of their own keep the
    // framework's handling.
    std::vector<juce::WeakReference<juce::Component>> lifted;

    for (int i = manager.getNumModalComponents(); --i >= 0;)
        if (auto* modal = manager.getModalComponent (i); modal != nullptr && modal->getTopLevelComponent() != top
                                                          && modal->findParentComponentOfClass<juce::AudioProcessorEditor>() != nullptr)
            lifted.emplace_back (modal);

    if (lifted.empty())
        return;

    for (auto& panel : lifted)
        if (auto* modal = panel.get())
            modal->exitModalState (0);

    // Leaving the modal state brings the panels still modal to the front;
    // this window goes back in front of them.
    auto& desktop = juce::Desktop::getInstance();

    if (desktop.getNumComponents() > 0 && desktop.getComponent (desktop.getNumComponents() - 1) != top)
        top->toFront (false);

    juce::MessageManager::callAsync ([lifted] {
        for (auto& panel : lifted)
            // A panel closed in the meantime stays closed.
            if (auto* modal = panel.get(); modal != nullptr && modal->isVisible() && ! modal->isCurrentlyModal (false))
                modal->enterModalState (false, nullptr, false);
    });
}
