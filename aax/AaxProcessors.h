#pragma once

#include <JuceHeader.h>

#include <memory>

// Every processor the stand-in makes comes from here, so the library knows
// how many are alive: the host may unload it only when none is.
namespace AaxProcessors
{
struct Deleter
{
    void operator() (juce::AudioProcessor*) const;
};
using Pointer = std::unique_ptr<juce::AudioProcessor, Deleter>;

// A new processor from the plug-in's factory, made as the AAX wrapper makes
// it (its wrapper type says AAX).
Pointer create();
int numAlive();
} // namespace AaxProcessors
