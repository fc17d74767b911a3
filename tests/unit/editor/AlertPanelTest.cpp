#include "editor/TarvinAlertComponent.h"
#include "PanelTestSupport.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

using namespace paneltest;

namespace
{
    enum class Drawn { nothing, warning, success, error };

    const char* nameOf (Drawn d)
    {
        switch (d)
        {
            case Drawn::warning: return "warning";
            case Drawn::success: return "success";
            case Drawn::error:   return "error";
            default:             return "nothing";
        }
    }

    // Which icon the painted panel shows, told by the colour that covers the
    // icon's place (about 43 x 43 pixels centred at x 162, y 145 on screen).
    Drawn iconShown (juce::Component& panel)
    {
        const auto canvas = widgettest::paint (panel);
        int yellow = 0, green = 0, red = 0;

        for (int y = 118; y < 174; ++y)
            for (int x = 132; x < 194; ++x)
            {
                const auto p = canvas.getPixelAt (x, y);
                const int r = p.getRed(), g = p.getGreen(), b = p.getBlue();

                if (r > 170 && g > 140 && b < 90)            ++yellow;
                else if (g > 120 && g > r + 50 && g > b + 30) ++green;
                else if (r > 150 && r > g + 80 && r > b + 80) ++red;
            }

        const int most = juce::jmax (yellow, green, red);

        if (most < 200)
            return Drawn::nothing;

        return most == yellow ? Drawn::warning : most == green ? Drawn::success : Drawn::error;
    }

    struct AlertInEditor : EditorStandIn
    {
        AlertInEditor()
        {
            addChildComponent (alert);
            alert.setBounds (0, 0, 325, 454);
        }

        TarvinAlertComponent alert { "alert_" };
        ModalReset reset;
    };
}

TEST (AlertPanel, Construction)
{
    TarvinAlertComponent alert ("alert_");

    EXPECT_EQ (alert.getName(), "alert_");
    EXPECT_EQ (alert.getBounds(), juce::Rectangle<int> (0, 0, 325, 454));
    EXPECT_FALSE (alert.isVisible());
    EXPECT_EQ (alert.getIcon(), TarvinAlertComponent::warningIcon);
    EXPECT_FALSE (alert.getReturnsModalToParent());

    ASSERT_EQ (alert.getNumChildComponents(), 3);
    auto& label = child<juce::Label> (alert, "titleText_");
    EXPECT_EQ (alert.getChildComponent (0), &label);
    EXPECT_EQ (alert.getChildComponent (1)->getName(), "OK");
    EXPECT_EQ (alert.getChildComponent (2)->getName(), "CANCEL");
    EXPECT_TRUE (label.getText().isEmpty());
    EXPECT_EQ (label.getJustificationType(), juce::Justification (juce::Justification::centred));
    EXPECT_EQ (label.findColour (juce::Label::textColourId).getARGB(), 0xffffffffu);

    for (auto* c : alert.getChildren())
        EXPECT_TRUE (c->getBounds().isEmpty()) << c->getName();

    // "\n" breaks the message; setMessage does not notify.
    int changes = 0;
    label.onTextChange = [&] { ++changes; };
    alert.setMessage ("one\ntwo\nthree");
    EXPECT_EQ (alert.getMessage(), "one\ntwo\nthree");
    EXPECT_EQ (changes, 0);
}

// Every button count against every icon kind: what is visible, where the
// buttons sit, which icon is drawn, which message shows, and who is modal.
TEST (AlertPanel, ShowLayoutTable)
{
    struct Icon { int kind; Drawn drawn; };
    const Icon icons[] { { 1, Drawn::warning }, { 2, Drawn::warning }, { 3, Drawn::success },
                         { 4, Drawn::error }, { 7, Drawn::warning } };

    for (int buttons : { 1, 2, 0, 3 })
        for (auto icon : icons)
        {
            SCOPED_TRACE (juce::String ("buttons ") + juce::String (buttons) + ", icon " + juce::String (icon.kind));
            AlertInEditor editor;
            auto& alert = editor.alert;
            auto& ok = child<juce::Button> (alert, "OK");
            auto& cancel = child<juce::Button> (alert, "CANCEL");

            alert.setMessage ("Message " + juce::String (icon.kind));
            alert.show (buttons, icon.kind);

            if (buttons == 1 || buttons == 2)
            {
                EXPECT_TRUE (alert.isVisible());
                EXPECT_EQ (modal(), &alert);
                EXPECT_TRUE (editor.control.isCurrentlyBlockedByAnotherModalComponent());
                EXPECT_EQ (child<juce::Label> (alert, "titleText_").getBounds(), juce::Rectangle<int> (32, 136, 261, 181));
                EXPECT_EQ (ok.getBounds(), buttons == 2 ? juce::Rectangle<int> (16, 307, 132, 51)
                                                        : juce::Rectangle<int> (97, 307, 132, 51));
                EXPECT_TRUE (ok.isVisible());
                EXPECT_EQ (cancel.isVisible(), buttons == 2);
                if (buttons == 2)
                {
                    EXPECT_EQ (cancel.getBounds(), juce::Rectangle<int> (179, 307, 132, 51));
                }
                EXPECT_EQ (alert.getIcon(), icon.kind);
                EXPECT_STREQ (nameOf (iconShown (alert)), nameOf (icon.drawn));
                EXPECT_EQ (alert.getMessage(), "Message " + juce::String (icon.kind));
            }
            else
            {
                // Ignored: nothing shows, nothing becomes modal, nothing is laid out.
                EXPECT_FALSE (alert.isVisible());
                EXPECT_EQ (modal(), nullptr);
                EXPECT_FALSE (editor.control.isCurrentlyBlockedByAnotherModalComponent());
                EXPECT_TRUE (ok.getBounds().isEmpty());
                EXPECT_EQ (alert.getIcon(), 1);
            }
        }
}

// Each "\n" starts a new line: the lines are centred both ways in the
// message area below the icon.
TEST (AlertPanel, MessageLinesAreCentred)
{
    AlertInEditor editor;
    editor.alert.setMessage ("one\ntwo\nthree");
    editor.alert.show (1, 1);
    const auto canvas = widgettest::paint (editor.alert);

    // Rows and columns of the message area (below the icon, above the
    // buttons) that hold white text.
    const juce::Rectangle<int> area (32, 168, 261, 136);
    juce::Array<int> inkRows;
    int left = area.getRight(), right = area.getX();

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (const auto p = canvas.getPixelAt (x, y); p.getRed() > 200 && p.getGreen() > 200 && p.getBlue() > 200)
            {
                inkRows.addIfNotAlreadyThere (y);
                left = juce::jmin (left, x);
                right = juce::jmax (right, x + 1);
            }

    ASSERT_FALSE (inkRows.isEmpty());
    // A thin stroke may leave a row of a line without white; lines are
    // further apart than that.
    int lines = 1;
    for (int i = 1; i < inkRows.size(); ++i)
        lines += inkRows[i] > inkRows[i - 1] + 3 ? 1 : 0;

    EXPECT_EQ (lines, 3);
    EXPECT_NEAR ((inkRows.getFirst() + inkRows.getLast() + 1) / 2.0, 136 + 181 / 2.0, 6.0);
    EXPECT_NEAR ((left + right) / 2.0, 32 + 261 / 2.0, 6.0);
}

// The panel covers the editor: the transparent margin around the dark box
// takes the click too.
TEST (AlertPanel, CoversTheWholeEditor)
{
    AlertInEditor editor;
    editor.setVisible (true);
    editor.alert.show (1, 1);
    EXPECT_EQ (editor.getComponentAt (5, 5), &editor.alert);
    EXPECT_EQ (editor.getComponentAt (editor.control.getBounds().getCentre()), &editor.alert);
    EXPECT_EQ (widgettest::paint (editor.alert).getPixelAt (5, 5).getAlpha(), 0);
}

// OK and CANCEL close the panel through okClicked and cancelClicked, which a
// subclass can override; a second show while shown relays out and changes
// the message without entering the modal state twice.
TEST (AlertPanel, ButtonsReportAndClose)
{
    struct Counting : TarvinAlertComponent
    {
        using TarvinAlertComponent::TarvinAlertComponent;
        void okClicked() override     { ++oks; TarvinAlertComponent::okClicked(); }
        void cancelClicked() override { ++cancels; TarvinAlertComponent::cancelClicked(); }
        int oks = 0, cancels = 0;
    };

    EditorStandIn editor;
    ModalReset reset;
    Counting alert ("overwriteComponent_");
    editor.addChildComponent (alert);

    for (auto* which : { "OK", "CANCEL" })
    {
        SCOPED_TRACE (which);
        alert.show (2, 4);
        widgettest::centreClick (child<juce::Button> (alert, which));
        EXPECT_FALSE (alert.isVisible());
        EXPECT_EQ (modal(), nullptr);
    }
    EXPECT_EQ (alert.oks, 1);
    EXPECT_EQ (alert.cancels, 1);

    alert.setMessage ("first");
    alert.show (2, 4);
    alert.setMessage ("second");
    alert.show (1, 1);
    EXPECT_EQ (numModal(), 1);
    EXPECT_EQ (modal(), &alert);
    EXPECT_EQ (alert.getMessage(), "second");
    EXPECT_FALSE (child<juce::Button> (alert, "CANCEL").isVisible());
    EXPECT_EQ (child<juce::Button> (alert, "OK").getX(), 97);
    EXPECT_STREQ (nameOf (iconShown (alert)), "warning");

    // One OK closes it: no modal entry is left behind.
    widgettest::centreClick (child<juce::Button> (alert, "OK"));
    EXPECT_EQ (numModal(), 0);
    EXPECT_FALSE (alert.isVisible());
}
