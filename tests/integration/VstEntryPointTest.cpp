// The VST2 module through its real entry point and dispatcher.
#include "AudioChecks.h"
#include "VstPlugin.h"

#include "processor/ProductFacts.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace
{
constexpr int fourCC (const char (&c)[5])
{
    return (c[0] << 24) | (c[1] << 16) | (c[2] << 8) | c[3];
}
} // namespace

TEST (Vst2EntryPoint, ModuleLoadsAndExportsBothEntryNames)
{
    std::string error;
    void* handle = VstPlugin::module (&error);
    ASSERT_NE (handle, nullptr) << error;
    EXPECT_NE (dlsym (handle, "VSTPluginMain"), nullptr);
    EXPECT_NE (dlsym (handle, "main"), nullptr);
    // Older hosts call "main": it must be the same guarded entry point.
    EXPECT_EQ (dlsym (handle, "main"), dlsym (handle, "VSTPluginMain"));
}

TEST (Vst2EntryPoint, RefusesAHostThatGivesNoVersion)
{
    VstPlugin refused (0);
    EXPECT_EQ (refused.effect(), nullptr);

    VstPlugin accepted (2400);
    EXPECT_NE (accepted.effect(), nullptr);
}

TEST (Vst2EntryPoint, ReportsItsIdentity)
{
    VstPlugin plugin;
    AEffect* fx = plugin.effect();
    ASSERT_NE (fx, nullptr);

    EXPECT_EQ (fx->magic, fourCC ("VstP"));
    EXPECT_EQ (fx->uniqueID, fourCC ("Ttz4"));
    EXPECT_EQ (fx->version, JucePlugin_VersionCode);
    EXPECT_EQ (plugin.dispatch (effGetVendorVersion), JucePlugin_VersionCode);
    EXPECT_EQ (plugin.dispatch (effGetVstVersion), 2400);
    EXPECT_EQ (plugin.dispatch (effGetPlugCategory), kPlugCategEffect);
    EXPECT_EQ (plugin.text (effGetEffectName), ProductFacts::displayName);
    EXPECT_EQ (plugin.text (effGetProductString), ProductFacts::displayName);
    EXPECT_EQ (plugin.text (effGetVendorString), ProductFacts::maker);

    EXPECT_NE (fx->flags & effFlagsCanReplacing, 0);
    EXPECT_NE (fx->flags & effFlagsProgramChunks, 0);
    EXPECT_NE (fx->flags & effFlagsHasEditor, 0);
    EXPECT_EQ (fx->flags & effFlagsIsSynth, 0);
    EXPECT_NE (fx->processReplacing, nullptr);
    EXPECT_EQ (fx->numInputs, 2);
    EXPECT_EQ (fx->numOutputs, 2);
}

TEST (Vst2EntryPoint, AudioComesOutOfProcessReplacing)
{
    VstPlugin plugin;
    ASSERT_NE (plugin.effect(), nullptr);
    plugin.start (44100.0, 512);

    std::vector<float> left, right;
    for (int block = 0; block < 40; ++block)
    {
        const auto in = AudioChecks::sine (440.0, 44100.0, 512);
        auto out = plugin.process ({ in, in }, 512);
        left.insert (left.end(), out[0].begin(), out[0].end());
        right.insert (right.end(), out[1].begin(), out[1].end());
    }
    ASSERT_TRUE (AudioChecks::allFinite (left));
    ASSERT_TRUE (AudioChecks::allFinite (right));
    // A 0.5 sine has an rms of 0.354; the effect changes it, but neither
    // silences it nor leaves the host's garbage in the outputs.
    EXPECT_GT (AudioChecks::rms (left, 4096), 0.05);
    EXPECT_GT (AudioChecks::rms (right, 4096), 0.05);
    EXPECT_LT (AudioChecks::peak (left), 4.0f);
    EXPECT_LT (AudioChecks::peak (right), 4.0f);
}

// The channel layouts a host may ask for: one or two channels into stereo,
// and mono into mono. Wider ones are refused, so that no host wires more
// channels than the effect fills.
TEST (Vst2EntryPoint, SpeakerArrangementsOfOneOrTwoChannels)
{
    struct Row
    {
        int inType, inChannels, outType, outChannels;
        bool accepted;
    };
    const Row rows[] = {
        { kSpeakerArrMono, 1, kSpeakerArrStereo, 2, true },
        { kSpeakerArrStereo, 2, kSpeakerArrStereo, 2, true },
        { kSpeakerArrMono, 1, kSpeakerArrMono, 1, true },
        { kSpeakerArrStereo, 2, kSpeakerArrMono, 1, false },
        { kSpeakerArr40Music, 4, kSpeakerArr40Music, 4, false },
        { kSpeakerArrStereo, 2, kSpeakerArr51, 6, false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (std::to_string (row.inChannels) + " in, " + std::to_string (row.outChannels) + " out");
        VstPlugin plugin;
        ASSERT_NE (plugin.effect(), nullptr);
        VstSpeakerArrangement in {}, out {};
        in.type = row.inType;
        in.numChannels = row.inChannels;
        out.type = row.outType;
        out.numChannels = row.outChannels;
        EXPECT_EQ (plugin.dispatch (effSetSpeakerArrangement, 0, (intptr_t) &in, &out), row.accepted ? 1 : 0);

        // Refused or not, the plug-in plays on every output it has.
        const int outputs = row.accepted ? row.outChannels : 2;
        plugin.start (44100.0, 512);
        const auto tone = AudioChecks::sine (440.0, 44100.0, 512);
        for (int block = 0; block < 8; ++block)
        {
            const auto o = plugin.process ({ tone, tone }, 512, outputs);
            for (int ch = 0; ch < outputs; ++ch)
            {
                ASSERT_TRUE (AudioChecks::allFinite (o[(size_t) ch])) << "channel " << ch;
                if (block == 7)
                    EXPECT_GT (AudioChecks::rms (o[(size_t) ch]), 0.05) << "channel " << ch;
            }
        }
    }
}
