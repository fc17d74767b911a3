#pragma once

#include <JuceHeader.h>

// One host program: two complete settings (slot A and slot B), one of them active.
struct ProgramSlot
{
    static constexpr int numChannels = 2;
    static constexpr int numValues = 10;

    int activeChannel = 0;                  // 0 = A, 1 = B
    juce::String presetPath[numChannels];   // relative to the user preset folder, '\' separated
    float values[numChannels][numValues] {}; // normalised parameter values
};
