/*
 * Checks the wavetable triangle LFO in both its table variants. The tests cover the table shape
 * and the antiphase copy shifted by 512 entries, interpolation across the wrap, the half-period
 * sweep timing and stereo phase offset, and the linear increment glide. They also check that
 * nothing moves before a sample rate is set, that the increment has a floor at very high rates,
 * and that non-finite, negative or huge inputs keep the position and output in range. The helpers
 * build a running oscillator, retarget it and count the remaining glide ticks.
 */
#include "dsp/WavetablePhaserTriOsc.h"
#include "dsp/WavetablePhaserTriOsc90.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace
{
// jumpToTarget makes the increment, hz * 1024 / sampleRate, take effect on the first tick instead
// of gliding up from zero.
std::unique_ptr<TriangleWavetableOsc> runningAt (float sampleRate, float hz)
{
    auto osc = std::make_unique<WavetablePhaserTriOsc>();
    osc->setSampleRate (sampleRate);
    osc->setFrequency (hz);
    osc->update();
    osc->jumpToTarget();
    return osc;
}

void retarget (TriangleWavetableOsc& osc, float hz)
{
    osc.setFrequency (hz);
    // update only sets a new target increment. The increment then glides toward it over
    // glideLength ticks.
    osc.update();
}

void tickTimes (TriangleWavetableOsc& osc, int n)
{
    for (int i = 0; i < n; ++i)
        osc.tick();
}

// The number of ticks that still change the increment before the glide in
// progress stops changing it.
int ticksUntilGlideEnds (TriangleWavetableOsc& osc)
{
    // Each tick that changes the increment counts. The first tick that leaves it unchanged ends
    // the loop, and that tick has also been consumed.
    for (int ticks = 0;; ++ticks)
    {
        const float before = osc.increment;
        osc.tick();
        if (osc.increment == before)
            return ticks;
    }
}
} // namespace

TEST (TriangleWavetableOsc, TablesHoldTheLogTriangleOfEachCurve)
{
    struct Case
    {
        const char* label;
        std::unique_ptr<TriangleWavetableOsc> osc;
        float at128, at256, at384;
    };
    Case cases[] = {
        { "4.445", std::make_unique<WavetablePhaserTriOsc>(), -0.1181f, 0.3810f, 0.7306f },
        { "1.2313356", std::make_unique<WavetablePhaserTriOsc90>(), -0.3312f, 0.1955f, 0.6301f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        const auto& table = c.osc->table;
        // Entry 0 holds -1 and entry 512 holds +1, so the curve rises across the first half of the
        // 1024 entries. The quarter points are checked against each variant's values to within
        // 5e-5.
        EXPECT_EQ (table[0], -1.0f);
        EXPECT_NEAR (table[128], c.at128, 0.00005f);
        EXPECT_NEAR (table[256], c.at256, 0.00005f);
        EXPECT_NEAR (table[384], c.at384, 0.00005f);
        EXPECT_EQ (table[512], 1.0f);

        // The antiphase table must equal the main table read half a period on, so the stereo right
        // channel can be a plain lookup.
        for (int i = 0; i < 1024; ++i)
            ASSERT_EQ (c.osc->antiphaseTable[i], table[(i + 512) % 1024]) << "index " << i;
    }
}

TEST (TriangleWavetableOsc, InterpolationAtTheTopOfTheTableWrapsToEntryZero)
{
    // 44100 / 2048 Hz times 1024 / 44100 gives an increment of exactly 0.5. Starting at 1023.5,
    // the tick interpolates halfway between entry 1023 and entry 0, then the position wraps to
    // exactly 0.
    auto osc = runningAt (44100.0f, 44100.0f / 2048.0f); // increment exactly 0.5
    ASSERT_EQ (osc->increment, 0.5f);
    osc->tablePosition = 1023.5f;

    float left, right;
    osc->tickStereo (left, right);
    EXPECT_EQ (left, 0.5f * osc->table[1023] + 0.5f * osc->table[0]);
    EXPECT_EQ (right, 0.5f * osc->antiphaseTable[1023] + 0.5f * osc->antiphaseTable[0]);

    EXPECT_EQ (osc->tablePosition, 0.0f);
    EXPECT_EQ (osc->tick(), -1.0f);
}

TEST (TriangleWavetableOsc, SweepStartsAtTheBottomAndReachesTheTopHalfAPeriodLater)
{
    auto osc = runningAt (44100.0f, 2.0f);
    // The first tick reads position 0 before advancing, so it returns table[0] = -1.
    EXPECT_EQ (osc->tick(), -1.0f);

    // 512 / increment = 11025 ticks; the float position drifts a little past 512.
    tickTimes (*osc, 11024);
    // At 2 Hz the increment is 2048 / 44100. After 1 + 11024 ticks the position is near 512, which
    // reads about +1.
    EXPECT_NEAR (osc->tick(), 1.0f, 1e-4f);

    osc->reset();
    EXPECT_EQ (osc->tick(), -1.0f);
}

TEST (TriangleWavetableOsc, StereoRightIsTheLeftHalfAPeriodOn)
{
    WavetablePhaserTriOsc stereo, mono;
    for (int k = 0; k < 4096; ++k)
    {
        // 4096 quarter-step positions, each offset by 0.125, cover the table. The comparisons are
        // exact, so stereo reads must interpolate bit-identically to mono reads.
        const float position = (float) k * 0.25f + 0.125f;
        stereo.tablePosition = position;
        mono.tablePosition = std::fmod (position + 512.0f, 1024.0f);

        float left, right;
        stereo.tickStereo (left, right);
        ASSERT_EQ (right, mono.tick()) << "position " << position;

        mono.tablePosition = position;
        ASSERT_EQ (left, mono.tick()) << "position " << position;
    }
}

TEST (TriangleWavetableOsc, GlideTakesExactlyOneGlideLengthFromTheIncrementReached)
{
    struct Case
    {
        float sampleRate;
        int glideLength;
    };
    // The glide lengths match the SmoothVolume thresholds: 1024 at 32000 Hz, 2048 at 44100 Hz and
    // 4096 at 96000 Hz.
    for (const auto c : { Case { 44100.0f, 2048 }, Case { 32000.0f, 1024 }, Case { 96000.0f, 4096 } })
    {
        SCOPED_TRACE (c.sampleRate);
        auto osc = runningAt (c.sampleRate, 2.0f);
        ASSERT_EQ (osc->glideLength, c.glideLength);
        const float from = osc->increment;

        // The increment reaches the target up to accumulated float rounding.
        retarget (*osc, 6.0f);
        const float to = osc->targetIncrement;
        EXPECT_EQ (ticksUntilGlideEnds (*osc), c.glideLength);
        EXPECT_NEAR (osc->increment, to, to * 1e-4f);

        // A retarget half way through a glide takes a whole glide from there.
        retarget (*osc, 2.0f);
        tickTimes (*osc, c.glideLength / 2);
        const float halfWay = osc->increment;
        EXPECT_NEAR (halfWay, (to + from) / 2.0f, to * 1e-4f);

        // The retarget lands mid-glide at halfWay. The new glide runs a whole glideLength from
        // there, so after half of it the increment sits midway between halfWay and the 10 Hz
        // target, and exactly half a glide remains.
        retarget (*osc, 10.0f);
        const float last = osc->targetIncrement;
        tickTimes (*osc, c.glideLength / 2);
        EXPECT_NEAR (osc->increment, (halfWay + last) / 2.0f, last * 1e-4f);
        EXPECT_EQ (ticksUntilGlideEnds (*osc), c.glideLength / 2);
        EXPECT_NEAR (osc->increment, last, last * 1e-4f);
    }
}

// Before setSampleRate the glide length is 0, so a retarget sets a positive target but the
// increment never leaves 0. Every tick then reads entry 0.
TEST (TriangleWavetableOsc, NothingGlidesBeforeTheSampleRateIsSet)
{
    WavetablePhaserTriOsc osc;
    retarget (osc, 5.0f);
    ASSERT_GT (osc.targetIncrement, 0.0f);

    for (int i = 0; i < 100; ++i)
        ASSERT_EQ (osc.tick(), -1.0f);
    EXPECT_EQ (osc.increment, 0.0f);
    EXPECT_EQ (osc.tablePosition, 0.0f);
}

TEST (TriangleWavetableOsc, SlowestRateKeepsMovingAtVeryHighSampleRates)
{
    struct Case
    {
        float sampleRate;
        bool floored;
    };
    for (const auto c : { Case { 44100.0f, false }, Case { 192000.0f, false }, Case { 330000.0f, false },
                          Case { 352800.0f, true }, Case { 768000.0f, true } })
    {
        SCOPED_TRACE (c.sampleRate);
        auto osc = runningAt (c.sampleRate, 0.01f);
        // At 352800 Hz the computed increment, 0.01 * 1024 / 352800 ≈ 2.9e-5, is below half of
        // 2^-14 ≈ 6.1e-5, so adding it to 1000 would round away. At 330000 Hz it is ≈ 3.1e-5, just
        // above that half, and is used as computed.
        const float asComputed = (0.01f * 1024.0f) / c.sampleRate;
        EXPECT_EQ (osc->increment == asComputed, ! c.floored);

        // Near the top of the table a float ulp is 2^-14: the position must still move.
        osc->tablePosition = 1000.0f;
        tickTimes (*osc, 1000);
        EXPECT_GT (osc->tablePosition, 1000.0f);
    }
}

TEST (TriangleWavetableOsc, BadIncrementsNeverLeaveTheTable)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float sampleRate, hz;
    };
    // The cases cover NaN, infinite, ±1e30 and negative frequencies, zero and NaN sample rates,
    // and an increment near 696,000 table entries per tick.
    const Case cases[] = {
        { 44100.0f, nan }, { 44100.0f, inf }, { 44100.0f, -inf },  { 44100.0f, 1e30f },
        { 44100.0f, -1e30f }, { 44100.0f, -3.0f }, { 0.0f, 2.0f }, { nan, 2.0f },
        { 44100.0f, 3.0e7f }, // an increment just under 1024 * 700: wraps many times
    };

    for (const auto c : cases)
    {
        SCOPED_TRACE (testing::Message() << "rate " << c.sampleRate << " Hz " << c.hz);
        for (bool glide : { false, true })
        {
            // Each case starts from a running 2 Hz oscillator, so the glide case has a finite
            // increment to glide away from.
            auto osc = runningAt (44100.0f, 2.0f);
            osc->setSampleRate (c.sampleRate);
            retarget (*osc, c.hz);
            if (! glide)
                osc->jumpToTarget();

            for (int i = 0; i < 5000; ++i)
            {
                float left, right;
                osc->tickStereo (left, right);
                ASSERT_TRUE (osc->tablePosition >= 0.0f && osc->tablePosition < 1024.0f) << osc->tablePosition;
                ASSERT_TRUE (left >= -1.0f && left <= 1.0f) << left;
                ASSERT_TRUE (right >= -1.0f && right <= 1.0f) << right;
            }

            // A sane rate set again with a jump runs normally.
            osc->setSampleRate (44100.0f);
            retarget (*osc, 2.0f);
            osc->jumpToTarget();
            // reset returns the position to 0. The first tick must therefore read -1, and the
            // second must have advanced.
            osc->reset();
            EXPECT_EQ (osc->tick(), -1.0f);
            EXPECT_GT (osc->tick(), -1.0f);
        }
    }
}
