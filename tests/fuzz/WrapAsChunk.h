#pragma once

#include <JuceHeader.h>

#include <cstdint>

// A fuzz input as the text of a host-state chunk: "VC2!", the length, the
// bytes and a closing zero byte, as the framework writes it.
inline juce::MemoryBlock wrapAsChunk (const uint8_t* data, size_t size)
{
    juce::MemoryOutputStream out;
    out.write ("VC2!", 4);
    out.writeInt ((int) size);
    out.write (data, size);
    out.writeByte (0);
    return out.getMemoryBlock();
}
