#pragma once

#include <JuceHeader.h>

// Showing and hiding the editor's full-window panels. A panel shown by
// another panel can hand the modal state back: while it is up its parent
// leaves the modal state, and when it closes the parent takes it again, so
// input returns to the panel underneath. The editor's own panels do not.
//
// Panels also override canModalEventBeSentToComponent with
// EditorModalScope::letsEventThrough, so their modality stays inside their
// own editor and a second plug-in instance in the same host is never blocked.
struct ModalPanel
{
    // Makes the panel modal (taking the keyboard focus) and visible. A panel
    // that is already modal is left modal: the framework must not be asked
    // to enter the modal state twice.
    static void showModal (juce::Component& panel, bool handBackToParent);

    // Ends the panel's modal state, gives it back to the parent where asked,
    // and makes the panel invisible.
    static void hideModal (juce::Component& panel, bool handBackToParent);
};
