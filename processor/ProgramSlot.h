#pragma once

#include <JuceHeader.h>

#include "processor/GuardedString.h"
#include "processor/Parameters.h"
#include "processor/RelaxedAtomic.h"

// One host program: two complete settings (slot A and slot B), one of them
// active. Threads: see docs/threading.md.
struct ProgramSlot
{
    static constexpr int numChannels = 2;
    static constexpr int numValues = Parameters::count;

    RelaxedAtomic<int> activeChannel { 0 };  // 0 = A, 1 = B
    GuardedString presetPath[numChannels];  // relative to the user preset folder, '\' separated
    RelaxedAtomic<float> values[numChannels][numValues] {}; // normalised parameter values
};
