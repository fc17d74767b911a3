// Block processing: preparation, channel use, the bypass ramp, the model
// crossfade, the host tempo and the scratch arrays.

#include "tests/unit/processor/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace proctest;

namespace
{
constexpr double rate = 48000.0;
constexpr int L = 2048; // ramp length at 48 kHz

void expectChannelEq (const juce::AudioBuffer<float>& got, int gotChannel, const juce::AudioBuffer<float>& expected,
                      int expectedChannel, const char* what)
{
    ASSERT_EQ (got.getNumSamples(), expected.getNumSamples());
    for (int i = 0; i < got.getNumSamples(); ++i)
        ASSERT_EQ (got.getSample (gotChannel, i), expected.getSample (expectedChannel, i))
            << what << ": channel " << gotChannel << ", sample " << i;
}

void expectSilent (const juce::AudioBuffer<float>& b, int channel)
{
    for (int i = 0; i < b.getNumSamples(); ++i)
        ASSERT_EQ (b.getSample (channel, i), 0.0f) << "channel " << channel << ", sample " << i;
}

// A prepared stereo processor fed with the test signal block after block,
// next to stand-alone reference models fed the same.
struct StereoRun : ::testing::Test
{
    Processor p;
    long position = 0;

    void SetUp() override
    {
        p.enableAllBuses();
        p.prepareToPlay (rate, 512);
    }

    juce::AudioBuffer<float> next (int n)
    {
        auto b = makeSignal (2, n, position);
        position += n;
        return b;
    }
};
} // namespace

TEST (ProcessorPrepare, RampLengthBySampleRate)
{
    const std::pair<double, int> rows[] = {
        { 8000.0, 1024 },   { 22050.0, 1024 },  { 34049.99, 1024 }, { 34050.0, 2048 },  { 44100.0, 2048 },
        { 48000.0, 2048 },  { 67999.0, 2048 },  { 68000.0, 4096 },  { 88200.0, 4096 },  { 96000.0, 4096 },
        { 135999.0, 4096 }, { 136000.0, 8192 }, { 176400.0, 8192 }, { 192000.0, 8192 }, { 384000.0, 8192 },
    };
    for (auto [sr, length] : rows)
    {
        Processor p;
        p.prepareToPlay (sr, 256);
        EXPECT_EQ (Access::fadeLength (p), length) << sr;
        EXPECT_EQ (Access::inverseFadeLength (p), 1.0f / (float) length) << sr;
        EXPECT_EQ (Access::bypassRampCount (p), length) << sr;
        for (int m = 0; m < 3; ++m)
            EXPECT_EQ (Access::model (p, m).getSampleRate(), (float) sr) << sr;
    }
}

// A host that hands over nonsense gets the defaults instead.
TEST (ProcessorPrepare, UnusableArgumentsFallBackToDefaults)
{
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<double, int> rows[] = {
        { 0.0, 0 }, { -48000.0, -1 }, { std::numeric_limits<double>::quiet_NaN(), -4096 }, { inf, 0 }, { -inf, 0 },
    };
    for (auto [sr, samples] : rows)
    {
        SCOPED_TRACE (juce::String (sr) + " Hz, " + juce::String (samples));
        Processor p;
        p.enableAllBuses();
        p.prepareToPlay (sr, samples);
        EXPECT_EQ (Access::fadeLength (p), 2048);
        EXPECT_EQ (Access::blockSize (p), 512);
        EXPECT_EQ (Access::allocatedBlockSize (p), 512);
        for (int m = 0; m < 3; ++m)
        {
            EXPECT_EQ (Access::model (p, m).getSampleRate(), 44100.0f);
            EXPECT_EQ (Access::model (p, m).getMaxBlockSize(), 512);
        }
        auto b = makeSignal (2, 512);
        process (p, b);
        for (int i = 0; i < 512; ++i)
            ASSERT_TRUE (std::isfinite (b.getSample (0, i)) && std::isfinite (b.getSample (1, i)));
    }
}

TEST (ProcessorChannels, PassThroughBeforePrepare)
{
    Processor p;
    p.setBusesLayout (layout (juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo()));
    auto in = makeSignal (2, 256);
    auto b = in;
    process (p, b);
    expectChannelEq (b, 0, in, 0, "input channel");
    expectSilent (b, 1);

    p.setBusesLayout (layout (juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo()));
    b = in;
    process (p, b);
    expectChannelEq (b, 0, in, 0, "left");
    expectChannelEq (b, 1, in, 1, "right");
}

TEST (ProcessorChannels, SilenceWhileSuspended)
{
    Processor p;
    p.setBusesLayout (layout (juce::AudioChannelSet::discreteChannels (4), juce::AudioChannelSet::discreteChannels (4)));
    p.prepareToPlay (rate, 512);
    p.suspendProcessing (true);
    auto b = makeSignal (4, 512);
    process (p, b);
    for (int ch = 0; ch < 4; ++ch)
        expectSilent (b, ch);
}

// Buffers that do not match the layout are processed within what they hold.
TEST (ProcessorChannels, BuffersSmallerThanTheLayout)
{
    Processor p;
    p.enableAllBuses();
    juce::AudioBuffer<float> none (0, 64);
    process (p, none);
    p.prepareToPlay (rate, 512);
    process (p, none);

    auto mono = makeSignal (1, 512);
    auto ref = referenceModel (0, p, rate, 512);
    const auto expected = runModel (*ref, mono, false);
    process (p, mono);
    expectChannelEq (mono, 0, expected, 0, "mono buffer in a stereo layout");
}

TEST (ProcessorChannels, MonoInputFeedsBothOutputs)
{
    Processor p;
    p.setBusesLayout (layout (juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo()));
    setParam (p, 8, 1.0f); // stereo sweep, so the two outputs differ
    p.prepareToPlay (rate, 512);
    auto ref = referenceModel (0, p, rate, 512);

    auto in = makeSignal (2, 512);
    juce::AudioBuffer<float> pair (2, 512);
    pair.copyFrom (0, 0, in, 0, 0, 512);
    pair.copyFrom (1, 0, in, 0, 0, 512);
    const auto expected = runModel (*ref, pair, true);

    auto b = in; // channel 1 holds something else: the processor overwrites it
    process (p, b);
    expectChannelEq (b, 0, expected, 0, "left");
    expectChannelEq (b, 1, expected, 1, "right");

    // Fully bypassed, both outputs carry the one input.
    setParam (p, 0, 0.0f);
    for (int k = 0; k < L / 512; ++k)
    {
        auto ramp = makeSignal (2, 512);
        process (p, ramp);
    }
    b = in;
    process (p, b);
    expectChannelEq (b, 0, in, 0, "bypassed left");
    expectChannelEq (b, 1, in, 0, "bypassed right");
}

TEST (ProcessorChannels, StereoInputMonoOutputProcessesChannelZero)
{
    Processor p;
    p.setBusesLayout (layout (juce::AudioChannelSet::stereo(), juce::AudioChannelSet::mono()));
    p.prepareToPlay (rate, 512);
    auto ref = referenceModel (0, p, rate, 512);
    auto in = makeSignal (2, 512);
    const auto expected = runModel (*ref, in, false);
    auto b = in;
    process (p, b);
    expectChannelEq (b, 0, expected, 0, "mono out");
    expectChannelEq (b, 1, in, 1, "input-only channel");
}

TEST (ProcessorChannels, ChannelsBeyondTheFirstTwoPassUntouched)
{
    Processor p;
    p.setBusesLayout (layout (juce::AudioChannelSet::discreteChannels (4), juce::AudioChannelSet::discreteChannels (4)));
    p.prepareToPlay (rate, 512);
    auto ref = referenceModel (0, p, rate, 512);

    long pos = 0;
    for (int k = 0; k < 3; ++k)
    {
        if (k == 1)
            setParam (p, 0, 0.0f); // the bypass ramp runs over the next blocks
        auto in = makeSignal (4, 512, pos);
        pos += 512;
        const auto expected = runModel (*ref, in, true);
        auto b = in;
        process (p, b);
        if (k == 0)
        {
            expectChannelEq (b, 0, expected, 0, "left");
            expectChannelEq (b, 1, expected, 1, "right");
        }
        expectChannelEq (b, 2, in, 2, "channel 2");
        expectChannelEq (b, 3, in, 3, "channel 3");
    }
}

// With no ramp and no crossfade running, the output is the selected model's
// own output, block after block, whatever the block sizes.
TEST (ProcessorOutput, EqualsTheSelectedModelRunAlone)
{
    for (int m = 0; m < 3; ++m)
    {
        for (bool stereoBus : { true, false })
        {
            SCOPED_TRACE (juce::String ("model ") + juce::String (m) + (stereoBus ? " stereo" : " mono"));
            Processor p;
            const auto set = stereoBus ? juce::AudioChannelSet::stereo() : juce::AudioChannelSet::mono();
            p.setBusesLayout (layout (set, set));
            setParam (p, 1, phaserTypeValue (m));
            setParam (p, 2, 0.7f);
            setParam (p, 4, 0.8f);
            setParam (p, 5, 0.9f);
            setParam (p, 6, 0.6f);
            setParam (p, 8, 1.0f);
            setParam (p, 9, 1.0f);
            setParam (p, 3, 14.0f / 18.0f);
            p.prepareToPlay (44100.0, 400);
            FakePlayHead head;
            head.bpm = 133.0;
            p.setPlayHead (&head);
            auto ref = referenceModel (m, p, 44100.0, 400);
            ref->setTempo (133.0f);

            const int channels = stereoBus ? 2 : 1;
            long pos = 0;
            for (int n : { 400, 1, 17, 399, 0, 256, 1000 })
            {
                if (n == 256)
                    p.releaseResources(); // the arrays stay; processing goes on
                auto in = makeSignal (channels, n, pos);
                pos += n;
                const auto expected = runModel (*ref, in, stereoBus);
                auto b = in;
                process (p, b);
                for (int ch = 0; ch < channels; ++ch)
                    expectChannelEq (b, ch, expected, ch, "processed");
            }
        }
    }
}

// Turning the effect off ramps from the processed signal to the dry input
// over L samples, clears the model and then passes the input untouched.
TEST_F (StereoRun, BypassRampToDryAndBack)
{
    auto ref = referenceModel (0, p, rate, 512);
    setParam (p, 0, 0.0f);

    for (int k = 0; k < L / 512; ++k)
    {
        auto in = next (512);
        const auto wet = runModel (*ref, in, true);
        auto b = in;
        process (p, b);
        for (int i = 0; i < 512; ++i)
        {
            const int done = k * 512 + i + 1;
            const float g = 1.0f - (float) done / (float) L;
            for (int ch = 0; ch < 2; ++ch)
                ASSERT_EQ (b.getSample (ch, i), (1.0f - g) * in.getSample (ch, i) + g * wet.getSample (ch, i))
                    << "sample " << done;
        }
        if (k < L / 512 - 1)
        {
            EXPECT_GT (Access::bypassGain (p), 0.0f);
        }
    }
    EXPECT_EQ (Access::bypassGain (p), 0.0f);
    EXPECT_TRUE (isSilent (Access::model (p, 0))) << "the model is cleared when the ramp ends";
    ref->clear();
    isSilent (*ref); // the same history as the processor's model

    // Fully bypassed: the input unchanged, no model runs, no tempo is read.
    FakePlayHead head;
    head.bpm = 90.0;
    p.setPlayHead (&head);
    for (int n : { 512, 100 })
    {
        auto in = next (n);
        auto b = in;
        process (p, b);
        expectChannelEq (b, 0, in, 0, "bypassed");
        expectChannelEq (b, 1, in, 1, "bypassed");
    }
    EXPECT_EQ (Access::hostBpm (p), 120.0f);
    p.setPlayHead (nullptr);

    // On again: the model starts from its cleared state, g rises by 1/L.
    setParam (p, 0, 1.0f);
    for (int k = 0; k < L / 512 + 1; ++k)
    {
        auto in = next (512);
        const auto wet = runModel (*ref, in, true);
        auto b = in;
        process (p, b);
        for (int i = 0; i < 512; ++i)
        {
            const int done = juce::jmin (L, k * 512 + i + 1);
            const float g = (float) done / (float) L;
            for (int ch = 0; ch < 2; ++ch)
                ASSERT_EQ (b.getSample (ch, i), (1.0f - g) * in.getSample (ch, i) + g * wet.getSample (ch, i))
                    << "sample " << done;
        }
    }
    EXPECT_EQ (Access::bypassGain (p), 1.0f);
}

TEST_F (StereoRun, BypassReversalAfterAQuarterTakesAFullRampBack)
{
    setParam (p, 0, 0.0f);
    auto b = next (L / 4);
    process (p, b);
    ASSERT_EQ (Access::bypassGain (p), 0.75f);

    setParam (p, 0, 1.0f);
    b = next (L - 1);
    process (p, b);
    EXPECT_EQ (Access::bypassStep (p), 0.25f / (float) L);
    EXPECT_LT (Access::bypassGain (p), 1.0f);
    b = next (1);
    process (p, b);
    EXPECT_EQ (Access::bypassGain (p), 1.0f);
    EXPECT_EQ (Access::bypassRampCount (p), L);
}

// Over L samples the output moves from the old model to the new one; from
// the sample where the old weight reaches 0 it is the new model's alone. With
// one output only channel 0 is crossfaded (a second input channel stays as it
// came in); a mono input is crossfaded as a pair of equal channels.
TEST (ProcessorCrossfade, ModelCrossfadePerLayout)
{
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    const std::pair<juce::AudioChannelSet, juce::AudioChannelSet> layouts[] = {
        { stereo, stereo }, { mono, mono }, { mono, stereo }, { stereo, mono },
    };

    for (const auto& [inSet, outSet] : layouts)
    {
        SCOPED_TRACE (inSet.getDescription() + " -> " + outSet.getDescription());
        Processor p;
        p.setBusesLayout (layout (inSet, outSet));
        p.prepareToPlay (rate, 512);
        const bool monoIn = inSet.size() == 1;
        const bool stereoOut = outSet.size() > 1;
        long position = 0;

        // Two buffer channels always, as the wrappers give max(ins, outs);
        // what the models see has a mono input on both.
        auto next = [&] (int n, juce::AudioBuffer<float>& modelInput)
        {
            auto b = makeSignal (2, n, position);
            position += n;
            modelInput.makeCopyOf (b);
            if (monoIn)
                modelInput.copyFrom (1, 0, b, 0, 0, n);
            return b;
        };

        auto oldRef = referenceModel (0, p, rate, 512);
        juce::AudioBuffer<float> modelIn;
        auto warm = next (512, modelIn);
        runModel (*oldRef, modelIn, stereoOut);
        process (p, warm);

        setParam (p, 1, phaserTypeValue (1));
        auto newRef = referenceModel (1, p, rate, 512);

        int done = 0;
        for (int n : { 512, 1000, 300, 700, 512 })
        {
            auto in = next (n, modelIn);
            const auto a = runModel (*oldRef, modelIn, stereoOut);
            const auto bRef = runModel (*newRef, modelIn, stereoOut);
            auto b = in;
            process (p, b);
            for (int i = 0; i < n; ++i)
            {
                ++done;
                const float r = done >= L ? 0.0f : 1.0f - (float) done / (float) L;
                for (int ch = 0; ch < outSet.size(); ++ch)
                    ASSERT_EQ (b.getSample (ch, i), (1.0f - r) * bRef.getSample (ch, i) + r * a.getSample (ch, i))
                        << "channel " << ch << ", sample " << done;
                if (! stereoOut && ! monoIn)
                {
                    ASSERT_EQ (b.getSample (1, i), in.getSample (1, i)) << "input-only channel, sample " << done;
                }
            }
            EXPECT_EQ (Access::switchInProgress (p), done < L);
        }
        EXPECT_EQ (Access::currentModel (p), 1);
    }
}

// Going back to the old model a quarter of the way through fades back from
// where the crossfade stood, with the old model's state intact.
TEST_F (StereoRun, CrossfadeReversedAtAQuarter)
{
    auto refA = referenceModel (0, p, rate, 512);
    auto warm = next (512);
    runModel (*refA, warm, true);
    process (p, warm);

    setParam (p, 1, phaserTypeValue (1));
    auto refB = referenceModel (1, p, rate, 512);
    auto in = next (L / 4);
    runModel (*refA, in, true);
    runModel (*refB, in, true);
    process (p, in);

    setParam (p, 1, phaserTypeValue (0));
    int done = 0;
    for (int n : { 256, 512 })
    {
        auto x = next (n);
        const auto a = runModel (*refA, x, true);
        const auto bRef = runModel (*refB, x, true);
        auto b = x;
        process (p, b);
        for (int i = 0; i < n; ++i)
        {
            ++done;
            // Weight of B, the model now fading out: from 0.25 down by 1/L.
            const float r = done >= L / 4 ? 0.0f : 0.25f - (float) done / (float) L;
            for (int ch = 0; ch < 2; ++ch)
                ASSERT_EQ (b.getSample (ch, i), (1.0f - r) * a.getSample (ch, i) + r * bRef.getSample (ch, i))
                    << "sample " << done;
        }
    }
    EXPECT_FALSE (Access::switchInProgress (p));
    EXPECT_EQ (Access::currentModel (p), 0);
}

TEST_F (StereoRun, SwitchWhileFullyBypassedCompletesSilently)
{
    setParam (p, 0, 0.0f);
    for (int k = 0; k < L / 512; ++k)
    {
        auto b = next (512);
        process (p, b);
    }
    ASSERT_EQ (Access::bypassGain (p), 0.0f);

    setParam (p, 1, phaserTypeValue (2));
    ASSERT_TRUE (Access::switchInProgress (p));
    auto in = next (512);
    auto b = in;
    process (p, b);
    expectChannelEq (b, 0, in, 0, "bypassed during the switch");
    expectChannelEq (b, 1, in, 1, "bypassed during the switch");
    EXPECT_FALSE (Access::switchInProgress (p));
    EXPECT_EQ (Access::currentModel (p), 2);
    EXPECT_EQ (Access::switchRamp (p), 0.0f);
}

// The host's tempo reaches the models when it changes; unusable tempos are
// ignored and absurd ones limited.
TEST_F (StereoRun, TempoFromTheHost)
{
    FakePlayHead head;
    p.setPlayHead (&head);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    struct Row { std::optional<double> bpm; bool hasPosition; float expected; };
    const Row rows[] = {
        { 90.0, true, 90.0f },  { 90.0, true, 90.0f },     { std::nullopt, true, 90.0f },
        { 140.0, false, 90.0f }, { nan, true, 90.0f },     { inf, true, 90.0f },
        { -inf, true, 90.0f },  { 0.0, true, 90.0f },      { -120.0, true, 90.0f },
        { 1e-60, true, 90.0f }, { 5000.0, true, 1000.0f }, { 60.5, true, 60.5f },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.bpm ? juce::String (*row.bpm) : juce::String ("no tempo"));
        // A tempo that did not change is not handed on again: mark the models.
        for (int m = 0; m < 3; ++m)
            Access::model (p, m).setTempo (-7.0f);
        const float before = Access::hostBpm (p);

        head.bpm = row.bpm;
        head.hasPosition = row.hasPosition;
        auto b = next (64);
        process (p, b);

        EXPECT_EQ (Access::hostBpm (p), row.expected);
        const float modelTempo = row.expected != before ? row.expected : -7.0f;
        for (int m = 0; m < 3; ++m)
            EXPECT_EQ (Access::model (p, m).getTempo(), modelTempo) << "model " << m;
    }

    // Without a play head the tempo stays.
    p.setPlayHead (nullptr);
    auto b = next (64);
    process (p, b);
    EXPECT_EQ (Access::hostBpm (p), 60.5f);
}

// The scratch arrays grow on a long block and on a larger preparation, and
// are never shorter than what the last preparation zeroes.
TEST (ProcessorBuffers, GrowthOnLongBlocksAndLargerPreparation)
{
    Processor p;
    p.enableAllBuses();
    p.prepareToPlay (rate, 512);
    auto arrays = Access::scratchArrays (p);
    EXPECT_EQ (Access::allocatedBlockSize (p), 512);

    // A longer block: four new arrays, filled from the block.
    auto ref = referenceModel (0, p, rate, 512);
    setParam (p, 1, phaserTypeValue (1)); // so the switch arrays are used too
    auto in = makeSignal (2, 1024);
    auto b = in;
    process (p, b);
    EXPECT_EQ (Access::blockSize (p), 1024);
    EXPECT_EQ (Access::allocatedBlockSize (p), 512);
    auto grown = Access::scratchArrays (p);
    for (int i = 0; i < 4; ++i)
        EXPECT_NE (grown[(size_t) i], arrays[(size_t) i]) << i;
    for (int m = 0; m < 2; ++m)
        EXPECT_EQ (Access::model (p, m).getMaxBlockSize(), 1024);

    // A larger preparation than the last one reallocates.
    p.prepareToPlay (rate, 768);
    EXPECT_EQ (Access::blockSize (p), 768);
    EXPECT_EQ (Access::allocatedBlockSize (p), 768);
    auto reprepared = Access::scratchArrays (p);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NE (reprepared[(size_t) i], grown[(size_t) i]) << i;
        for (int s = 0; s < 768; ++s)
            ASSERT_EQ (reprepared[(size_t) i][s], 0.0f);
    }
    for (int m = 0; m < 3; ++m)
        EXPECT_EQ (Access::model (p, m).getMaxBlockSize(), 768);

    // A smaller one keeps them.
    p.prepareToPlay (rate, 400);
    EXPECT_EQ (Access::blockSize (p), 400);
    EXPECT_EQ (Access::allocatedBlockSize (p), 768);
    EXPECT_EQ (Access::scratchArrays (p), reprepared);

    // A block between the two sizes grows the arrays again, but not below
    // the 768 samples that the next preparation of 700 zeroes.
    b = makeSignal (2, 500);
    process (p, b);
    p.prepareToPlay (rate, 700);
    auto last = Access::scratchArrays (p);
    for (int i = 0; i < 4; ++i)
        for (int s = 0; s < 700; ++s)
            ASSERT_EQ (last[(size_t) i][s], 0.0f);
    b = makeSignal (2, 700);
    process (p, b);
    for (int i = 0; i < 700; ++i)
        ASSERT_TRUE (std::isfinite (b.getSample (0, i)));
}
