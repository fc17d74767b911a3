// Values a host hands the parameters, sane or not: the parameter, the
// program, the models and both kinds of saved state must agree on what was
// kept.

#include "tests/unit/processor/ProcessorTestSupport.h"
#include "tests/unit/processor/StateTestSupport.h"

#include <limits>

using namespace proctest;

namespace
{
enum class Kept { before, zero, one, sent };

struct Row
{
    const char* name;
    float sent;
    Kept kept;
};

const Row rows[] = {
    { "NaN", std::numeric_limits<float>::quiet_NaN(), Kept::before },
    { "+inf", std::numeric_limits<float>::infinity(), Kept::before },
    { "-inf", -std::numeric_limits<float>::infinity(), Kept::before },
    { "-1", -1.0f, Kept::zero },
    { "-1e30", -1e30f, Kept::zero },
    { "2", 2.0f, Kept::one },
    { "1e30", 1e30f, Kept::one },
    // In range: kept as sent, on every parameter's grid.
    { "0", 0.0f, Kept::sent },
    { "0.5", 0.5f, Kept::sent },
    { "1", 1.0f, Kept::sent },
};

using HostPath = void (*) (Processor&, int, float);

float keptValue (const Row& row, float before)
{
    switch (row.kept)
    {
        case Kept::before: return before;
        case Kept::zero:   return 0.0f;
        case Kept::one:    return 1.0f;
        case Kept::sent:   return row.sent;
    }
    return before;
}

float reloadedValue (Processor& target, const juce::MemoryBlock& chunk, bool wholeState, int index)
{
    if (wholeState)
        target.setStateInformation (chunk.getData(), (int) chunk.getSize());
    else
        target.setCurrentProgramStateInformation (chunk.getData(), (int) chunk.getSize());
    return target.getParameters()[index]->getValue();
}
} // namespace

TEST (HostValues, EveryParameterKeepsOnlySaneValues)
{
    // Set and notify in one call (the VST2 path), or set, then notify with the
    // value as sent (the way other wrappers do it).
    const std::pair<const char*, HostPath> paths[] = { { "notifying", setParam }, { "set, then notify", setRawParam } };
    Processor reloaded;

    for (const auto& [pathName, path] : paths)
    {
        for (const auto& row : rows)
        {
            for (int index = 0; index < ProgramSlot::numValues; ++index)
            {
                SCOPED_TRACE (juce::String (pathName) + ", " + row.name + ", parameter " + juce::String (index));
                Processor p;
                p.enableAllBuses();
                p.prepareToPlay (48000.0, 256);
                auto& param = *p.getParameters()[index];

                // A value other than the default first, so "left as it was"
                // differs from a reset.
                setParam (p, index, Access::infos (p)[index]->getNormalisedDefault() > 0.5f ? 0.0f : 1.0f);
                const float before = param.getValue();

                path (p, index, row.sent);

                // The program keeps the sane value as sent; a switch reports
                // only on or off, which is also what a document keeps of it.
                const float expected = keptValue (row, before);
                const bool isSwitch = Access::infos (p)[index]->numSteps == 0;
                const float reported = isSwitch ? (expected >= 0.5f ? 1.0f : 0.0f) : expected;
                EXPECT_EQ (param.getValue(), reported);
                EXPECT_EQ (p.programs_[0].values[0][index], expected);
                for (int m = 0; m < Processor::numModels && index >= 2; ++m)
                    EXPECT_EQ (Access::model (p, m).getParameter (index - 1), expectedModelValue (p, index))
                        << "model " << m;

                for (bool wholeState : { true, false })
                {
                    EXPECT_NEAR (reloadedValue (reloaded, statetest::stateChunk (p, wholeState), wholeState, index),
                                 reported, 1e-6f)
                        << (wholeState ? "whole state" : "program");
                }
            }
        }
    }
}

// The framework's own conversions still apply to a sane value: a float snaps
// to its grid, a choice to its step and a switch to on or off, while the
// program keeps the value as sent, bit for bit.
TEST (HostValues, InRangeValuesPassUntouched)
{
    Processor p;
    const float sent = 0.123456789f;

    for (int index = 0; index < ProgramSlot::numValues; ++index)
    {
        auto& param = *p.getParameters()[index];
        const auto& info = *Access::infos (p)[index];
        setParam (p, index, sent);

        EXPECT_EQ (p.programs_[0].values[0][index], sent) << index;
        if (info.numSteps == 0)
        {
            // Off, as the switch and any document made from the program say.
            EXPECT_EQ (param.getValue(), 0.0f) << index;
            Processor reloaded;
            for (bool wholeState : { true, false })
                EXPECT_EQ (reloadedValue (reloaded, statetest::stateChunk (p, wholeState), wholeState, index),
                           param.getValue()) << index;
        }
        else if (info.isChoice)
            EXPECT_EQ (param.getValue(), std::round (sent * (float) info.numSteps) / (float) info.numSteps) << index;
        else
            EXPECT_NEAR (param.getValue(), 0.12346f, 1e-7f) << index;
    }
}
