#include "editor/TarvinSplashScreen.h"
#include "processor/ProductFacts.h"
#include "WidgetTestSupport.h"

#include "LumetraArt.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace
{
    // The panel in an editor-sized parent, next to a control it covers.
    struct Editor
    {
        Editor()
        {
            window.setSize (325, 454);
            window.addAndMakeVisible (control);
            control.setBounds (15, 383, 109, 58);
            control.onClick = [this] { ++clicks; };
            window.addChildComponent (panel);
            panel.setTopLeftPosition (0, 0);
        }

        ~Editor()
        {
            if (panel.isCurrentlyModal (false))
                panel.exitModalState (0);
        }

        juce::Component window;
        juce::TextButton control { "aboutShowButton_" };
        TarvinSplashScreen panel { "aboutContainer_" };
        int clicks = 0;
    };
}

TEST (AboutPanel, Layout)
{
    TarvinSplashScreen panel ("aboutContainer_");

    EXPECT_EQ (panel.getName(), "aboutContainer_");
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 325, 455));
    EXPECT_FALSE (panel.isVisible());

    auto& label = panel.getVersionLabel();
    ASSERT_EQ (panel.getNumChildComponents(), 1);
    EXPECT_EQ (panel.getChildComponent (0), &label);
    EXPECT_EQ (label.getName(), "versionLabel_");
    EXPECT_TRUE (label.isVisible());
    EXPECT_TRUE (label.getText().isEmpty());
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (150, 112, 100, 16));
    EXPECT_EQ (label.getJustificationType(), juce::Justification (juce::Justification::bottomLeft));
    EXPECT_EQ (label.findColour (juce::Label::textColourId).getARGB(), 0xffffffffu);
}

// The panel draws the whole embedded about image, unscaled at its own size.
TEST (AboutPanel, PaintsTheAboutImage)
{
    TarvinSplashScreen panel ("aboutContainer_");
    panel.getVersionLabel().setVisible (false);
    const auto canvas = paint (panel);

    const auto about = juce::ImageFileFormat::loadFrom (LumetraArt::about_png, (size_t) LumetraArt::about_pngSize);
    ASSERT_EQ (about.getBounds(), canvas.getBounds());

    for (int y = 0; y < 455; ++y)
        for (int x = 0; x < 325; ++x)
            ASSERT_EQ (canvas.getPixelAt (x, y).getARGB(), about.getPixelAt (x, y).getARGB()) << x << "," << y;
}

// show() makes the panel visible and the modal component; a click anywhere
// on it hides it and leaves modal state, while a click on the version label
// belongs to the label.
TEST (AboutPanel, ShowIsModalAndAClickCloses)
{
    Editor editor;
    auto& panel = editor.panel;
    panel.getVersionLabel().setText (ProductFacts::aboutVersion, juce::dontSendNotification);

    for (int round = 0; round < 2; ++round)   // shown again after closing
    {
        panel.show();
        EXPECT_TRUE (panel.isVisible());
        EXPECT_TRUE (panel.isCurrentlyModal());
        EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), &panel);

        // The covered control cannot be clicked while the panel is up.
        EXPECT_TRUE (editor.control.isCurrentlyBlockedByAnotherModalComponent());
        centreClick (editor.control);
        EXPECT_EQ (editor.clicks, 0);

        centreClick (panel.getVersionLabel());
        EXPECT_TRUE (panel.isVisible());
        EXPECT_TRUE (panel.isCurrentlyModal());

        const auto button = round == 0 ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys::rightButtonModifier;
        click (panel, { 300.0f, 440.0f }, button);
        EXPECT_FALSE (panel.isVisible());
        EXPECT_FALSE (panel.isCurrentlyModal (false));
        EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
        EXPECT_EQ (panel.getVersionLabel().getText(), ProductFacts::aboutVersion);
    }

    centreClick (editor.control);
    EXPECT_EQ (editor.clicks, 1);
}

// Another plug-in instance's editor stays usable while this panel is up.
TEST (AboutPanel, DoesNotBlockAnotherEditor)
{
    Editor first, second;
    first.panel.show();

    EXPECT_TRUE (first.control.isCurrentlyBlockedByAnotherModalComponent());
    centreClick (second.control);
    EXPECT_EQ (second.clicks, 1);

    first.panel.hide();
}
