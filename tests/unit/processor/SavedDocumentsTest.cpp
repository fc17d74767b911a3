// Documents written by an earlier build, kept as they were: a host's saved
// session (the whole state and the current program) and a preset file. Each
// must load with every value it holds, and the processor must write it again
// byte for byte, so that sessions and presets travel between versions both
// ways. The documents were written by a processor filled with
// fillAllPrograms with program 8 current (slot A active), the preset from that
// slot.
#include "tests/unit/processor/StateTestSupport.h"

using namespace statetest;

namespace
{
const juce::File savedDocuments (LUMETRA_SAVED_DOCUMENTS);

juce::String savedText (const char* name)
{
    const auto file = savedDocuments.getChildFile (name);
    EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName();
    return file.loadFileAsString();
}

// The processor as it was when the documents were written.
void fillAsSaved (Processor& p)
{
    fillAllPrograms (p);
    p.setCurrentProgram (8);
}

TEST (SavedDocuments, HostChunksLoadWithEveryValueAndAreWrittenAgainUnchanged)
{
    Processor reference;
    fillAsSaved (reference);

    for (bool wholeState : { true, false })
    {
        SCOPED_TRACE (wholeState ? "whole state" : "program");
        const auto chunk = chunkOf (savedText (wholeState ? "WholeState.xml" : "Program.xml"));

        Processor p;
        if (wholeState)
            p.setStateInformation (chunk.getData(), (int) chunk.getSize());
        else
            p.setCurrentProgramStateInformation (chunk.getData(), (int) chunk.getSize());

        if (wholeState)
        {
            EXPECT_EQ (p.getCurrentProgram(), 8);
            expectSamePrograms (reference, p);
        }
        else
        {
            // One program lands in the current one: program 0 of a new processor.
            expectSameSlots (reference, p, 8, 0);
        }

        const auto current = slotValues (p, p.getCurrentProgram(), 0);
        const auto shown = parameterValues (p);
        for (size_t i = 0; i < shown.size(); ++i)
            EXPECT_NEAR (shown[i], current[i], 1e-5f) << "parameter " << i;

        EXPECT_EQ (stateChunk (p, wholeState), chunk);
    }
}

TEST (SavedDocuments, PresetFileLoadsWithEveryValueAndIsWrittenAgainUnchanged)
{
    const auto text = savedText ("Preset.lmtp");
    const auto document = juce::parseXML (text);
    ASSERT_NE (document, nullptr);

    Processor reference;
    fillAsSaved (reference);

    Processor p;
    EXPECT_EQ (p.loadPatchXml (document.get(), true), PresetLoadResult::applied);
    const auto expected = slotValues (reference, 8, 0);
    const auto loaded = slotValues (p, 0, 0);
    const auto shown = parameterValues (p);
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR (loaded[i], expected[i], 5e-6f) << "parameter " << i;
        EXPECT_NEAR (shown[i], expected[i], 5e-6f) << "parameter " << i;
    }
    EXPECT_FALSE (p.isPresetModified (document.get()));

    // Written as the editor writes a preset file.
    juce::XmlElement again ("x");
    p.createPatchXml (again, true);
    juce::MemoryOutputStream written;
    again.writeTo (written);
    EXPECT_EQ (written.toString(), text);
}
} // namespace
