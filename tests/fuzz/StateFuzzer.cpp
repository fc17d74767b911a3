// Feeds arbitrary bytes to everything that reads documents from outside: the
// two host-state setters and the preset reader. An input beginning with the
// state chunk's magic goes to the setters as it is; any other input is taken
// as document text, wrapped into a well-formed chunk for the setters and
// parsed as a preset. After each input the program store must still be
// within bounds and writable.
#include "processor/LumetraTZ4471AudioProcessor.h"
#include "processor/XmlSafety.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
void check (bool condition)
{
    if (! condition)
        std::abort();
}

LumetraTZ4471AudioProcessor* processor = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    static juce::ScopedJuceInitialiser_GUI juce;
    static LumetraTZ4471AudioProcessor instance;
    processor = &instance;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > (size_t) XmlSafety::maxTextBytes + 16)
        return 0;

    shedUnusedNames();

    // One processor for the whole run (building one per input would spend
    // the time on the models), brought back to its initial programs first so
    // that every input meets the same state.
    auto& p = *processor;
    p.initialisePrograms();

    if (size >= 4 && std::memcmp (data, "VC2!", 4) == 0)
    {
        p.setStateInformation (data, (int) size);
        p.setCurrentProgram (3);
        p.setCurrentProgramStateInformation (data, (int) size);
    }
    else
    {
        const auto chunk = wrapAsChunk (data, size);
        p.setStateInformation (chunk.getData(), (int) chunk.getSize());
        p.setCurrentProgramStateInformation (chunk.getData(), (int) chunk.getSize());

        const auto preset = XmlSafety::parseText (juce::String::fromUTF8 ((const char*) data, (int) size));
        const int result = p.loadPatchXml (preset.get(), true);
        check (result == 0 || result == 1 || result == 2 || result == 4);
        p.isPresetModified (preset.get());
    }

    check (p.getCurrentProgram() >= 0 && p.getCurrentProgram() < p.getNumPrograms());

    for (auto& program : p.programs_)
        check (program.activeChannel == 0 || program.activeChannel == 1);

    // Whatever was read must write out and read back.
    juce::MemoryBlock state;
    p.getStateInformation (state);
    check (XmlSafety::parseStateChunk (state.getData(), (int) state.getSize()) != nullptr);
    p.getCurrentProgramStateInformation (state);
    juce::XmlElement presetOut ("x");
    p.createPatchXml (presetOut, true);
    return 0;
}
