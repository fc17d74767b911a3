// What comes out after bad or fading input: a NaN or an infinity from
// upstream must not silence a model for good, and a signal fading into
// silence must never leave subnormal samples.

#include "tests/unit/processor/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace proctest;

namespace
{
constexpr double rate = 44100.0;
constexpr int block = 512;

bool allFinite (const juce::AudioBuffer<float>& b)
{
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        for (int i = 0; i < b.getNumSamples(); ++i)
            if (! std::isfinite (b.getSample (ch, i)))
                return false;
    return true;
}

bool anyNonZero (const juce::AudioBuffer<float>& b)
{
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        for (int i = 0; i < b.getNumSamples(); ++i)
            if (b.getSample (ch, i) != 0.0f)
                return true;
    return false;
}
} // namespace

// One bad sample in one block; the block after it is finite again, for each
// model, on one and on two channels, and for both models of a crossfade.
TEST (ProcessorSignal, NonFiniteInputRecoversWithTheNextBlock)
{
    const float bad[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity() };

    for (int m = 0; m < Processor::numModels; ++m)
    {
        for (bool switching : { false, true })
        {
            for (int channels : { 1, 2 })
            {
                for (float sample : bad)
                {
                    SCOPED_TRACE (juce::String ("model ") + juce::String (m) + (switching ? ", switching" : "")
                                  + ", channels " + juce::String (channels) + ", sample " + juce::String (sample));
                    Processor p;
                    const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
                    ASSERT_TRUE (p.setBusesLayout (layout (set, set)));
                    setParam (p, 1, phaserTypeValue (m));
                    p.prepareToPlay (rate, block);

                    long position = 0;
                    auto run = [&] (int badIndex)
                    {
                        auto b = makeSignal (channels, block, position);
                        position += block;
                        if (badIndex >= 0)
                            b.setSample (channels - 1, badIndex, sample);
                        process (p, b);
                        return b;
                    };

                    run (-1);
                    if (switching)
                    {
                        // Into a crossfade towards the next model, so both run the bad block.
                        setParam (p, 1, phaserTypeValue ((m + 1) % Processor::numModels));
                        ASSERT_TRUE (Access::switchInProgress (p));
                    }
                    EXPECT_FALSE (allFinite (run (100)));

                    for (int k = 0; k < 3; ++k)
                    {
                        const auto after = run (-1);
                        EXPECT_TRUE (allFinite (after)) << "block " << k << " after";
                        EXPECT_TRUE (anyNonZero (after)) << "block " << k << " after";
                    }
                    for (int model = 0; model < Processor::numModels; ++model)
                        EXPECT_TRUE (Access::model (p, model).hasFiniteState()) << "model " << model;
                }
            }
        }
    }
}

// One second of noise, then five of silence, through each model: no output
// sample may be subnormal (the block runs with denormals flushed to zero).
TEST (ProcessorSignal, FadeIntoSilenceLeavesNoSubnormalSamples)
{
    // The test thread itself computes with subnormals, so only the block's
    // own setting can keep them out.
    juce::FloatVectorOperations::disableDenormalisedNumberSupport (false);

    for (int m = 0; m < Processor::numModels; ++m)
    {
        SCOPED_TRACE (juce::String ("model ") + juce::String (m));
        Processor p;
        p.enableAllBuses();
        setParam (p, 1, phaserTypeValue (m));
        p.prepareToPlay (rate, block);

        juce::Random random (1234 + m);
        int subnormals = 0;
        float firstSubnormal = 0.0f;
        const int noiseBlocks = (int) rate / block;
        const int blocks = noiseBlocks * 6;

        for (int k = 0; k < blocks; ++k)
        {
            juce::AudioBuffer<float> b (2, block);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < block; ++i)
                    b.setSample (ch, i, k < noiseBlocks ? random.nextFloat() - 0.5f : 0.0f);
            process (p, b);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < block; ++i)
                    if (std::fpclassify (b.getSample (ch, i)) == FP_SUBNORMAL && subnormals++ == 0)
                        firstSubnormal = b.getSample (ch, i);
        }

        EXPECT_EQ (subnormals, 0) << "first " << firstSubnormal;
    }
}
