#pragma once

// A new, empty folder under the system temporary folder whose name no other
// process can be given. ctest runs tests in parallel processes, and the
// framework's "nonexistent child" only picks a free name, so two processes
// asking at once could be handed the same folder.
#include <JuceHeader.h>

#include <cstdlib>

inline juce::File makeUniqueTempFolder (const juce::String& prefix)
{
    const auto temp = juce::File::getSpecialLocation (juce::File::tempDirectory);
    juce::HeapBlock<char> path;
    const auto pattern = temp.getChildFile (prefix + "XXXXXX").getFullPathName();
    path.calloc ((size_t) pattern.getNumBytesAsUTF8() + 1);
    pattern.copyToUTF8 (path.get(), (size_t) pattern.getNumBytesAsUTF8() + 1);
    if (mkdtemp (path.get()) == nullptr)
        return {};
    return juce::File (juce::String::fromUTF8 (path.get()));
}
