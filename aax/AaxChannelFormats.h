#pragma once

#include <JuceHeader.h>

#include <cstdint>

namespace AaxChannelFormats
{
// The framework's channel set for one of the stand-in's channel formats;
// disabled() for a value that names none.
juce::AudioChannelSet toChannelSet (uint32_t format);
bool isValid (uint32_t format);
} // namespace AaxChannelFormats
