#pragma once

// Helpers shared by the fuzz targets.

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

// Every tag and attribute name read goes into the framework's global string
// pool, which sheds unused names only every 30 s; random names would grow it,
// and with it the cost of every look-up, many times over. Called once per
// input, this sheds them every 256 inputs.
inline void shedUnusedNames()
{
    static int inputs = 0;

    if (++inputs % 256 == 0)
        juce::StringPool::getGlobalPool().garbageCollect();
}
