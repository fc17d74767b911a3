#include "editor/EditorFocusGuard.h"

EditorFocusGuard::EditorFocusGuard (juce::Component& editor)
    : editor_ (editor)
{
    // Heard after the pressed component has taken the focus.
    editor_.addMouseListener (this, true);
    editor_.addKeyListener (this);
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

EditorFocusGuard::~EditorFocusGuard()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    editor_.removeKeyListener (this);
    editor_.removeMouseListener (this);
}

void EditorFocusGuard::forgetClick()
{
    clicked_ = nullptr;
    stored_ = nullptr;
}

void EditorFocusGuard::mouseDown (const juce::MouseEvent&)
{
    forgetClick();

    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    auto* peer = editor_.getPeer();

    if (focused == nullptr || peer == nullptr || ! editor_.isParentOf (focused))
        return;

    // The peer's own component stands for "nothing stored": it gives the
    // focus to no other component then.
    auto* stored = peer->getLastFocusedSubcomponent();

    if (stored == focused || stored == &peer->getComponent())
        return;

    clicked_ = focused;
    stored_ = stored;
}

// A key that reaches the editor (Tab, for one) moves the focus on purpose.
bool EditorFocusGuard::keyPressed (const juce::KeyPress&, juce::Component*)
{
    forgetClick();
    return false;
}

juce::Component* EditorFocusGuard::frontPanel() const
{
    auto& manager = *juce::ModalComponentManager::getInstance();

    for (int i = 0; i < manager.getNumModalComponents(); ++i)
        if (auto* modal = manager.getModalComponent (i); modal != nullptr && editor_.isParentOf (modal))
            return modal;

    return nullptr;
}

void EditorFocusGuard::globalFocusChanged (juce::Component* focused)
{
    // The focus leaving the window keeps the click: the answer to it is
    // still to come.
    if (focused == nullptr || ! editor_.isParentOf (focused))
        return;

    if (auto* clicked = clicked_.get(); clicked != nullptr && focused != clicked)
    {
        const bool handedBack = focused == stored_.get();
        forgetClick();

        if (handedBack && clicked->isShowing() && clicked->getWantsKeyboardFocus()
            && ! clicked->isCurrentlyBlockedByAnotherModalComponent())
        {
            clicked->grabKeyboardFocus();
            return;
        }
    }

    if (focused->isCurrentlyBlockedByAnotherModalComponent())
        if (auto* panel = frontPanel())
            panel->grabKeyboardFocus();
}
