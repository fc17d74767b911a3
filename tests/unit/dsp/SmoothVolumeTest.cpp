/*
 * Checks SmoothVolume's gain ramp. The ramp length is picked from sample-rate thresholds, and the
 * triangle LFO's glide length is checked against the same thresholds. A ramp is linear, takes
 * exactly rampLength samples and lands exactly on the target. The volume stays silent until the
 * first startRamp, which jumps straight to the target. A retarget starts a full ramp from the gain
 * already reached, and a sample-rate change mid-ramp changes the length but not the step.
 * nextGains feeds unit samples and reads back the gain applied, and steadyAt builds a volume
 * already sitting at its gain.
 */
#include "dsp/SmoothVolume.h"
#include "dsp/WavetablePhaserTriOsc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// The gains applied to the next n samples: mono on a unit sample, or stereo
// on a unit left and a right of 2 that must carry the same gain.
std::vector<double> nextGains (SmoothVolume& volume, int n, bool stereo)
{
    std::vector<double> gains;
    for (int i = 0; i < n; ++i)
    {
        double left = 1.0, right = 2.0;
        if (stereo)
        {
            volume.processStereo (&left, &right);
            // Right starts at exactly twice left, so this equality holds only if both channels
            // received the same gain on this sample.
            EXPECT_EQ (right, left * 2.0);
        }
        else
        {
            volume.processMono (&left);
        }
        gains.push_back (left);
    }
    return gains;
}

// A fresh SmoothVolume's first startRamp jumps rather than ramps, so the returned volume sits on
// the gain with no ramp pending.
SmoothVolume steadyAt (float sampleRate, float gain)
{
    SmoothVolume volume;
    volume.setSampleRate (sampleRate);
    volume.setTargetGain (gain);
    volume.startRamp();
    return volume;
}
} // namespace

TEST (SmoothVolume, RampAndGlideLengthsFollowTheSampleRateThresholds)
{
    struct Case
    {
        float sampleRate;
        int length;
    };
    // The expected lengths are 1024 below 34050 Hz, 2048 up to 68000 Hz, 4096 up to 136000 Hz and
    // 8192 above. nextafter toward zero gives the largest float below each threshold, so every
    // boundary is tested from both sides.
    const Case cases[] = {
        { 22050.0f, 1024 },
        { std::nextafter (34050.0f, 0.0f), 1024 },
        { 34050.0f, 2048 },
        { 44100.0f, 2048 },
        { std::nextafter (68000.0f, 0.0f), 2048 },
        { 68000.0f, 4096 },
        { std::nextafter (136000.0f, 0.0f), 4096 },
        { 136000.0f, 8192 },
        { 384000.0f, 8192 },
    };

    SmoothVolume volume;
    WavetablePhaserTriOsc lfo;
    // These are the values before any setSampleRate: the volume already has a 2048-sample ramp,
    // while the LFO has no glide at all.
    EXPECT_EQ (volume.rampLength, 2048);
    EXPECT_EQ (lfo.glideLength, 0);
    for (const auto c : cases)
    {
        volume.setSampleRate (c.sampleRate);
        lfo.setSampleRate (c.sampleRate);
        EXPECT_EQ (volume.rampLength, c.length) << c.sampleRate;
        EXPECT_EQ (volume.rampLengthD, (double) c.length) << c.sampleRate;
        EXPECT_EQ (lfo.glideLength, c.length) << c.sampleRate;
        // The comparison is exact, so the inverse must be the float quotient 1.0f / length and not
        // a value computed in double.
        EXPECT_EQ (lfo.glideLengthInverse, 1.0f / (float) c.length) << c.sampleRate;
    }
}

TEST (SmoothVolume, RampTakesExactlyRampLengthSamplesAndEndsOnTheTarget)
{
    for (bool stereo : { false, true })
    {
        for (const float sampleRate : { 32000.0f, 44100.0f, 96000.0f })
        {
            SCOPED_TRACE (testing::Message() << (stereo ? "stereo " : "mono ") << sampleRate);
            auto volume = steadyAt (sampleRate, 1.0f);
            const int length = volume.rampLength;

            volume.setTargetGain (0.3f);
            volume.startRamp();
            const auto gains = nextGains (volume, length + 100, stereo);
            // The target is 0.3f widened to double, not the double 0.3, because the volume stores
            // the float it was given.
            const double target = (double) 0.3f;
            // At 44100 Hz the length is 2048, so the step is (0.3 - 1) / 2048 ≈ -0.000342.
            // gains[i] holds the gain after i + 1 steps, which puts index length/2 - 1 exactly
            // halfway and makes index length - 1 the first sample on the target.
            const double step = (target - 1.0) / length;

            EXPECT_DOUBLE_EQ (gains[0], 1.0 + step); // the first sample already moves
            EXPECT_NEAR (gains[(size_t) length / 2 - 1], (1.0 + target) / 2.0, 1e-12);
            EXPECT_NE (gains[(size_t) length - 2], target);
            for (size_t i = (size_t) length - 1; i < gains.size(); ++i)
                ASSERT_EQ (gains[i], target) << "sample " << i;
        }
    }
}

// setTargetGain alone changes nothing audible. Only startRamp makes the gain non-zero, and the
// first startRamp jumps instead of ramping.
TEST (SmoothVolume, SilentUntilTheFirstRampWhichJumpsToTheTarget)
{
    SmoothVolume volume;
    volume.setSampleRate (44100.0f);
    EXPECT_EQ (nextGains (volume, 3, false), std::vector<double> (3, 0.0));

    volume.setTargetGain (0.5f); // stores only
    EXPECT_EQ (nextGains (volume, 3, true), std::vector<double> (3, 0.0));

    volume.startRamp();
    EXPECT_EQ (nextGains (volume, 3, false), std::vector<double> (3, 0.5));

    // reset silences again but keeps the target, and the next start jumps.
    volume.reset();
    EXPECT_EQ (nextGains (volume, 3, false), std::vector<double> (3, 0.0));
    EXPECT_EQ (volume.targetGain, 0.5);
    volume.startRamp();
    EXPECT_EQ (nextGains (volume, 3, true), std::vector<double> (3, 0.5));
}

TEST (SmoothVolume, RetargetMidRampTakesAFullRampFromTheGainReached)
{
    // Starting from 0 and heading to 1 over 2048 samples at 44100 Hz, 1024 samples reach 0.5. The
    // retarget to 2 then takes another full 2048 samples, so the midpoint is (0.5 + 2) / 2 = 1.25
    // at index 1023.
    auto volume = steadyAt (44100.0f, 0.0f);
    volume.setTargetGain (1.0f);
    volume.startRamp();
    const double reached = nextGains (volume, 1024, false).back();
    ASSERT_NEAR (reached, 0.5, 1e-12);

    volume.setTargetGain (2.0f);
    volume.startRamp();
    const auto gains = nextGains (volume, 2048, false);
    EXPECT_NEAR (gains[1023], (reached + 2.0) / 2.0, 1e-12);
    EXPECT_NE (gains[2046], 2.0);
    EXPECT_EQ (gains[2047], 2.0);
}

// The length is read as the ramp runs: a shorter length ends the ramp on the
// target at once, one already passed freezes it where it is.
TEST (SmoothVolume, SampleRateChangeDoesNotRescaleARampInProgress)
{
    struct Case
    {
        int samplesBefore;
        int samplesAfter;
        double gainAfter;
    };
    // The step stays 1/2048 after the switch to 22050 Hz, while the length becomes 1024. In the
    // first case, 1000 + 23 = 1023 samples give 1023/2048. In the second, 1024 samples reach the
    // new length and land on 1.0. In the third, 1500 samples have already passed 1024, so the gain
    // stays at 1500/2048.
    const Case cases[] = {
        { 1000, 23, 1023.0 / 2048.0 },
        { 1000, 24, 1.0 },
        { 1500, 500, 1500.0 / 2048.0 },
    };

    for (const auto c : cases)
    {
        auto volume = steadyAt (44100.0f, 0.0f);
        volume.setTargetGain (1.0f);
        volume.startRamp();
        nextGains (volume, c.samplesBefore, false);
        volume.setSampleRate (22050.0f);
        EXPECT_EQ (nextGains (volume, c.samplesAfter, false).back(), c.gainAfter) << c.samplesBefore << " + " << c.samplesAfter;
    }
}
