/*
 * Clears the integrator memories, zeroes the gains and derives them from the cutoff.
 */
#include "dsp/OnePoleHighpass.h"

#include <cmath>

void OnePoleHighpass::reset()
{
    stateL = 0.0;
    stateR = 0.0;
}

void OnePoleHighpass::init()
{
    g = 0.0;
    gNorm = 0.0;
}

void OnePoleHighpass::update()
{
    // At 22.575 Hz and 48 kHz, g = tan(0.0014775), about 0.0014775, and gNorm is about 0.998525.
    g = std::tan ((double) cutoff * 3.141592653589793 / (double) sampleRate);
    gNorm = 1.0 / (g + 1.0);
}
