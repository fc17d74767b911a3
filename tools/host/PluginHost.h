#pragma once

#include <JuceHeader.h>

#include <atomic>
#include <memory>
#include <ostream>

// One VST2 plug-in loaded through JUCE's VST2 hosting: describes it, sets its
// parameters and program, and runs audio through its processReplacing.
class PluginHost
{
public:
    // Loads the first plug-in in the module file. On failure returns null and
    // sets error.
    static std::unique_ptr<PluginHost> load (const juce::File& module, double sampleRate, int blockSize, juce::String& error);

    ~PluginHost();

    juce::AudioPluginInstance& getInstance() { return *instance; }
    const juce::PluginDescription& getDescription() const { return description; }

    // Name, vendor, unique ID, version, channels, programs and parameters.
    void printDescription (std::ostream& out);

    // name is a parameter name or index; value is normalised (0..1).
    bool setParameter (const juce::String& name, float value, juce::String& error);
    bool selectProgram (int index, juce::String& error);

    // The tempo the host reports through its time info; 0 reports none.
    void setTempo (double bpm) { tempo = bpm; }

    // Runs input through the plug-in in blocks of blockSize and returns the
    // output (two channels, or one for a mono-only plug-in).
    juce::AudioBuffer<float> process (const juce::AudioBuffer<float>& input, int blockSize);

private:
    class TempoPlayHead;

    PluginHost() = default;
    juce::String versionText() const;

    juce::AudioPluginFormatManager formats;
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::unique_ptr<TempoPlayHead> playHead;
    double sampleRate = 44100.0;
    int preparedBlockSize = 0;
    std::atomic<double> tempo { 0.0 };
};

// 'Ttz4'-style text for a four-character code, with the hex value.
juce::String fourCharCodeText (int code);
