#include "editor/ModalPanel.h"
#include "editor/TarvinAlertComponent.h"
#include "editor/TarvinFileBrowser.h"
#include "editor/TarvinNewFolderComponent.h"
#include "editor/TarvinSplashScreen.h"
#include "PanelTestSupport.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

using namespace paneltest;

namespace
{
    // Stands for the editor or for the panel that opens a panel, and builds
    // one panel of the kind asked for, hidden, inside itself.
    struct Owner : EditorStandIn
    {
        Owner() : browser (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles,
                           temp.folder, nullptr, nullptr) {}

        TempFolder temp;
        juce::FileBrowserComponent browser;
        std::unique_ptr<TarvinAlertComponent> alert;
        std::unique_ptr<TarvinNewFolderComponent> newFolder;
        std::unique_ptr<TarvinFileBrowser> fileBrowser;
        std::unique_ptr<TarvinSplashScreen> about;

        juce::Component& build (const juce::String& kind, bool handBack)
        {
            juce::Component* panel = nullptr;

            if (kind == "alert")
            {
                alert = std::make_unique<TarvinAlertComponent> ("alert_");
                alert->setReturnsModalToParent (handBack);
                panel = alert.get();
            }
            else if (kind == "new folder")
            {
                newFolder = std::make_unique<TarvinNewFolderComponent> ("newFolderComponent_", &browser, "prompt");
                newFolder->setReturnsModalToParent (handBack);
                panel = newFolder.get();
            }
            else if (kind == "file browser")
            {
                fileBrowser = std::make_unique<TarvinFileBrowser> ("savePresetBrowser_", "Save", temp.folder, "*.lmtp", 5, 1, 5);
                fileBrowser->setReturnsModalToParent (handBack);
                panel = fileBrowser.get();
            }
            else
            {
                about = std::make_unique<TarvinSplashScreen> ("aboutContainer_");
                panel = about.get();
            }

            addChildComponent (panel);
            panel->setTopLeftPosition (0, 0);
            return *panel;
        }

        void show()
        {
            if (alert)      alert->show (1, 1);
            if (newFolder)  newFolder->show();
            if (fileBrowser) fileBrowser->show();
            if (about)      about->show();
        }

        void hide()
        {
            if (alert)      alert->hide();
            if (newFolder)  newFolder->hide();
            if (fileBrowser) fileBrowser->hide();
            if (about)      about->hide();
        }
    };

    const char* const kinds[] { "alert", "new folder", "file browser" };
}

// For every panel, with the hand-back on or off and its owner modal or not:
// who is modal after show and after hide.
TEST (PanelModality, HandBackTable)
{
    enum Who { nobody, panelOnly, panelOverOwner, ownerOnly };

    struct Case { bool handBack, ownerModal; Who afterShow, afterHide; };
    const Case cases[] {
        { true,  true,  panelOnly,      ownerOnly },
        { true,  false, panelOnly,      ownerOnly },   // the hand-back makes the owner modal on hide
        { false, true,  panelOverOwner, ownerOnly },
        { false, false, panelOnly,      nobody },
    };

    for (auto* kind : kinds)
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (kind) + (c.handBack ? ", hand-back on" : ", hand-back off")
                          + (c.ownerModal ? ", owner modal" : ", owner not modal"));
            ModalReset reset;
            Owner owner;
            auto& panel = owner.build (kind, c.handBack);

            if (c.ownerModal)
                owner.enterModalState (true, nullptr, false);

            auto expect = [&] (Who who)
            {
                const bool panelModal = who == panelOnly || who == panelOverOwner;
                const bool ownerModal = who == ownerOnly || who == panelOverOwner;
                EXPECT_EQ (panel.isCurrentlyModal (false), panelModal);
                EXPECT_EQ (panel.isVisible(), panelModal);
                EXPECT_EQ (owner.isCurrentlyModal (false), ownerModal);
                EXPECT_EQ (modal(), panelModal ? &panel : ownerModal ? (juce::Component*) &owner : nullptr);
                EXPECT_EQ (numModal(), (panelModal ? 1 : 0) + (ownerModal ? 1 : 0));
            };

            owner.show();
            expect (c.afterShow);
            owner.hide();
            expect (c.afterHide);
        }
}

// The shared helper on its own: showing twice enters the modal state once,
// and the hand-back does not enter an owner that is still modal underneath
// another panel.
TEST (PanelModality, HelperNeverEntersTwice)
{
    ModalReset reset;
    EditorStandIn owner;
    juce::Component panel, other;
    owner.addChildComponent (panel);
    owner.addChildComponent (other);

    ModalPanel::showModal (panel, false);
    ModalPanel::showModal (panel, false);
    EXPECT_EQ (numModal(), 1);
    EXPECT_TRUE (panel.isVisible());
    ModalPanel::hideModal (panel, false);
    EXPECT_EQ (numModal(), 0);

    owner.enterModalState (true, nullptr, false);
    ModalPanel::showModal (panel, false);
    ModalPanel::showModal (other, false);
    ModalPanel::hideModal (panel, true);
    EXPECT_EQ (numModal(), 2);
    EXPECT_EQ (modal(), &other);
    EXPECT_TRUE (owner.isCurrentlyModal (false));
    EXPECT_FALSE (panel.isVisible());
}

// Two plug-in instances in one host: a panel shown in one editor blocks that
// editor only, for every panel kind and the about panel.
TEST (PanelModality, PanelDoesNotBlockAnotherEditor)
{
    for (auto* kind : { "alert", "new folder", "file browser", "about" })
    {
        SCOPED_TRACE (kind);
        ModalReset reset;
        Owner first, second;
        first.build (kind, false);
        second.build (kind, false);

        first.show();
        EXPECT_TRUE (first.control.isCurrentlyBlockedByAnotherModalComponent());
        EXPECT_FALSE (second.control.isCurrentlyBlockedByAnotherModalComponent());
        widgettest::centreClick (second.control);
        EXPECT_EQ (second.clicks, 1);

        first.hide();
        EXPECT_FALSE (first.control.isCurrentlyBlockedByAnotherModalComponent());
    }
}

// Both instances with a panel up: the framework asks only the panel shown
// last, yet the first editor's controls stay blocked under its own panel,
// while the controls inside each panel stay usable.
TEST (PanelModality, EachEditorStaysBlockedUnderItsOwnPanel)
{
    ModalReset reset;
    Owner first, second;
    auto& firstAlert = first.build ("alert", false);
    auto& secondAlert = second.build ("alert", false);

    first.show();
    second.show();
    ASSERT_EQ (modal(), &secondAlert);

    EXPECT_TRUE (first.control.isCurrentlyBlockedByAnotherModalComponent());
    EXPECT_TRUE (second.control.isCurrentlyBlockedByAnotherModalComponent());
    EXPECT_FALSE (child (firstAlert, "OK").isCurrentlyBlockedByAnotherModalComponent());
    EXPECT_FALSE (child (secondAlert, "OK").isCurrentlyBlockedByAnotherModalComponent());

    widgettest::centreClick (child<juce::Button> (firstAlert, "OK"));
    EXPECT_FALSE (firstAlert.isVisible());
    EXPECT_FALSE (first.control.isCurrentlyBlockedByAnotherModalComponent());
    EXPECT_TRUE (second.control.isCurrentlyBlockedByAnotherModalComponent());
}
