/*
 * Checks how PresetPath converts between files and stored preset paths relative to a root folder.
 * toFile accepts both separators in a stored path, collapses doubled separators, resolves "..",
 * treats "~" as a plain name and leaves a native absolute path as it is. canonical and fromFile
 * write relative paths joined with backslashes and keep absolute paths unchanged. isInside and
 * relative compare whole path segments, with case counting, so a shared text prefix is not enough.
 */
#include "processor/PresetPath.h"

#include <gtest/gtest.h>

namespace
{
// The root folder shared by every test here; it is absolute, so toFile results can be compared by
// full path name.
const juce::File root ("/presets/LumetraTZ4471");

TEST (PresetPath, StoredPathsResolveOnBothSeparators)
{
    struct Case { const char* stored; const char* expected; };
    // The expected values show that "C:\\Users..." is not absolute on this platform: it is joined
    // under root, with "C:" as a plain folder name. "~" gets no home-folder meaning, and an empty
    // stored path gives root itself. "..\\Other" climbs out of root to "/presets/Other".
    const Case cases[] = {
        { "Init.lmtp",                   "/presets/LumetraTZ4471/Init.lmtp" },
        { "Bass\\Deep.lmtp",             "/presets/LumetraTZ4471/Bass/Deep.lmtp" },
        { "Bass/Deep.lmtp",              "/presets/LumetraTZ4471/Bass/Deep.lmtp" },
        { "Leads\\Soft/Warm.lmtp",       "/presets/LumetraTZ4471/Leads/Soft/Warm.lmtp" },
        { "Bass\\\\Deep.lmtp",           "/presets/LumetraTZ4471/Bass/Deep.lmtp" },
        { "~x.lmtp",                     "/presets/LumetraTZ4471/~x.lmtp" },
        { "Bass\\~root",                 "/presets/LumetraTZ4471/Bass/~root" },
        { "",                            "/presets/LumetraTZ4471" },
        { "/elsewhere/Mine.lmtp",        "/elsewhere/Mine.lmtp" },
        { "C:\\Users\\u\\Deep.lmtp",     "/presets/LumetraTZ4471/C:/Users/u/Deep.lmtp" },
        { "..\\Other\\x.lmtp",           "/presets/Other/x.lmtp" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (PresetPath::toFile (root, c.stored).getFullPathName(), juce::String (c.expected)) << c.stored;
}

TEST (PresetPath, OnlyANativeAbsolutePathKeepsItsSlashes)
{
    struct Case { const char* path; bool absolute; const char* stored; };
    // Only "/elsewhere/Mine.lmtp" counts as absolute and keeps its forward slashes. "~/y.lmtp" is
    // relative, so canonical stores it as "~\\y.lmtp" rather than expanding it. An empty path
    // stays empty.
    const Case cases[] = {
        { "Bass/Deep.lmtp",          false, "Bass\\Deep.lmtp" },
        { "Bass\\Deep.lmtp",         false, "Bass\\Deep.lmtp" },
        { "~x/y.lmtp",               false, "~x\\y.lmtp" },
        { "~/y.lmtp",                false, "~\\y.lmtp" },
        { "",                        false, "" },
        { "/elsewhere/Mine.lmtp",    true,  "/elsewhere/Mine.lmtp" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (PresetPath::isAbsolute (c.path), c.absolute) << c.path;
        EXPECT_EQ (PresetPath::canonical (c.path), juce::String (c.stored)) << c.path;
        // The canonical form must resolve to the same file as the raw form, so rewriting
        // separators never changes which preset a stored path points at.
        EXPECT_EQ (PresetPath::toFile (root, PresetPath::canonical (c.path)), PresetPath::toFile (root, c.path)) << c.path;
    }
}

TEST (PresetPath, FilesBecomeStoredPathsAndBack)
{
    struct Case { const char* file; const char* stored; };
    // A file outside root, including the sibling "LumetraTZ4471 Old" whose name starts with root's
    // name, is stored as its full absolute path. Root itself becomes the empty stored path.
    const Case cases[] = {
        { "/presets/LumetraTZ4471/Init.lmtp",        "Init.lmtp" },
        { "/presets/LumetraTZ4471/Bass/Deep.lmtp",   "Bass\\Deep.lmtp" },
        { "/presets/LumetraTZ4471/A/B/C.lmtp",       "A\\B\\C.lmtp" },
        { "/presets/LumetraTZ4471",                  "" },
        { "/presets/LumetraTZ4471 Old/x.lmtp",       "/presets/LumetraTZ4471 Old/x.lmtp" },
        { "/elsewhere/Mine.lmtp",                    "/elsewhere/Mine.lmtp" },
    };

    for (const auto& c : cases)
    {
        const juce::File file (c.file);
        EXPECT_EQ (PresetPath::fromFile (root, file), juce::String (c.stored)) << c.file;
        // Round trip: for both the relative and the absolute stored forms, toFile of fromFile
        // gives back the same file.
        EXPECT_EQ (PresetPath::toFile (root, PresetPath::fromFile (root, file)), file) << c.file;
    }
}

TEST (PresetPath, InsideMeansWholeSegmentsAndRelativeStripsOnlyThePrefix)
{
    struct Case { const char* folder; const char* file; bool inside; const char* relative; };
    // "/presets/LumetraTZ4471x" shares root's text but not a whole segment. The lower-case
    // spelling differs by case, and a parent is not inside its child, so all three are outside and
    // relative returns empty for them. "/p/a/p/x.lmtp" shows that only the leading "/p" is
    // stripped; the later "p" segment stays.
    const Case cases[] = {
        { "/presets/LumetraTZ4471", "/presets/LumetraTZ4471",                  true,  "" },
        { "/presets/LumetraTZ4471", "/presets/LumetraTZ4471/Init.lmtp",        true,  "Init.lmtp" },
        { "/presets/LumetraTZ4471", "/presets/LumetraTZ4471/Bass/Deep.lmtp",   true,  "Bass\\Deep.lmtp" },
        { "/presets/LumetraTZ4471", "/presets/LumetraTZ4471 Old/x.lmtp",       false, "" },
        { "/presets/LumetraTZ4471", "/presets/LumetraTZ4471x",                 false, "" },
        { "/presets/LumetraTZ4471", "/presets/lumetratz4471/x.lmtp",           false, "" },
        { "/presets/LumetraTZ4471", "/presets",                                false, "" },
        { "/p",                     "/p/a/p/x.lmtp",                           true,  "a\\p\\x.lmtp" },
        { "/p",                     "/q/p/x.lmtp",                             false, "" },
    };

    for (const auto& c : cases)
    {
        const juce::File folder (c.folder), file (c.file);
        EXPECT_EQ (PresetPath::isInside (folder, file), c.inside) << c.file;
        EXPECT_EQ (PresetPath::relative (folder, file), juce::String (c.relative)) << c.file;
    }
}

} // namespace
