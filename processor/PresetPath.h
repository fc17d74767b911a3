#pragma once

#include <JuceHeader.h>

// Program slots, documents and the preset menu keep a preset's location as a
// path relative to the user preset folder with '\' separators, because
// documents written on other systems use that form. These functions turn such
// a stored path into a file and back; every place that resolves a stored path
// goes through them, so a stored "Bass\Deep" plus the preset extension names
// the preset Deep in the sub-folder Bass on every system.
namespace PresetPath
{
    // The separator of stored paths.
    constexpr juce::juce_wchar separator = '\\';

    // Documents/Tarvin/Presets/LumetraTZ4471 under the user's documents folder.
    juce::File userPresetFolder();
    juce::File userPresetFolder (const juce::File& documentsFolder);

    // True for a stored path that names a file by itself: a native absolute
    // path, with a leading '/'. Unlike the framework's test, a leading '~'
    // is part of a name, never a home folder.
    bool isAbsolute (const juce::String& storedPath);

    // The stored form of a path written with either separator: an absolute
    // path unchanged, anything else with every '/' turned into '\'.
    juce::String canonical (const juce::String& path);

    // The file a stored path names: an empty path is the folder itself, an
    // absolute native path stands for itself, anything else is split on both
    // '\' and '/' and its segments are joined onto the folder one by one,
    // literally (a segment starting with '~' is a name, not a home folder).
    juce::File toFile (const juce::File& presetFolder, const juce::String& storedPath);

    // The stored form of a file: below the folder, the relative path with '\'
    // separators; the folder itself, the empty string; anywhere else, the
    // native full path (which toFile takes back unchanged). A file whose own
    // name contains '\' cannot be told apart from a sub-folder path.
    juce::String fromFile (const juce::File& presetFolder, const juce::File& file);

    // True when the file is the folder itself or lies anywhere below it. The
    // test is on whole path segments, so a sibling such as "LumetraTZ4471 Old"
    // is outside; names compare case-sensitively, as the file system does.
    bool isInside (const juce::File& folder, const juce::File& file);

    // The path of a file strictly below the folder, with '\' separators: the
    // folder's own path is stripped as a prefix only, so a folder name that
    // appears again deeper in the path stays. Empty for the folder itself and
    // for anything outside it.
    juce::String relative (const juce::File& folder, const juce::File& file);

    // The entry called `name` (a single file or folder name, already cleaned
    // of separators) inside `folder`, joined literally: a leading '~' is part
    // of the name. "." and ".." name the folder itself and its parent, which
    // exist; an empty name or one holding a separator names nothing and gives
    // the empty File.
    juce::File childForName (const juce::File& folder, const juce::String& name);
}
