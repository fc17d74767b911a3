/*
 * Clears the per-channel memories, zeroes the coefficients and derives them from the cutoff.
 */
#include "dsp/OnePole.h"

#include <cmath>

void OnePole::reset()
{
    stateL = 0.0;
    stateR = 0.0;
}

void OnePole::init()
{
    a0 = 0.0;
    b1 = 0.0;
}

void OnePole::update()
{
    // At a 200 Hz cutoff and 48 kHz, e = exp(-0.02618), about 0.97416, so b1 is -0.97416 and a0 is
    // 0.02584, which gives unity gain at DC.
    const double e = std::exp ((double) cutoff * -6.283185307179586 / (double) sampleRate);
    b1 = -e;
    a0 = b1 + 1.0;
}
