#include "processor/PresetPath.h"

#include <gtest/gtest.h>

// A single name joined onto a folder: taken literally, never as a home
// folder or a path; "." and ".." keep their meaning; nothing for a name that
// is empty or holds a separator.
TEST (PresetPath, ChildForNameJoinsOneNameLiterally)
{
    const juce::File folder ("/presets/LumetraTZ4471/Bass");

    struct Case { const char* name; const char* expected; };
    const Case cases[] = {
        { "Sub",    "/presets/LumetraTZ4471/Bass/Sub" },
        { "~x",     "/presets/LumetraTZ4471/Bass/~x" },
        { "~root",  "/presets/LumetraTZ4471/Bass/~root" },
        { "~",      "/presets/LumetraTZ4471/Bass/~" },
        { "a b",    "/presets/LumetraTZ4471/Bass/a b" },
        { "...",    "/presets/LumetraTZ4471/Bass/..." },
        { ".",      "/presets/LumetraTZ4471/Bass" },
        { "..",     "/presets/LumetraTZ4471" },
        { "",       "" },
        { "a/b",    "" },
        { "a\\b",   "" },
        { "/abs",   "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (PresetPath::childForName (folder, c.name).getFullPathName(), juce::String (c.expected)) << c.name;
}
