/*
 * Keeps the glide length tied to the sample rate, turns the frequency into a per-sample increment
 * at update(), and lets jumpToTarget skip the glide that advanceGlide would otherwise run towards
 * that target.
 */
#include "dsp/OscBaseClass.h"

#include "dsp/RampLength.h"

void OscBaseClass::setSampleRate (float rate)
{
    sampleRate = rate;
    // The inverse is cached so that each new target's step is one multiply.
    glideLength = rampLengthForSampleRate (rate);
    glideLengthInverse = 1.0f / (float) glideLength;
}

void OscBaseClass::reset()
{
    phase = 0.0f;
}

void OscBaseClass::init()
{
    amplitude = 1.0f;
    frequency = 0.0f;
    targetIncrement = 0.0f;
    glideCounter = 0;
    glideStep = 0.0f;
    increment = 0.0f;
    lastTargetIncrement = 0.0f;
}

void OscBaseClass::update()
{
    // The increment is in cycles per sample: 2 Hz at 48 kHz gives about 4.1667e-5.
    targetIncrement = frequency / sampleRate;
}

void OscBaseClass::jumpToTarget()
{
    increment = targetIncrement;
    lastTargetIncrement = targetIncrement;
    glideStep = 0.0f;
    // With the counter already at the length, advanceGlide takes no step until the target changes
    // again.
    glideCounter = glideLength;
}
