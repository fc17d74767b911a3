/*
 * Routes a two-buffer call by the input count: one input is processed as mono and then duplicated
 * into the second buffer, two inputs are processed as stereo, and any other count leaves both
 * buffers untouched.
 */
#include "dsp/ModuleModel.h"

#include <algorithm>

void ModuleModel::process (float* first, float* second, int numSamples)
{
    if (numInputs == 1)
    {
        processMono (first, numSamples);
        std::copy (first, first + std::max (numSamples, 0), second);
    }
    else if (numInputs == 2)
    {
        processStereo (first, second, numSamples);
    }
}
