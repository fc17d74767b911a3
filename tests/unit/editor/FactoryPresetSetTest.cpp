// The factory presets in resources/presets: the committed files are what the
// generator writes with the real processor today, every one of them loads
// into the processor as the value it was made from, the names travel to
// every system, and installed into a user folder they give a fresh instance
// an unmodified "Init".
#include "FolderTestSupport.h"
#include "editor/FactoryPresets.h"
#include "editor/TarvinPresetMenu.h"
#include "processor/LumetraTZ4471AudioProcessor.h"
#include "processor/PatchDocument.h"
#include "processor/ProductFacts.h"
#include "processor/XmlSafety.h"
#include "tools/presets/FactoryPresetSet.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// The committed preset tree, at a path fixed when the tests are built; the tests read it and copy
// from it but never write into it.
const juce::File committed (LUMETRA_COMMITTED_PRESETS);

// Lists every file below folder, at any depth, as a path relative to it, sorted with case
// counting; folders are left out because only findFiles is asked for, so two trees compare equal
// only when they hold the same file paths.
juce::StringArray relativeFiles (const juce::File& folder)
{
    juce::StringArray paths;
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, true))
        paths.add (file.getRelativePathFrom (folder));
    paths.sort (false);
    return paths;
}

TEST (FactoryPresetSet, CommittedFilesAreWhatTheGeneratorWritesToday)
{
    foldertest::TempRoots roots;
    // writeAll puts each set in a subfolder of the scratch root named after the set, matching the
    // committed layout read below.
    ASSERT_TRUE (FactoryPresetSet::writeAll (roots.root));

    for (const auto& set : FactoryPresetSet::setNames())
    {
        const auto written = relativeFiles (roots.root.getChildFile (set));
        // The path lists are compared first, so an extra or missing file fails here, with the
        // regeneration hint, before any bytes are read.
        ASSERT_EQ (relativeFiles (committed.getChildFile (set)), written)
            << set << ": run build/tools/presets/lumetra_presets resources/presets and commit the result";

        for (const auto& path : written)
        {
            juce::MemoryBlock expected, actual;
            roots.root.getChildFile (set).getChildFile (path).loadFileAsData (expected);
            committed.getChildFile (set).getChildFile (path).loadFileAsData (actual);
            // A byte-for-byte match, so a change in formatting alone fails just as a changed value
            // does.
            EXPECT_TRUE (expected == actual) << set << "/" << path;
        }
    }
}

TEST (FactoryPresetSet, EveryPresetLoadsAsTheValuesItWasMadeFrom)
{
    // Only the first set is loaded here; the names test checks that the full set holds the same
    // bytes for these paths.
    const auto firstSet = committed.getChildFile (ProductFacts::factorySetFirst);

    for (const auto& preset : FactoryPresetSet::presets())
    {
        const auto file = firstSet.getChildFile (FactoryPresetSet::relativeFile (preset));
        const auto document = XmlSafety::parseFile (file);
        ASSERT_NE (document, nullptr) << preset.path;

        // The values a processor holds when set from the definition.
        LumetraTZ4471AudioProcessor reference;
        // The reference is set from the document built in memory, not from the file, so any drift
        // between definition and committed file shows in the comparison below.
        ASSERT_TRUE (reference.loadPatchXml (FactoryPresetSet::createDocument (preset).get(), true) == PresetLoadResult::applied);

        LumetraTZ4471AudioProcessor processor;
        EXPECT_EQ (processor.loadPatchXml (document.get(), true), (int) PresetLoadResult::applied) << preset.path;
        EXPECT_FALSE (processor.isPresetModified (document.get())) << preset.path;

        // Both processors are the same type, so index i names the same parameter in each; the
        // tolerance allows for small rounding differences in the stored values.
        for (int i = 0; i < processor.getParameters().size(); ++i)
            EXPECT_NEAR (processor.getParameters()[i]->getValue(), reference.getParameters()[i]->getValue(), 1e-5f)
                << preset.path << ", parameter " << i;

        // A preset without settings is Init: it must match a fresh instance and sit at the top of
        // the first set.
        if (! preset.settings.has_value())
        {
            // Init holds the defaults: a fresh instance matches it unchanged.
            LumetraTZ4471AudioProcessor fresh;
            EXPECT_FALSE (fresh.isPresetModified (document.get()));
            EXPECT_EQ (file.getParentDirectory(), firstSet);
        }
        else
        {
            // The folder name must equal the phaser type choice name, e.g. a preset under "Dual
            // Phase" loads with that choice selected.
            EXPECT_EQ (processor.phaserTypeParam_->getCurrentChoiceName(), file.getParentDirectory().getFileName())
                << preset.path << " lies in the folder of its model";
            EXPECT_TRUE (processor.onBypassParam_->get()) << preset.path << " is switched on";
        }
    }
}

TEST (FactoryPresetSet, NamesAreUniqueAndPortableAndAllHoldsTheFirstSet)
{
    const auto firstSet = committed.getChildFile (ProductFacts::factorySetFirst);
    const auto fullSet = committed.getChildFile (ProductFacts::factorySetAll);

    for (const auto& set : { firstSet, fullSet })
    {
        std::map<juce::String, int> presetsPerFolder;

        for (const auto& entry : set.findChildFiles (juce::File::findFilesAndDirectories, true))
        {
            const auto name = entry.getFileName();
            // Rejects characters some systems forbid in names, hidden dot names, and leading or
            // trailing spaces.
            EXPECT_FALSE (name.containsAnyOf ("\\:*?\"<>|") || name.startsWithChar ('.') || name.trim() != name)
                << entry.getFullPathName();

            std::set<juce::String> lowerCaseNames;
            // Names in one folder must differ even ignoring case, so they cannot collide on a
            // case-insensitive file system; each entry rechecks its whole folder, so one clash is
            // reported more than once.
            for (const auto& sibling : entry.getParentDirectory().findChildFiles (juce::File::findFilesAndDirectories, false))
                EXPECT_TRUE (lowerCaseNames.insert (sibling.getFileName().toLowerCase()).second) << sibling.getFullPathName();

            if (entry.existsAsFile())
            {
                EXPECT_TRUE (entry.hasFileExtension (ProductFacts::presetExtension)) << entry.getFullPathName();
                // Presets are counted per folder path relative to the set; top-level files count
                // under the empty path.
                ++presetsPerFolder[entry.getParentDirectory().getRelativePathFrom (set)];
            }
        }

        EXPECT_TRUE (set.getChildFile (juce::String (ProductFacts::initPreset) + ProductFacts::presetExtension).existsAsFile());
        for (const auto* model : { "Phase One", "Dual Phase", "Multi Phase" })
        {
            // A model folder that is missing counts as zero presets and fails the lower bound.
            EXPECT_GE (presetsPerFolder[model], 3) << model;
            EXPECT_LE (presetsPerFolder[model], 5) << model;
        }
    }

    for (const auto& path : relativeFiles (firstSet))
    {
        juce::MemoryBlock inFirst, inFull;
        firstSet.getChildFile (path).loadFileAsData (inFirst);
        // A file missing from the full set makes loadFileAsData fail, which fails the check as
        // well.
        EXPECT_TRUE (fullSet.getChildFile (path).loadFileAsData (inFull) && inFirst == inFull) << path;
    }
}

TEST (FactoryPresetSet, InstalledSetGivesAFreshInstanceAnUnmodifiedInit)
{
    foldertest::TempRoots roots;
    const auto& folders = roots.folders;
    LumetraTZ4471AudioProcessor processor;
    ASSERT_EQ (processor.getCurrentPresetPath(), "Init.lmtp");
    EXPECT_EQ (processor.getProgramName (processor.getCurrentProgram()), "Init");

    // The preset menu's label for the program's preset, as the editor shows it.
    auto label = [&]
    {
        // A new menu per call, so the label reflects the user folder as it is at that moment.
        TarvinPresetMenu menu ("presetMenu_");
        menu.setRootFolder (folders.userPresetFolder().getFullPathName());
        menu.setCurrentItem (processor.getCurrentPresetPath());
        menu.checkModified (&processor);
        return menu.getText();
    };

    // The user folder is still empty, so the current path names no file and the label carries the
    // modified mark.
    EXPECT_EQ (label(), "Init*") << "before the installation there is no such preset";

    // The committed sets are copied into the folder that holds factorySet (false), each under its
    // set name, where install looks for them.
    const auto installed = folders.factorySet (false).getParentDirectory();
    for (const auto& set : FactoryPresetSet::setNames())
        ASSERT_TRUE (committed.getChildFile (set).copyDirectoryTo (installed.getChildFile (set)));

    // false says nothing has been copied yet, so install copies the first set into the user
    // folder.
    ASSERT_TRUE (FactoryPresets::install (folders, false));
    EXPECT_EQ (relativeFiles (folders.userPresetFolder()), relativeFiles (folders.factorySet (false)));
    // The installed Init now matches the fresh instance, so the mark is gone.
    EXPECT_EQ (label(), "Init");
}
} // namespace
