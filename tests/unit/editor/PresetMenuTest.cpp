/*
 * Drives the preset menu with a real processor over temporary preset trees and checks four
 * behaviours: loading passes on the processor's result code and refuses unsafe files, the "*"
 * modified mark on the label, saved presets reading back and becoming the current item, and failed
 * saves reporting an error code while leaving the tree as it was. PresetMenuUnderTest wires one
 * menu to a fresh tree with the "*.lmtp" wildcard and a fake presenter, and counts onTextChange
 * calls. Each test resets the processor's values and the menu's current item per case, so cases do
 * not depend on each other's results. The helpers set and compare parameter values, render preset
 * text from the processor and list a tree.
 */
#include "editor/TarvinPresetMenu.h"
#include "processor/ProductFacts.h"
#include "MenuTestSupport.h"
#include "WidgetTestSupport.h"
#include "tests/unit/processor/StateTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace menutest;
using namespace statetest;

namespace
{
    // Writes the first ProgramSlot::numValues parameters in getParameters() order, so values must
    // hold at least that many entries.
    void setParameters (Processor& p, const Values& values)
    {
        for (int i = 0; i < ProgramSlot::numValues; ++i)
            p.getParameters()[i]->setValueNotifyingHost (values[(size_t) i]);
    }

    void expectValues (Processor& p, const Values& expected, const juce::String& what)
    {
        // Only as many parameters as expected holds are compared, within 5e-6, so values that went
        // through preset text still match.
        const auto actual = parameterValues (p);
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR (actual[i], expected[i], 5e-6f) << what << ", parameter " << i;
    }

    // The processor's current slot as preset text, optionally altered.
    juce::String presetText (Processor& p, const std::function<void (juce::XmlElement&)>& edit = {})
    {
        // createPatchXml fills a root element named by ProductFacts::patchRootTag, as a preset
        // file holds it.
        juce::XmlElement document (ProductFacts::patchRootTag);
        p.createPatchXml (document, true);
        // The edit is applied to the "Properties" child, which is dereferenced without a check, so
        // createPatchXml must always produce one; cases use this to change attributes such as
        // deviceProductID or presetVersion.
        if (edit)
            edit (*document.getChildByName ("Properties"));
        // The full text, declaration included; the save test compares saved files to this string
        // byte for byte, so the menu must write exactly this formatting.
        return document.toString();
    }

    // Every path below the folder (links not followed), to show that nothing
    // was left behind.
    juce::StringArray contentsOf (const juce::File& folder)
    {
        juce::StringArray paths;
        for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, true, "*",
                                                    juce::File::FollowSymlinks::no))
            paths.add (f.getFullPathName());
        // Sorting makes the order independent of the directory listing, so a list taken before and
        // after a save compares equal when nothing changed.
        paths.sort (false);
        return paths;
    }

    // Root passes every permission check. For root, the file system is asked
    // as an ordinary user (nobody) while this exists, so permissions apply;
    // for anyone else it changes nothing.
    struct AsOrdinaryUser
    {
        AsOrdinaryUser()
        {
            // setfsuid returns the previous file system uid, which the destructor restores; for
            // any other user previous stays -1 and the destructor does nothing.
            if (::geteuid() == 0)
                previous = ::setfsuid (65534);
        }

        ~AsOrdinaryUser()
        {
            if (previous >= 0)
                ::setfsuid ((uid_t) previous);
        }

        int previous = -1;
    };

    struct PresetMenuUnderTest
    {
        PresetMenuUnderTest()
        {
            // The menu lists the temporary tree, showing only files matching the wildcard, and
            // opens its popup through the fake presenter.
            menu.setRootFolder (files.path());
            menu.setWildcard ("*.lmtp");
            menu.setMenuPresenter (presenter);
            // Counts label-change notifications, so tests can tell which actions announce a new
            // selection.
            menu.onTextChange = [this] { ++notifications; };
        }

        void pick (int itemId)
        {
            // The presenter returns this id as the user's choice; 0 acts as a dismissed menu, as
            // the last step of the mark test shows.
            presenter.answer = itemId;
            menu.mouseDown (widgettest::mouseEvent (menu, {}, {}));
        }

        TempTree files;
        FakeMenuPresenter presenter;
        Processor processor;
        TarvinPresetMenu menu { "presetMenu_" };
        int notifications = 0;
    };

TEST (PresetMenu, LoadPassesOnTheProcessorsResultAndReadsOnlySafeFiles)
{
    PresetMenuUnderTest t;
    auto& p = t.processor;
    // Two different seeds, so a load that applied the file is told apart from one that left the
    // start values.
    const auto fileValues = distinctValues (3);
    const auto startValues = distinctValues (8);

    setParameters (p, fileValues);
    const auto preset = presetText (p);
    t.files.add ("Good.lmtp", preset);
    t.files.add ("Bass/Deep.lmtp", preset);
    t.files.add ("Other.lmtp", presetText (p, [] (auto& e) { e.setAttribute ("deviceProductID", "com.example.other"); }));
    t.files.add ("Newer.lmtp", presetText (p, [] (auto& e) { e.setAttribute ("presetVersion", "1.1"); }));
    t.files.add ("Garbage.lmtp", "<tarvinPatch version=\"1.0\"><Properties");
    t.files.add ("Empty.lmtp", "");
    t.files.add ("Folder.lmtp/");
    // Lives beside the root, not inside it, yet an absolute path to it still loads.
    const auto outside = t.files.base.getChildFile ("Elsewhere/Far.lmtp");
    outside.getParentDirectory().createDirectory();
    outside.replaceWithText (preset);

    const auto pipe = t.files.root.getChildFile ("Pipe.lmtp");
    // Reading a FIFO with no writer would block; the case expects the load to refuse it with 0.
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0644), 0);

    const auto huge = t.files.add ("Huge.lmtp", preset);
    // Extends the file to 100 MB, keeping the valid preset at its start; only the size should make
    // the load refuse it.
    ASSERT_EQ (::truncate (huge.getFullPathName().toRawUTF8(), 100 * 1024 * 1024), 0);

    // A type declaration naming a file beside the preset, which would define
    // the text of a value.
    t.files.add ("secret.dtd", "<!ENTITY rate \"0.98765\">");
    // The DOCTYPE names the neighbouring .dtd file, and one value is replaced with an entity it
    // would define.
    const auto dtd = t.files.add ("Dtd.lmtp", "<?xml version=\"1.0\"?>\n<!DOCTYPE tarvinPatch SYSTEM \"secret.dtd\">\n"
                                                + preset.fromFirstOccurrenceOf ("?>", false, false)
                                                        .replace (">0.13000<", ">&rate;<"));
    // Proves the replacement happened, so the case exercises the entity and not an unchanged
    // preset.
    ASSERT_TRUE (dtd.loadFileAsString().contains (">&rate;<"));

    struct Case { const char* what; juce::String path; int result; bool applied; };
    // Results: 1 applied, 2 another product's preset not applied, 4 a newer version applied, 0 any
    // failure to read or parse.
    const Case cases[] = {
        { "a preset",                    "Good.lmtp",                1, true },
        { "a preset in a sub-folder",    "Bass\\Deep.lmtp",          1, true },
        { "an absolute path outside",    outside.getFullPathName(),  1, true },
        { "another product's preset",    "Other.lmtp",               2, false },
        { "a newer version's preset",    "Newer.lmtp",               4, true },
        { "a missing file",              "Missing.lmtp",             0, false },
        { "a truncated document",        "Garbage.lmtp",             0, false },
        { "an empty file",               "Empty.lmtp",               0, false },
        { "a folder",                    "Folder.lmtp",              0, false },
        { "an endless device",           "/dev/zero",                0, false },
        { "a pipe",                      "Pipe.lmtp",                0, false },
        { "a 100 MB file",               "Huge.lmtp",                0, false },
        { "an external type declaration", "Dtd.lmtp",                0, false },
    };

    for (const auto& c : cases)
    {
        // Reset per case so each result is judged against the same start.
        setParameters (p, startValues);
        p.setCurrentPresetPath ("Kept.lmtp");
        t.menu.setCurrentItem ("Good.lmtp");

        EXPECT_EQ (t.menu.loadPreset (&p, c.path), c.result) << c.what;
        expectValues (p, c.applied ? fileValues : startValues, c.what);

        // Loading never changes the menu's label or current item; only the processor's path
        // changes, and only when the preset was applied.
        EXPECT_EQ (t.menu.getText(), "Good") << c.what;
        EXPECT_EQ (t.menu.getCurrentItem(), "Good.lmtp") << c.what;
        EXPECT_EQ (p.getCurrentPresetPath(), c.applied ? c.path : juce::String ("Kept.lmtp")) << c.what;
    }

    // A null processor returns 0, and no load in this test raised a notification.
    EXPECT_EQ (t.menu.loadPreset (nullptr, "Good.lmtp"), 0);
    EXPECT_EQ (t.notifications, 0);
}

TEST (PresetMenu, TheMarkShowsOnceAndClearsOnlyWhenAPresetIsShownAsFound)
{
    PresetMenuUnderTest t;
    auto& p = t.processor;
    auto& menu = t.menu;

    t.files.add ("Init.lmtp", presetText (p));
    t.files.add ("Garbage.lmtp", "not a preset");
    setParameters (p, distinctValues (4));
    t.files.add ("Warm.lmtp", presetText (p));
    setParameters (p, defaultValues());
    const auto far = t.files.base.getChildFile ("Far.lmtp");
    far.replaceWithText (presetText (p));                    // equal values, outside the tree

    // Root files in order: Garbage 1, Init 2, Warm 3.
    struct Step { const char* what; std::function<void()> act; const char* label; int notifications; };
    // Steps run in order on shared state, each starting from the label the previous step left.
    const Step steps[] = {
        { "found",                       [&] { menu.setCurrentItem ("Init.lmtp"); },              "Init",  0 },
        { "marked twice",                [&] { menu.markModified(); menu.markModified(); },       "Init*", 0 },
        { "found again",                 [&] { menu.setCurrentItem ("Init.lmtp"); },              "Init",  0 },
        { "compared, equal",             [&] { menu.checkModified (&p); },                        "Init",  0 },
        { "compared after a change",     [&] { p.getParameters()[6]->setValueNotifyingHost (0.9f);
                                               // Comparing twice after a change still yields a
                                               // single "*".
                                               menu.checkModified (&p); menu.checkModified (&p); }, "Init*", 0 },
        { "no processor",                [&] { menu.setCurrentItem ("Init.lmtp"); menu.checkModified (nullptr); },
                                                                                                   "Init",  0 },
        { "outside the tree",            [&] { setParameters (p, defaultValues());
                                               // The processor holds the same values as the file,
                                               // yet a path outside the tree stays marked, and
                                               // comparing does not clear it.
                                               menu.setCurrentItem (far.getFullPathName()); },    "Far*",  0 },
        { "outside, compared equal",     [&] { menu.checkModified (&p); },                        "Far*",  0 },
        { "missing from the tree",       [&] { menu.setCurrentItem ("Gone.lmtp"); },              "Gone*", 0 },
        { "found with other values",     [&] { menu.setCurrentItem ("Warm.lmtp"); },              "Warm",  0 },
        { "then compared",               [&] { menu.checkModified (&p); },                        "Warm*", 0 },
        { "an id not in the tree",       [&] { menu.selectItem (9); },                            "Warm*", 0 },
        { "selected",                    [&] { menu.selectItem (2); },                            "Init",  0 },
        { "an unreadable file compared", [&] { menu.setCurrentItem ("Garbage.lmtp"); menu.checkModified (&p); },
                                                                                                   "Garbage", 0 },
        { "a new pick",                  [&] { menu.markModified(); t.pick (2); },                "Init",  1 },
        { "re-picked, unmarked",         [&] { t.pick (2); },                                     "Init",  1 },
        { "re-picked while marked",      [&] { menu.markModified(); t.pick (2); },                "Init",  2 },
        { "stepped",                     [&] { menu.markModified(); menu.selectNextItem(); },     "Warm",  2 },
        { "dismissed",                   [&] { menu.markModified(); t.pick (0); },                "Warm*", 2 },
    };

    // Checks both the label and the running notification count after every step.
    for (const auto& step : steps)
    {
        step.act();
        EXPECT_EQ (menu.getText(), juce::String (step.label)) << step.what;
        EXPECT_EQ (t.notifications, step.notifications) << step.what;
    }
}

TEST (PresetMenu, SavedPresetsReadBackAndBecomeCurrent)
{
    PresetMenuUnderTest t;
    auto& p = t.processor;
    const auto root = t.files.root;
    const auto outside = t.files.base.getChildFile ("Elsewhere/Out.lmtp");
    // A relative path that contains the root's full path, for example "copy/tmp/r/x.lmtp" below
    // root "/tmp/r"; it must be stored as "copy\\tmp\\r\\x.lmtp", with the inner occurrence kept.
    const auto repeated = "copy" + t.files.path() + "/x.lmtp";   // repeats the root's path below it
    // 250 characters plus ".lmtp" make 255 bytes.
    const auto longest = juce::String::repeatedString ("n", 250);   // the most a name may have, with ".lmtp"

    struct Case { const char* what; juce::String path; juce::File file; juce::String item; const char* label; };
    const Case cases[] = {
        { "full path inside",          root.getChildFile ("Bass/Lead.lmtp").getFullPathName(),
          root.getChildFile ("Bass/Lead.lmtp"), "Bass\\Lead.lmtp", "Lead" },
        { "relative path",             "Pads\\Soft.lmtp", root.getChildFile ("Pads/Soft.lmtp"), "Pads\\Soft.lmtp", "Soft" },
        { "relative with slashes",     "Pads/Hard.lmtp",  root.getChildFile ("Pads/Hard.lmtp"), "Pads\\Hard.lmtp", "Hard" },
        { "a name starting with '~'",  "~Mine/Soft.lmtp", root.getChildFile ("./~Mine/Soft.lmtp"), "~Mine\\Soft.lmtp", "Soft" },
        { "root path repeated below",  root.getChildFile (repeated).getFullPathName(), root.getChildFile (repeated),
          repeated.replaceCharacter ('/', '\\'), "x" },
        { "outside the root",          outside.getFullPathName(), outside, outside.getFullPathName(), "Out*" },
        { "a name of 255 bytes",       longest + ".lmtp", root.getChildFile (longest + ".lmtp"), longest + ".lmtp", longest.toRawUTF8() },
    };

    // ++seed gives seeds 2, 3, 4 and so on, so each case saves values different from the case
    // before.
    int seed = 1;
    for (const auto& c : cases)
    {
        const auto saved = distinctValues (++seed);
        setParameters (p, saved);
        p.setCurrentPresetPath ("Kept.lmtp");
        // "Init.lmtp" is not in this tree, so the label starts as "Init*"; a label without the
        // mark after the save can only come from the save.
        t.menu.setCurrentItem ("Init.lmtp");
        ASSERT_EQ (t.menu.getText(), "Init*") << c.what;

        ASSERT_TRUE (t.menu.savePreset (&p, c.path)) << c.what;

        const auto text = c.file.loadFileAsString();
        EXPECT_EQ (text, presetText (p)) << c.what;
        // Saved presets use CRLF line ends, with a blank line after the declaration.
        EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<tarvinPatch version=\"1.0\">\r\n"))
            << c.what;
        // Inside the root the current item becomes a backslash-separated relative path; outside it
        // stays the absolute path and keeps the mark.
        EXPECT_EQ (t.menu.getCurrentItem(), c.item) << c.what;
        EXPECT_EQ (t.menu.getText(), juce::String (c.label)) << c.what;
        // Saving changes the menu's current item but never the processor's preset path.
        EXPECT_EQ (p.getCurrentPresetPath(), "Kept.lmtp") << c.what;

        setParameters (p, defaultValues());
        // The current item, relative or absolute, is loaded again to show the file reads back with
        // the saved values and that comparing leaves the label unmarked.
        EXPECT_EQ (t.menu.loadPreset (&p, t.menu.getCurrentItem()), 1) << c.what;
        expectValues (p, saved, c.what);
        t.menu.checkModified (&p);
        EXPECT_EQ (t.menu.getText(), juce::String (c.label)) << c.what;
    }

    EXPECT_EQ (t.notifications, 0);
}

TEST (PresetMenu, AFailedSaveReportsItAndLeavesNothingBehind)
{
    PresetMenuUnderTest t;
    t.files.add ("Init.lmtp", presetText (t.processor));
    t.files.add ("Taken.lmtp/keep.txt");
    t.files.add ("Hollow.lmtp/");
    const auto locked = t.files.add ("Locked/");
    // Read and search but no write, so creating a file in it fails for anyone held to permissions.
    ASSERT_EQ (::chmod (locked.getFullPathName().toRawUTF8(), 0555), 0);
    // The temporary folder is private to its owner; the ordinary user below
    // must reach the read-only folder, so only that folder stops the save.
    ASSERT_EQ (::chmod (t.files.base.getFullPathName().toRawUTF8(), 0755), 0);

    // Each with the error the system reports, which the alerts put in words.
    struct Case { const char* what; juce::String path; bool withProcessor; bool asOrdinaryUser; std::errc error; };
    const Case cases[] = {
        { "a folder with files in the way",  "Taken.lmtp",          true,  false, std::errc::is_a_directory },
        { "an empty folder in the way",      "Hollow.lmtp",         true,  false, std::errc::is_a_directory },
        { "a file where a folder must be",   "Init.lmtp\\x.lmtp",   true,  false, std::errc::not_a_directory },
        { "the root folder itself",          "",                    true,  false, std::errc::is_a_directory },
        { "no processor",                    "New.lmtp",            false, false, std::errc::invalid_argument },
        { "a name of 256 bytes",             juce::String::repeatedString ("n", 251) + ".lmtp", true, false,
          std::errc::filename_too_long },
        { "a read-only folder",              "Locked\\x.lmtp",      true,  true,  std::errc::permission_denied },
    };

    // Taken after all setup, so every case must leave the tree exactly as it was.
    const auto before = contentsOf (t.files.base);

    for (const auto& c : cases)
    {
        t.menu.setCurrentItem ("Init.lmtp");
        // Each case starts marked, to show that a failure neither clears the mark nor moves the
        // current item.
        t.menu.markModified();

        bool saved = true;
        {
            // Scoped so the ordinary-user file system uid lasts only through savePreset and is
            // restored before the checks read the tree.
            std::optional<AsOrdinaryUser> user;
            if (c.asOrdinaryUser)
                user.emplace();
            saved = t.menu.savePreset (c.withProcessor ? &t.processor : nullptr, c.path);
        }

        EXPECT_FALSE (saved) << c.what;
        // Compared as a generic-category std::error_code; the empty path names the root itself and
        // gives is_a_directory, and 251 characters plus ".lmtp" make 256 bytes, giving
        // filename_too_long.
        EXPECT_EQ (t.menu.getLastSaveError(), std::make_error_code (c.error)) << c.what;
        EXPECT_EQ (contentsOf (t.files.base), before) << c.what;
        EXPECT_EQ (t.menu.getCurrentItem(), "Init.lmtp") << c.what;
        EXPECT_EQ (t.menu.getText(), "Init*") << c.what;
    }
}

} // namespace
