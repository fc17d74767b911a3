/*
 * Takes editor panels outside one window off the modal stack and re-enters them, oldest first, at
 * destruction or after the current event.
 */
#include "editor/LiftedPanels.h"

LiftedPanels::LiftedPanels (const juce::Component* keptWindow)
{
    auto& manager = *juce::ModalComponentManager::getInstance();

    // Index 0 is the front-most.
    for (int i = manager.getNumModalComponents(); --i >= 0;)
        if (auto* modal = manager.getModalComponent (i); modal != nullptr && modal->getTopLevelComponent() != keptWindow
                                                          && modal->findParentComponentOfClass<juce::AudioProcessorEditor>() != nullptr)
            panels_.emplace_back (modal);

    // Exiting happens after collecting, so the stack does not shift while it is indexed.
    for (auto& panel : panels_)
        if (auto* modal = panel.get())
            modal->exitModalState (0);
}

LiftedPanels::~LiftedPanels()
{
    restore (panels_);
}

void LiftedPanels::restoreLater()
{
    juce::MessageManager::callAsync ([panels = std::move (panels_)] { restore (panels); });
    // Clears the moved-from vector so the destructor puts nothing back twice.
    panels_.clear();
}

// Skips panels deleted, hidden or already modal again, so nothing is entered twice.
void LiftedPanels::restore (const std::vector<juce::WeakReference<juce::Component>>& panels)
{
    // Without the keyboard focus: the focus stays where the user left it.
    for (auto& panel : panels)
        if (auto* modal = panel.get(); modal != nullptr && modal->isVisible() && ! modal->isCurrentlyModal (false))
            modal->enterModalState (false, nullptr, false);
}
