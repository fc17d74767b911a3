// The VST2 plug-in end to end through its real entry point: what a host sees
// of its identity, programs, state chunks and audio.
#include "AudioChecks.h"
#include "VstPlugin.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
const char* const parameterNames[] = { "onBypass", "phaserType", "rate", "rateSync", "depth",
                                       "feedback", "mix", "level", "stereo", "sync" };
// Parameter indexes.
namespace Index
{
enum
{
    onBypass, phaserType, rate, rateSync, depth, feedback, mix, level, stereo, sync
};
}

// The opcode hosts send to switch a plug-in's own bypass.
constexpr int hostBypassOpcode = 44;

std::vector<float> parameterValues (VstPlugin& p)
{
    std::vector<float> v;
    for (int i = 0; i < 10; ++i)
        v.push_back (p.getParameter (i));
    return v;
}

} // namespace

TEST (Vst2Plugin, OffersTwelveInitProgramsAndTenParametersInOrder)
{
    VstPlugin plugin;
    ASSERT_NE (plugin.effect(), nullptr);
    EXPECT_EQ (plugin.effect()->numPrograms, 12);
    ASSERT_EQ (plugin.effect()->numParams, 10);
    EXPECT_EQ (plugin.currentProgram(), 0);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (plugin.text (effGetProgramNameIndexed, i), "Init") << "program " << i;
    EXPECT_EQ (plugin.text (effGetProgramName), "Init");
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ (plugin.text (effGetParamName, i), parameterNames[i]) << "parameter " << i;

    // Defaults: on, "Phase One", the five knobs at half, rate division "1/4T",
    // stereo and sync off.
    const std::vector<float> defaults { 1.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f };
    EXPECT_EQ (parameterValues (plugin), defaults);
}

TEST (Vst2Audio, HostTempoSetsTheSyncedLfoPeriod)
{
    // Sync on at "1/4": one LFO cycle per beat, so the sweep of the notches
    // over a steady tone repeats every 60 / bpm seconds.
    const double sampleRate = 44100.0;
    for (double bpm : { 90.0, 120.0 })
    {
        VstPlugin plugin;
        ASSERT_NE (plugin.effect(), nullptr);
        plugin.setParameter (Index::sync, 1.0f);
        plugin.setParameter (Index::rateSync, 8.0f / 18.0f);
        plugin.setHostTempo (bpm);
        plugin.start (sampleRate, 512);

        std::vector<float> out;
        const auto tone = AudioChecks::sine (300.0, sampleRate, 512 * 600);
        for (int block = 0; block < 600; ++block)
        {
            const std::vector<float> in (tone.begin() + block * 512, tone.begin() + (block + 1) * 512);
            const auto o = plugin.process ({ in, in }, 512);
            out.insert (out.end(), o[0].begin(), o[0].end());
        }
        const double period = AudioChecks::sweepPeriodSeconds (out, sampleRate);
        EXPECT_NEAR (period, 60.0 / bpm, 0.02 * 60.0 / bpm) << bpm << " bpm";
    }
}

TEST (Vst2Audio, HostBypassPassesTheInputThrough)
{
    VstPlugin plugin;
    ASSERT_NE (plugin.effect(), nullptr);
    EXPECT_EQ (plugin.dispatch (effCanDo, 0, 0, (void*) "bypass"), 1);
    plugin.start (48000.0, 256);
    const auto left = AudioChecks::sine (440.0, 48000.0, 256);
    const auto right = AudioChecks::sine (1000.0, 48000.0, 256, 0.3f);

    const auto processed = plugin.process ({ left, right }, 256);
    EXPECT_NE (processed[0], left); // the effect is on by default

    plugin.dispatch (hostBypassOpcode, 0, 1);
    for (int block = 0; block < 4; ++block)
    {
        const auto out = plugin.process ({ left, right }, 256);
        EXPECT_EQ (out[0], left) << "block " << block;
        EXPECT_EQ (out[1], right) << "block " << block;
    }
}

TEST (Vst2Audio, OutputStaysFiniteAcrossRatesBlockSizesAndSignals)
{
    // Block sizes a host may send, changing from call to call, from one
    // sample to far beyond the announced maximum of 512.
    const int blockSizes[] = { 1, 512, 7, 8192, 64, 1, 4096, 333, 2, 8192, 1000, 3 };
    enum Signal { silence, noise, square };
    const char* const signalNames[] = { "silence", "noise", "full-scale square" };
    std::mt19937 random (4471);
    std::uniform_real_distribution<float> uniform (-1.0f, 1.0f);

    for (double sampleRate : { 44100.0, 48000.0, 96000.0, 192000.0 })
        for (Signal signal : { silence, noise, square })
            for (float model : { 0.0f, 0.5f, 1.0f })
            {
                VstPlugin plugin;
                ASSERT_NE (plugin.effect(), nullptr);
                // The harshest corner: full feedback, depth and level, wet only.
                plugin.setParameter (Index::phaserType, model);
                for (int p : { Index::depth, Index::feedback, Index::mix, Index::level, Index::rate, Index::stereo })
                    plugin.setParameter (p, 1.0f);
                plugin.start (sampleRate, 512);

                long position = 0;
                for (int n : blockSizes)
                {
                    std::vector<float> in ((size_t) n, 0.0f);
                    for (auto& x : in)
                    {
                        if (signal == noise)
                            x = uniform (random);
                        else if (signal == square)
                            x = (position / 200) % 2 == 0 ? 1.0f : -1.0f;
                        ++position;
                    }
                    const auto out = plugin.process ({ in, in }, n);
                    for (const auto& ch : out)
                    {
                        ASSERT_TRUE (AudioChecks::allFinite (ch))
                            << sampleRate << " Hz, " << signalNames[signal] << ", model " << model << ", block of " << n;
                        if (signal == silence)
                        {
                            ASSERT_EQ (AudioChecks::peak (ch), 0.0f) << sampleRate << " Hz, model " << model;
                        }
                    }
                }
            }
}
