#pragma once

#include <JuceHeader.h>

// The settings file: an XML document whose "PresetProperties" element says in
// "v100Copied" whether the first factory set has been copied into the user
// preset folder. Every editor reads it when it opens and writes it when it
// closes; both deliverables and any number of instances share it without a
// lock.
namespace PluginSettings
{
    // The flag the file holds. Anything unusual (no file, a folder of that
    // name, an unreadable or malformed document, no "PresetProperties" child,
    // no attribute) reads as false. The root's tag is not checked, the
    // child's is compared ignoring case, and the value counts as true when
    // its first character after leading white space is 1, t, T, y or Y.
    bool readV100Copied (const juce::File& settingsFile);

    // Writes the flag in the framework's default XML text format, creating
    // the folders on the way. A file that already says true is never turned
    // back to false: an editor that opened before another one installed the
    // presets, or before a crash, would otherwise make the next opening copy
    // them again. True when the file was written.
    bool writeV100Copied (const juce::File& settingsFile, bool v100Copied);
}
