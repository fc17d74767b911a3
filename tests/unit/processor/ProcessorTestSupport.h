#pragma once

// Shared helpers for the processor tests: read access to the processor's
// private fields, a settable play head, stand-alone reference models driven
// with the same calls as the processor's own, and buffer helpers.

#include "processor/LumetraTZ4471AudioProcessor.h"

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

// The processor befriends this struct; every processor test uses this one
// definition (add accessors here rather than defining the struct again).
struct LumetraTZ4471AudioProcessorTestAccess
{
    using P = LumetraTZ4471AudioProcessor;

    static const juce::OwnedArray<ParameterInfo>& infos (P& p) { return p.parameterInfos_; }
    static juce::CriticalSection& loadLock (P& p) { return p.loadLock_; }
    static FxBase& model (P& p, int index) { return p.model (index); }
    static int blockSize (P& p) { return p.blockSize_; }
    static int allocatedBlockSize (P& p) { return p.allocatedBlockSize_; }
    static int fadeLength (P& p) { return p.fadeLength_; }
    static float inverseFadeLength (P& p) { return p.inverseFadeLength_; }
    static float hostBpm (P& p) { return p.hostBpm_; }
    static float bypassGain (P& p) { return p.bypassGain_; }
    static float bypassStep (P& p) { return p.bypassStep_; }
    static int bypassRampCount (P& p) { return p.bypassRampCount_; }
    static int currentModel (P& p) { return p.currentModel_; }
    static int targetModel (P& p) { return p.targetModel_; }
    static bool switchInProgress (P& p) { return p.switchInProgress_; }
    static float switchRamp (P& p) { return p.switchRamp_; }
    static float switchStep (P& p) { return p.switchStep_; }

    // The four scratch arrays: dry left, dry right, switch left, switch right.
    static std::vector<const float*> scratchArrays (P& p)
    {
        return { p.dryBufferL_.get(), p.dryBufferR_.get(), p.switchBufferL_.get(), p.switchBufferR_.get() };
    }
};

namespace proctest
{
using Access = LumetraTZ4471AudioProcessorTestAccess;
using Processor = LumetraTZ4471AudioProcessor;

// A play head whose tempo the test sets; no value means "no tempo", and
// hasPosition false means the host reports no position at all.
class FakePlayHead : public juce::AudioPlayHead
{
public:
    std::optional<double> bpm;
    bool hasPosition = true;

    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! hasPosition)
            return {};
        PositionInfo info;
        if (bpm)
            info.setBpm (*bpm);
        return info;
    }
};

inline std::unique_ptr<FxBase> makeModel (int index)
{
    switch (index)
    {
        case 1:  return std::make_unique<Phaser90>();
        case 2:  return std::make_unique<Phaser100>();
        default: return std::make_unique<Phaser45>();
    }
}

// The value a model should hold for host parameter k (one that feeds the models).
inline float expectedModelValue (Processor& p, int k)
{
    const float v = p.getParameters()[k]->getValue();
    if (Access::infos (p)[k]->numSteps == 0)
        return v >= 0.5f ? 1.0f : 0.0f;
    return std::isnan (v) ? 0.0f : juce::jlimit (0.0f, 1.0f, v);
}

// Brings a stand-alone model to the state the processor's preparation gives
// its own models, using the processor's current parameter values.
inline void prepareLikeProcessor (FxBase& m, Processor& p, double sampleRate, int blockSize, float bpm = 120.0f)
{
    m.setSampleRate ((float) sampleRate);
    m.setMaxBlockSize (blockSize, true);
    m.restart();
    m.setTempo (bpm);
    m.setParameter (onBypassParameter, 1.0f);
    for (int k = 0; k < Parameters::count; ++k)
        if (Parameters::feedsModels (k))
            m.setParameter (Parameters::table[k].modelParameter, expectedModelValue (p, k));
    m.prepare();
}

inline std::unique_ptr<FxBase> referenceModel (int index, Processor& p, double sampleRate, int blockSize,
                                               float bpm = 120.0f)
{
    auto m = makeModel (index);
    prepareLikeProcessor (*m, p, sampleRate, blockSize, bpm);
    return m;
}

// A deterministic test signal: two sines and a little noise, different per
// channel, continuing across blocks through the start index.
inline float signalSample (int channel, long index)
{
    const double t = (double) index;
    auto noise = (unsigned) (index * 2654435761u + (unsigned) channel * 40503u);
    noise ^= noise >> 13;
    noise *= 0x5bd1e995u;
    noise ^= noise >> 15;
    const double n = ((double) (noise & 0xffff) / 65535.0 - 0.5) * 0.1;
    return (float) (0.4 * std::sin (t * (0.031 + 0.007 * channel)) + 0.2 * std::sin (t * 0.0021) + n);
}

inline juce::AudioBuffer<float> makeSignal (int channels, int samples, long start = 0)
{
    juce::AudioBuffer<float> b (channels, samples);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            b.setSample (c, i, signalSample (c, start + i));
    return b;
}

// Runs a reference model over the first one or two channels of a copy of
// buffer, the way the processor runs its current model.
inline juce::AudioBuffer<float> runModel (FxBase& m, const juce::AudioBuffer<float>& input, bool stereo)
{
    juce::AudioBuffer<float> out;
    out.makeCopyOf (input);
    if (stereo)
        m.processStereo (out.getWritePointer (0), out.getWritePointer (1), out.getNumSamples());
    else
        m.processMono (out.getWritePointer (0), out.getNumSamples());
    return out;
}

inline void process (Processor& p, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);
}

inline void setParam (Processor& p, int index, float normalisedValue)
{
    p.getParameters()[index]->setValueNotifyingHost (normalisedValue);
}

// How a wrapper delivers a raw host value: set it, then notify.
inline void setRawParam (Processor& p, int index, float value)
{
    auto& param = *p.getParameters()[index];
    param.setValue (value);
    param.sendValueChangedMessageToListeners (value);
}

inline float phaserTypeValue (int model) { return (float) model / 2.0f; }

inline bool isSilent (FxBase& m, int samples = 256)
{
    std::vector<float> l ((size_t) samples, 0.0f), r ((size_t) samples, 0.0f);
    m.processStereo (l.data(), r.data(), samples);
    for (int i = 0; i < samples; ++i)
        if (l[(size_t) i] != 0.0f || r[(size_t) i] != 0.0f)
            return false;
    return true;
}

inline juce::AudioProcessor::BusesLayout layout (const juce::AudioChannelSet& in, const juce::AudioChannelSet& out)
{
    juce::AudioProcessor::BusesLayout l;
    l.inputBuses.add (in);
    l.outputBuses.add (out);
    return l;
}
} // namespace proctest
