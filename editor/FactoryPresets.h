#pragma once

#include "editor/PluginFolders.h"

// The one-time copy of the factory presets into the user preset folder, run
// by every editor when it opens, after reading the settings file.
namespace FactoryPresets
{
    // When v100Copied is false and the first factory set exists, copies it
    // into the user preset folder; when that succeeds, writes the settings
    // file at once (so another instance or a crash cannot make a later
    // opening copy again) and returns true. Otherwise, while the user preset
    // folder does not exist at all, copies the full set instead, whose
    // success is not remembered, and returns false. A true v100Copied copies
    // nothing and is returned unchanged.
    bool install (const PluginFolders& folders, bool v100Copied);

    // Copies the files and folders of source that target lacks, creating
    // target and its sub-folders as needed; whatever target already holds is
    // left alone, even where it is a file in place of a factory folder. The
    // framework's own directory copy deletes a file before copying over it,
    // so a failed copy would lose the user's preset. Stops at the first
    // failure, removing what that copy left behind; true when every copy it
    // tried succeeded.
    bool copyMissing (const juce::File& source, const juce::File& target);
}
