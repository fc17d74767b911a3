// The panels in real windows: clicks travel the framework's whole mouse path
// (hit testing, modal blocking) and keyboard focus really moves.
#include "editor/TarvinAlertComponent.h"
#include "editor/TarvinFileBrowser.h"
#include "unit/editor/PanelTestSupport.h"
#include "DisplayProbe.h"

#include <gtest/gtest.h>

using namespace paneltest;

namespace
{
    // An editor stand-in on the desktop with an alert and a save browser.
    struct EditorWindow : EditorStandIn
    {
        explicit EditorWindow (int x)
            : browser ("savePresetBrowser_", "Save", temp.folder, "*.lmtp", 5, 1, 5)
        {
            addChildComponent (alert);
            alert.setBounds (0, 0, 325, 454);
            addChildComponent (browser);
            browser.setBounds (0, 0, 325, 454);
            setTopLeftPosition (x, 20);
            addToDesktop (0);
            setVisible (true);
            toFront (true);
            pumpUntil ([this] { return isShowing(); });
        }

        ~EditorWindow() override { removeFromDesktop(); }

        // A press and release at a point of the window, through its peer.
        void click (juce::Point<int> where)
        {
            auto* peer = getPeer();
            ASSERT_NE (peer, nullptr);
            const auto t = juce::Time::currentTimeMillis();
            const auto pos = where.toFloat();
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, pos, juce::ModifierKeys::leftButtonModifier,
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, t);
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, pos, juce::ModifierKeys(),
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, t + 20);
            EXPECT_TRUE (pumpPosted());
        }

        void click (juce::Component& c) { click (getLocalPoint (&c, c.getLocalBounds().getCentre())); }

        ModalReset reset;
        TempFolder temp;
        TarvinAlertComponent alert { "alert_" };
        TarvinFileBrowser browser;
    };
}

// With one window's alert up, a click on that window's control is blocked,
// the other window's control still works, and the alert's OK closes it.
TEST (PanelWindow, ClicksAreBlockedOnlyInTheOwnEditor)
{
    if (! DisplayProbe::available())
        GTEST_SKIP() << "no display";
    EditorWindow first (0), second (400);

    first.alert.setMessage ("message");
    first.alert.show (1, 1);
    first.click (first.control);
    second.click (second.control);
    EXPECT_EQ (first.clicks, 0);
    EXPECT_EQ (second.clicks, 1);
    EXPECT_TRUE (first.alert.isVisible());

    // The transparent margin around the alert's box also keeps the click.
    first.click ({ 5, 5 });
    EXPECT_TRUE (first.alert.isVisible());

    first.click (child (first.alert, "OK"));
    EXPECT_FALSE (first.alert.isVisible());
    EXPECT_EQ (modal(), nullptr);
    first.click (first.control);
    EXPECT_EQ (first.clicks, 1);
}

// After show the browser's file-name box has the keyboard focus; the
// new-folder dialog takes it into its name box, and Escape there closes the
// dialog and makes the browser modal again.
TEST (PanelWindow, KeyboardFocus)
{
    if (! DisplayProbe::available())
        GTEST_SKIP() << "no display";
    EditorWindow window (0);
    auto& browser = window.browser;

    browser.show();
    auto* nameBox = browser.getFileNameBox();
    ASSERT_NE (nameBox, nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return nameBox->hasKeyboardFocus (false); }));

    window.click (child (browser, "New Folder"));
    auto& dialog = *browser.getNewFolderComponent();
    ASSERT_TRUE (pumpUntil ([&] { return dialog.isVisible(); }));
    auto& dialogBox = child<juce::TextEditor> (dialog, "textEditor_");
    EXPECT_TRUE (pumpUntil ([&] { return dialogBox.hasKeyboardFocus (false); }));

    dialogBox.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_TRUE (pumpUntil ([&] { return ! dialog.isVisible(); }));
    EXPECT_EQ (modal(), &browser);
    EXPECT_TRUE (pumpUntil ([&] { return browser.hasKeyboardFocus (true); }));

    browser.hide();
    EXPECT_EQ (modal(), nullptr);
}
