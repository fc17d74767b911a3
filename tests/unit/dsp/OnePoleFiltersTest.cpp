/*
 * Checks the one-pole lowpass (OnePole) and highpass (OnePoleHighpass) filters: their coefficients
 * at 44.1 and 48 kHz against precomputed values, the shape of their responses, stereo processing
 * against two mono copies, default-constructed filters, and a lowpass retuned to zero cutoff. Each
 * filter is tuned by setting its sample rate and cutoff and then calling update before it is
 * inspected or run, and a retune repeats that order. Samples are processed in place through
 * pointers, so each input variable is overwritten with the output.
 */
#include "dsp/OnePole.h"
#include "dsp/OnePoleHighpass.h"

#include <JuceHeader.h>
#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Returns a filter of either type by value, so each call gives a separate object that the test
// then changes freely.
template <typename Filter>
Filter tunedTo (float sampleRate, float cutoff)
{
    Filter filter;
    filter.setSampleRate (sampleRate);
    filter.setCutoff (cutoff);
    filter.update();
    return filter;
}

// Peak output of a steady sine after the filter has settled.
template <typename Filter>
double sinePeak (Filter& filter, double hz, double sampleRate)
{
    double peak = 0.0;
    // Two seconds of samples are discarded while the transient dies out, then one more second is
    // measured; at 44100 Hz that is 88200 plus 44100 samples, and a 33 Hz tone completes 33 cycles
    // in the measured part.
    const int settle = (int) sampleRate * 2;
    for (int n = 0; n < settle + (int) sampleRate; ++n)
    {
        double x = std::sin (2.0 * juce::MathConstants<double>::pi * hz * n / sampleRate);
        // In place: after the call x holds the filtered sample, whose absolute value feeds the
        // peak.
        filter.processMono (&x);
        if (n >= settle)
            peak = std::max (peak, std::abs (x));
    }
    return peak;
}
} // namespace

TEST (OnePoleFilters, CoefficientsAtTheModelsCutoffs)
{
    // Expected coefficients per sample rate. In each lowpass pair a0 equals 1 + b1 (1 -
    // 0.971906987025 = 0.028093012975), and each gNorm is close to 1 / (1 + g), e.g. 1 /
    // 1.002350856 ≈ 0.9976547.
    struct Case
    {
        float sampleRate;
        double lowpassA0, lowpassB1;       // 200 Hz
        double highpass33G, highpass33GNorm;
        double highpass22G, highpass22GNorm; // 22.575 Hz
    };
    const Case cases[] = {
        { 44100.0f, 0.028093012975, -0.971906987025, 2.350855976216e-3, 0.997654657586, 1.608197680113e-3, 0.998394384467 },
        { 48000.0f, 0.025840215286, -0.974159784714, 2.159848307858e-3, 0.997844806583, 1.477531420023e-3, 0.998524648458 },
    };

    for (const auto& c : cases)
    {
        // Labels any failure with the sample rate of the case.
        SCOPED_TRACE (c.sampleRate);
        const auto lowpass = tunedTo<OnePole> (c.sampleRate, 200.0f);
        EXPECT_NEAR (lowpass.a0, c.lowpassA0, 1e-12);
        EXPECT_NEAR (lowpass.b1, c.lowpassB1, 1e-12);

        const auto input = tunedTo<OnePoleHighpass> (c.sampleRate, 33.0f);
        // g is about 0.002, so the 1e-15 bound gives it a relative precision close to the 1e-12
        // used for the values near 1.
        EXPECT_NEAR (input.g, c.highpass33G, 1e-15);
        EXPECT_NEAR (input.gNorm, c.highpass33GNorm, 1e-12);

        const auto output = tunedTo<OnePoleHighpass> (c.sampleRate, 22.575f);
        EXPECT_NEAR (output.g, c.highpass22G, 1e-15);
        EXPECT_NEAR (output.gNorm, c.highpass22GNorm, 1e-12);
    }
}

TEST (OnePoleFilters, ResponsesHaveTheRightShape)
{
    // Keeps tiny decaying values from becoming denormals during the long runs below.
    const juce::ScopedNoDenormals noDenormals;
    auto lowpass = tunedTo<OnePole> (44100.0f, 200.0f);
    double x = 0.0;
    // One second of constant 1.0; after the loop x holds the last output, which must have settled
    // at 1.
    for (int n = 0; n < 44100; ++n)
    {
        x = 1.0;
        lowpass.processMono (&x);
    }
    EXPECT_NEAR (x, 1.0, 1e-9); // unity at DC
    // 2000 Hz is ten times the cutoff, where a one-pole lowpass is down about 20 dB, near 0.1. The
    // lowpass is not reset first, but the two seconds of settling in sinePeak absorb the step from
    // its DC state.
    EXPECT_LT (sinePeak (lowpass, 2000.0, 44100.0), 0.15);

    auto highpass = tunedTo<OnePoleHighpass> (44100.0f, 33.0f);
    for (int n = 0; n < 44100; ++n)
    {
        x = 1.0;
        highpass.processMono (&x);
    }
    // The highpass output for the same DC input decays to zero.
    EXPECT_NEAR (x, 0.0, 1e-6); // rejects DC

    // Clears the memory left by the DC run so each sine measurement starts from rest.
    highpass.reset();
    EXPECT_NEAR (sinePeak (highpass, 33.0, 44100.0), std::sqrt (0.5), 1e-3); // -3 dB at the cutoff
    highpass.reset();
    // 1000 Hz is about thirty times the 33 Hz cutoff, so the highpass passes it at nearly unity.
    EXPECT_NEAR (sinePeak (highpass, 1000.0, 44100.0), 1.0, 1e-3);
}

// A stereo filter must act as two mono filters, one per channel.
TEST (OnePoleFilters, StereoActsAsTwoIndependentMonoFilters)
{
    // The tuned filter is taken by value and copied twice before any processing, so all three
    // start with equal coefficients and state. The channels get unlike signals, a slow sine and a
    // pulse every seventh sample, so any mixing between them would show, and ASSERT_EQ demands
    // bit-identical results, stopping at the first differing sample n.
    auto check = [] (auto stereo) {
        auto monoLeft = stereo, monoRight = stereo;
        for (int n = 0; n < 500; ++n)
        {
            double left = std::sin (n * 0.05), right = n % 7 == 0 ? 1.0 : -0.25;
            double aloneLeft = left, aloneRight = right;
            stereo.processStereo (&left, &right);
            monoLeft.processMono (&aloneLeft);
            monoRight.processMono (&aloneRight);
            ASSERT_EQ (left, aloneLeft) << n;
            ASSERT_EQ (right, aloneRight) << n;
        }
    };
    check (tunedTo<OnePole> (44100.0f, 200.0f));
    check (tunedTo<OnePoleHighpass> (44100.0f, 33.0f));
}

// Default-constructed filters, never tuned, report the name "ModuleBase"; the highpass then passes
// input unchanged with its states held at 0, and the lowpass outputs 0.
TEST (OnePoleFilters, InitialisedFiltersHaveZeroCoefficients)
{
    OnePoleHighpass highpass;
    OnePole lowpass;
    EXPECT_STREQ (highpass.getName(), "ModuleBase");
    EXPECT_STREQ (lowpass.getName(), "ModuleBase");

    for (double input : { 1.0, -0.5, 3.25 })
    {
        double left = input, right = -input, mono = input;
        highpass.processStereo (&left, &right);
        highpass.processMono (&mono);
        EXPECT_EQ (left, input);
        EXPECT_EQ (right, -input);
        EXPECT_EQ (mono, input);
        EXPECT_EQ (highpass.stateL, 0.0);
        EXPECT_EQ (highpass.stateR, 0.0);

        // The lowpass is fed the highpass outputs, which equal the inputs, and still returns
        // zeros; left, right and mono are set again from input at the top of each pass.
        lowpass.processStereo (&left, &right);
        lowpass.processMono (&mono);
        EXPECT_EQ (left, 0.0);
        EXPECT_EQ (right, 0.0);
        EXPECT_EQ (mono, 0.0);
    }
}

TEST (OnePoleFilters, LowpassWithCutoffZeroHoldsItsLastOutput)
{
    auto lowpass = tunedTo<OnePole> (44100.0f, 200.0f);
    double left = 0.0, right = 0.0;
    // Drives both channels towards a steady state first: left towards 1 and right towards -2.
    for (int n = 0; n < 100; ++n)
    {
        left = 1.0;
        right = -2.0;
        lowpass.processStereo (&left, &right);
    }
    const double heldLeft = left, heldRight = right;
    // Makes sure the held value is not simply zero, which a filter with zero coefficients would
    // also give.
    ASSERT_GT (heldLeft, 0.0);

    // With cutoff 0 and update called, the output for inputs 5, -5 and 0 stays exactly at the last
    // output: the input gets no weight and the previous output full weight.
    lowpass.setCutoff (0.0f);
    lowpass.update();
    for (double input : { 5.0, -5.0, 0.0 })
    {
        left = input;
        right = input;
        lowpass.processStereo (&left, &right);
        EXPECT_EQ (left, heldLeft);
        EXPECT_EQ (right, heldRight);
    }

    lowpass.restart(); // clears the states and the coefficients
    left = 1.0;
    lowpass.processMono (&left);
    // One mono sample after restart gives 0, as from a default-constructed lowpass, and stateR,
    // driven towards -2 before, now reads 0.
    EXPECT_EQ (left, 0.0);
    EXPECT_EQ (lowpass.stateR, 0.0);
}
