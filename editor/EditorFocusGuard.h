#pragma once

#include <JuceHeader.h>

// Keeps the keyboard focus on what the user clicked in this editor, and off
// controls hidden behind one of its panels.
//
// When the editor's window loses the input focus, its peer stores the
// focused component, and when the window gets the focus back the peer gives
// it to that stored component again. A window manager that focuses the
// host's window on every click (openbox does), or a click coming from
// another editor's window, takes the focus from this window just before the
// press: the peer stores what had the focus before the click, the clicked
// text field takes the focus and asks for the window's input focus, and the
// focus event that answers arrives after the press and hands the focus back
// to the stored component. Every key then goes there, or is dropped when it
// lies behind a panel, and nothing can be typed into the field.
//
// This watches the focus changes of the editor: one that hands the focus to
// what the peer stored, over the component a click in this editor focused
// since, goes back to the clicked component; a focused component that a
// panel of this editor blocks gives the focus to the panel in front.
class EditorFocusGuard : private juce::MouseListener,
                         private juce::FocusChangeListener,
                         private juce::KeyListener
{
public:
    explicit EditorFocusGuard (juce::Component& editor);
    ~EditorFocusGuard() override;

private:
    void mouseDown (const juce::MouseEvent&) override;
    void globalFocusChanged (juce::Component* focused) override;
    bool keyPressed (const juce::KeyPress&, juce::Component*) override;

    juce::Component* frontPanel() const;
    void forgetClick();

    juce::Component& editor_;
    // The component a click focused, and the one the peer would give the
    // focus back to in its place.
    juce::WeakReference<juce::Component> clicked_, stored_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorFocusGuard)
};
