#include "EditorTestSupport.h"

#include "editor/ProductLinks.h"
#include "processor/PresetPath.h"
#include "editor/TarvinAlertComponent.h"
#include "editor/TarvinOverwriteComponent.h"
#include "editor/TarvinPresetBrowser.h"

#include <functional>

using namespace editortest;

namespace
{
struct EditorOptionsMenu : EditorFixture
{
    // A click on FILE with the fake menu answering `item`.
    void pick (int item)
    {
        world.menus.answer = item;
        widgettest::centreClick (child (*editor, "fileButton_"));
    }

    TarvinOverwriteComponent& overwritePanel() { return child<TarvinOverwriteComponent> (*editor, "overwritePresetComponent_"); }
    TarvinPresetBrowser& saveBrowser() { return child<TarvinPresetBrowser> (*editor, "savePresetBrowser_"); }
};
} // namespace

// FILE opens the five items under the button; dismissing it does nothing.
TEST_F (EditorOptionsMenu, ShowsItsItemsUnderTheFileButton)
{
    auto& e = openSettled();
    pick (0);

    EXPECT_EQ (world.menus.timesShown, 1);
    EXPECT_EQ (menutest::describe (world.menus.shownMenu),
               "[Save Preset#1 Save Preset As...#2 #0 Go to Preset Folder...#3 #0 User Manual#4 #0 Tarvin Website#5]");
    EXPECT_EQ (world.menus.target, &child (e, "fileButton_"));
    EXPECT_EQ (world.menus.itemHeight, 20);

    EXPECT_TRUE (world.shell.started.isEmpty());
    EXPECT_FALSE (world.presetFolder().exists());
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
    EXPECT_TRUE (host.changes.empty());
}

// The preset folder is made when missing, then opened; a file in its place
// is left alone and nothing opens. The website always opens.
TEST_F (EditorOptionsMenu, OpensTheFolderAndTheWebsite)
{
    openSettled();
    const auto folder = world.presetFolder();
    ASSERT_FALSE (folder.getParentDirectory().exists());

    pick (Editor::presetFolderItem);
    EXPECT_TRUE (folder.isDirectory());
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    EXPECT_EQ (world.shell.started.joinIntoString ("|"), folder.getFullPathName());

    // An existing folder keeps what it holds.
    ASSERT_TRUE (folder.getChildFile ("Mine.lmtp").replaceWithText ("mine"));
    pick (Editor::presetFolderItem);
    EXPECT_EQ (folder.getChildFile ("Mine.lmtp").loadFileAsString(), "mine");

    pick (Editor::websiteItem);
    EXPECT_EQ (world.shell.started.joinIntoString ("|"),
               folder.getFullPathName() + "|" + folder.getFullPathName() + "|" + ProductLinks::website);

    world.shell.started.clear();
    ASSERT_TRUE (folder.deleteRecursively());
    ASSERT_TRUE (folder.replaceWithText ("not a folder"));
    pick (Editor::presetFolderItem);
    EXPECT_TRUE (world.shell.started.isEmpty());
    EXPECT_EQ (folder.loadFileAsString(), "not a folder");
}

// "User Manual" opens the installed manual, or names the expected file in an
// error alert with one OK button when it is not there.
TEST_F (EditorOptionsMenu, UserManualOpensOrExplains)
{
    auto& e = openSettled();
    auto& alert = child<TarvinAlertComponent> (e, "alert_");
    const auto manual = world.roots.folders.manualFile();

    pick (Editor::userManualItem);
    EXPECT_TRUE (world.shell.started.isEmpty());
    EXPECT_TRUE (alert.isCurrentlyModal());
    EXPECT_EQ (alert.getIcon(), (int) TarvinAlertComponent::errorIcon);
    EXPECT_EQ (alert.getMessage(), "User manual on: \"" + manual.getFullPathName() + "\" is not available.");
    EXPECT_FALSE (child (alert, "CANCEL").isVisible());
    alert.hide();

    manual.create();
    pick (Editor::userManualItem);
    EXPECT_EQ (world.shell.started, juce::StringArray (manual.getFullPathName()));
    EXPECT_FALSE (alert.isVisible());
}

// "Save Preset" for the slot's preset file asks first, naming the path below
// the preset folder as stored; OK writes the current values over it, CANCEL
// writes nothing.
TEST_F (EditorOptionsMenu, SavePresetAsksBeforeWritingOver)
{
    const auto file = writePreset (world.presetFolder(), "Sub/P.lmtp", statetest::distinctValues (2));
    const auto original = file.loadFileAsString();
    processor.setCurrentPresetPath ("Sub\\P.lmtp");
    openSettled();
    *processor.depthParam_ = 0.875f;
    auto& overwrite = overwritePanel();

    for (const char* answer : { "CANCEL", "OK" })
    {
        SCOPED_TRACE (answer);
        pick (Editor::savePresetItem);
        ASSERT_TRUE (overwrite.isCurrentlyModal());
        EXPECT_FALSE (saveBrowser().isVisible());
        EXPECT_EQ (overwrite.getMessage(), "Are you sure you want to overwrite this preset?\n\n\"Sub\\P.lmtp\"");
        EXPECT_EQ (overwrite.getIcon(), (int) TarvinAlertComponent::warningIcon);
        EXPECT_TRUE (child (overwrite, "CANCEL").isVisible());
        EXPECT_EQ (overwrite.targetPath_, file.getFullPathName());

        widgettest::centreClick (child (overwrite, answer));
        EXPECT_FALSE (overwrite.isVisible());
    }

    EXPECT_NE (file.loadFileAsString(), original);
    EXPECT_FALSE (processor.isPresetModified (juce::parseXML (file).get()));
    EXPECT_EQ (processor.getCurrentPresetPath(), "Sub\\P.lmtp");
}

// Only a preset file inside the user preset folder is offered for writing
// over. Anything else the slot may name (host state from a shared project
// can carry any path) opens the save browser instead, in the user preset
// folder, created if need be, and leaves the named file alone.
TEST_F (EditorOptionsMenu, SavePresetOfAnythingElseOpensTheBrowser)
{
    struct Row
    {
        const char* what;
        std::function<juce::String (const juce::File& presetFolder)> storedPath;
    };
    const auto outsideFile = [] (const juce::File& f) { writePreset (f, {}, statetest::distinctValues (1)); return f; };
    const Row rows[] {
        { "missing", [] (const juce::File&) { return juce::String ("Init.lmtp"); } },
        { "leading out of the folder", [&] (const juce::File& folder)
          { outsideFile (folder.getSiblingFile ("Outside.lmtp")); return juce::String ("..\\Outside.lmtp"); } },
        { "absolute, elsewhere", [&] (const juce::File& folder)
          { return outsideFile (folder.getParentDirectory().getChildFile ("Elsewhere.lmtp")).getFullPathName(); } },
        { "absolute, in a sibling folder", [&] (const juce::File& folder)
          { return outsideFile (folder.getSiblingFile ("LumetraTZ4471 Old").getChildFile ("X.lmtp")).getFullPathName(); } },
        { "a folder", [] (const juce::File& folder)
          { folder.getChildFile ("Sub.lmtp").createDirectory(); return juce::String ("Sub.lmtp"); } },
        { "another kind of file", [] (const juce::File& folder)
          { folder.getChildFile ("notes.txt").replaceWithText ("mine"); return juce::String ("notes.txt"); } },
        { "the folder itself", [] (const juce::File&) { return juce::String(); } },
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        editor.reset();
        world.presetFolder().getParentDirectory().deleteRecursively();
        world.presetFolder().createDirectory();
        processor.setCurrentPresetPath (row.storedPath (world.presetFolder()));
        const auto named = PresetPath::toFile (world.presetFolder(), processor.getCurrentPresetPath());
        const auto before = named.existsAsFile() ? named.loadFileAsString() : juce::String();
        if (juce::String (row.what) == "missing")
            world.presetFolder().deleteRecursively();

        openSettled();
        pick (Editor::savePresetItem);

        EXPECT_TRUE (saveBrowser().isVisible());
        EXPECT_TRUE (saveBrowser().isCurrentlyModal());
        EXPECT_FALSE (overwritePanel().isVisible());
        EXPECT_TRUE (world.presetFolder().isDirectory());
        if (named.existsAsFile())
        {
            EXPECT_EQ (named.loadFileAsString(), before);
        }
        saveBrowser().hide();
    }
}

// "Save Preset As..." creates the user preset folder and opens the browser there.
TEST_F (EditorOptionsMenu, SavePresetAsOpensTheBrowserInTheUserFolder)
{
    openSettled();
    ASSERT_FALSE (world.presetFolder().exists());

    pick (Editor::savePresetAsItem);

    EXPECT_TRUE (world.presetFolder().isDirectory());
    EXPECT_TRUE (saveBrowser().isCurrentlyModal());
    EXPECT_EQ (saveBrowser().getChosenFile(), world.presetFolder());   // no name typed yet
    saveBrowser().hide();
}

// A save that fails after the confirmation is reported on the editor's
// alert with the error icon, as the save browser reports its own.
TEST_F (EditorOptionsMenu, AFailedOverwriteIsReported)
{
    const auto file = writePreset (world.presetFolder(), "Sub/P.lmtp", statetest::distinctValues (2));
    processor.setCurrentPresetPath ("Sub\\P.lmtp");
    auto& e = openSettled();
    pick (Editor::savePresetItem);

    // The folder turns into a file while the question is up.
    file.getParentDirectory().deleteRecursively();
    file.getParentDirectory().replaceWithText ("in the way");
    widgettest::centreClick (child (overwritePanel(), "OK"));

    auto& alert = child<TarvinAlertComponent> (e, "alert_");
    EXPECT_TRUE (alert.isCurrentlyModal());
    EXPECT_EQ (alert.getIcon(), (int) TarvinAlertComponent::errorIcon);
    EXPECT_EQ (alert.getMessage(), "Couldn't save the preset!\n\nA file is in the way where the path needs a folder.");
    alert.hide();
}

// The confirmation asks about the values heard when it opened. When the host
// selects another program, or restores one with the other A/B slot active,
// while it is up, it closes as CANCEL: at the next tick of its own timer, or
// at OK should OK come first. Nothing is written, nothing reported. The host
// selecting the same program again changes nothing of what is asked.
TEST_F (EditorOptionsMenu, SavePresetPromptClosesWhenTheProgramOrSlotChangesBeneathIt)
{
    const auto file = writePreset (world.presetFolder(), "Sub/P.lmtp", statetest::distinctValues (2));
    const auto original = file.loadFileAsString();
    statetest::setSlot (processor, 3, 0, statetest::distinctValues (5), "Sub\\P.lmtp");

    // Program 0 as the host restores it: A as below, B active.
    Processor source;
    statetest::setSlot (source, 0, 0, statetest::distinctValues (8), "Sub\\P.lmtp");
    statetest::setSlot (source, 0, 1, statetest::distinctValues (6), "Sub\\P.lmtp");
    source.programs_[0].activeChannel = 1;
    const auto slotBActive = statetest::stateChunk (source, false);

    struct Change
    {
        const char* what;
        std::function<void()> act;
        bool closes;
    };
    const Change changes[] {
        { "another program", [&] { processor.setCurrentProgram (3); }, true },
        { "slot B restored", [&] { processor.setCurrentProgramStateInformation (slotBActive.getData(),
                                                                                (int) slotBActive.getSize()); }, true },
        { "the same program again", [&] { processor.setCurrentProgram (0); }, false },
    };

    auto& e = openSettled();
    auto& overwrite = overwritePanel();
    auto& alert = child<TarvinAlertComponent> (e, "alert_");

    for (const auto& change : changes)
        for (const bool timerFirst : { true, false })
        {
            SCOPED_TRACE (juce::String (change.what) + (timerFirst ? ", timer first" : ", OK first"));
            ASSERT_TRUE (file.replaceWithText (original));
            // Program 0, slot A, with values other than the file's.
            statetest::setSlot (processor, 0, 0, statetest::distinctValues (8), "Sub\\P.lmtp");
            processor.programs_[0].activeChannel = 0;
            processor.setCurrentProgram (0);
            tick();

            pick (Editor::savePresetItem);
            ASSERT_TRUE (overwrite.isCurrentlyModal());
            change.act();
            tick();

            if (timerFirst)
            {
                EXPECT_TRUE (overwrite.isTimerRunning());
                overwrite.timerCallback();
                EXPECT_EQ (overwrite.isVisible(), ! change.closes);
            }

            if (overwrite.isVisible())
                widgettest::centreClick (child (overwrite, "OK"));

            EXPECT_FALSE (overwrite.isVisible());
            EXPECT_FALSE (overwrite.isTimerRunning());
            EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
            EXPECT_FALSE (alert.isVisible());
            EXPECT_EQ (file.loadFileAsString() == original, change.closes);
        }
}
