// The AAX stand-in through dlopen and its seven entry points, as a host
// would drive it.
#include "AaxLibrary.h"
#include "AudioChecks.h"
#include "VstPlugin.h"
#include "HostDefault.h"
#include "StateChunk.h"

#include "processor/ProductFacts.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace
{
// Tests address parameters by their id string, so this maps an index of Parameters::table to that
// string for set and parameter.
const char* idOf (Parameters::Index index) { return Parameters::table[index].id; }

// Each test runs between one startup in SetUp and one shutdown in TearDown; since starts are
// counted, this pairing leaves the library stopped again after every test.
class AaxStandIn : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        lib = AaxLibrary::get (&error);
        // A failed assertion here ends the test with lib still null, which TearDown checks for.
        ASSERT_NE (lib, nullptr) << error;
        ASSERT_EQ (lib->startup (nullptr), LUMETRA_AAX_OK);
    }

    void TearDown() override
    {
        // Every test leaves no processor behind, so the library may go.
        if (lib != nullptr)
        {
            // OK only while no effect is alive; AaxEffect locals are destroyed at the end of the
            // test body, before TearDown runs.
            EXPECT_EQ (lib->canUnloadNow (nullptr), LUMETRA_AAX_OK);
            EXPECT_EQ (lib->shutdown (nullptr), LUMETRA_AAX_OK);
        }
    }

    const LumetraAaxEffectDescription& describe()
    {
        const LumetraAaxEffectDescription* d = nullptr;
        EXPECT_EQ (lib->registerPlugin (nullptr, &d), LUMETRA_AAX_OK);
        // On failure a zero-filled description is returned, so callers read numComponents as 0
        // instead of following a null pointer.
        static const LumetraAaxEffectDescription none {};
        return d != nullptr ? *d : none;
    }

    // Runs n samples of a stereo signal through the effect.
    static std::vector<std::vector<float>> run (const AaxEffect& fx, const std::vector<std::vector<float>>& in, int n)
    {
        // Prefilled with 12345 so that a sample the effect leaves unwritten stands out, for
        // example by failing the peak check of ProcessesABlockLongerThanPrepared.
        std::vector<std::vector<float>> out (2, std::vector<float> ((size_t) n, 12345.0f));
        // in must hold two channels of at least n samples each.
        const float* ins[] = { in[0].data(), in[1].data() };
        float* outs[] = { out[0].data(), out[1].data() };
        EXPECT_EQ (fx().process (fx.get(), ins, outs, n), LUMETRA_AAX_OK);
        return out;
    }

    const AaxLibrary* lib = nullptr;
};
} // namespace

TEST_F (AaxStandIn, ReportsTheInterfaceVersionItStandsFor)
{
    uint64_t version = 0;
    EXPECT_EQ (lib->getSDKVersion (&version), LUMETRA_AAX_OK);
    EXPECT_EQ (version, 0x020302u); // 2.3.2
    // A null out-pointer is refused.
    EXPECT_NE (lib->getSDKVersion (nullptr), LUMETRA_AAX_OK);
}

TEST (AaxStandInLifecycle, StartupIsCountedAndShutdownWaitsForProcessors)
{
    std::string error;
    const auto* lib = AaxLibrary::get (&error);
    ASSERT_NE (lib, nullptr) << error;

    const LumetraAaxEffectDescription* d = nullptr;
    // Without the fixture nothing has called startup yet, so the library refuses these calls;
    // createEffect returns null because the class factory refuses too.
    EXPECT_EQ (lib->registerPlugin (nullptr, &d), LUMETRA_AAX_ERROR_NOT_STARTED);
    EXPECT_EQ (lib->shutdown (nullptr), LUMETRA_AAX_ERROR_NOT_STARTED);
    EXPECT_EQ (lib->createEffect(), nullptr);

    for (int round = 0; round < 2; ++round) // JUCE starts again after a full shutdown
    {
        ASSERT_EQ (lib->startup (nullptr), LUMETRA_AAX_OK);
        // A second startup succeeds and raises the count, so two shutdowns are needed to stop.
        ASSERT_EQ (lib->startup (nullptr), LUMETRA_AAX_OK);
        ASSERT_EQ (lib->registerPlugin (nullptr, &d), LUMETRA_AAX_OK);
        EXPECT_GT (d->numComponents, 0u);

        LumetraAaxEffect* fx = lib->createEffect();
        ASSERT_NE (fx, nullptr);
        EXPECT_EQ (lib->canUnloadNow (nullptr), LUMETRA_AAX_ERROR_BUSY);
        EXPECT_EQ (lib->shutdown (nullptr), LUMETRA_AAX_OK); // two starts, one stop: still running
        // The count is back to one here, and the last shutdown is refused while an effect is
        // alive.
        EXPECT_EQ (lib->shutdown (nullptr), LUMETRA_AAX_ERROR_BUSY);

        // The effect was made raw through createEffect, not through AaxEffect, so it is destroyed
        // by hand.
        fx->functions->destroy (fx);
        EXPECT_EQ (lib->canUnloadNow (nullptr), LUMETRA_AAX_OK);
        EXPECT_EQ (lib->shutdown (nullptr), LUMETRA_AAX_OK);
        // Once the count has reached zero, a further shutdown is refused as not started.
        EXPECT_EQ (lib->shutdown (nullptr), LUMETRA_AAX_ERROR_NOT_STARTED);
    }
}

TEST_F (AaxStandIn, DescribesTheEffectFromATemporaryProcessor)
{
    const auto& d = describe();
    // The processor made to describe the effect is gone again.
    EXPECT_EQ (lib->canUnloadNow (nullptr), LUMETRA_AAX_OK);

    ASSERT_NE (d.effectId, nullptr);
    EXPECT_STREQ (d.effectId, ProductFacts::identifier);
    ASSERT_GE (d.numNames, 1u);
    EXPECT_STREQ (d.names[0], ProductFacts::displayName);
    EXPECT_STREQ (d.manufacturerName, ProductFacts::maker);
    ASSERT_GE (d.numPackageNames, 1u);
    EXPECT_EQ (d.category, LUMETRA_AAX_CATEGORY_MODULATION);
    EXPECT_EQ (d.manufacturerId, LUMETRA_AAX_FOURCC ('T', 'R', 'V', '_'));
    EXPECT_EQ (d.productId, LUMETRA_AAX_FOURCC ('T', 't', 'z', '4'));
    EXPECT_EQ (d.packageVersion, 0x010101u);

    // The processor accepts every layout, so every pair of the thirteen
    // standard formats is a component, each once, inputs outermost.
    ASSERT_EQ (d.numComponents, 13u * 13u);
    // Sets collect the IDs so that their sizes show whether any two components share one.
    std::set<uint32_t> nativeIds, audioSuiteIds;
    for (uint32_t i = 0; i < d.numComponents; ++i)
    {
        const auto& c = d.components[i];
        // Index i is input * 13 + output: i = 14 gives input format 1 and output format 1, and the
        // last index, 168, gives 12 and 12.
        EXPECT_EQ (c.inputFormat, i / 13) << i;
        EXPECT_EQ (c.outputFormat, i % 13) << i;
        EXPECT_EQ (c.manufacturerId, d.manufacturerId);
        EXPECT_EQ (c.productId, d.productId);
        EXPECT_EQ (c.canBypass, 1);
        nativeIds.insert (c.nativePluginId);
        audioSuiteIds.insert (c.audioSuitePluginId);

        const LumetraAaxComponentDescription* viaExport = nullptr;
        ASSERT_EQ (lib->registerComponent (nullptr, i, &viaExport), LUMETRA_AAX_OK);
        // The export hands back a pointer into the same array the description holds, not a copy.
        EXPECT_EQ (viaExport, &c);
    }
    // A host tells components apart by these IDs.
    EXPECT_EQ (nativeIds.size(), d.numComponents);
    EXPECT_EQ (audioSuiteIds.size(), d.numComponents);

    const LumetraAaxComponentDescription* past = nullptr;
    // An index equal to numComponents is one past the end; the out-pointer is left null.
    EXPECT_EQ (lib->registerComponent (nullptr, d.numComponents, &past), LUMETRA_AAX_ERROR_OUT_OF_RANGE);
    EXPECT_EQ (past, nullptr);

    // The same input * 13 + output indexing picks the mono-in, 7.1-out component.
    const auto& channels = d.components[LUMETRA_AAX_FORMAT_MONO * 13 + LUMETRA_AAX_FORMAT_7_1_DTS];
    EXPECT_EQ (channels.numInputChannels, 1u);
    EXPECT_EQ (channels.numOutputChannels, 8u);
}

TEST_F (AaxStandIn, ClassFactoryAnswersOnlyForTheEffect)
{
    struct Case
    {
        const char* classId;
        const char* interfaceId;
        LumetraAaxResult expected;
    };
    const Case cases[] = {
        { ProductFacts::identifier, LUMETRA_AAX_EFFECT_FACTORY_INTERFACE, LUMETRA_AAX_OK },
        { "com.example.other", LUMETRA_AAX_EFFECT_FACTORY_INTERFACE, LUMETRA_AAX_ERROR_UNKNOWN_ID },
        { ProductFacts::identifier, "SomeOtherInterface", LUMETRA_AAX_ERROR_UNKNOWN_ID },
        { nullptr, LUMETRA_AAX_EFFECT_FACTORY_INTERFACE, LUMETRA_AAX_ERROR_NULL_ARGUMENT },
    };
    for (const auto& c : cases)
    {
        // Preset to a non-null value so that a failing case must clear it to null to pass the
        // check below.
        void* factory = reinterpret_cast<void*> (1);
        EXPECT_EQ (lib->getClassFactory (nullptr, c.classId, c.interfaceId, &factory), c.expected)
            << (c.classId ? c.classId : "null") << " " << c.interfaceId;
        EXPECT_EQ (factory != nullptr, c.expected == LUMETRA_AAX_OK);
    }
}

TEST_F (AaxStandIn, MasterBypassIsTheLastParameter)
{
    AaxEffect fx;
    ASSERT_NE (fx.get(), nullptr);
    uint32_t count = 0;
    ASSERT_EQ (fx().getNumParameters (fx.get(), &count), LUMETRA_AAX_OK);
    ASSERT_GE (count, 1u);

    LumetraAaxParameterInfo info {};
    // The last index is count - 1; count itself is refused below.
    ASSERT_EQ (fx().getParameterInfo (fx.get(), count - 1, &info), LUMETRA_AAX_OK);
    EXPECT_STREQ (info.id, LUMETRA_AAX_MASTER_BYPASS_ID);
    EXPECT_STREQ (info.name, "Master Bypass");
    EXPECT_EQ (info.defaultValue, 0.0);
    EXPECT_EQ (info.isDiscrete, 1);
    EXPECT_EQ (fx().getParameterInfo (fx.get(), count, &info), LUMETRA_AAX_ERROR_OUT_OF_RANGE);
}

TEST_F (AaxStandIn, MasterBypassPassesTheInputThroughAtOnce)
{
    AaxEffect fx;
    ASSERT_EQ (fx.initResult, LUMETRA_AAX_OK);
    const auto left = AudioChecks::sine (440.0, 44100.0, 1024);
    const auto right = AudioChecks::sine (660.0, 44100.0, 1024, 0.25f);
    // While bypass is off the left output must differ from its input, so the equality below shows
    // the bypass at work.
    EXPECT_NE (run (fx, { left, right }, 1024)[0], left); // the effect is on

    // From the very first sample: no ramp from the processed signal.
    ASSERT_EQ (fx.set (LUMETRA_AAX_MASTER_BYPASS_ID, 1.0), LUMETRA_AAX_OK);
    const auto out = run (fx, { left, right }, 1024);
    // Exact equality from the first sample means no crossfade from the processed signal.
    EXPECT_EQ (out[0], left);
    EXPECT_EQ (out[1], right);
}

TEST_F (AaxStandIn, InstancesAreIndependent)
{
    AaxEffect a, b;
    ASSERT_NE (a.get(), nullptr);
    ASSERT_NE (b.get(), nullptr);
    ASSERT_NE (a.get(), b.get());
    // Two live effects keep the library busy until both are destroyed.
    EXPECT_EQ (lib->canUnloadNow (nullptr), LUMETRA_AAX_ERROR_BUSY);

    ASSERT_EQ (a.set (LUMETRA_AAX_MASTER_BYPASS_ID, 1.0), LUMETRA_AAX_OK);
    ASSERT_EQ (a.set (idOf (Parameters::mix), 0.25), LUMETRA_AAX_OK);
    EXPECT_EQ (a.parameter (LUMETRA_AAX_MASTER_BYPASS_ID), 1.0);
    EXPECT_EQ (b.parameter (LUMETRA_AAX_MASTER_BYPASS_ID), 0.0);
    EXPECT_EQ (a.parameter (idOf (Parameters::mix)), 0.25);
    // b keeps its default of 0.5, so setting a did not reach it.
    EXPECT_EQ (b.parameter (idOf (Parameters::mix)), 0.5);
}

TEST_F (AaxStandIn, ProcessesABlockLongerThanPrepared)
{
    // Initialised for 1024-sample blocks; the host then sends 2048.
    AaxEffect fx;
    ASSERT_EQ (fx.initResult, LUMETRA_AAX_OK);
    // 2048 samples, twice the prepared block, sent three times so that state carried between
    // blocks is checked as well.
    const auto in = AudioChecks::sine (440.0, 44100.0, 2048);
    for (int block = 0; block < 3; ++block)
    {
        const auto out = run (fx, { in, in }, 2048);
        for (const auto& ch : out)
        {
            ASSERT_TRUE (AudioChecks::allFinite (ch));
            // The whole block is written, its second half included.
            EXPECT_GT (AudioChecks::rms (std::vector<float> (ch.begin() + 1024, ch.end())), 0.05);
            // A bound of 4 also rules out any leftover 12345 fill.
            EXPECT_LT (AudioChecks::peak (ch), 4.0f);
        }
    }
}

TEST_F (AaxStandIn, RejectsBadCallsWithoutHarm)
{
    AaxEffect fx;
    ASSERT_EQ (fx.initResult, LUMETRA_AAX_OK);
    auto* e = fx.get();
    const auto& f = fx();
    double value = 0.0;
    uint32_t size = 0;
    char byte = 0;
    const float silence[4] = {};
    const float* ins[] = { silence, silence };
    float out[2][4];
    float* outs[] = { out[0], out[1] };
    // A null second channel, used to show that process checks each input pointer.
    const float* missingInput[] = { silence, nullptr };

    // A NaN or zero sample rate is refused, and so is LUMETRA_AAX_FORMAT_COUNT as a format, being
    // one past the last format.
    EXPECT_EQ (f.initialise (e, std::nan (""), LUMETRA_AAX_FORMAT_STEREO, LUMETRA_AAX_FORMAT_STEREO), LUMETRA_AAX_ERROR_INVALID_VALUE);
    EXPECT_EQ (f.initialise (e, 0.0, LUMETRA_AAX_FORMAT_STEREO, LUMETRA_AAX_FORMAT_STEREO), LUMETRA_AAX_ERROR_INVALID_VALUE);
    EXPECT_EQ (f.initialise (e, 44100.0, LUMETRA_AAX_FORMAT_COUNT, LUMETRA_AAX_FORMAT_STEREO), LUMETRA_AAX_ERROR_OUT_OF_RANGE);
    EXPECT_EQ (f.setParameter (e, "noSuchParameter", 0.5), LUMETRA_AAX_ERROR_UNKNOWN_ID);
    EXPECT_EQ (f.setParameter (e, nullptr, 0.5), LUMETRA_AAX_ERROR_NULL_ARGUMENT);
    EXPECT_EQ (f.setParameter (e, LUMETRA_AAX_MASTER_BYPASS_ID, std::nan ("")), LUMETRA_AAX_ERROR_INVALID_VALUE);
    EXPECT_EQ (f.getParameter (e, "noSuchParameter", &value), LUMETRA_AAX_ERROR_UNKNOWN_ID);
    EXPECT_EQ (f.getChunkSize (e, LUMETRA_AAX_FOURCC ('x', 'x', 'x', 'x'), &size), LUMETRA_AAX_ERROR_UNKNOWN_ID);
    EXPECT_EQ (f.setChunk (e, LUMETRA_AAX_CHUNK_ID, nullptr, 100), LUMETRA_AAX_ERROR_NULL_ARGUMENT);
    ASSERT_EQ (f.getChunkSize (e, LUMETRA_AAX_CHUNK_ID, &size), LUMETRA_AAX_OK);
    // A buffer length one larger than getChunkSize reported is refused.
    EXPECT_EQ (f.getChunk (e, LUMETRA_AAX_CHUNK_ID, &byte, size + 1), LUMETRA_AAX_ERROR_SIZE);
    EXPECT_EQ (f.setHostTempo (e, std::nan ("")), LUMETRA_AAX_ERROR_INVALID_VALUE);
    EXPECT_EQ (f.process (e, missingInput, outs, 4), LUMETRA_AAX_ERROR_NULL_ARGUMENT);
    EXPECT_EQ (f.process (e, ins, outs, -1), LUMETRA_AAX_ERROR_INVALID_VALUE);
    // A zero-length block is accepted as empty.
    EXPECT_EQ (f.process (e, ins, outs, 0), LUMETRA_AAX_OK);

    // Out-of-range values are clamped to the normalised range.
    EXPECT_EQ (fx.set (LUMETRA_AAX_MASTER_BYPASS_ID, 7.0), LUMETRA_AAX_OK);
    // 7.0 comes back clamped to 1.0.
    EXPECT_EQ (fx.parameter (LUMETRA_AAX_MASTER_BYPASS_ID), 1.0);

    EXPECT_EQ (f.uninitialise (e), LUMETRA_AAX_OK);
    // After uninitialise, processing is refused until the effect is initialised again.
    EXPECT_EQ (f.process (e, ins, outs, 4), LUMETRA_AAX_ERROR_NOT_INITIALISED);
}

TEST_F (AaxStandIn, GivesItsPluginTypeIds)
{
    const auto& d = describe();
    ASSERT_EQ (d.numComponents, 13u * 13u);
    // Base IDs; each of the three layouts below adds its own offset to both.
    const uint32_t native = LUMETRA_AAX_FOURCC ('j', 'c', 'a', 'a');
    const uint32_t audioSuite = LUMETRA_AAX_FOURCC ('j', 'y', 'a', 'a');
    struct Case
    {
        uint32_t in, out, offset;
    };
    // Saved host sessions refer to these three.
    const Case cases[] = {
        { LUMETRA_AAX_FORMAT_MONO, LUMETRA_AAX_FORMAT_MONO, 2 },
        { LUMETRA_AAX_FORMAT_MONO, LUMETRA_AAX_FORMAT_STEREO, 1 },
        { LUMETRA_AAX_FORMAT_STEREO, LUMETRA_AAX_FORMAT_STEREO, 0 },
    };
    for (const auto& c : cases)
    {
        // Components are indexed as input * 13 + output, as in the description test.
        const auto& component = d.components[c.in * 13 + c.out];
        ASSERT_EQ (component.inputFormat, c.in);
        ASSERT_EQ (component.outputFormat, c.out);
        EXPECT_EQ (component.nativePluginId, native + c.offset) << c.in << " -> " << c.out;
        EXPECT_EQ (component.audioSuitePluginId, audioSuite + c.offset) << c.in << " -> " << c.out;
    }
}

TEST_F (AaxStandIn, DeclaresTheTenParametersByIdThenMasterBypass)
{
    AaxEffect fx;
    ASSERT_EQ (fx.initResult, LUMETRA_AAX_OK);
    struct Expected
    {
        const char* id;
        const char* name;
        double defaultValue;   // normalised
        bool discrete;
    };
    // The plug-in's parameters as a host sees them, then the wrapper's own bypass.
    std::vector<Expected> expected;
    // The expected list follows Parameters::table in order; hostDefault gives each default in
    // normalised form, and every kind other than continuous counts as discrete.
    for (const auto& parameter : Parameters::table)
        expected.push_back ({ parameter.id, parameter.name, hostDefault (parameter),
                              parameter.kind != Parameters::Kind::continuous });
    // The wrapper's bypass comes after all of the plug-in's parameters.
    expected.push_back ({ LUMETRA_AAX_MASTER_BYPASS_ID, "Master Bypass", 0.0, true });
    uint32_t count = 0;
    ASSERT_EQ (fx().getNumParameters (fx.get(), &count), LUMETRA_AAX_OK);
    ASSERT_EQ (count, expected.size());
    for (uint32_t i = 0; i < count; ++i)
    {
        LumetraAaxParameterInfo info {};
        ASSERT_EQ (fx().getParameterInfo (fx.get(), i, &info), LUMETRA_AAX_OK);
        EXPECT_STREQ (info.id, expected[i].id) << i;
        EXPECT_STREQ (info.name, expected[i].name) << i;
        EXPECT_NEAR (info.defaultValue, expected[i].defaultValue, 1.0e-6) << i;
        EXPECT_EQ (info.isDiscrete != 0, expected[i].discrete) << i;
        // A fresh effect also reports each default as its current value.
        EXPECT_NEAR (fx.parameter (info.id), expected[i].defaultValue, 1.0e-6) << i;
    }
}

TEST_F (AaxStandIn, PlayHeadTempoReachesTheModels)
{
    // Sync on at "1/4": the sweep repeats once per beat of the host's tempo.
    const double sampleRate = 48000.0;
    AaxEffect fx (sampleRate);
    ASSERT_EQ (fx.initResult, LUMETRA_AAX_OK);
    ASSERT_EQ (fx.set (idOf (Parameters::sync), 1.0), LUMETRA_AAX_OK);
    // rateSync is normalised as division index 8 over SyncDivisions::last.
    ASSERT_EQ (fx.set (idOf (Parameters::rateSync), 8.0 / SyncDivisions::last), LUMETRA_AAX_OK);
    ASSERT_EQ (fx().setHostTempo (fx.get(), 90.0), LUMETRA_AAX_OK);

    std::vector<float> out;
    // 300 blocks of 1024 samples is 307200 samples, 6.4 s at 48 kHz, about 9.6 beats at 90 BPM.
    const auto tone = AudioChecks::sine (300.0, sampleRate, 1024 * 300);
    for (int block = 0; block < 300; ++block)
    {
        const std::vector<float> in (tone.begin() + block * 1024, tone.begin() + (block + 1) * 1024);
        const auto o = run (fx, { in, in }, 1024);
        out.insert (out.end(), o[0].begin(), o[0].end());
    }
    // One beat at 90 BPM is 60 / 90 ≈ 0.667 s; the 2% tolerance allows about ±0.013 s.
    EXPECT_NEAR (AudioChecks::sweepPeriodSeconds (out, sampleRate), 60.0 / 90.0, 0.02 * 60.0 / 90.0);
}

TEST_F (AaxStandIn, SettingAParameterNotifiesOnlyOnChange)
{
    AaxEffect fx;
    ASSERT_EQ (fx.initResult, LUMETRA_AAX_OK);
    // Changes are counted from whatever total the effect reports after initialisation.
    const int before = fx.changes();

    ASSERT_EQ (fx.set (idOf (Parameters::mix), 0.25), LUMETRA_AAX_OK);
    EXPECT_EQ (fx.parameter (idOf (Parameters::mix)), 0.25);
    EXPECT_EQ (fx.changes(), before + 1);
    // Setting the value it already has adds no change.
    ASSERT_EQ (fx.set (idOf (Parameters::mix), 0.25), LUMETRA_AAX_OK);
    EXPECT_EQ (fx.changes(), before + 1);

    // The processor heard it: the value is in the state it saves.
    const auto chunk = fx.chunk();
    // StateChunk::document reads the saved chunk back into an XML document.
    const auto doc = StateChunk::document (std::vector<char> (chunk.begin(), chunk.end()));
    ASSERT_NE (doc, nullptr);
    EXPECT_TRUE (doc->toString().contains ("<Value property=\"mix\" type=\"number\">0.25000</Value>"));

    ASSERT_EQ (fx.set (LUMETRA_AAX_MASTER_BYPASS_ID, 1.0), LUMETRA_AAX_OK);
    // The master bypass counts as a change too, once per real change of value.
    EXPECT_EQ (fx.changes(), before + 2);
    ASSERT_EQ (fx.set (LUMETRA_AAX_MASTER_BYPASS_ID, 1.0), LUMETRA_AAX_OK);
    EXPECT_EQ (fx.changes(), before + 2);
}

TEST_F (AaxStandIn, StateChunkIsTheVst2BankDocumentAndRoundTrips)
{
    AaxEffect source;
    ASSERT_EQ (source.initResult, LUMETRA_AAX_OK);
    ASSERT_EQ (source.set (idOf (Parameters::phaserType), 1.0), LUMETRA_AAX_OK); // "Multi Phase"
    ASSERT_EQ (source.set (idOf (Parameters::depth), 0.875), LUMETRA_AAX_OK);
    ASSERT_EQ (source.set (idOf (Parameters::sync), 1.0), LUMETRA_AAX_OK);
    const auto saved = source.chunk();
    // The chunk must hold document text, not only a header.
    ASSERT_FALSE (StateChunk::text (std::vector<char> (saved.begin(), saved.end())).empty());

    // The VST2 plug-in given the same state hands back the very same bytes
    // as its bank chunk: both deliverables store one document.
    {
        VstPlugin vst;
        ASSERT_NE (vst.effect(), nullptr);
        vst.setChunk (std::vector<char> (saved.begin(), saved.end()), false);
        const auto bank = vst.getChunk (false);
        // Byte-for-byte equality, so both formats read and write the same document.
        EXPECT_EQ (std::string (bank.begin(), bank.end()), saved);
    }

    AaxEffect restored;
    ASSERT_EQ (restored.initResult, LUMETRA_AAX_OK);
    // The whole saved chunk is handed to a fresh effect.
    ASSERT_EQ (restored().setChunk (restored.get(), LUMETRA_AAX_CHUNK_ID, saved.data(), (uint32_t) saved.size()), LUMETRA_AAX_OK);
    EXPECT_EQ (restored.parameter (idOf (Parameters::phaserType)), 1.0);
    EXPECT_EQ (restored.parameter (idOf (Parameters::depth)), 0.875);
    EXPECT_EQ (restored.parameter (idOf (Parameters::sync)), 1.0);
    // Saving again gives the same bytes, so a save-load-save cycle is stable.
    EXPECT_EQ (restored.chunk(), saved);
}
