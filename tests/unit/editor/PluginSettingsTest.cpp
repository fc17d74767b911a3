// The settings file: what the editor reads from any content a file may hold,
// the exact bytes it writes, and that a "true" is never turned back to
// "false"; with the folders every part of the plug-in finds from its two roots.
#include "FolderTestSupport.h"
#include "editor/PluginSettings.h"
#include "processor/PresetPath.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
juce::String settingsText (const char* value)
{
    // The exact bytes the writer produces: an XML declaration, CRLF line ends, a blank line after
    // the declaration and a two-space indent.
    return juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<tarvinPluginProperty>\r\n"
                         "  <PresetProperties v100Copied=\"")
           + value + "\"/>\r\n</tarvinPluginProperty>\r\n";
}

TEST (PluginFolders, EveryPathFollowsItsRoot)
{
    // Every derived path is built under one of the two roots given here.
    const PluginFolders folders { juce::File ("/docs"), juce::File ("/common") };

    struct Case { juce::File file; const char* expected; };
    const Case cases[] = {
        { folders.userPresetFolder(), "/docs/Tarvin/Presets/LumetraTZ4471" },
        { folders.settingsFile(),     "/docs/Tarvin/Settings/LumetraTZ4471.setting" },
        { folders.factorySet (false), "/common/Tarvin/Default Presets/LumetraTZ4471/Ver.1.0.0" },
        { folders.factorySet (true),  "/common/Tarvin/Default Presets/LumetraTZ4471/All" },
        { folders.manualFile(),       "/common/Tarvin/User Manuals/LumetraTZ4471 Manual.pdf" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.file.getFullPathName(), juce::String (c.expected));

    // The system's roots are the documents folder (here inside the tests'
    // temporary home) and /opt, the same the processor names programs from.
    const auto system = PluginFolders::fromSystem();
    EXPECT_EQ (system.documents, juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("Documents"));
    EXPECT_EQ (system.commonData, juce::File ("/opt"));
    // The preset folder derived from the system roots equals the one PresetPath reports.
    EXPECT_EQ (system.userPresetFolder(), PresetPath::userPresetFolder());
}

TEST (PluginFolders, CreatesTheUserPresetFolderWithItsParents)
{
    foldertest::TempRoots roots;
    const auto folder = roots.folders.userPresetFolder();

    // Creates missing parents; a second call on an existing folder also succeeds.
    EXPECT_TRUE (roots.folders.createUserPresetFolder());
    EXPECT_TRUE (folder.isDirectory());
    EXPECT_TRUE (roots.folders.createUserPresetFolder()) << "an existing folder is fine";

    folder.deleteRecursively();
    ASSERT_TRUE (folder.replaceWithText ("a file in the way"));
    // A file at the folder's path makes creation fail and leaves that file's text untouched.
    EXPECT_FALSE (roots.folders.createUserPresetFolder());
    EXPECT_EQ (folder.loadFileAsString(), "a file in the way");
}

TEST (PluginSettings, ReadsTheFlagFromAnyContent)
{
    foldertest::TempRoots roots;
    const auto file = roots.folders.settingsFile();

    auto document = [] (const char* presetProperties, const char* root = "tarvinPluginProperty")
    {
        return juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<") + root + ">" + presetProperties
               + "</" + root + ">";
    };

    struct Case { const char* name; juce::String content; bool expected; };
    // Accepted as true: true, yes, 1 and a value with leading spaces in any case. The root
    // element's name is ignored and the tag name matches in any case, but the attribute name must
    // match exactly. Malformed, truncated, empty and false-like values all read as false.
    const Case cases[] = {
        { "true",                 settingsText ("true"), true },
        { "yes",                  document ("<PresetProperties v100Copied=\"yes\"/>"), true },
        { "1",                    document ("<PresetProperties v100Copied=\"1\"/>"), true },
        { "leading space, Yes",   document ("<PresetProperties v100Copied=\"  Yes\"/>"), true },
        { "false",                settingsText ("false"), false },
        { "no",                   document ("<PresetProperties v100Copied=\"no\"/>"), false },
        { "0",                    document ("<PresetProperties v100Copied=\"0\"/>"), false },
        { "empty value",          document ("<PresetProperties v100Copied=\"\"/>"), false },
        { "missing attribute",    document ("<PresetProperties other=\"true\"/>"), false },
        { "no PresetProperties",  document ("<Other v100Copied=\"true\"/>"), false },
        { "other root name",      document ("<PresetProperties v100Copied=\"true\"/>", "somethingElse"), true },
        { "tag in another case",  document ("<presetproperties v100Copied=\"true\"/>"), true },
        { "attribute in another case", document ("<PresetProperties V100COPIED=\"true\"/>"), false },
        { "garbage",              "v100Copied=\"true\" <PresetProperties", false },
        { "cut short",            settingsText ("true").substring (0, 70), false },
        { "empty file",           "", false },
    };

    for (const auto& c : cases)
    {
        // The parent is created on each pass; an existing one is accepted.
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        // Written as plain 8-bit text with no byte-order header and line ends left as given, so
        // each case's bytes reach the reader unchanged.
        ASSERT_TRUE (file.replaceWithText (c.content, false, false, nullptr)) << c.name;
        EXPECT_EQ (PluginSettings::readV100Copied (file), c.expected) << c.name;
    }

    ASSERT_TRUE (file.deleteFile());
    EXPECT_FALSE (PluginSettings::readV100Copied (file)) << "no file";

    ASSERT_TRUE (file.createDirectory());
    ASSERT_TRUE (file.getChildFile ("inside").replaceWithText (settingsText ("true")));
    // A folder with the settings file's name reads as false even though it holds a valid settings
    // text.
    EXPECT_FALSE (PluginSettings::readV100Copied (file)) << "a folder of that name";
}

TEST (PluginSettings, WritesTheExactTextAndNeverTurnsTrueBackToFalse)
{
    struct Case { const char* name; const char* before; bool written; const char* after; };
    // after is the stored value that must follow. Writing false over any value that reads as true
    // keeps "true", and "yes" is rewritten in the canonical form "true".
    const Case cases[] = {
        { "true, no file",          nullptr, true,  "true" },
        { "false, no file",         nullptr, false, "false" },
        { "true over false",        "false", true,  "true" },
        { "false over false",       "false", false, "false" },
        { "false over true",        "true",  false, "true" },
        { "false over yes",         "yes",   false, "true" },
    };

    for (const auto& c : cases)
    {
        foldertest::TempRoots roots;
        const auto file = roots.folders.settingsFile();

        if (c.before != nullptr)
        {
            file.getParentDirectory().createDirectory();
            file.replaceWithText (settingsText (c.before));
        }

        EXPECT_TRUE (PluginSettings::writeV100Copied (file, c.written)) << c.name;

        juce::MemoryBlock bytes;
        ASSERT_TRUE (file.loadFileAsData (bytes)) << c.name;
        // Compares raw bytes, so line ends and indentation are checked, not just the parsed value.
        EXPECT_EQ (bytes.toString(), settingsText (c.after)) << c.name;
        EXPECT_EQ (PluginSettings::readV100Copied (file), juce::String (c.after) == "true") << c.name;
    }
}

TEST (PluginSettings, AFailedWriteKeepsWhatWasThereAndSaysSo)
{
    // A folder in the way, and a disk that fills up during the write (the
    // framework's own XML writer reports that as success and puts the
    // cut-off text in place of the file).
    for (const bool folderInTheWay : { true, false })
    {
        SCOPED_TRACE (folderInTheWay ? "folder in the way" : "disk full");
        foldertest::TempRoots roots;
        const auto file = roots.folders.settingsFile();
        ASSERT_TRUE (file.getParentDirectory().createDirectory());

        if (folderInTheWay)
            ASSERT_TRUE (file.createDirectory() && file.getChildFile ("mine.txt").replaceWithText ("kept"));
        else
            ASSERT_TRUE (file.replaceWithText (settingsText ("false")));

        // Starts as true so that EXPECT_FALSE proves the write reported failure.
        bool written = true;
        {
            std::optional<foldertest::DiskNearlyFull> full;
            if (! folderInTheWay)
                full.emplace();
            // The inner block ends the DiskNearlyFull before the checks read the file back.
            written = PluginSettings::writeV100Copied (file, true);
        }

        EXPECT_FALSE (written);
        if (folderInTheWay)
            EXPECT_EQ (file.getChildFile ("mine.txt").loadFileAsString(), "kept");
        else
            EXPECT_EQ (file.loadFileAsString(), settingsText ("false"));
        // Exactly one entry remains in the settings folder, the original, so a failed write leaves
        // no extra file beside it.
        EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1)
            << "no temporary file is left beside it";
    }
}
} // namespace
