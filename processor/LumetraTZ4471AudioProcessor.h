#pragma once

#include <JuceHeader.h>

#include "dsp/Phaser100.h"
#include "dsp/Phaser45.h"
#include "dsp/Phaser90.h"
#include "processor/ParameterInfo.h"
#include "processor/ProductFacts.h"
#include "processor/Parameters.h"
#include "processor/ProgramSlot.h"
#include "processor/RelaxedAtomic.h"

#include <atomic>
#include <functional>
#include <memory>

struct LumetraTZ4471AudioProcessorTestAccess;

// The plug-in's audio processor: ten host parameters, twelve programs with
// A/B slots, three embedded phaser models with a crossfade between them and a
// bypass ramp of its own.
//
// Threads: see docs/threading.md (which thread calls what, and what keeps
// each shared field below safe).
class LumetraTZ4471AudioProcessor : public juce::AudioProcessor,
                                    public juce::AudioProcessorParameter::Listener
{
public:
    static constexpr int numPrograms = 12;
    static constexpr int numModels = Parameters::numModels;

    LumetraTZ4471AudioProcessor();
    ~LumetraTZ4471AudioProcessor() override;

    //==========================================================================
    // Fixed answers
    const juce::String getName() const override { return ProductFacts::displayName; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }
    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;
    juce::int32 getAAXPluginIDForMainBusConfig (const juce::AudioChannelSet& mainInputLayout,
                                                const juce::AudioChannelSet& mainOutputLayout,
                                                bool idForAudioSuite) const override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==========================================================================
    // Parameters and programs
    void initialisePrograms();
    juce::String getParameterInfoName (int index) const;

    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int, bool) override {}

    // Brings all three models in line with the parameters and ends any ramp or
    // crossfade. Called by prepareToPlay (resetAll true) and, when prepared,
    // at the end of program, A/B and preset loads (resetAll false) while
    // processing is suspended and after modelsInSync_ was cleared.
    void syncModels (bool resetAll);

    //==========================================================================
    // Block processing
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    //==========================================================================
    // Programs and A/B slots. The current slot is the active slot of the
    // current program; the parameters always show it.
    int getNumPrograms() override { return numPrograms; }
    int getCurrentProgram() override { return currentProgram_; }
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    // Pushes the current slot's ten values into the parameters (the host is
    // told of each) with processing suspended, then resynchronises the
    // models once, so a model change switches without a crossfade. Program
    // selection and the A/B switch use it. Like every load, it waits for a
    // load on another thread to finish.
    void pushCurrentSlotToParameters();

    // The A/B switch: makes slot (0 = A, 1 = B) the current program's active
    // one and pushes it, as one load. Other slots do nothing.
    void selectSlot (int slot);
    // The active slot of a program (0 = A, 1 = B); 0 for an index outside the programs.
    int getActiveSlot (int program) const;

    // Preset paths are stored relative to the user preset folder with '\'
    // separators (PresetPath converts them to files).
    void setCurrentPresetPath (const juce::String& path);
    juce::String getCurrentPresetPath() const;
    juce::String getPresetPath (int channel) const; // "" for a slot other than 0 or 1
    // Copies the values (not the path) of one slot of the current program to
    // the other; slots other than 0 or 1 do nothing.
    void copyChannel (int from, int to);

    //==========================================================================
    // Patch documents (PatchDocument holds the format)
    void createPatchXml (juce::XmlElement& target, bool presetOnly);
    void createProgramXml (juce::XmlElement& target);
    // Returns a PresetLoadResult code.
    int loadPatchXml (const juce::XmlElement* document, bool presetOnly);
    // A preset load: loadPatchXml of a preset document and, when its values
    // were applied (PresetLoadResult applied or newerVersion), path as the
    // current slot's preset, in the same load, so that the path lands in the
    // slot that took the values. A document that is not applied changes
    // nothing. Returns loadPatchXml's result.
    int loadPreset (const juce::XmlElement* document, const juce::String& path);
    bool loadProgramXml (const juce::XmlElement& document);
    bool isPresetModified (const juce::XmlElement* document);

    //==========================================================================
    // Host state
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    void getCurrentProgramStateInformation (juce::MemoryBlock& destData) override;
    void setCurrentProgramStateInformation (const void* data, int sizeInBytes) override;

private:
    // Processing stays suspended and the models out of sync while one
    // exists; they nest, and the last to end resynchronises and resumes
    // (docs/threading.md, "Loads"). Made and ended with loadLock_ held.
    class SuspendedLoad
    {
    public:
        explicit SuspendedLoad (LumetraTZ4471AudioProcessor& owner);
        ~SuspendedLoad();

    private:
        LumetraTZ4471AudioProcessor& processor;
        JUCE_DECLARE_NON_COPYABLE (SuspendedLoad)
    };

    void loadParameters (const std::function<void()>& setParameters);
    void readValuesIntoParameters (const juce::XmlElement* first);
    void handleParameterChange (int index, float value);
    void updateTargetModel (int index);
    void startModelSwitch();

    FxBase& model (int index);
    float modelValue (int parameterIndex) const;
    int selectedModel() const;
    void setModelTempo (float bpm);

    friend struct LumetraTZ4471AudioProcessorTestAccess;

    //==========================================================================
    // Fields, in declaration order
    // Held for the whole of every load (docs/threading.md, "Loads").
    juce::CriticalSection loadLock_;
    int suspendedLoads_ = 0; // SuspendedLoads alive; under the callback lock
    std::unique_ptr<juce::XmlElement> hostStateXml_; // under loadLock_
    int blockSize_ = 512;
    int allocatedBlockSize_ = 0;

public:
    RelaxedAtomic<int> currentProgram_ { 0 };
    ProgramSlot programs_[numPrograms];

private:
    juce::OwnedArray<ParameterInfo> parameterInfos_;
    float hostBpm_ = 120.0f;
    juce::AudioPlayHead::PositionInfo positionInfo_;

public:
    juce::AudioParameterBool* onBypassParam_ = nullptr;
    juce::AudioParameterChoice* phaserTypeParam_ = nullptr;
    juce::AudioParameterFloat* rateParam_ = nullptr;
    juce::AudioParameterChoice* rateSyncParam_ = nullptr;
    juce::AudioParameterFloat* depthParam_ = nullptr;
    juce::AudioParameterFloat* feedbackParam_ = nullptr;
    juce::AudioParameterFloat* mixParam_ = nullptr;
    juce::AudioParameterFloat* levelParam_ = nullptr;
    juce::AudioParameterBool* stereoParam_ = nullptr;
    juce::AudioParameterBool* syncParam_ = nullptr;
    std::atomic<bool> prepared_ { false };
    std::atomic<bool> modelsInSync_ { false };

private:
    Phaser45 phaser45_;
    Phaser90 phaser90_;
    Phaser100 phaser100_;
    int fadeLength_ = 8192;
    float inverseFadeLength_ = 1.0f / 8192.0f;
    std::unique_ptr<float[]> dryBufferL_, dryBufferR_;
    bool effectOn_ = true;
    int bypassRampCount_ = 8192;
    float bypassStep_ = 0.0f;
    float bypassGain_ = 1.0f;
    float bypassTarget_ = 1.0f;
    std::unique_ptr<float[]> switchBufferL_, switchBufferR_;
    int currentModel_ = 0;
    int targetModel_ = 0;
    bool switchInProgress_ = false;
    float switchRamp_ = 0.0f;
    float switchStep_ = 0.0f;

public:
    // Raised here and by the editor, cleared by the editor's refresh timer.
    std::atomic<bool> presetChanged_ { false };
    std::atomic<bool> parametersChanged_ { false };
    std::atomic<bool> abChanged_ { false };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LumetraTZ4471AudioProcessor)
};
