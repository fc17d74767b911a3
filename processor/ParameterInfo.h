#pragma once

#include <JuceHeader.h>

// What the documents and the routing need to know of one host parameter.
struct ParameterInfo
{
    int parameterIndex = 0;   // framework index, 0..9
    juce::String name;        // documents match values by this name
    int numSteps = 0;         // 0 boolean, choices - 1 for a choice, 1 for a float
    bool isChoice = false;
    float defaultValue = 0.0f; // unnormalised: 1/0, the choice index, or the value
};
