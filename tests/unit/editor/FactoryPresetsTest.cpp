// The one-time installation of the factory presets as editors open and close:
// which set is copied when, what the settings file says afterwards, and that
// nothing the user has is ever overwritten or lost.
#include "FolderTestSupport.h"
#include "editor/FactoryPresets.h"
#include "editor/PluginSettings.h"

#include <gtest/gtest.h>

namespace
{
// What an editor does with the settings and the factory presets: read and
// install when it opens, write when it closes.
struct EditorLifetime
{
    const PluginFolders& folders;
    bool v100Copied = false;

    explicit EditorLifetime (const PluginFolders& f) : folders (f)
    {
        v100Copied = PluginSettings::readV100Copied (folders.settingsFile());
        v100Copied = FactoryPresets::install (folders, v100Copied);
    }

    void close() const { PluginSettings::writeV100Copied (folders.settingsFile(), v100Copied); }
};

void writeFirstSet (const PluginFolders& folders)
{
    foldertest::writeTree (folders.factorySet (false), { { "Init.lmtp", "init" }, { "Phase One/Slow.lmtp", "slow" } });
}

void writeFullSet (const PluginFolders& folders)
{
    foldertest::writeTree (folders.factorySet (true), { { "Init.lmtp", "init" }, { "Phase One/Slow.lmtp", "slow" },
                                                        { "Later/New.lmtp", "new" } });
}

TEST (FactoryPresets, CopiesOnceWhatTheFoldersAndSettingsCallFor)
{
    struct Case
    {
        const char* name;
        bool firstSet, fullSet, userFolder;
        const char* settingsBefore;   // nullptr: no settings file
        bool flag;                    // after opening
        const char* userTree;         // after opening
        const char* settingsAfterOpen; // nullptr: still none
        const char* settingsAfterClose;
    };
    const Case cases[] = {
        { "first opening with the first set", true, true, false, nullptr, true,
          "Init.lmtp=init; Phase One/Slow.lmtp=slow", "true", "true" },
        { "first set, user folder already there", true, false, true, nullptr, true,
          "Init.lmtp=init; Phase One/Slow.lmtp=slow", "true", "true" },
        { "first set already copied", true, true, false, "true", true, "", "true", "true" },
        { "only the full set, no user folder", false, true, false, nullptr, false,
          "Init.lmtp=init; Later/New.lmtp=new; Phase One/Slow.lmtp=slow", nullptr, "false" },
        { "only the full set, user folder there", false, true, true, nullptr, false, "", nullptr, "false" },
        { "neither set", false, false, false, nullptr, false, "", nullptr, "false" },
    };

    for (const auto& c : cases)
    {
        foldertest::TempRoots roots;
        const auto& folders = roots.folders;
        const auto userFolder = folders.userPresetFolder();
        const auto settings = folders.settingsFile();

        if (c.firstSet) writeFirstSet (folders);
        if (c.fullSet) writeFullSet (folders);
        if (c.userFolder) userFolder.createDirectory();
        if (c.settingsBefore != nullptr) PluginSettings::writeV100Copied (settings, juce::String (c.settingsBefore) == "true");

        {
            EditorLifetime editor (folders);
            EXPECT_EQ (editor.v100Copied, c.flag) << c.name;
            EXPECT_EQ (foldertest::describeTree (userFolder), juce::String (c.userTree)) << c.name;
            EXPECT_EQ (userFolder.isDirectory(), c.userFolder || juce::String (c.userTree).isNotEmpty()) << c.name;

            if (c.settingsAfterOpen == nullptr)
                EXPECT_FALSE (settings.exists()) << c.name;
            else
                EXPECT_EQ (PluginSettings::readV100Copied (settings), juce::String (c.settingsAfterOpen) == "true") << c.name;

            editor.close();
            EXPECT_EQ (PluginSettings::readV100Copied (settings), juce::String (c.settingsAfterClose) == "true") << c.name;
        }

        // The user deletes a preset: the next opening copies nothing back.
        userFolder.getChildFile ("Init.lmtp").deleteFile();
        const auto before = foldertest::describeTree (userFolder);
        EditorLifetime (folders).close();
        EXPECT_EQ (foldertest::describeTree (userFolder), before) << c.name << ", second opening";
    }
}

TEST (FactoryPresets, NeverTouchesWhatTheUserHas)
{
    foldertest::TempRoots roots;
    const auto& folders = roots.folders;
    writeFirstSet (folders);
    foldertest::writeTree (folders.factorySet (false), { { "Dual Phase/Wide.lmtp", "wide" } });

    // A preset of their own under a factory name, a file where a factory
    // folder would go, and a preset of their own inside a factory folder.
    const auto userFolder = folders.userPresetFolder();
    foldertest::writeTree (userFolder, { { "Init.lmtp", "my init" }, { "Dual Phase", "my notes" },
                                         { "Phase One/Mine.lmtp", "mine" } });

    EditorLifetime editor (folders);
    EXPECT_TRUE (editor.v100Copied);
    EXPECT_EQ (foldertest::describeTree (userFolder),
               "Dual Phase=my notes; Init.lmtp=my init; Phase One/Mine.lmtp=mine; Phase One/Slow.lmtp=slow");
}

TEST (FactoryPresets, AFailedCopyKeepsTheUsersFilesAndTriesAgainNextTime)
{
    foldertest::TempRoots roots;
    const auto& folders = roots.folders;
    writeFirstSet (folders);
    foldertest::writeTree (folders.factorySet (false), { { "Phase One/Fast.lmtp", "fast" }, { "Z.lmtp", "z" } });

    // A factory file that cannot be read, in the middle of the tree.
    const auto broken = folders.factorySet (false).getChildFile ("Phase One/Broken.lmtp");
    ASSERT_TRUE (juce::File ("/nonexistent/lumetra").createSymbolicLink (broken, false));

    const auto userFolder = folders.userPresetFolder();
    foldertest::writeTree (userFolder, { { "Init.lmtp", "my init" }, { "Phase One/Slow.lmtp", "my slow" } });

    {
        EditorLifetime editor (folders);
        EXPECT_FALSE (editor.v100Copied);
        EXPECT_FALSE (folders.settingsFile().exists());
        editor.close();
    }
    EXPECT_FALSE (PluginSettings::readV100Copied (folders.settingsFile()));
    EXPECT_FALSE (userFolder.getChildFile ("Phase One/Broken.lmtp").exists()) << "no half copy is left";
    EXPECT_EQ (userFolder.getChildFile ("Init.lmtp").loadFileAsString(), "my init");
    EXPECT_EQ (userFolder.getChildFile ("Phase One/Slow.lmtp").loadFileAsString(), "my slow");

    // Once the set is whole again, the next opening completes the copy.
    ASSERT_TRUE (broken.deleteFile());
    EditorLifetime (folders).close();
    EXPECT_EQ (foldertest::describeTree (userFolder),
               "Init.lmtp=my init; Phase One/Fast.lmtp=fast; Phase One/Slow.lmtp=my slow; Z.lmtp=z");
    EXPECT_TRUE (PluginSettings::readV100Copied (folders.settingsFile()));
}

TEST (FactoryPresets, TwoEditorsLeaveTrueWhicheverClosesLast)
{
    for (const bool installerClosesFirst : { true, false })
    {
        foldertest::TempRoots roots;
        const auto& folders = roots.folders;

        // The first editor opens before the presets are installed on the
        // machine, the second after: only the second copies them.
        EditorLifetime early (folders);
        writeFirstSet (folders);
        EditorLifetime installer (folders);
        ASSERT_FALSE (early.v100Copied);
        ASSERT_TRUE (installer.v100Copied);

        if (installerClosesFirst)
        {
            installer.close();
            early.close();
        }
        else
        {
            early.close();
            installer.close();
        }

        EXPECT_TRUE (PluginSettings::readV100Copied (folders.settingsFile())) << installerClosesFirst;

        // So a deleted factory preset stays deleted.
        folders.userPresetFolder().getChildFile ("Init.lmtp").deleteFile();
        EditorLifetime (folders).close();
        EXPECT_FALSE (folders.userPresetFolder().getChildFile ("Init.lmtp").exists()) << installerClosesFirst;
    }
}
} // namespace
