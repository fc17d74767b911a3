#pragma once

#include "aax/AaxProcessors.h"
#include "aax/LumetraAax.h"

#include <JuceHeader.h>

#include <atomic>
#include <string>
#include <vector>

// One effect instance: one processor, driven as the AAX wrapper drives it.
// The object begins with the C interface's LumetraAaxEffect, so the pointer
// handed to the host is the instance itself.
class AaxEffectInstance : private LumetraAaxEffect,
                          private juce::AudioProcessorListener
{
public:
    // Null if the plug-in's factory made no processor.
    static AaxEffectInstance* create();
    static AaxEffectInstance* fromHandle (LumetraAaxEffect* handle);
    static int numAlive();

    ~AaxEffectInstance() override;

    LumetraAaxEffect* handle() { return this; }

    LumetraAaxResult initialise (double sampleRate, uint32_t inputFormat, uint32_t outputFormat);
    LumetraAaxResult uninitialise();
    LumetraAaxResult getNumParameters (uint32_t* count) const;
    LumetraAaxResult getParameterInfo (uint32_t index, LumetraAaxParameterInfo* info) const;
    LumetraAaxResult setParameter (const char* id, double value);
    LumetraAaxResult getParameter (const char* id, double* value) const;
    LumetraAaxResult getNumberOfChanges (int32_t* count) const;
    LumetraAaxResult getChunkIdFromIndex (uint32_t index, uint32_t* chunkId) const;
    LumetraAaxResult getChunkSize (uint32_t chunkId, uint32_t* size);
    LumetraAaxResult getChunk (uint32_t chunkId, void* data, uint32_t size);
    LumetraAaxResult setChunk (uint32_t chunkId, const void* data, uint32_t size);
    LumetraAaxResult setHostTempo (double bpm);
    LumetraAaxResult process (const float* const* inputs, float* const* outputs, int32_t numSamples);

private:
    class PlayHead : public juce::AudioPlayHead
    {
    public:
        juce::Optional<PositionInfo> getPosition() const override;
        std::atomic<double> bpm { 0.0 };
        std::atomic<juce::int64> samplePosition { 0 };
    };

    struct Parameter
    {
        juce::AudioProcessorParameter* parameter;
        std::string id, name;
    };

    explicit AaxEffectInstance (AaxProcessors::Pointer);
    const Parameter* findParameter (const char* id) const;
    void prepare (int blockSize);

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    AaxProcessors::Pointer processor;
    // The framework's own bypass: the host's switch, which passes the input
    // through without running the processor.
    juce::AudioParameterBool masterBypass { juce::ParameterID { LUMETRA_AAX_MASTER_BYPASS_ID, 1 }, LUMETRA_AAX_MASTER_BYPASS_NAME, false };
    std::vector<Parameter> parameters;
    PlayHead playHead;
    std::atomic<int> changes { 0 };

    bool initialised = false;
    double sampleRate = 0.0;
    int numInputs = 0, numOutputs = 0;
    int preparedBlockSize = 0, lastBlockSize = 0;
    juce::AudioBuffer<float> scratch;
    juce::MidiBuffer midi;
    juce::MemoryBlock chunk;

    JUCE_DECLARE_NON_COPYABLE (AaxEffectInstance)
};
