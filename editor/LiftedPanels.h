#pragma once

#include <JuceHeader.h>

#include <vector>

// How this plug-in's panels meet the framework's modal state, which is one
// stack for the whole process: every instance in a host shares it, while
// each panel is modal only inside its own editor (EditorModalScope).
//
// Some of the framework's steps look only at the front of that stack and
// would act on another instance's panel:
// - a mouse press brings the window of the front-most modal component to the
//   front, over the editor that was pressed (EditorRaiseGuard);
// - closing or reopening an editor (the host's effEditClose, effEditOpen or
//   effClose) ends the front-most modal component, whichever editor it is
//   in, and then keeps the closing editor alive until a later timer tick,
//   long after the host destroyed its window (vst2/Vst2DispatcherGuard).
//
// For the length of such a step, a LiftedPanels takes the panels shown inside
// plug-in editors off the stack, and afterwards puts those still shown back
// in their former order, nested panels included. A panel closed or deleted
// in the meantime stays closed. Menus and windows of the framework's own are
// left to it. Message thread only.
class LiftedPanels
{
public:
    // Lifts every panel inside a plug-in editor, except those whose top-level
    // component is keptWindow (null keeps none).
    explicit LiftedPanels (const juce::Component* keptWindow = nullptr);
    // Puts back at once what is still lifted.
    ~LiftedPanels();

    LiftedPanels (const LiftedPanels&) = delete;
    LiftedPanels& operator= (const LiftedPanels&) = delete;

    bool empty() const { return panels_.empty(); }

    // Puts them back once the event being handled is over, when putting them
    // back at once would undo what the event did (a window raised over them).
    void restoreLater();

private:
    static void restore (const std::vector<juce::WeakReference<juce::Component>>& panels);

    // Oldest first, as they are entered again.
    std::vector<juce::WeakReference<juce::Component>> panels_;
};
