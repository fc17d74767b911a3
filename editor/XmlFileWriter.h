#pragma once

#include <JuceHeader.h>

#include <system_error>

// Writes the plug-in's XML files (presets, settings) in the framework's
// default text format: through a temporary file beside the target that
// replaces it only once it is complete, so a failed write leaves the old file
// as it was and no half-written one behind.
namespace XmlFileWriter
{
    // True when the whole document reached the file. Otherwise, when error is
    // given, it receives the error the system reported.
    bool write (const juce::XmlElement& document, const juce::File& file, std::error_code* error = nullptr);
}
