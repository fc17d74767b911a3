#pragma once

#include <JuceHeader.h>

#include <optional>
#include <vector>

// The factory presets shipped with the plug-in. Every file is written by the
// real processor from the values below, so its product identifier, version
// attributes, value order and number format are the processor's own.
namespace FactoryPresetSet
{
    struct Settings
    {
        int model;        // "phaserType" index
        float rate;       // the knob positions, 0..1
        int rateSync;     // "rateSync" index
        float depth, feedback, mix, level;
        bool stereo, sync;
    };

    struct Preset
    {
        const char* path;                // below the set's root, '/' separated, without the extension
        std::optional<Settings> settings; // none: the processor's defaults
    };

    // Init first (the defaults), then the presets of each model's folder.
    const std::vector<Preset>& presets();

    // A preset's file below the set's root, with the extension.
    juce::String relativeFile (const Preset& preset);

    // The document the processor writes for a preset.
    std::unique_ptr<juce::XmlElement> createDocument (const Preset& preset);

    // The names of the two sets below the presets folder: the first set and
    // the full one. The full set holds every preset of the first.
    juce::StringArray setNames();

    // Writes every set into presetsFolder/<set name>, replacing whatever those
    // folders held. True when every file was written.
    bool writeAll (const juce::File& presetsFolder);
}
