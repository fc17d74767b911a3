#pragma once

// Runs Ardour's own tools on the built plug-in: the VST2 scanner, then Lua
// scripts in ardour7-lua (Ardour's engine and session code without its GUI)
// on the Dummy audio backend. Everything lives in one folder that serves as
// the tools' HOME, so no user setting or cache is read or written.
#include <JuceHeader.h>

#include <map>

class ArdourSession
{
public:
    // True when Ardour's Lua interpreter and VST2 scanner are installed.
    static bool available();

    // folder becomes the tools' HOME; the plug-in module is copied into a
    // plug-in folder below it that the configuration names.
    explicit ArdourSession (const juce::File& folder);

    // Runs the VST2 scanner on the copied module; returns its exit code.
    int scan (juce::String& output);

    struct Result
    {
        int exitCode = -1;
        juce::String output;
        std::map<juce::String, juce::StringArray> values; // RESULT lines, by key

        juce::String get (const juce::String& key) const;
    };

    // Runs tests/integration/ardour/<script> with the shared helpers' path as
    // the first argument, then args. A run that Ardour's own known crash
    // ended is repeated (see diedOfArdoursPortRace) and printed.
    Result runScript (const juce::String& script, const juce::StringArray& args);

    // True for the output of a run that Ardour's port race killed, and for
    // nothing else (not a crash in the plug-in).
    static bool diedOfArdoursPortRace (int exitCode, const juce::String& output);

    juce::File sessionFolder (const juce::String& name) const { return home.getChildFile ("sessions").getChildFile (name); }
    // Where the tools keep their caches, the scan results among them.
    juce::File cacheFolder() const { return home.getChildFile (".cache"); }

private:
    int run (const juce::StringArray& command, juce::String& output);

    juce::File home;
    juce::File pluginFolder;
};
