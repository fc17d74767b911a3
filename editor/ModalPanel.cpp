/*
 * Moves the modal state between a full-window panel and its parent, so showing a panel can take
 * the state from a modal parent and hiding it can give it back.
 */
#include "editor/ModalPanel.h"

void ModalPanel::showModal (juce::Component& panel, bool handBackToParent)
{
    auto* parent = panel.getParentComponent();

    // Only a parent that is the top modal component gives up its state.
    if (handBackToParent && parent != nullptr && parent == juce::Component::getCurrentlyModalComponent())
        parent->exitModalState (1);

    if (! panel.isCurrentlyModal (false))
        panel.enterModalState (true, nullptr, false);

    panel.setVisible (true);
}

void ModalPanel::hideModal (juce::Component& panel, bool handBackToParent)
{
    panel.exitModalState (1);

    auto* parent = panel.getParentComponent();

    // A parent still modal further down the stack is not entered again.
    if (handBackToParent && parent != nullptr && ! parent->isCurrentlyModal (false))
        parent->enterModalState (true, nullptr, false);

    panel.setVisible (false);
}
