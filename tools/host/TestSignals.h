#pragma once

#include <JuceHeader.h>

// The signals the host program can generate instead of reading a WAV file.
namespace TestSignals
{
// "chord", "bursts", "noise", "square", "silence" or "demo" (a chord, then
// noise bursts). Returns false for an unknown kind.
bool isKnownKind (const juce::String& kind);

// numChannels channels of `seconds` seconds at sampleRate; the noise is seeded,
// so a kind always gives the same samples.
juce::AudioBuffer<float> generate (const juce::String& kind, double sampleRate, double seconds, int numChannels);

juce::StringArray kindNames();
} // namespace TestSignals
