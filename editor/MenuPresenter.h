#pragma once

#include <JuceHeader.h>

// Shows a popup menu and answers with the picked item id. The editor's menus
// go through this seam rather than calling the framework directly, so that
// another presenter (a scripted one, or an asynchronous one) can stand in.
//
// The production presenter shows the menu synchronously: the call runs a
// nested message loop, during which timers keep firing and the host may even
// close the editor. A caller must therefore check, after show returns, that
// the component it belongs to still exists (juce::Component::SafePointer)
// before touching any of its members, and resolve the picked id against the
// menu it built, not against state that a timer may have changed meanwhile.
class MenuPresenter
{
public:
    virtual ~MenuPresenter() = default;

    // Shows the menu and returns the picked item id, or 0 when the menu was
    // dismissed (or could not be shown).
    virtual int show (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options) = 0;

    // The presenter that shows real popups, shared by every menu that was
    // given no other; it holds no state.
    static MenuPresenter& getDefault();
};
