// A new processor: its parameters, their records, the initial programs and
// the fixed answers it gives the wrappers.

#include "tests/unit/processor/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

using namespace proctest;

namespace
{
// One expected row per parameter. The row's position in parameterTable is the index checked
// against both getParameterIndex and the record's parameterIndex.
struct ParameterRow
{
    const char* id;
    const char* name;
    // 0 for the two booleans, 1 for the continuous floats, and the number of choices minus one for
    // choices: 2 for the three phaser types, 18 for the 19 rate divisions listed below.
    int numSteps;
    bool isChoice;
    float defaultValue;    // unnormalised
    // For rateSync this is 9 / 18.000001 rather than 9 / 18; the test below shows it lands just
    // under 0.5 and still selects division 9.
    float normalised;      // what every program slot holds
};

const ParameterRow parameterTable[] = {
    { "Ltz4_000000", "onBypass",   0,  false, 1.0f, 1.0f },
    { "Ltz4_000010", "phaserType", 2,  true,  0.0f, 0.0f },
    { "Ltz4_000100", "rate",       1,  false, 0.5f, 0.5f },
    { "Ltz4_000101", "rateSync",   18, true,  9.0f, 9.0f / 18.000001f },
    { "Ltz4_000200", "depth",      1,  false, 0.5f, 0.5f },
    { "Ltz4_000300", "feedback",   1,  false, 0.5f, 0.5f },
    { "Ltz4_000400", "mix",        1,  false, 0.5f, 0.5f },
    { "Ltz4_000500", "level",      1,  false, 0.5f, 0.5f },
    { "Ltz4_000600", "stereo",     0,  false, 0.0f, 0.0f },
    { "Ltz4_000700", "sync",       0,  false, 0.0f, 0.0f },
};

// Copies the float's bytes into an integer so a test can compare an exact bit pattern; memcpy
// avoids reading the float through a pointer of another type.
std::uint32_t bitsOf (float f)
{
    std::uint32_t u;
    std::memcpy (&u, &f, sizeof u);
    return u;
}
} // namespace

TEST (ProcessorConstruction, TenParametersInOrderWithTheirRecords)
{
    Processor p;
    const auto& params = p.getParameters();
    const auto& infos = Access::infos (p);
    // ASSERT ends the test on a wrong count, so the loop below never indexes past a shorter list.
    ASSERT_EQ (params.size(), 10);
    ASSERT_EQ (infos.size(), 10);

    for (int i = 0; i < 10; ++i)
    {
        SCOPED_TRACE (i);
        const auto& row = parameterTable[i];
        // dynamic_cast gives null if the parameter lacks an ID. The ASSERT stops the test there,
        // before withId is dereferenced.
        auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (params[i]);
        ASSERT_NE (withId, nullptr);
        EXPECT_EQ (withId->paramID, row.id);
        EXPECT_EQ (withId->name, row.name);
        EXPECT_EQ (withId->label, "");
        EXPECT_EQ (withId->getCategory(), juce::AudioProcessorParameter::genericParameter);
        EXPECT_EQ (params[i]->getParameterIndex(), i);

        EXPECT_EQ (infos[i]->parameterIndex, i);
        EXPECT_EQ (infos[i]->name, row.name);
        EXPECT_EQ (p.getParameterInfoName (i), row.name);
        EXPECT_EQ (infos[i]->numSteps, row.numSteps);
        EXPECT_EQ (infos[i]->isChoice, row.isChoice);
        EXPECT_EQ (infos[i]->defaultValue, row.defaultValue);
        // This normalised default must equal what every program slot holds, which is checked again
        // in the program test.
        EXPECT_EQ (infos[i]->getNormalisedDefault(), row.normalised);
    }

    // Indices outside 0..9 give an empty name instead of failing.
    EXPECT_EQ (p.getParameterInfoName (10), "");
    EXPECT_EQ (p.getParameterInfoName (-1), "");

    // The parameter members point at the framework's objects of index 0..9.
    const juce::AudioProcessorParameter* members[] = { p.onBypassParam_, p.phaserTypeParam_, p.rateParam_,
                                                       p.rateSyncParam_, p.depthParam_, p.feedbackParam_,
                                                       p.mixParam_, p.levelParam_, p.stereoParam_, p.syncParam_ };
    // Compares pointers, so each member must be the very object the framework holds at that index.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ (members[i], params[i]) << i;

    EXPECT_EQ (p.phaserTypeParam_->choices, (juce::StringArray { "Phase One", "Dual Phase", "Multi Phase" }));
    EXPECT_EQ (p.rateSyncParam_->choices,
               (juce::StringArray { "8/1", "4/1", "2/1", "1/1", "1/2D", "1/2", "1/2T", "1/4D", "1/4", "1/4T",
                                    "1/8D", "1/8", "1/8T", "1/16D", "1/16", "1/16T", "1/32D", "1/32", "1/32T" }));

    // The float range maps 0..1 onto itself in steps of 0.00001.
    EXPECT_EQ (p.mixParam_->range.start, 0.0f);
    EXPECT_EQ (p.mixParam_->range.end, 1.0f);
    EXPECT_EQ (p.mixParam_->range.interval, 0.00001f);
    EXPECT_EQ (p.mixParam_->range.skew, 1.0f);
    // The text shows 0.123456 rounded to five decimals, the same precision as the 0.00001
    // interval.
    EXPECT_EQ (static_cast<juce::AudioProcessorParameter*> (p.mixParam_)->getText (0.123456f, 20), "0.12346");
}

TEST (ProcessorConstruction, NormalisedRateSyncDefaultSnapsBackToItsDivision)
{
    Processor p;
    const float v = Access::infos (p)[3]->getNormalisedDefault();
    EXPECT_EQ (bitsOf (v), 0x3EFFFFFEu); // 0.49999994, just below 0.5
    EXPECT_LT (v, 0.5f);
    // Although the default sits below 0.5, the choice parameter maps it back to index 9, "1/4T",
    // so the default division survives normalisation.
    EXPECT_EQ (p.rateSyncParam_->getIndex(), 9);
    EXPECT_EQ (p.rateSyncParam_->getCurrentChoiceName(), "1/4T");
}

TEST (ProcessorConstruction, TwelveDefaultProgramsAndNoRoutingOrFlags)
{
    Processor p;
    EXPECT_EQ (p.getNumPrograms(), 12);
    EXPECT_EQ (p.currentProgram_, 0);
    EXPECT_EQ (p.getCurrentProgram(), 0);

    for (int prog = 0; prog < 12; ++prog)
    {
        SCOPED_TRACE (prog);
        // Each of the 12 slots holds two sets of values and preset paths, with activeChannel
        // selecting set 0.
        const auto& slot = p.programs_[prog];
        EXPECT_EQ (slot.activeChannel, 0);
        for (int ch = 0; ch < 2; ++ch)
        {
            EXPECT_EQ (slot.presetPath[ch], "Init.lmtp");
            for (int i = 0; i < 10; ++i)
                EXPECT_EQ (slot.values[ch][i], parameterTable[i].normalised) << "slot " << ch << " value " << i;
        }
    }

    // Every parameter stands at its default.
    EXPECT_TRUE (p.onBypassParam_->get());
    EXPECT_EQ (p.phaserTypeParam_->getIndex(), 0);
    EXPECT_EQ (p.rateSyncParam_->getIndex(), 9);
    for (auto* f : { p.rateParam_, p.depthParam_, p.feedbackParam_, p.mixParam_, p.levelParam_ })
        EXPECT_EQ (f->get(), 0.5f);
    EXPECT_FALSE (p.stereoParam_->get());
    EXPECT_FALSE (p.syncParam_->get());

    // Filling the programs went past the processor's own listener.
    EXPECT_FALSE (p.parametersChanged_);
    EXPECT_FALSE (p.presetChanged_);
    EXPECT_FALSE (p.abChanged_);
    // A new processor has not been prepared, so prepared_ is false.
    EXPECT_FALSE (p.prepared_);
    EXPECT_FALSE (p.modelsInSync_);
}

TEST (ProcessorConstruction, FixedAnswers)
{
    // The test owns the object from createPluginFilter through unique_ptr and first checks that it
    // really is a Processor.
    std::unique_ptr<juce::AudioProcessor> p (createPluginFilter());
    ASSERT_NE (dynamic_cast<Processor*> (p.get()), nullptr);
    EXPECT_EQ (p->getName(), "Lumetra TZ4471");
    EXPECT_FALSE (p->acceptsMidi());
    EXPECT_FALSE (p->producesMidi());
    EXPECT_FALSE (p->isMidiEffect());
    EXPECT_EQ (p->getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (p->hasEditor());
    EXPECT_FALSE (p->supportsDoublePrecisionProcessing());
    // No bypass parameter is handed to the host; onBypass is an ordinary parameter at index 0.
    EXPECT_EQ (p->getBypassParameter(), nullptr);

    // One stereo input and one stereo output bus, enabled by the wrapper.
    ASSERT_EQ (p->getBusCount (true), 1);
    ASSERT_EQ (p->getBusCount (false), 1);
    EXPECT_EQ (p->getBus (true, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (p->getBus (false, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
}

TEST (ProcessorConstruction, AaxPluginIdsByLayout)
{
    Processor p;
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    // Expected IDs are one of these bases plus a per-layout offset. The mono and stereo pairs
    // other than stereo to mono get offsets 2, 1 and 0.
    const juce::int32 native = 0x6A636161, audioSuite = 0x6A796161;

    struct Row { juce::AudioChannelSet in, out; juce::int32 offset; };
    const Row rows[] = {
        { mono,   mono,   2 },
        { mono,   stereo, 1 },
        { stereo, stereo, 0 },
        // Other pairs keep the framework's per-pair ID: (input << 8) | output
        // in its list of formats, where mono is 1 and stereo 2.
        { stereo, mono,   0x201 },
        { juce::AudioChannelSet::create5point1(), stereo, 0x702 },
    };
    // Worked example: 5.1 is seventh in the framework's format list and stereo is second, so 5.1
    // to stereo gives (7 << 8) | 2 = 0x702.
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.in.getDescription() + " -> " + row.out.getDescription());
        // The last argument selects the base: false for native, true for AudioSuite.
        EXPECT_EQ (p.getAAXPluginIDForMainBusConfig (row.in, row.out, false), native + row.offset);
        EXPECT_EQ (p.getAAXPluginIDForMainBusConfig (row.in, row.out, true), audioSuite + row.offset);
    }

    // Every pair of the formats the framework offers gets its own ID.
    const juce::AudioChannelSet formats[] = {
        mono, stereo, juce::AudioChannelSet::createLCR(), juce::AudioChannelSet::createLCRS(),
        juce::AudioChannelSet::quadraphonic(), juce::AudioChannelSet::create5point0(),
        juce::AudioChannelSet::create5point1(), juce::AudioChannelSet::create6point0(),
        juce::AudioChannelSet::create6point1(), juce::AudioChannelSet::create7point0(),
        juce::AudioChannelSet::create7point1(), juce::AudioChannelSet::create7point0SDDS(),
        juce::AudioChannelSet::create7point1SDDS(),
    };
    for (bool suite : { false, true })
    {
        // The set drops duplicates, so its size counts distinct IDs.
        std::set<juce::int32> ids;
        for (const auto& in : formats)
            for (const auto& out : formats)
                ids.insert (p.getAAXPluginIDForMainBusConfig (in, out, suite));
        // 13 formats give 13 × 13 = 169 pairs. A set of 169 means no two pairs share an ID, so the
        // three remapped mono and stereo IDs do not collide with any per-pair ID.
        EXPECT_EQ (ids.size(), 169u) << (suite ? "AudioSuite" : "native");
    }
}
