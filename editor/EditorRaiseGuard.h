#pragma once

#include <JuceHeader.h>

// Keeps a click in this editor's window from going to another plug-in
// instance's editor that has a panel up.
//
// A mouse press first brings the pressed window to the front, and the
// framework then brings the window of the front-most modal component to the
// front again, even when it belongs to another instance in the same host.
// Embedded editor windows all share one screen origin in the framework's
// view, so the window left in front takes the press: the other editor's
// panel receives the click and this editor never sees it.
//
// While this editor's window is brought to the front, the panels inside other
// editors leave the modal state, so nothing is raised over it; they take it
// again, in their former order, once the current event has been handled.
class EditorRaiseGuard : private juce::ComponentListener
{
public:
    explicit EditorRaiseGuard (juce::Component& editor);
    ~EditorRaiseGuard() override;

private:
    void componentParentHierarchyChanged (juce::Component&) override;
    void componentBroughtToFront (juce::Component&) override;

    void attachToTopLevel();

    juce::Component& editor_;
    juce::WeakReference<juce::Component> topLevel_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorRaiseGuard)
};
