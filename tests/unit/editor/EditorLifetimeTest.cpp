#include "EditorTestSupport.h"
#include "WidgetTestSupport.h"

using namespace editortest;

namespace
{
using EditorLifetime = EditorFixture;
}

// The host may close the window while a panel is up: the editor goes with
// its modal panel, leaves no modal state behind, and a new editor works.
TEST_F (EditorLifetime, ClosedWhileAPanelIsShown)
{
    widgettest::centreClick (child (openSettled(), "aboutShowButton_"));
    ASSERT_NE (juce::Component::getCurrentlyModalComponent(), nullptr);

    editor.reset();
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);

    auto& e = openSettled();
    widgettest::centreClick (child (e, "stereoSpreadButton_"));
    EXPECT_TRUE (processor.stereoParam_->get());
}
