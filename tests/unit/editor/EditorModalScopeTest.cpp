#include "editor/EditorModalScope.h"
#include "WidgetTestSupport.h"
#include "SilentProcessor.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace
{
    // A full-window panel that is modal within its own editor only.
    struct ScopedPanel : juce::Component
    {
        bool canModalEventBeSentToComponent (const juce::Component* target) override
        {
            return EditorModalScope::letsEventThrough (*this, target);
        }
    };

    // An editor with one control under a hidden panel that covers it.
    struct EditorWithPanel : juce::AudioProcessorEditor
    {
        explicit EditorWithPanel (juce::AudioProcessor& p) : juce::AudioProcessorEditor (p)
        {
            setSize (100, 100);
            addAndMakeVisible (control);
            control.setBounds (10, 10, 30, 20);
            control.onClick = [this] { ++clicks; };
            addChildComponent (panel);
            panel.setBounds (getLocalBounds());
        }

        juce::TextButton control { "control" };
        ScopedPanel panel;
        int clicks = 0;
    };

    void showModal (juce::Component& panel)   { panel.enterModalState (false, nullptr, false); }

    void hideModal (juce::Component& panel)
    {
        panel.exitModalState (0);
        panel.setVisible (false);
    }
}

// With one editor's panel up, another instance's editor keeps working, whether
// each editor is a window of its own or both sit in one window; the panel's
// own editor stays blocked.
TEST (EditorModalScope, PanelBlocksOnlyItsOwnEditor)
{
    SilentProcessor processorA, processorB;

    for (bool sharedWindow : { false, true })
    {
        SCOPED_TRACE (sharedWindow ? "one window" : "separate windows");
        EditorWithPanel a (processorA), b (processorB);
        juce::Component window;

        if (sharedWindow)
        {
            window.setSize (200, 100);
            window.addAndMakeVisible (a);
            window.addAndMakeVisible (b);
            b.setTopLeftPosition (100, 0);
        }

        showModal (a.panel);
        ASSERT_TRUE (a.panel.isCurrentlyModal());

        EXPECT_TRUE (a.control.isCurrentlyBlockedByAnotherModalComponent());
        EXPECT_TRUE (a.isCurrentlyBlockedByAnotherModalComponent());
        EXPECT_FALSE (a.panel.isCurrentlyBlockedByAnotherModalComponent());
        EXPECT_FALSE (b.control.isCurrentlyBlockedByAnotherModalComponent());
        EXPECT_FALSE (b.isCurrentlyBlockedByAnotherModalComponent());

        centreClick (a.control);
        centreClick (b.control);
        EXPECT_EQ (a.clicks, 0);
        EXPECT_EQ (b.clicks, 1);

        hideModal (a.panel);
        centreClick (a.control);
        EXPECT_EQ (a.clicks, 1);
    }
}

// Outside any editor (a panel in a plain window), the panel's window is the
// scope.
TEST (EditorModalScope, WithoutEditorTheWindowIsTheScope)
{
    juce::Component windowA, windowB, insideA, insideB;
    ScopedPanel panel;

    for (auto* w : { &windowA, &windowB })
        w->setSize (50, 50);
    windowA.addAndMakeVisible (insideA);
    windowA.addChildComponent (panel);
    windowB.addAndMakeVisible (insideB);

    showModal (panel);
    EXPECT_TRUE (insideA.isCurrentlyBlockedByAnotherModalComponent());
    EXPECT_TRUE (windowA.isCurrentlyBlockedByAnotherModalComponent());
    EXPECT_FALSE (insideB.isCurrentlyBlockedByAnotherModalComponent());
    EXPECT_FALSE (windowB.isCurrentlyBlockedByAnotherModalComponent());
    EXPECT_FALSE (EditorModalScope::letsEventThrough (panel, nullptr));
    hideModal (panel);
}
