#include "editor/EditorRaiseGuard.h"

#include "editor/LiftedPanels.h"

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

    auto* frontModal = juce::Component::getCurrentlyModalComponent();

    if (frontModal == nullptr || frontModal->getTopLevelComponent() == top)
        return;

    LiftedPanels lifted (top);

    if (lifted.empty())
        return;

    // Leaving the modal state brings the panels still modal to the front;
    // this window goes back in front of them.
    auto& desktop = juce::Desktop::getInstance();

    if (desktop.getNumComponents() > 0 && desktop.getComponent (desktop.getNumComponents() - 1) != top)
        top->toFront (false);

    // Entered again at once, they would bring their windows to the front
    // once more.
    lifted.restoreLater();
}
