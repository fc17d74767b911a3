// What the three phaser models share: parameters, LFO rate, lifecycle, the
// per-block path with its growth and bypass crossfade, and the layout broadcast.

#include "MessageLoopWaits.h"
#include "PhaserTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace phasertest;

namespace
{
    // Checks one model type against the shared table: its own name, nine parameters, each name and
    // default by index, and that a freshly constructed model, never prepared, already reads back
    // the defaults.
    template <class Model>
    void checkParameterTable (const char* modelName)
    {
        SCOPED_TRACE (modelName);
        Model model;
        EXPECT_STREQ (model.getName(), modelName);
        EXPECT_EQ (model.getNumParameters(), 9);

        // Rows 9 and -1 lie outside 0..8 and must give an empty name and a default of 0.
        const struct { int index; const char* name; float defaultValue; } table[] = {
            { 0, "OnBypass", 1.0f }, { 1, "Rate", 0.5f },     { 2, "RateSync", 0.5f },
            { 3, "Depth", 0.5f },    { 4, "Feedback", 0.5f }, { 5, "Mix", 0.5f },
            { 6, "Level", 0.5f },    { 7, "StereoOn", 0.0f }, { 8, "SyncOn", 0.0f },
            { 9, "", 0.0f },         { -1, "", 0.0f },
        };

        for (const auto& row : table)
        {
            EXPECT_STREQ (model.getParameterName (row.index), row.name) << row.index;
            EXPECT_EQ (model.getDefaultValue (row.index), row.defaultValue) << row.index;
            // getParameter is compared only for the nine real indexes.
            if (row.index >= 0 && row.index < 9)
            {
                EXPECT_EQ (model.getParameter (row.index), row.defaultValue) << "the constructor applies the defaults";
            }
        }

        // Values are kept as given, without clamping.
        model.setParameter (mixParameter, 1.75f);
        EXPECT_EQ (model.getParameter (mixParameter), 1.75f);
    }

    /** Prepared model pairs fed with the same noise, for comparisons sample by sample. */
    constexpr int twinBlock = 64;

    // Copies input to both channels and scales the right copy by -0.5 so the channels differ. In
    // mono only left is processed and right comes back as that scaled copy. The result is left
    // followed by right, 2n samples, so one vector comparison covers both channels.
    template <class Model>
    std::vector<float> runBlock (Model& model, const std::vector<float>& input, bool stereo)
    {
        auto left = input, right = input;
        for (auto& s : right)
            s *= -0.5f;
        if (stereo)
            model.processStereo (left.data(), right.data(), (int) left.size());
        else
            model.processMono (left.data(), (int) left.size());
        left.insert (left.end(), right.begin(), right.end());
        return left;
    }

    /** The crossfade weights, advanced once per sample while a fade runs. */
    struct ExpectedFade
    {
        float wet, dry, step;
        ModuleBypassState state;

        // Output expected from the dry input and the reference's fully processed sample at the
        // current weights.
        float mix (float dryInput, float processed) const { return dryInput * dry + processed * wet; }

        void advance()
        {
            if (state == ModuleBypassState::FadingIn)
            {
                if (wet < 1.0f) { wet += step; dry -= step; }
                else            { wet = 1.0f; dry = 0.0f; state = ModuleBypassState::On; }
            }
            else if (state == ModuleBypassState::FadingOut)
            {
                if (dry < 1.0f) { dry += step; wet -= step; }
                else            { dry = 1.0f; wet = 0.0f; state = ModuleBypassState::Off; }
            }
        }
    };

    /** Runs model (whose fade is under way) and reference (always processing)
        block by block until the fade settles, checking every sample. Returns the
        number of samples the fade took. */
    int checkFade (Phaser90& model, Phaser90& reference, ExpectedFade& expected, bool stereo, std::uint32_t& seed)
    {
        int samples = 0;
        while (expected.state == ModuleBypassState::FadingIn || expected.state == ModuleBypassState::FadingOut)
        {
            // seed is advanced through the reference parameter, so the caller's later blocks use
            // fresh noise.
            const auto input = noise (twinBlock, seed++);
            const auto out = runBlock (model, input, stereo);
            const auto wet = runBlock (reference, input, stereo);

            for (int i = 0; i < twinBlock; ++i)
            {
                // The dry right sample matches the -0.5 scaling runBlock gives the right channel.
                const float dryLeft = input[(size_t) i], dryRight = input[(size_t) i] * -0.5f;
                EXPECT_EQ (out[(size_t) i], expected.mix (dryLeft, wet[(size_t) i])) << "sample " << samples + i;
                // In mono the right half of out is the untouched copy, so only stereo runs compare
                // it.
                if (stereo)
                {
                    EXPECT_EQ (out[(size_t) (twinBlock + i)], expected.mix (dryRight, wet[(size_t) (twinBlock + i)]));
                }
                expected.advance();
            }
            samples += twinBlock;

            // After each block the model's state and both gains must equal the mirror bit for bit.
            EXPECT_EQ (model.getBypassState(), expected.state);
            EXPECT_EQ (model.getWetGain(), expected.wet);
            EXPECT_EQ (model.getDryGain(), expected.dry);
            // Bounds the loop at just over 100000 samples if the expected weights never settle.
            if (samples > 100000)
                break;
        }
        return samples;
    }
}

TEST (PhaserFrame, ParameterTableIsSharedByAllModels)
{
    checkParameterTable<Phaser45> ("Phaser45");
    checkParameterTable<Phaser90> ("Phaser90");
    checkParameterTable<Phaser100> ("Phaser100");
}

// Changes at indexes outside 0..8 are ignored: the changed model and an untouched twin give
// identical stereo output.
TEST (PhaserFrame, IgnoredIndexChangesNothing)
{
    Phaser90 model, twin;
    prepareModel (model, 44100.0f, 512, defaultParameters());
    prepareModel (twin, 44100.0f, 512, defaultParameters());

    for (int index : { 9, -1, 1000 })
        changeParameter (model, index, 0.9f);

    const auto input = noise (512, 7);
    EXPECT_EQ (runBlock (model, input, true), runBlock (twin, input, true));
}

TEST (PhaserFrame, SwitchesCountOnlyAboveOneHalf)
{
    // 0.5 itself counts as off and 0.50001 as on. One value drives bypass, stereo and sync
    // together, so each case checks all three switches.
    const struct { float value; bool on; } cases[] = { { 0.5f, false }, { 0.50001f, true }, { 0.0f, false }, { 1.0f, true } };

    for (const auto& c : cases)
    {
        auto parameters = defaultParameters();
        parameters[onBypassParameter] = c.value;
        parameters[stereoOnParameter] = c.value;
        parameters[syncOnParameter] = c.value;

        Phaser90 model;
        prepareModel (model, 44100.0f, 512, parameters);

        SCOPED_TRACE (c.value);
        EXPECT_EQ (model.getBypassState(), c.on ? ModuleBypassState::On : ModuleBypassState::Off);
        EXPECT_EQ (model.isStereoOn(), c.on);
        // hasTwoOutputs follows the stereo switch.
        EXPECT_EQ (model.hasTwoOutputs(), c.on);
        // Default Rate 0.5 runs at 2 Hz free; the default division "1/4T" at 120 bpm.
        EXPECT_NEAR (model.getLfoFrequency(), c.on ? 3.00075f : 2.0f, 1e-5f);
    }
}

TEST (PhaserFrame, LevelSetsTheOutputGainTarget)
{
    // The gain target is twice the Level value, so the 0.5 default gives unity; setParameter alone
    // sets it, with no prepare or parameterChanged.
    const struct { float level, gain; } cases[] = { { 0.5f, 1.0f }, { 1.0f, 2.0f }, { 0.0f, 0.0f }, { 0.25f, 0.5f } };

    for (const auto& c : cases)
    {
        Phaser90 model;
        model.setParameter (levelParameter, c.level);
        EXPECT_EQ (model.getLevelTarget(), c.gain) << c.level;
    }
}

TEST (PhaserFrame, FreeRateCurve)
{
    // Rate maps through a curve from 0.01 Hz at 0 to 20 Hz at 1, with 2 Hz at the 0.5 default; a
    // negative Rate such as -3 gives the 0.01 Hz floor. The 0.75 entry is written as its float
    // result, 6.5000005.
    const struct { float rate, hz; } cases[] = {
        { 0.0f, 0.01f }, { 0.25f, 0.5f }, { 0.5f, 2.0f }, { 0.75f, 6.5000005f }, { 1.0f, 20.0f }, { -3.0f, 0.01f },
    };

    for (const auto& c : cases)
    {
        Phaser45 model;
        auto parameters = defaultParameters();
        parameters[rateParameter] = c.rate;
        prepareModel (model, 44100.0f, 512, parameters);
        // EXPECT_FLOAT_EQ allows a difference of up to four units in the last place.
        EXPECT_FLOAT_EQ (model.getLfoFrequency(), c.hz) << "Rate " << c.rate;
    }
}

TEST (PhaserFrame, SyncedDivisionsFollowTheTempo)
{
    // Index 0..18: "8/1" .. "1/32T" at 120 bpm.
    const float at120[] = { 0.0625f, 0.125f, 0.25f, 0.5f, 0.666667f, 1.0f, 1.500375f, 1.333333f, 2.0f, 3.000750f,
                            2.666667f, 4.0f, 6.006006f, 5.333333f, 8.0f, 12.012012f, 10.666667f, 16.0f, 24.096386f };
    Phaser90 model;

    for (int i = 0; i < 19; ++i)
    {
        // Spreads the 19 divisions over 0..1 in steps of 1/18, index 0 at 0 and index 18 at 1.
        const float rateSync = (float) i / 18.0f;
        EXPECT_NEAR (model.syncDivisionFrequency (rateSync, 120.0f), at120[i], at120[i] * 1e-6f) << "index " << i;
        // At 90 bpm every division gives 0.75 times its 120 bpm value, so the frequency scales
        // linearly with tempo.
        EXPECT_NEAR (model.syncDivisionFrequency (rateSync, 90.0f), at120[i] * 0.75f, at120[i] * 1e-6f) << "index " << i;
    }

    // Index 8, "1/4", at 120 bpm is 2 Hz: two beats per second, one cycle per beat.
    EXPECT_EQ (model.syncDivisionFrequency (8.0f / 18.0f, 120.0f), 2.0f);
    // 8.5 / 18 times 18 is exactly 8.5 in float: ties go to the even index, "1/4".
    ASSERT_EQ ((8.5f / 18.0f) * 18.0f, 8.5f);
    // Rounding half up would pick index 9 and 3.00075 Hz instead.
    EXPECT_EQ (model.syncDivisionFrequency (8.5f / 18.0f, 120.0f), 2.0f);
    // Outside the table the "1/4" multiplier applies.
    EXPECT_EQ (model.syncDivisionFrequency (1.5f, 120.0f), 2.0f);
    EXPECT_EQ (model.syncDivisionFrequency (-0.5f, 120.0f), 2.0f);
    // NaN also gets the "1/4" multiplier, so the result is still 2 Hz.
    EXPECT_EQ (model.syncDivisionFrequency (std::numeric_limits<float>::quiet_NaN(), 120.0f), 2.0f);
}

TEST (PhaserFrame, TempoReachesTheLfoAtTheNextBlockOnlyWhenSynced)
{
    auto parameters = defaultParameters();
    parameters[syncOnParameter] = 1.0f;
    parameters[rateSyncParameter] = 8.0f / 18.0f;   // one period per beat

    Phaser90 synced, free;
    prepareModel (synced, 44100.0f, 512, parameters);
    parameters[syncOnParameter] = 0.0f;
    prepareModel (free, 44100.0f, 512, parameters);

    float l = 0.0f, r = 0.0f;
    synced.setTempo (90.0f);
    free.setTempo (90.0f);
    EXPECT_EQ (synced.getLfoFrequency(), 2.0f) << "setTempo only stores";
    // A zero-sample block is enough for the synced model to read the stored tempo: 90 bpm at one
    // period per beat is 1.5 Hz, while the free model stays at its 2 Hz Rate.
    synced.processStereo (&l, &r, 0);
    free.processStereo (&l, &r, 0);
    EXPECT_EQ (synced.getLfoFrequency(), 1.5f);
    EXPECT_EQ (free.getLfoFrequency(), 2.0f);

    // Tempos no host should send still leave the LFO a usable rate.
    const struct { float tempo, hz; } hostile[] = {
        { 0.0f, 0.01f }, { -1.0f, 0.01f }, { std::numeric_limits<float>::quiet_NaN(), 0.01f },
        { std::numeric_limits<float>::infinity(), Phaser90::maxLfoFrequency }, { 1e30f, Phaser90::maxLfoFrequency },
    };
    // Zero, negative and NaN tempos end at the 0.01 Hz floor and infinite or huge ones at
    // maxLfoFrequency; each one-sample block after the change must still give a finite output.
    for (const auto& h : hostile)
    {
        synced.setTempo (h.tempo);
        synced.processMono (&l, 1);
        EXPECT_EQ (synced.getLfoFrequency(), h.hz) << h.tempo;
        EXPECT_TRUE (std::isfinite (l));
    }
}

TEST (PhaserFrame, FadeLengthFollowsTheSampleRate)
{
    // The expected lengths equal (int)(rate * 0.0045f) computed in float. Because 0.0045f is
    // slightly below 0.0045, 48000 gives 215.99998, truncated to 215, and 96000 and 192000
    // likewise give 431 and 863, while 32000 rounds back to exactly 144 and 44100 gives 198.45, so
    // 198.
    const struct { float sampleRate; int length; } cases[] = {
        { 44100.0f, 198 }, { 48000.0f, 215 }, { 96000.0f, 431 }, { 192000.0f, 863 }, { 32000.0f, 144 },
        { 100.0f, 1 },   // the product truncates to 0: one sample, never an infinite step
    };

    for (const auto& c : cases)
    {
        Phaser90 model;
        prepareModel (model, c.sampleRate, 16, defaultParameters());
        changeParameter (model, onBypassParameter, 0.0f);
        float l = 0.0f, r = 0.0f;
        // The state is checked after a zero-sample block; by then the model is fading out.
        model.processStereo (&l, &r, 0);

        EXPECT_EQ (model.getBypassState(), ModuleBypassState::FadingOut) << c.sampleRate;
        // Compared exactly with 1.0f divided by the integer length.
        EXPECT_EQ (model.getFadeStep(), 1.0f / (float) c.length) << c.sampleRate;
    }
}

TEST (PhaserFrame, BypassFadesOutResetsAndFadesBackIn)
{
    // A full bypass cycle at two rates on both paths: four matching blocks, a checked fade-out, a
    // block in Off, a checked fade-in, then matching output again.
    for (float sampleRate : { 44100.0f, 48000.0f })
    {
        for (bool stereo : { true, false })
        {
            SCOPED_TRACE (juce::String (sampleRate) + (stereo ? " stereo" : " mono"));
            Phaser90 model, reference;
            prepareModel (model, sampleRate, twinBlock, defaultParameters());
            prepareModel (reference, sampleRate, twinBlock, defaultParameters());
            std::uint32_t seed = 1;

            for (int b = 0; b < 4; ++b)
            {
                const auto input = noise (twinBlock, seed++);
                ASSERT_EQ (runBlock (model, input, stereo), runBlock (reference, input, stereo));
            }

            // Same length rule as above: 198 samples at 44100 Hz, 215 at 48000 Hz.
            const int length = (int) (sampleRate * 0.0045f);
            changeParameter (model, onBypassParameter, 0.0f);
            // The fade-out starts from full wet and zero dry.
            ExpectedFade fade { 1.0f, 0.0f, 1.0f / (float) length, ModuleBypassState::FadingOut };
            checkFade (model, reference, fade, stereo, seed);
            ASSERT_EQ (model.getBypassState(), ModuleBypassState::Off);

            // Reaching Off cleared the model's memories; the reference is cleared to match.
            reference.clear();

            const auto input = noise (twinBlock, seed++);
            auto passed = runBlock (model, input, stereo);
            // Expected Off output in the runBlock layout: left as given, then the right channel
            // scaled by -0.5, both returned unchanged.
            auto dryInput = input;
            for (auto s : input)
                dryInput.push_back (s * -0.5f);
            EXPECT_EQ (passed, dryInput) << "Off leaves the block untouched";

            changeParameter (model, onBypassParameter, 1.0f);
            // The fade object carries on from the settled Off weights, wet 0 and dry 1, so only
            // its step and state are set for the fade-in.
            fade.step = 1.0f / (float) length;
            fade.state = ModuleBypassState::FadingIn;
            checkFade (model, reference, fade, stereo, seed);
            ASSERT_EQ (model.getBypassState(), ModuleBypassState::On);

            const auto after = noise (twinBlock, seed++);
            // Both models had their memories cleared before the fade-in, so once it ends they
            // match exactly.
            EXPECT_EQ (runBlock (model, after, stereo), runBlock (reference, after, stereo));
        }
    }
}

// Starts Off from prepare, fades in for two blocks, reverses, and checks that the way back begins
// from the gains reached rather than from the full weights.
TEST (PhaserFrame, FadeReversedHalfWayTurnsBackFromTheGainsReached)
{
    auto parameters = defaultParameters();
    parameters[onBypassParameter] = 0.0f;
    Phaser90 model, reference;
    prepareModel (model, 44100.0f, twinBlock, parameters);
    // The reference keeps the default On so it supplies the fully processed signal.
    prepareModel (reference, 44100.0f, twinBlock, defaultParameters());
    ASSERT_EQ (model.getBypassState(), ModuleBypassState::Off);
    ASSERT_EQ (model.getDryGain(), 1.0f);

    changeParameter (model, onBypassParameter, 1.0f);
    // At 44100 Hz the fade length is 198 samples, so the step is 1/198.
    ExpectedFade fade { 0.0f, 1.0f, 1.0f / 198.0f, ModuleBypassState::FadingIn };
    std::uint32_t seed = 40;
    for (int b = 0; b < 2; ++b)
    {
        const auto input = noise (twinBlock, seed++);
        const auto out = runBlock (model, input, true);
        const auto wet = runBlock (reference, input, true);
        for (int i = 0; i < twinBlock; ++i)
        {
            EXPECT_EQ (out[(size_t) i], fade.mix (input[(size_t) i], wet[(size_t) i]));
            fade.advance();
        }
    }
    ASSERT_EQ (model.getBypassState(), ModuleBypassState::FadingIn);
    // After 128 samples wet is about 128/198, near 0.65.
    ASSERT_GT (model.getWetGain(), 0.5f);

    changeParameter (model, onBypassParameter, 0.0f);
    fade.state = ModuleBypassState::FadingOut;
    // From wet near 0.65 the fade-out needs about 130 samples, which checkFade rounds up to three
    // blocks, 192, still below the 198 of a full fade.
    const int samples = checkFade (model, reference, fade, true, seed);
    EXPECT_LT (samples, 198) << "the way back starts from the gains reached";
    EXPECT_EQ (model.getBypassState(), ModuleBypassState::Off);

    // Once Off, a stereo block with equal channels passes through exactly.
    const auto input = noise (twinBlock, seed);
    auto left = input, right = input;
    model.processStereo (left.data(), right.data(), twinBlock);
    EXPECT_EQ (left, input);
    EXPECT_EQ (right, input);
}

TEST (PhaserFrame, LargerBlockGrowsTheBuffersToExactlyItsSize)
{
    // A fade in progress makes the block use the dry buffers.
    for (bool reallocate : { true, false })
    {
        Phaser90 model, reference;
        auto parameters = defaultParameters();
        parameters[onBypassParameter] = 0.0f;
        prepareModel (model, 44100.0f, 64, parameters);
        // The reference is prepared for 4096, so it never grows and gives the output that growing
        // must reproduce.
        prepareModel (reference, 44100.0f, 4096, parameters);
        // Both leave Off together and begin the same fade-in.
        changeParameter (model, onBypassParameter, 1.0f);
        changeParameter (reference, onBypassParameter, 1.0f);

        if (! reallocate)
        {
            // A caller asking for more without reallocating still gets room for it.
            model.setMaxBlockSize (700, false);
            EXPECT_EQ (model.getDryBufferCapacity(), 700);
        }

        const auto input = noise (1000, 3);
        EXPECT_EQ (runBlock (model, input, true), runBlock (reference, input, true));
        // The new maximum is the block size itself, not rounded up.
        EXPECT_EQ (model.getMaxBlockSize(), 1000);
        EXPECT_EQ (model.getDryBufferCapacity(), 1000);

        // A smaller block afterwards keeps the buffers.
        const auto small = noise (10, 4);
        // The 10-sample block runs mono; capacity stays at 1000.
        EXPECT_EQ (runBlock (model, small, false), runBlock (reference, small, false));
        EXPECT_EQ (model.getDryBufferCapacity(), 1000);
    }

    Phaser90 model;
    // A negative block size leaves no dry buffer at all, and the first 10-sample block then grows
    // it to exactly 10 while giving finite output.
    prepareModel (model, 44100.0f, -5, defaultParameters());
    EXPECT_EQ (model.getDryBufferCapacity(), 0);
    const auto input = noise (10, 5);
    EXPECT_TRUE (allFinite (runBlock (model, input, true)));
    EXPECT_EQ (model.getDryBufferCapacity(), 10);
}

TEST (PhaserFrame, EmptyBlockLeavesTheModelInStep)
{
    // A zero-length block with null pointers must touch nothing and move nothing forward:
    // afterwards the model still matches a twin that never saw it.
    Phaser100 model, twin;
    prepareModel (model, 44100.0f, 64, defaultParameters());
    prepareModel (twin, 44100.0f, 64, defaultParameters());

    auto input = noise (64, 9);
    runBlock (model, input, true);
    runBlock (twin, input, true);
    float* nothing = nullptr;
    model.processStereo (nothing, nothing, 0);
    model.processMono (nothing, 0);

    input = noise (64, 10);
    EXPECT_EQ (runBlock (model, input, true), runBlock (twin, input, true));
}

// Restart makes the output silent; either a Level change or a prepare brings sound back.
TEST (PhaserFrame, RestartSilencesUntilPrepareOrALevelChange)
{
    Phaser90 model;
    prepareModel (model, 44100.0f, 256, defaultParameters());
    const auto input = noise (256, 11);
    EXPECT_GT (peak (runBlock (model, input, true)), 0.0f);

    model.restart();
    EXPECT_EQ (peak (runBlock (model, input, true)), 0.0f);

    // 0.5 is the Level already set, yet changing to it still restores sound.
    changeParameter (model, levelParameter, 0.5f);
    EXPECT_GT (peak (runBlock (model, input, true)), 0.0f) << "the level ramp jumps to its target";

    // restart followed by prepare also restores output.
    model.restart();
    model.prepare();
    EXPECT_GT (peak (runBlock (model, input, true)), 0.0f);
}

TEST (PhaserFrame, ChangesBetweenBlocksActAsIfEachWereCarriedOutAtOnce)
{
    // An empty block reads and writes nothing, so putting one after every
    // step of a sequence of changes must not alter what the next blocks give.
    // This holds the model to carrying out each change when it is made, even
    // when a later step (restart, a second change, a value set without
    // parameterChanged) comes before the next block. Some effects only show
    // once a later step (made on both models alike) brings them out.
    using Step = std::function<void (Phaser90&)>;
    // change goes through the helper changeParameter; set only stores the value with setParameter.
    const auto change = [] (int index, float value) { return Step ([=] (Phaser90& m) { changeParameter (m, index, value); }); };
    const auto set = [] (int index, float value) { return Step ([=] (Phaser90& m) { m.setParameter (index, value); }); };
    const Step restart = [] (Phaser90& m) { m.restart(); };
    const Step prepare = [] (Phaser90& m) { m.prepare(); };
    const Step nothing = [] (Phaser90&) {};

    // Each case applies its steps to both models, then runs both for eight blocks, applying later
    // to both before block 4.
    const struct
    {
        const char* what;
        std::vector<Step> steps;
        Step later;
    } cases[] = {
        { "restart undoes a level ramp", { change (levelParameter, 0.8f), restart }, nothing },
        // Until prepare the restarted sweep is not heard, but its position is.
        { "restart undoes a rate change", { change (rateParameter, 0.9f), restart, change (levelParameter, 0.5f) }, prepare },
        { "after restart the first level jumps, the second ramps",
          { restart, change (levelParameter, 0.9f), change (levelParameter, 0.2f) }, nothing },
        // The short way back to Off processes a block and then clears the
        // memories, which only a later fade-in shows.
        { "switched on and off again while off",
          { set (onBypassParameter, 0.0f), prepare, change (onBypassParameter, 1.0f), change (onBypassParameter, 0.0f) },
          change (onBypassParameter, 1.0f) },
        { "bypass value set without parameterChanged", { change (onBypassParameter, 0.0f), set (onBypassParameter, 1.0f) }, nothing },
        { "rate value set without parameterChanged", { change (rateParameter, 0.9f), set (rateParameter, 0.1f) }, nothing },
        { "sync switch set without parameterChanged", { change (syncOnParameter, 1.0f), set (syncOnParameter, 0.0f) }, nothing },
        { "level value set without parameterChanged", { change (levelParameter, 0.9f), set (levelParameter, 0.1f) }, nothing },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto parameters = defaultParameters();
        // Stereo on, so both channels are processed in every block.
        parameters[stereoOnParameter] = 1.0f;
        Phaser90 model, stepped;
        prepareModel (model, 44100.0f, 512, parameters);
        prepareModel (stepped, 44100.0f, 512, parameters);

        auto input = noise (512, 21);
        // Both models must agree before any step, or a later mismatch would mean nothing.
        ASSERT_EQ (runBlock (model, input, true), runBlock (stepped, input, true));

        for (const auto& step : c.steps)
        {
            step (model);
            step (stepped);
            float* none = nullptr;
            // The only difference between the models: stepped gets an empty block after every
            // step.
            stepped.processStereo (none, none, 0);
        }

        for (int b = 0; b < 8; ++b)
        {
            if (b == 4)
            {
                c.later (model);
                c.later (stepped);
            }
            input = noise (512, 22 + (std::uint32_t) b);
            const auto out = runBlock (model, input, true);
            const auto expected = runBlock (stepped, input, true);
            EXPECT_EQ (out, expected) << "block " << b;
            // Stops the case at the first differing block rather than repeating the failure.
            if (out != expected)
                break;
        }
    }

    // The restarted model stays silent: the Level change came before restart.
    Phaser90 model;
    // A Level change followed by restart leaves the output silent, unlike the case where restart
    // comes first and a Level change follows.
    prepareModel (model, 44100.0f, 512, defaultParameters());
    changeParameter (model, levelParameter, 0.8f);
    model.restart();
    EXPECT_EQ (peak (runBlock (model, noise (512, 23), true)), 0.0f);
}

TEST (PhaserFrame, LayoutChangesAreBroadcast)
{
    // Records every broadcast string it receives.
    struct Listener : juce::ActionListener
    {
        juce::StringArray messages;
        void actionListenerCallback (const juce::String& message) override { messages.add (message); }
    } listener;

    Phaser90 model;
    model.addActionListener (&listener);
    // Broadcasts are posted messages: once a message posted after them has
    // arrived, they all have.
    const auto deliver = [] { ASSERT_TRUE (testwait::pumpPosted()); };

    // Switching stereo on changes the layout; 0.9 still reads as on, so it is no second change,
    // and the prepare below with stereo on adds none either.
    model.setParameter (stereoOnParameter, 1.0f);
    model.setParameter (stereoOnParameter, 0.9f);   // no change of layout
    prepareModel (model, 44100.0f, 64, [] { auto p = defaultParameters(); p[stereoOnParameter] = 1.0f; return p; }());
    deliver();
    // Exactly one message so far; ASSERT because the message is read next.
    ASSERT_EQ (listener.messages.size(), 1);
    EXPECT_EQ (listener.messages[0], "ModuleViewController arrangeModelInputsOutputs");

    model.setParameter (stereoOnParameter, 0.0f);
    deliver();
    // Switching stereo off is a second layout change.
    EXPECT_EQ (listener.messages.size(), 2);

    // Detaches the listener before it goes out of scope.
    model.removeActionListener (&listener);
}

TEST (PhaserFrame, ProcessRoutesOneInputByTheStereoSwitch)
{
    // process reads its input from the first buffer only: with stereo on it equals processStereo
    // given that input on both channels, and with stereo off it equals processMono with the result
    // copied to the second buffer. The zeros in second never reach the output.
    for (float stereoOn : { 0.0f, 1.0f })
    {
        auto parameters = defaultParameters();
        parameters[stereoOnParameter] = stereoOn;
        Phaser45 model, twin;
        prepareModel (model, 44100.0f, 128, parameters);
        prepareModel (twin, 44100.0f, 128, parameters);

        auto first = noise (128, 12), second = std::vector<float> (128, 0.0f);
        model.process (first.data(), second.data(), 128);

        auto left = noise (128, 12), right = left;
        if (stereoOn > 0.5f)
        {
            twin.processStereo (left.data(), right.data(), 128);
        }
        else
        {
            twin.processMono (left.data(), 128);
            right = left;
        }

        EXPECT_EQ (first, left);
        EXPECT_EQ (second, right);
    }
}
