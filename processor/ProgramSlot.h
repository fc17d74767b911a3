#pragma once

#include <JuceHeader.h>

#include "processor/Parameters.h"
#include "processor/RelaxedAtomic.h"

// One host program: two complete settings (slot A and slot B), one of them active.
// A parameter change stores its value here on whatever thread the host makes
// it, while another thread may save or load the programs, so the values and
// the active slot are atomic. The paths belong to the thread that loads and
// saves state.
struct ProgramSlot
{
    static constexpr int numChannels = 2;
    static constexpr int numValues = Parameters::count;

    RelaxedAtomic<int> activeChannel { 0 };  // 0 = A, 1 = B
    juce::String presetPath[numChannels];   // relative to the user preset folder, '\' separated
    RelaxedAtomic<float> values[numChannels][numValues] {}; // normalised parameter values
};
