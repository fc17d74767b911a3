// How parameter changes reach the program store, the editor flag and the
// three models, how a model switch starts, and how syncModels realigns them.

#include "tests/unit/processor/ProcessorTestSupport.h"

#include <gtest/gtest.h>

using namespace proctest;

namespace
{
constexpr double rate = 48000.0;
constexpr int block = 512;

struct PreparedProcessor : ::testing::Test
{
    Processor p;

    void SetUp() override
    {
        p.enableAllBuses();
        p.prepareToPlay (rate, block);
        p.parametersChanged_ = false;
    }

    // Model 2 was restarted and prepared: it plays like a model fresh from
    // preparation (kept state would show, and so would a restart without
    // preparation). Models 0 and 1 kept the signal they held.
    void expectOnlyModelTwoRestarted (float bpm)
    {
        auto fresh = referenceModel (2, p, rate, block, bpm);
        auto input = makeSignal (2, 300);
        const auto expected = runModel (*fresh, input, true);
        const auto got = runModel (Access::model (p, 2), input, true);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 300; ++i)
                ASSERT_EQ (got.getSample (ch, i), expected.getSample (ch, i)) << ch << ", " << i;
        EXPECT_FALSE (isSilent (Access::model (p, 0)));
        EXPECT_FALSE (isSilent (Access::model (p, 1)));
    }

    // All nine values of model m.
    std::vector<float> modelParameters (int m)
    {
        std::vector<float> v;
        for (int i = 0; i < 9; ++i)
            v.push_back (Access::model (p, m).getParameter (i));
        return v;
    }
};
} // namespace

TEST (ProcessorRouting, IndexOutsideTheParametersChangesNothing)
{
    Processor p;
    const ProgramSlot before = p.programs_[0];
    for (int index : { -1, 10, 11, 1000 })
    {
        p.parameterValueChanged (index, 0.3f);
        EXPECT_FALSE (p.parametersChanged_) << index;
    }
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ (p.programs_[0].values[ch][i], before.values[ch][i]);
}

TEST (ProcessorRouting, ChangeIsStoredInTheCurrentProgramsActiveSlot)
{
    Processor p;
    p.currentProgram_ = 3;
    p.programs_[3].activeChannel = 1;

    setParam (p, 6, 0.25f);

    EXPECT_EQ (p.programs_[3].values[1][6], 0.25f);
    EXPECT_EQ (p.programs_[3].values[0][6], 0.5f);
    EXPECT_EQ (p.programs_[0].values[0][6], 0.5f);
    EXPECT_TRUE (p.parametersChanged_);
}

// What each model is handed for a raw value, before and after preparation.
TEST (ProcessorRouting, ValuesReachAllThreeModels)
{
    struct Row { int index; float raw; float toModel; };
    const Row rows[] = {
        { 2, 0.3f, 0.3f },                          // rate
        { 3, 0.52f, 9.0f / 18.0f },                 // rateSync snaps to a division
        { 4, 0.9f, 0.9f },                          // depth
        { 5, 0.0f, 0.0f },                          // feedback
        { 6, 0.25f, 0.25f },                        // mix
        { 7, 1.0f, 1.0f },                          // level
        { 8, 0.5f, 1.0f },                          // stereo: 0.5 reads "on" and reaches the model as on
        { 8, 0.49f, 0.0f },
        { 9, 0.5f, 1.0f },                          // sync
        { 9, 0.3f, 0.0f },
        { 4, std::numeric_limits<float>::quiet_NaN(), 0.5f }, // ignored: depth keeps its default
        { 6, 1.5f, 1.0f },
    };

    for (bool prepared : { false, true })
    {
        for (const auto& row : rows)
        {
            SCOPED_TRACE (juce::String (prepared ? "prepared, " : "new, ") + "index " + juce::String (row.index)
                          + " raw " + juce::String (row.raw));
            Processor p;
            p.enableAllBuses();
            if (prepared)
                p.prepareToPlay (rate, block);

            setRawParam (p, row.index, row.raw);

            for (int m = 0; m < 3; ++m)
            {
                // Floats come back snapped to the 0.00001 grid.
                EXPECT_NEAR (Access::model (p, m).getParameter (row.index - 1), row.toModel, 1e-6) << "model " << m;
                EXPECT_EQ (Access::model (p, m).getParameter (0), 1.0f) << "model " << m;
            }
            // The program keeps the value as the host sent it, clamped to
            // the normalised range; a NaN leaves the default.
            const float stored = p.programs_[0].values[0][row.index];
            EXPECT_EQ (stored, std::isnan (row.raw) ? 0.5f : juce::jlimit (0.0f, 1.0f, row.raw));
        }
    }
}

TEST_F (PreparedProcessor, OnBypassIsStoredAndFlaggedButReachesNoModel)
{
    const auto before = modelParameters (0);
    setParam (p, 0, 0.0f);

    EXPECT_EQ (p.programs_[0].values[0][0], 0.0f);
    EXPECT_TRUE (p.parametersChanged_);
    for (int m = 0; m < 3; ++m)
        EXPECT_EQ (modelParameters (m), before) << m;
    EXPECT_FALSE (Access::switchInProgress (p));
}

TEST (ProcessorRouting, ModelSelectionBeforePrepareWaitsForIt)
{
    Processor p;
    p.enableAllBuses();
    setParam (p, 1, phaserTypeValue (2));
    EXPECT_FALSE (Access::switchInProgress (p));
    EXPECT_EQ (Access::targetModel (p), 0);

    p.prepareToPlay (rate, block);
    EXPECT_FALSE (Access::switchInProgress (p));
    EXPECT_EQ (Access::currentModel (p), 2);
    EXPECT_EQ (Access::targetModel (p), 2);
    EXPECT_TRUE (p.modelsInSync_);
    EXPECT_TRUE (p.prepared_);
}

TEST_F (PreparedProcessor, SelectingTheTargetAgainDoesNothing)
{
    setParam (p, 1, phaserTypeValue (0));
    EXPECT_FALSE (Access::switchInProgress (p));

    setParam (p, 1, phaserTypeValue (1));
    ASSERT_TRUE (Access::switchInProgress (p));
    auto buffer = makeSignal (2, 100);
    process (p, buffer);
    const float r = Access::switchRamp (p);

    setParam (p, 1, phaserTypeValue (1));
    EXPECT_TRUE (Access::switchInProgress (p));
    EXPECT_EQ (Access::switchRamp (p), r);
    EXPECT_EQ (Access::currentModel (p), 0);
    EXPECT_EQ (Access::targetModel (p), 1);
}

TEST_F (PreparedProcessor, SwitchRestartsAndPreparesOnlyTheNewModel)
{
    // Leave a signal in every model so that a restart would show.
    for (int m = 0; m < 3; ++m)
    {
        auto b = makeSignal (2, 256);
        runModel (Access::model (p, m), b, true);
    }

    setParam (p, 1, phaserTypeValue (2));

    EXPECT_TRUE (Access::switchInProgress (p));
    EXPECT_EQ (Access::currentModel (p), 0);
    EXPECT_EQ (Access::targetModel (p), 2);
    EXPECT_EQ (Access::switchRamp (p), 1.0f);
    EXPECT_EQ (Access::switchStep (p), -1.0f / 2048.0f);

    expectOnlyModelTwoRestarted (120.0f);
}

// A third model chosen during a crossfade replaces the one being faded in;
// the model playing keeps playing.
TEST_F (PreparedProcessor, ThirdModelDuringACrossfadeRestartsTheFade)
{
    setParam (p, 1, phaserTypeValue (1));
    auto buffer = makeSignal (2, 700);
    process (p, buffer);
    ASSERT_LT (Access::switchRamp (p), 1.0f);

    setParam (p, 1, phaserTypeValue (2));
    EXPECT_TRUE (Access::switchInProgress (p));
    EXPECT_EQ (Access::currentModel (p), 0);
    EXPECT_EQ (Access::targetModel (p), 2);
    EXPECT_EQ (Access::switchRamp (p), 1.0f);
}

// Going back to the model still fading out turns the same crossfade round.
TEST_F (PreparedProcessor, ReselectingTheFadingModelReversesTheCrossfade)
{
    setParam (p, 1, phaserTypeValue (1));
    auto buffer = makeSignal (2, 512);
    process (p, buffer);
    const float r = Access::switchRamp (p);
    ASSERT_EQ (r, 0.75f);

    setParam (p, 1, phaserTypeValue (0));
    EXPECT_TRUE (Access::switchInProgress (p));
    EXPECT_EQ (Access::currentModel (p), 1);
    EXPECT_EQ (Access::targetModel (p), 0);
    EXPECT_EQ (Access::switchRamp (p), 0.25f);
    EXPECT_EQ (Access::switchStep (p), -1.0f / 2048.0f);
    // Model 0 was not restarted: it still carries the signal it played.
    EXPECT_FALSE (isSilent (Access::model (p, 0)));
}

TEST_F (PreparedProcessor, SyncWithoutResetRestartsOnlyTheSelectedModel)
{
    FakePlayHead head;
    head.bpm = 90.0;
    p.setPlayHead (&head);
    auto b = makeSignal (2, 256);
    process (p, b);
    p.setPlayHead (nullptr);
    for (int m = 0; m < 3; ++m)
    {
        auto s = makeSignal (2, 256);
        runModel (Access::model (p, m), s, true);
    }

    // A load: out of sync, new values, then the resynchronisation.
    p.modelsInSync_ = false;
    setParam (p, 1, phaserTypeValue (2));
    setParam (p, 4, 0.8f);
    setParam (p, 9, 1.0f);
    EXPECT_FALSE (Access::switchInProgress (p));
    p.syncModels (false);

    EXPECT_TRUE (p.modelsInSync_);
    EXPECT_FALSE (Access::switchInProgress (p));
    EXPECT_EQ (Access::currentModel (p), 2);
    EXPECT_EQ (Access::targetModel (p), 2);
    for (int m = 0; m < 3; ++m)
    {
        SCOPED_TRACE (m);
        auto& fx = Access::model (p, m);
        EXPECT_EQ (fx.getTempo(), 90.0f);
        EXPECT_EQ (fx.getParameter (0), 1.0f);
        for (int k = 2; k <= 9; ++k)
            EXPECT_EQ (fx.getParameter (k - 1), expectedModelValue (p, k)) << k;
    }
    expectOnlyModelTwoRestarted (90.0f);
}

TEST_F (PreparedProcessor, SyncEndsRampsAndCrossfade)
{
    setParam (p, 1, phaserTypeValue (1));
    setParam (p, 0, 0.0f);
    auto b = makeSignal (2, 300);
    process (p, b);
    ASSERT_TRUE (Access::switchInProgress (p));
    ASSERT_GT (Access::bypassGain (p), 0.0f);

    p.modelsInSync_ = false;
    p.syncModels (false);
    EXPECT_FALSE (Access::switchInProgress (p));
    EXPECT_EQ (Access::switchRamp (p), 0.0f);
    EXPECT_EQ (Access::currentModel (p), 1);
    EXPECT_EQ (Access::bypassGain (p), 0.0f);
    EXPECT_EQ (Access::bypassStep (p), 0.0f);
    EXPECT_EQ (Access::bypassRampCount (p), Access::fadeLength (p));
}

// In sync, a change recomputes the target model only: the current one, or
// the one being faded in. The others just store the value.
TEST (ProcessorRouting, InSyncChangeRecomputesTheTargetModelOnly)
{
    for (bool switching : { false, true })
    {
        SCOPED_TRACE (switching ? "during a crossfade" : "steady");
        Processor p;
        p.enableAllBuses();
        p.prepareToPlay (rate, block);
        if (switching)
            setParam (p, 1, phaserTypeValue (1));
        const int target = switching ? 1 : 0;

        // References taken before the change, with the values to come
        // stored but not recomputed.
        std::unique_ptr<FxBase> refs[3];
        for (int m = 0; m < 3; ++m)
            refs[m] = referenceModel (m, p, rate, block);

        setParam (p, 6, 0.25f);  // mix
        setParam (p, 4, 0.95f);  // depth: recomputed on parameterChanged
        setParam (p, 7, 0.9f);   // level

        for (int m = 0; m < 3; ++m)
        {
            SCOPED_TRACE (m);
            auto& fx = Access::model (p, m);
            EXPECT_EQ (fx.getParameter (5), 0.25f);
            EXPECT_EQ (fx.getParameter (3), 0.95f);
            for (int idx : { 5, 3, 6 })
            {
                refs[m]->setParameter (idx, fx.getParameter (idx));
                if (m == target)
                    refs[m]->parameterChanged (idx);
            }
            auto input = makeSignal (2, 400);
            const auto expected = runModel (*refs[m], input, true);
            const auto got = runModel (fx, input, true);
            for (int i = 0; i < 400; ++i)
                ASSERT_EQ (got.getSample (0, i), expected.getSample (0, i)) << i;
        }
    }
}
