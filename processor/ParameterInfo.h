#pragma once

#include <JuceHeader.h>

// What the documents and the routing need to know of one host parameter.
// Built right after its parameter object, so the parameter's current value is
// its default.
struct ParameterInfo
{
    int parameterIndex = 0;   // framework index, 0..9
    juce::String name;        // documents match values by this name
    int numSteps = 0;         // 0 boolean, choices - 1 for a choice, 1 for a float
    bool isChoice = false;
    float defaultValue = 0.0f; // unnormalised: 1/0, the choice index, or the value

    ParameterInfo() = default;

    explicit ParameterInfo (const juce::AudioParameterBool& p)
        : parameterIndex (p.getParameterIndex()), name (p.name),
          defaultValue (p.get() ? 1.0f : 0.0f) {}

    explicit ParameterInfo (const juce::AudioParameterChoice& p)
        : parameterIndex (p.getParameterIndex()), name (p.name),
          numSteps (p.choices.size() - 1), isChoice (true),
          defaultValue ((float) p.getIndex()) {}

    explicit ParameterInfo (const juce::AudioParameterFloat& p)
        : parameterIndex (p.getParameterIndex()), name (p.name),
          numSteps ((int) juce::jmax (p.range.start, p.range.end)),
          defaultValue (p.get()) {}

    // The default as a normalised 0..1 value. A choice divides by a step count
    // a hair above the real one, so its default lands just below the step and
    // still snaps back to the same index.
    float getNormalisedDefault() const
    {
        if (numSteps == 0)
            return defaultValue;
        if (numSteps < 0)
            return 0.0f;
        return isChoice ? defaultValue / ((float) numSteps + 0.000001f)
                        : defaultValue / (float) numSteps;
    }
};
