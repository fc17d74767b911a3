#pragma once

#include <JuceHeader.h>

// Placeholder pass-through processor: stereo in, stereo out.
class LumetraTZ4471AudioProcessor : public juce::AudioProcessor
{
public:
    LumetraTZ4471AudioProcessor();
    ~LumetraTZ4471AudioProcessor() override = default;

    const juce::String getName() const override { return "Lumetra TZ4471"; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }

    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;

    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LumetraTZ4471AudioProcessor)
};
