// The VST2 plug-in end to end through its real entry point: what a host sees
// of its identity, programs, state chunks and audio.
#include "AudioChecks.h"
#include "HostDefault.h"
#include "StateChunk.h"
#include "VstPlugin.h"

#include "processor/ProductFacts.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
namespace Index = Parameters;

// The opcode hosts send to switch a plug-in's own bypass.
constexpr int hostBypassOpcode = 44;

// Reads every parameter through the host-facing getParameter, in index order from 0 to
// Parameters::count - 1, so that two whole states can be compared as vectors.
std::vector<float> parameterValues (VstPlugin& p)
{
    std::vector<float> v;
    for (int i = 0; i < Parameters::count; ++i)
        v.push_back (p.getParameter (i));
    return v;
}

// Returns the zero-based index-th child carrying the given tag, counting only children with that
// tag, or nullptr when there are fewer; for example, index 4 of "Preset" skips the first four
// Preset children whatever else lies between them.
juce::XmlElement* child (juce::XmlElement& parent, const char* tag, int index)
{
    int n = 0;
    for (auto* e : parent.getChildWithTagNameIterator (tag))
        if (n++ == index)
            return e;
    return nullptr;
}
} // namespace

// Default values are cast to float so that the vector comparison is exact against what
// getParameter reports.
TEST (Vst2Plugin, OffersTwelveInitProgramsAndTenParametersInOrder)
{
    VstPlugin plugin;
    ASSERT_NE (plugin.effect(), nullptr);
    EXPECT_EQ (plugin.effect()->numPrograms, 12);
    ASSERT_EQ (plugin.effect()->numParams, Parameters::count);
    EXPECT_EQ (plugin.currentProgram(), 0);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (plugin.text (effGetProgramNameIndexed, i), "Init") << "program " << i;
    EXPECT_EQ (plugin.text (effGetProgramName), "Init");
    std::vector<float> defaults;
    for (int i = 0; i < Parameters::count; ++i)
    {
        EXPECT_EQ (plugin.text (effGetParamName, i), Parameters::table[i].name) << "parameter " << i;
        defaults.push_back ((float) hostDefault (Parameters::table[i]));
    }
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
        // The tempo is given before start, so the host tempo is in place for the first processed
        // block.
        plugin.setHostTempo (bpm);
        plugin.start (sampleRate, 512);

        std::vector<float> out;
        // 600 blocks of 512 is 307200 samples, about 6.97 s at 44100 Hz. That is roughly ten 0.667
        // s cycles at 90 bpm and fourteen 0.5 s cycles at 120 bpm, enough for the period estimate.
        const auto tone = AudioChecks::sine (300.0, sampleRate, 512 * 600);
        for (int block = 0; block < 600; ++block)
        {
            // Slicing one long tone into consecutive blocks keeps its phase continuous across
            // calls. The same block feeds both channels, and only the left output is kept for
            // analysis.
            const std::vector<float> in (tone.begin() + block * 512, tone.begin() + (block + 1) * 512);
            const auto o = plugin.process ({ in, in }, 512);
            out.insert (out.end(), o[0].begin(), o[0].end());
        }
        const double period = AudioChecks::sweepPeriodSeconds (out, sampleRate);
        // The tolerance is 2% of the expected period: at 120 bpm that is 0.5 s plus or minus 0.01
        // s.
        EXPECT_NEAR (period, 60.0 / bpm, 0.02 * 60.0 / bpm) << bpm << " bpm";
    }
}

TEST (Vst2Audio, HostBypassPassesTheInputThrough)
{
    VstPlugin plugin;
    ASSERT_NE (plugin.effect(), nullptr);
    // The plug-in must answer effCanDo "bypass" with 1 before a host can rely on the bypass
    // opcode.
    EXPECT_EQ (plugin.dispatch (effCanDo, 0, 0, (void*) "bypass"), 1);
    plugin.start (48000.0, 256);
    const auto left = AudioChecks::sine (440.0, 48000.0, 256);
    // The right channel differs in both frequency and amplitude (0.3), so a swapped or mixed
    // channel would fail the exact comparisons below.
    const auto right = AudioChecks::sine (1000.0, 48000.0, 256, 0.3f);

    const auto processed = plugin.process ({ left, right }, 256);
    EXPECT_NE (processed[0], left); // the effect is on by default

    // A value of 1 switches bypass on.
    plugin.dispatch (hostBypassOpcode, 0, 1);
    for (int block = 0; block < 4; ++block)
    {
        const auto out = plugin.process ({ left, right }, 256);
        // Equality is exact from the first block after switching, and it holds over four blocks,
        // so the bypassed output must be bit-identical to the input.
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
    // A fixed seed makes the noise repeat from run to run, so a failing case can be reproduced.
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

                // The position runs across blocks, so the square wave stays continuous whatever
                // the block size. Each half-cycle lasts 200 samples: samples 0–199 are +1 and
                // samples 200–399 are -1.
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
                        // An ASSERT stops the test at the first non-finite channel, and the
                        // message names the rate, signal, model and block size.
                        ASSERT_TRUE (AudioChecks::allFinite (ch))
                            << sampleRate << " Hz, " << signalNames[signal] << ", model " << model << ", block of " << n;
                        if (signal == silence)
                        {
                            // Silent input must give exactly zero output, even at full feedback
                            // and level.
                            ASSERT_EQ (AudioChecks::peak (ch), 0.0f) << sampleRate << " Hz, model " << model;
                        }
                    }
                }
            }
}

TEST (Vst2Plugin, SelectingAProgramReloadsItsValues)
{
    VstPlugin plugin;
    ASSERT_NE (plugin.effect(), nullptr);
    // Edits are kept per program, so changes made while program 7 is current belong to program 7.
    plugin.setProgram (7);
    ASSERT_EQ (plugin.currentProgram(), 7);
    plugin.setParameter (Index::mix, 0.125f);
    plugin.setParameter (Index::depth, 0.875f);
    plugin.setParameter (Index::phaserType, 1.0f);
    const auto program7 = parameterValues (plugin);

    plugin.setProgram (0);
    // Program 0 still holds its defaults (mix 0.5, phaserType 0), so the edits to program 7 did
    // not leak into it.
    EXPECT_EQ (plugin.getParameter (Index::mix), 0.5f);
    EXPECT_EQ (plugin.getParameter (Index::phaserType), 0.0f);

    // automations records what the host is told; it is cleared so that only this setProgram's
    // notifications are counted.
    plugin.automations.clear();
    plugin.setProgram (7);
    EXPECT_EQ (plugin.currentProgram(), 7);
    EXPECT_EQ (parameterValues (plugin), program7);
    // The host is told of every value the program pushes.
    EXPECT_EQ (plugin.automations.size(), 10u);

    // A program that does not exist changes nothing and tells the host nothing.
    for (int outOfRange : { 12, -1, 1000 })
    {
        plugin.automations.clear();
        // 12 is just past the last valid program, 11.
        plugin.setProgram (outOfRange);
        EXPECT_EQ (plugin.currentProgram(), 7) << outOfRange;
        EXPECT_EQ (parameterValues (plugin), program7) << outOfRange;
        EXPECT_TRUE (plugin.automations.empty()) << outOfRange;
    }
}

TEST (Vst2Plugin, BankChunkIsTheWholeStateDocument)
{
    VstPlugin plugin;
    ASSERT_NE (plugin.effect(), nullptr);
    plugin.setProgram (3);
    // false asks for the bank chunk holding the whole state; true, used further down, asks for the
    // current program only.
    const auto chunk = plugin.getChunk (false);
    const auto text = StateChunk::text (chunk);
    // An empty text means the chunk could not be read as a VC2! chunk.
    ASSERT_FALSE (text.empty()) << "not a VC2! chunk of " << chunk.size() << " bytes";
    // rfind starting at position 0 matches only at the start, so this is a prefix check: the XML
    // declaration and the root tag sit on one line, separated by a single space.
    EXPECT_EQ (text.rfind (std::string ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <") + ProductFacts::patchRootTag, 0), 0u) << text.substr (0, 80);
    EXPECT_EQ (text.find ('\n'), std::string::npos);

    const auto doc = StateChunk::document (chunk);
    ASSERT_NE (doc, nullptr);
    EXPECT_TRUE (doc->hasTagName (ProductFacts::patchRootTag));
    auto* props = doc->getChildByName ("Properties");
    ASSERT_NE (props, nullptr);
    EXPECT_EQ (props->getStringAttribute ("deviceProductID"), ProductFacts::identifier);
    EXPECT_EQ (props->getStringAttribute ("deviceVersion"), ProductFacts::version);
    // The current program is stored as text, so "3" matches setProgram (3).
    EXPECT_EQ (props->getStringAttribute ("activePreset"), "3");
    // Twelve children, matching the twelve programs.
    EXPECT_EQ (props->getNumChildElements(), 12);
}

TEST (Vst2Plugin, BankChunkRestoresValuesPathsActiveSlotsAndTheCurrentProgram)
{
    // A state that only a saved project can hold: program 4 on its slot B
    // with its own preset and a changed mix, program 9 named after another
    // preset, program 4 current.
    std::vector<char> edited;
    {
        VstPlugin source;
        ASSERT_NE (source.effect(), nullptr);
        // Starting from a fresh bank chunk means everything not edited below keeps its default.
        auto doc = StateChunk::document (source.getChunk (false));
        ASSERT_NE (doc, nullptr);
        auto* props = doc->getChildByName ("Properties");
        ASSERT_NE (props, nullptr);
        props->setAttribute ("activePreset", 4);
        auto* program4 = child (*props, "Preset", 4);
        auto* program9 = child (*props, "Preset", 9);
        ASSERT_TRUE (program4 != nullptr && program9 != nullptr);
        // activeChannel 1 selects the second Channel child of program 4, its slot B.
        program4->setAttribute ("activeChannel", 1);
        auto* slotB = child (*program4, "Channel", 1);
        ASSERT_NE (slotB, nullptr);
        slotB->setAttribute ("presetPath", "Leads\\Warm.lmtp");
        // A value is stored as the text of a child whose property attribute names it; the mix text
        // is replaced with "0.25000".
        for (auto* value : slotB->getChildIterator())
            if (value->getStringAttribute ("property") == "mix")
            {
                value->deleteAllTextElements();
                value->addTextElement ("0.25000");
            }
        child (*program9, "Channel", 0)->setAttribute ("presetPath", "Bass\\Deep.lmtp");
        // wrap packs the edited XML back into chunk form for setChunk.
        edited = StateChunk::wrap (*doc);
    }

    auto expectRestored = [] (VstPlugin& p) {
        EXPECT_EQ (p.currentProgram(), 4);
        EXPECT_EQ (p.getParameter (Index::mix), 0.25f);
        // Program names come from the stem of presetPath: "Leads\\Warm.lmtp" gives "Warm".
        EXPECT_EQ (p.text (effGetProgramNameIndexed, 4), "Warm");
        EXPECT_EQ (p.text (effGetProgramNameIndexed, 9), "Deep");
        EXPECT_EQ (p.text (effGetProgramNameIndexed, 5), "Init");
    };

    VstPlugin first;
    ASSERT_NE (first.effect(), nullptr);
    first.setChunk (edited, false);
    expectRestored (first);
    const auto saved = first.getChunk (false);
    const auto savedDoc = StateChunk::document (saved);
    const auto editedDoc = StateChunk::document (edited);
    ASSERT_TRUE (savedDoc != nullptr && editedDoc != nullptr);
    // With false, attribute order must also match, so the round trip reproduces the edited
    // document exactly.
    EXPECT_TRUE (savedDoc->isEquivalentTo (editedDoc.get(), false));

    // A second instance, as in a reopened project, comes back the same.
    VstPlugin second;
    ASSERT_NE (second.effect(), nullptr);
    second.setChunk (saved, false);
    expectRestored (second);
    // The chunk from the reopened instance is byte-for-byte the one it was given.
    EXPECT_EQ (second.getChunk (false), saved);

    // Program 9 still holds the defaults under its new name.
    second.setProgram (9);
    // Only program 9's path was edited, so its mix is still the default 0.5.
    EXPECT_EQ (second.getParameter (Index::mix), 0.5f);
    EXPECT_EQ (second.text (effGetProgramName), "Deep");
}

TEST (Vst2Plugin, ProgramChunkReplacesTheCurrentProgram)
{
    VstPlugin plugin;
    ASSERT_NE (plugin.effect(), nullptr);
    plugin.setProgram (5);
    plugin.setParameter (Index::feedback, 0.75f);
    plugin.setParameter (Index::stereo, 1.0f);
    const auto program5 = parameterValues (plugin);
    // true gives a chunk of the current program only, here program 5.
    const auto chunk = plugin.getChunk (true);

    const auto doc = StateChunk::document (chunk);
    ASSERT_NE (doc, nullptr);
    auto* props = doc->getChildByName ("Properties");
    ASSERT_NE (props, nullptr);
    EXPECT_TRUE (props->hasAttribute ("activeChannel"));
    // The program chunk has two children, against twelve in the bank chunk.
    EXPECT_EQ (props->getNumChildElements(), 2);

    // Taken from program 5, applied while program 2 is current: program 2
    // gets program 5's values, program 5 keeps them too, program 0 is untouched.
    plugin.setProgram (2);
    // Program 2 still has the default feedback, so the later match with program5 shows that the
    // chunk changed it.
    EXPECT_EQ (plugin.getParameter (Index::feedback), 0.5f);
    plugin.setChunk (chunk, true);
    // Applying a program chunk does not switch the current program.
    EXPECT_EQ (plugin.currentProgram(), 2);
    EXPECT_EQ (parameterValues (plugin), program5);

    plugin.setProgram (0);
    EXPECT_EQ (plugin.getParameter (Index::feedback), 0.5f);
    plugin.setProgram (5);
    EXPECT_EQ (parameterValues (plugin), program5);
}
