/*
 * Derives the ramp length from the sample rate, and each ramp's per-sample step toward the target
 * gain.
 */
#include "dsp/SmoothVolume.h"

#include "dsp/RampLength.h"

void SmoothVolume::setSampleRate (float rate)
{
    sampleRate = rate;
    rampLength = rampLengthForSampleRate (rate);
    rampLengthD = (double) rampLength;
}

void SmoothVolume::reset()
{
    jumpPending = true;
    rampCounter = 0;
    gain = 0.0;
    gainStep = 0.0;
}

void SmoothVolume::startRamp()
{
    if (jumpPending)
    {
        gain = targetGain;
        jumpPending = false;
    }
    rampCounter = 0;
    // Gain 0.5 to 1.0 over 2048 samples: step 0.5/2048.
    gainStep = (targetGain - gain) * (1.0 / rampLengthD);
}
