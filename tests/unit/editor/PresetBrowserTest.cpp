// The save-preset browser and its overwrite confirmation, driven through
// their buttons on temporary folders with the real processor and preset
// menu: where a typed name is saved and what becomes current, the overwrite
// flow, where SAVE is allowed, how failed saves are reported and where the
// browser opens.
#include "FolderTestSupport.h"
#include "PanelTestSupport.h"
#include "editor/TarvinPresetBrowser.h"
#include "editor/TarvinPresetMenu.h"
#include "processor/LumetraTZ4471AudioProcessor.h"
#include "processor/PatchDocument.h"
#include "processor/PresetPath.h"
#include "processor/XmlSafety.h"

#include <gtest/gtest.h>

#include <memory>


using namespace paneltest;

namespace
{
// Every updateHostDisplay the processor makes, with its details.
struct HostDisplayLog : juce::AudioProcessorListener
{
    explicit HostDisplayLog (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~HostDisplayLog() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override { calls.push_back (details); }

    // True when there were n calls, each announcing a program change only.
    bool programChangesOnly (size_t n) const
    {
        if (calls.size() != n)
            return false;
        for (const auto& d : calls)
            if (! d.programChanged || d.latencyChanged || d.parameterInfoChanged || d.nonParameterStateChanged)
                return false;
        return true;
    }

    juce::AudioProcessor& processor;
    std::vector<ChangeDetails> calls;
};

// The editor's side of saving: the processor, the preset menu over the user
// preset folder (with a sub-folder "Bass") and the browser, as the editor
// builds them.
struct SaveSetup : EditorStandIn
{
    SaveSetup()
    {
        userFolder.getChildFile ("Bass").createDirectory();
        menu.setRootFolder (userFolder.getFullPathName());
        menu.setCurrentItem (processor.getCurrentPresetPath());
        addChildComponent (browser);
        browser.setBounds (0, 0, 325, 454);
        browser.setReturnsModalToParent (false);
    }

    // Shows the browser on a folder with a name typed, and updates the
    // buttons as the timer would.
    void open (const juce::File& folder, const juce::String& name)
    {
        browser.show();
        browser.getFileBrowser()->setRoot (folder);
        type (name);
    }

    void type (const juce::String& name)
    {
        browser.getFileNameBox()->setText (name);
        browser.timerCallback();
    }

    // Clicks a button of a panel as the user would: a disabled one ignores it.
    // The click is a posted message, and a loaded machine may not deliver it
    // within a fixed time, so this waits for a marker posted after it.
    static void click (juce::Component& panel, const char* button)
    {
        child<juce::Button> (panel, button).triggerClick();
        const auto delivered = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([delivered] { *delivered = true; });
        EXPECT_TRUE (pumpUntil ([&] { return *delivered; })) << button << " click never delivered";
    }

    // The confirmation up for an existing "Bass/Lead.lmtp" holding "old":
    // the name typed in Bass and SAVE clicked. Returns the file.
    juce::File askToOverwriteLead()
    {
        const auto existing = userFolder.getChildFile ("Bass/Lead.lmtp");
        EXPECT_TRUE (existing.replaceWithText ("old"));
        open (userFolder.getChildFile ("Bass"), "Lead");
        click (browser, "OK");
        return existing;
    }

    // After the confirmation closed as CANCEL: back in the browser with the
    // name still typed, and nothing written or made current.
    void expectBackInTheBrowser (const juce::File& existing)
    {
        EXPECT_FALSE (browser.getOverwriteComponent()->isVisible());
        EXPECT_EQ (modal(), &browser);
        EXPECT_EQ (browser.getFileNameBox()->getText(), "Lead");
        EXPECT_EQ (existing.loadFileAsString(), "old");
        EXPECT_EQ (processor.getCurrentPresetPath(), "Init.lmtp");
    }

    bool buttonUsable (const char* button)
    {
        auto& b = child<juce::Button> (browser, button);
        return b.isEnabled() && b.getAlpha() == 1.0f;
    }

    bool buttonDimmed (const char* button)
    {
        auto& b = child<juce::Button> (browser, button);
        return ! b.isEnabled() && std::abs (b.getAlpha() - 0.5f) < 0.01f; // stored in 8 bits
    }

    ModalReset reset;
    foldertest::TempRoots roots;
    juce::File userFolder = roots.folders.userPresetFolder();
    LumetraTZ4471AudioProcessor processor;
    HostDisplayLog hostDisplay { processor };
    TarvinPresetMenu menu { "presetMenu_" };
    TarvinPresetBrowser browser { "savePresetBrowser_", "Save", (userFolder.createDirectory(), userFolder),
                                  "*.lmtp", &processor, &menu };
};

bool holdsThePreset (const juce::File& file)
{
    LumetraTZ4471AudioProcessor reader;
    const auto document = XmlSafety::parseFile (file);
    return reader.loadPatchXml (document.get(), true) == PresetLoadResult::applied;
}

TEST (PresetBrowser, SavesTheTypedNameBelowTheShownFolderAndMakesItCurrent)
{
    struct Case { const char* folder; const char* typed; const char* stored; };
    const Case cases[] = {
        { "Bass", "Lead",          "Bass\\Lead.lmtp" },
        { "",     "Lead",          "Lead.lmtp" },
        { "",     "Lead.lmtp",     "Lead.lmtp" },
        { "",     "Lead.LMTP",     "Lead.LMTP.lmtp" },
        { "",     "Pads\\Warm",    "Pads\\Warm.lmtp" },
        { "Bass", "Sub/Deep.lmtp", "Bass\\Sub\\Deep.lmtp" },
        { "",     "~Lead",         "~Lead.lmtp" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        SaveSetup setup;
        *setup.processor.depthParam_ = 0.8f;
        setup.open (setup.userFolder.getChildFile (c.folder), c.typed);
        ASSERT_TRUE (setup.buttonUsable ("OK"));

        SaveSetup::click (setup.browser, "OK");

        const auto saved = PresetPath::toFile (setup.userFolder, c.stored);
        EXPECT_TRUE (saved.existsAsFile());
        EXPECT_TRUE (holdsThePreset (saved));
        EXPECT_EQ (setup.userFolder.findChildFiles (juce::File::findFiles, true).size(), 1);
        EXPECT_EQ (setup.processor.getCurrentPresetPath(), c.stored);
        EXPECT_EQ (setup.menu.getCurrentItem(), c.stored);
        EXPECT_FALSE (setup.browser.isVisible());
        EXPECT_EQ (modal(), nullptr);
        EXPECT_TRUE (setup.hostDisplay.programChangesOnly (1));
    }
}

TEST (PresetBrowser, AnExistingFileIsOverwrittenOnlyAfterConfirmation)
{
    SaveSetup setup;
    auto& overwrite = *setup.browser.getOverwriteComponent();
    const auto existing = setup.askToOverwriteLead();

    EXPECT_TRUE (overwrite.isVisible());
    EXPECT_EQ (modal(), &overwrite);
    EXPECT_EQ (overwrite.getMessage(), "Are you sure you want to overwrite this preset?\n\n\"Bass\\Lead.lmtp\"");
    EXPECT_EQ (overwrite.getIcon(), TarvinAlertComponent::warningIcon);
    EXPECT_TRUE (setup.browser.isVisible());
    EXPECT_EQ (existing.loadFileAsString(), "old");

    // CANCEL: back in the browser with the name still typed.
    SaveSetup::click (overwrite, "CANCEL");
    setup.expectBackInTheBrowser (existing);

    // OK: written over, current, and both panels closed.
    SaveSetup::click (setup.browser, "OK");
    ASSERT_TRUE (overwrite.isVisible());
    SaveSetup::click (overwrite, "OK");
    EXPECT_TRUE (holdsThePreset (existing));
    EXPECT_EQ (setup.processor.getCurrentPresetPath(), "Bass\\Lead.lmtp");
    EXPECT_EQ (setup.menu.getCurrentItem(), "Bass\\Lead.lmtp");
    EXPECT_FALSE (overwrite.isVisible());
    EXPECT_FALSE (setup.browser.isVisible());
    EXPECT_EQ (modal(), nullptr);
    EXPECT_TRUE (setup.hostDisplay.programChangesOnly (3)) << "two SAVE clicks and OK";
}

// The browser's confirmation asks about the values heard when SAVE was
// pressed: a host program change beneath it closes it as CANCEL, back in the
// browser with the name still typed, and nothing is written.
TEST (PresetBrowser, AProgramChangeBeneathTheConfirmationCancelsIt)
{
    SaveSetup setup;
    auto& overwrite = *setup.browser.getOverwriteComponent();
    const auto existing = setup.askToOverwriteLead();
    ASSERT_TRUE (overwrite.isVisible());

    setup.processor.setCurrentProgram (5);
    SaveSetup::click (overwrite, "OK");

    setup.expectBackInTheBrowser (existing);
    EXPECT_TRUE (setup.hostDisplay.programChangesOnly (1)) << "the SAVE click only";
    setup.browser.hide();
}

TEST (PresetBrowser, SaveAndNewFolderWorkOnlyInsideTheUserFolder)
{
    struct Case { const char* folder; const char* typed; bool save, newFolder; };
    const Case cases[] = {
        { "LumetraTZ4471",            "Lead",     true,  true },
        { "LumetraTZ4471",            "",         false, true },
        { "LumetraTZ4471/Bass",       "Lead",     true,  true },
        { "LumetraTZ4471",            "Bass",     false, true },   // names a folder
        { "LumetraTZ4471",            "../Lead",  false, false },
        { "LumetraTZ4471",            "/tmp/Lead", false, false },
        { "LumetraTZ4471 Old",        "Lead",     false, false },
        { "LumetraTZ4471x",           "Lead",     false, false },
        { "lumetratz4471",            "Lead",     false, false },
        { "",                         "Lead",     false, false },  // the folder above
        { "",                         "LumetraTZ4471\\Lead", true, false },
        { "",                         "LumetraTZ4471", false, false }, // the suffix would lead out
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.folder) + " + " + c.typed);
        SaveSetup setup;
        const auto presets = setup.userFolder.getParentDirectory();
        const auto shown = presets.getChildFile (c.folder);
        shown.createDirectory();

        setup.open (shown, c.typed);
        EXPECT_EQ (setup.buttonUsable ("OK"), c.save);
        EXPECT_EQ (setup.buttonDimmed ("OK"), ! c.save);
        EXPECT_EQ (setup.buttonUsable ("New Folder"), c.newFolder);
        EXPECT_EQ (setup.buttonDimmed ("New Folder"), ! c.newFolder);

        SaveSetup::click (setup.browser, "OK");
        EXPECT_EQ (presets.findChildFiles (juce::File::findFiles, true).size(), c.save ? 1 : 0);
        EXPECT_EQ (setup.browser.isVisible(), ! c.save);

        if (! c.save && ! c.newFolder)
        {
            // Outside: even SAVE's action, reached past the dimmed button,
            // writes nothing, and the host still hears of the click.
            setup.browser.okClicked();
            EXPECT_EQ (presets.findChildFiles (juce::File::findFiles, true).size(), 0);
            EXPECT_TRUE (setup.browser.isVisible());
            EXPECT_EQ (setup.processor.getCurrentPresetPath(), "Init.lmtp");
            EXPECT_TRUE (setup.hostDisplay.programChangesOnly (1));

            // Back inside, the timer makes both usable again.
            setup.browser.getFileBrowser()->setRoot (setup.userFolder);
            setup.browser.getFileNameBox()->setText ("Lead");
            EXPECT_TRUE (pumpUntil ([&] { return setup.buttonUsable ("OK") && setup.buttonUsable ("New Folder"); }));
        }
    }
}

TEST (PresetBrowser, AFailedSaveIsReportedWithItsCauseAndChangesNothing)
{
    // Each failure with the cause the system gives: a folder where the
    // preset would go; a name longer than the file system allows (255 bytes
    // with the suffix is the most it takes, and that one saves); a file size
    // limit while writing over an existing preset (the framework's own XML
    // writer would report success and leave a cut-off preset); a folder that
    // cannot be written (last: a file system that ignores it skips the rest).
    enum class Fault { none, folderOfThatName, nameTooLong, fileSizeLimitOnOverwrite, readOnlyFolder };
    struct Case { Fault fault; juce::String typed; const char* reason; };
    const Case cases[] = {
        { Fault::none,                     juce::String::repeatedString ("n", 250), nullptr },
        { Fault::folderOfThatName,         "Lead",                                  "A folder of that name is in the way." },
        { Fault::nameTooLong,              juce::String::repeatedString ("n", 251), "The name is longer than the file system allows." },
        { Fault::fileSizeLimitOnOverwrite, "Lead",                                  "The file is larger than the system allows." },
        { Fault::readOnlyFolder,           "Lead",                                  "The folder is read-only." },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.fault);
        SaveSetup setup;
        const auto folder = setup.userFolder.getChildFile ("Bass");
        const auto target = folder.getChildFile (c.typed + ".lmtp");
        std::unique_ptr<ReadOnlyFolder> lock;

        if (c.fault == Fault::folderOfThatName)
        {
            ASSERT_TRUE (target.createDirectory());
        }
        if (c.fault == Fault::fileSizeLimitOnOverwrite)
        {
            ASSERT_TRUE (target.replaceWithText ("old"));
        }

        setup.open (folder, c.typed);

        if (c.fault == Fault::readOnlyFolder)
        {
            lock = std::make_unique<ReadOnlyFolder> (folder);
            if (! lock->effective)
                GTEST_SKIP() << "the file system lets this user write to a read-only folder";
        }

        if (c.fault == Fault::fileSizeLimitOnOverwrite)
        {
            SaveSetup::click (setup.browser, "OK");
            ASSERT_TRUE (setup.browser.getOverwriteComponent()->isVisible());

            {
                const foldertest::DiskNearlyFull full;
                setup.browser.getOverwriteComponent()->okClicked();
            }
            EXPECT_TRUE (pumpUntil ([&] { return ! setup.browser.getOverwriteComponent()->isVisible(); }))
                << "the overwrite question stayed up";
        }
        else
        {
            SaveSetup::click (setup.browser, "OK");
        }

        auto& alert = *setup.browser.getAlertComponent();

        if (c.fault == Fault::none)
        {
            EXPECT_FALSE (alert.isVisible());
            EXPECT_TRUE (holdsThePreset (target));
            EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << "no temporary left";
            continue;
        }

        EXPECT_TRUE (alert.isVisible());
        EXPECT_EQ (modal(), &alert);
        EXPECT_EQ (alert.getMessage(), juce::String ("Couldn't save the preset!\n\n") + c.reason);
        EXPECT_EQ (alert.getIcon(), TarvinAlertComponent::errorIcon);
        EXPECT_TRUE (setup.browser.isVisible());
        EXPECT_EQ (setup.processor.getCurrentPresetPath(), "Init.lmtp");
        EXPECT_EQ (setup.menu.getCurrentItem(), "Init.lmtp");

        if (c.fault == Fault::folderOfThatName)
        {
            EXPECT_TRUE (target.isDirectory());
        }
        else if (c.fault == Fault::fileSizeLimitOnOverwrite)
        {
            EXPECT_EQ (target.loadFileAsString(), "old");
        }
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories),
                   c.fault == Fault::folderOfThatName || c.fault == Fault::fileSizeLimitOnOverwrite ? 1 : 0);

        // The alert's OK leads back into the browser, name kept.
        SaveSetup::click (alert, "OK");
        EXPECT_EQ (modal(), &setup.browser);
        EXPECT_EQ (setup.browser.getFileNameBox()->getText(), c.typed);
    }
}

TEST (PresetBrowser, OpensInsideTheUserFolder)
{
    ModalReset reset;
    foldertest::TempRoots roots;
    const auto userFolder = roots.folders.userPresetFolder();
    userFolder.getParentDirectory().createDirectory();
    LumetraTZ4471AudioProcessor processor;
    TarvinPresetMenu menu ("presetMenu_");
    menu.setRootFolder (userFolder.getFullPathName());

    // Built before the user folder exists, as on a first opening with no
    // factory presets; "Save Preset As..." creates the folder, then opens it.
    EditorStandIn editor;
    TarvinPresetBrowser browser ("savePresetBrowser_", "Save", userFolder, "*.lmtp", &processor, &menu);
    editor.addChildComponent (browser);
    browser.setBounds (0, 0, 325, 454);
    ASSERT_TRUE (roots.folders.createUserPresetFolder());

    struct Step { juce::File leftAt; juce::File opensAt; };
    const auto bass = userFolder.getChildFile ("Bass");
    bass.createDirectory();
    const Step steps[] = {
        { {},                                 userFolder },   // first opening
        { userFolder.getParentDirectory(),    userFolder },   // left above it
        { bass,                               bass },         // left inside: kept
        { userFolder.getSiblingFile ("LumetraTZ4471 Old"), userFolder },
    };

    for (const auto& step : steps)
    {
        if (step.leftAt != juce::File())
        {
            step.leftAt.createDirectory();
            browser.getFileBrowser()->setRoot (step.leftAt);
            browser.cancelClicked();
        }

        browser.show();
        EXPECT_EQ (browser.getFileBrowser()->getRoot().getFullPathName(), step.opensAt.getFullPathName())
            << step.leftAt.getFullPathName();
        browser.getFileNameBox()->setText ("Lead");
        browser.timerCallback();
        EXPECT_TRUE (child<juce::Button> (browser, "OK").isEnabled());
        browser.cancelClicked();
    }
}

TEST (OverwritePanel, SavesOverTheTargetOrReportsWhyNot)
{
    ModalReset reset;
    foldertest::TempRoots roots;
    const auto userFolder = roots.folders.userPresetFolder();
    const auto target = userFolder.getChildFile ("Bass/Lead.lmtp");
    foldertest::writeTree (userFolder, { { "Bass/Lead.lmtp", "old" } });

    LumetraTZ4471AudioProcessor processor;
    HostDisplayLog hostDisplay (processor);
    TarvinPresetMenu menu ("presetMenu_");
    menu.setRootFolder (userFolder.getFullPathName());

    // The editor's own panel: no hand-back, failures go to the editor's alert.
    EditorStandIn editor;
    TarvinOverwriteComponent panel ("overwritePresetComponent_", &processor, &menu);
    editor.addChildComponent (panel);
    juce::StringArray reported;
    panel.onSaveFailed = [&] (const juce::String& message) { reported.add (message); };

    // Without the processor or the menu, OK only closes.
    TarvinOverwriteComponent unwired ("overwritePresetComponent_", nullptr, &menu);
    editor.addChildComponent (unwired);
    unwired.targetPath_ = target.getFullPathName();
    unwired.show (2, 1);
    SaveSetup::click (unwired, "OK");
    EXPECT_FALSE (unwired.isVisible());
    EXPECT_EQ (target.loadFileAsString(), "old");

    // A folder in place of the file: reported, nothing changes.
    panel.targetPath_ = userFolder.getChildFile ("Bass").getFullPathName();
    panel.show (2, 1);
    SaveSetup::click (panel, "OK");
    EXPECT_FALSE (panel.isVisible());
    ASSERT_EQ (reported.size(), 1);
    EXPECT_EQ (reported[0], "Couldn't save the preset!\n\nA folder of that name is in the way.");
    EXPECT_EQ (processor.getCurrentPresetPath(), "Init.lmtp");
    EXPECT_TRUE (hostDisplay.calls.empty());

    panel.targetPath_ = target.getFullPathName();
    panel.show (2, 1);
    SaveSetup::click (panel, "OK");
    EXPECT_FALSE (panel.isVisible());
    EXPECT_EQ (modal(), nullptr);
    EXPECT_TRUE (holdsThePreset (target));
    EXPECT_EQ (processor.getCurrentPresetPath(), "Bass\\Lead.lmtp");
    EXPECT_EQ (reported.size(), 1);
    EXPECT_TRUE (hostDisplay.programChangesOnly (1));
}
} // namespace
