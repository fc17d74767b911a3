#pragma once

#include <JuceHeader.h>

// Every folder and file of the plug-in outside its own module, worked out
// from two roots: the user's documents folder (presets, settings) and the
// machine's common application-data folder (factory presets and the manual,
// placed there by an installation; /opt on Linux). The editor and its panels
// are handed one of these instead of asking the system, so tests can give
// them temporary folders.
struct PluginFolders
{
    juce::File documents;
    juce::File commonData;

    // The roots the framework reports for this user and machine.
    static PluginFolders fromSystem();

    // documents/Tarvin/Presets/LumetraTZ4471: the presets and the user's sub-folders.
    juce::File userPresetFolder() const;

    // documents/Tarvin/Settings/LumetraTZ4471.setting
    juce::File settingsFile() const;

    // commonData/Tarvin/Default Presets/LumetraTZ4471/Ver.1.0.0, or .../All
    // with all true. The plug-in only ever reads these.
    juce::File factorySet (bool all) const;

    // commonData/Tarvin/User Manuals/LumetraTZ4471 Manual.pdf
    juce::File manualFile() const;

    // Creates the user preset folder with its parents when it is missing, so a
    // save browser opened next can show it. True when it is a folder afterwards.
    bool createUserPresetFolder() const;
};
