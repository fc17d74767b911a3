/*
 * Tests the host state chunks a Processor writes and reads: a four-byte magic, a little-endian
 * byte count at offset 4, the single-line XML text, then one zero byte. Each test builds fresh
 * Processor objects, fills their programs with the statetest helpers, and compares a loaded
 * processor against its source or an untouched reference. Whole-state chunks come from
 * getStateInformation, single-program chunks from getCurrentProgramStateInformation. Bad input
 * must leave the programs, the current program, the flags and host notifications as they were.
 */
#include "tests/unit/processor/StateTestSupport.h"
#include "processor/XmlSafety.h"

using namespace statetest;

namespace
{
// Reads the length field at byte 4 as little-endian, whatever the host's own byte order.
juce::uint32 lengthField (const juce::MemoryBlock& chunk)
{
    return juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (chunk.getData(), 4));
}

// Skips the 8-byte header and drops the final zero byte, so a 109-byte chunk yields 100 bytes of
// text.
juce::String chunkText (const juce::MemoryBlock& chunk)
{
    return juce::String::fromUTF8 (static_cast<const char*> (chunk.getData()) + 8, (int) chunk.getSize() - 9);
}

TEST (HostState, ChunkLayout)
{
    Processor p;

    for (bool wholeState : { true, false })
    {
        const auto chunk = stateChunk (p, wholeState);

        juce::XmlElement expected ("x");
        if (wholeState)
            p.createPatchXml (expected, false);
        else
            p.createProgramXml (expected);

        const auto text = singleLine (expected);
        // The 8-byte header plus the 1-byte terminator give the +9: text of 100 bytes makes a
        // 109-byte chunk.
        ASSERT_EQ (chunk.getSize(), text.getNumBytesAsUTF8() + 9) << wholeState;
        EXPECT_EQ (std::memcmp (chunk.getData(), "VC2!", 4), 0);
        EXPECT_EQ (lengthField (chunk), (juce::uint32) text.getNumBytesAsUTF8());
        EXPECT_EQ (chunkText (chunk), text);
        EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <tarvinPatch version=\"1.0\"><DeviceName>"));
        EXPECT_FALSE (text.containsAnyOf ("\r\n"));
        EXPECT_EQ (chunk[chunk.getSize() - 1], 0);
    }

    juce::MemoryBlock chunk;
    p.getStateInformation (chunk);
    // The default whole state is pinned to an exact byte count, so any change to what it writes
    // shows up here.
    EXPECT_EQ (chunk.getSize(), 14705u);
}

TEST (HostState, WholeStateRoundTrip)
{
    Processor source;
    fillAllPrograms (source);
    source.setCurrentProgram (8);
    juce::MemoryBlock chunk;
    source.getStateInformation (chunk);

    Processor p;
    p.setStateInformation (chunk.getData(), (int) chunk.getSize());

    EXPECT_EQ (p.getCurrentProgram(), 8);
    expectSamePrograms (source, p);
    EXPECT_TRUE (allFlags (p));
    const auto expected = slotValues (source, 8, 0);
    const auto shown = parameterValues (p);
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR (shown[(size_t) i], expected[(size_t) i], 1e-5f) << i;

    // Written again, the state is the same bytes.
    juce::MemoryBlock again;
    p.getStateInformation (again);
    EXPECT_EQ (again, chunk);
}

TEST (HostState, ProgramChunkReplacesTheCurrentProgram)
{
    Processor source;
    fillAllPrograms (source);
    source.setCurrentProgram (5);
    juce::MemoryBlock chunk;
    source.getCurrentProgramStateInformation (chunk);

    Processor p;
    fillAllPrograms (p);
    Processor reference;
    fillAllPrograms (reference);
    p.setCurrentProgram (2);
    p.setCurrentProgramStateInformation (chunk.getData(), (int) chunk.getSize());

    // A program chunk goes into the current slot, program 2, not the slot it was saved from; the
    // other eleven slots must still match the reference.
    EXPECT_EQ (p.getCurrentProgram(), 2);
    expectSameSlots (source, p, 5, 2);
    for (int i = 0; i < 12; ++i)
        if (i != 2)
            expectSameSlots (reference, p, i, i);
    EXPECT_EQ (p.getCurrentPresetPath(), "Bank 5\\Slot 1.lmtp");
}

TEST (HostState, BadChunksChangeNothing)
{
    Processor good;
    fillAllPrograms (good);
    good.setCurrentProgram (9);
    juce::MemoryBlock bank;
    good.getStateInformation (bank);

    // Takes the block by value, so each case patches its own copy and bank stays intact for the
    // cases after it.
    auto patched = [] (juce::MemoryBlock block, size_t offset, juce::uint32 value)
    {
        std::memcpy (static_cast<char*> (block.getData()) + offset, &value, 4);
        return block;
    };
    const juce::String deep = juce::String::repeatedString ("<tarvinPatch>", 100) + juce::String::repeatedString ("</tarvinPatch>", 100);

    // size -1: the whole block.
    struct Case { const char* name; juce::MemoryBlock data; int size; bool nullData; };
    // Each case breaks one thing: the header, the declared length, the size passed, the pointer,
    // or the XML itself (not XML, deep nesting, or text over XmlSafety::maxTextBytes).
    const Case cases[] = {
        { "eight bytes",        bank, 8, false },
        { "bad magic",          patched (bank, 0, 0x21324357), -1, false },
        { "zero length",        patched (bank, 4, 0), -1, false },
        { "negative length",    patched (bank, 4, 0x80000000u), -1, false },
        { "length too short",   patched (bank, 4, 100), -1, false },
        { "truncated data",     bank, (int) bank.getSize() / 2, false },
        { "null data",          bank, -1, true },
        { "not XML",            chunkOf ("hello"), -1, false },
        { "nesting 100",        chunkOf (deep), -1, false },
        { "nesting 10000",      chunkOf (juce::String::repeatedString ("<a>", 10000)), -1, false },
        { "over 4 MiB",         chunkOf ("<tarvinPatch>" + juce::String::repeatedString (" ", XmlSafety::maxTextBytes) + "</tarvinPatch>"), -1, false },
    };

    for (const auto& c : cases)
    {
        // Every bad chunk goes through both loaders, since each must reject it on its own.
        for (bool wholeState : { true, false })
        {
            Processor p;
            fillAllPrograms (p);
            p.setCurrentProgram (4);
            clearFlags (p);
            HostNotifications host (p);
            Processor reference;
            fillAllPrograms (reference);

            // A null pointer is paired with the full size, so a loader has to check the pointer
            // and not only the size.
            const void* data = c.nullData ? nullptr : c.data.getData();
            const int size = c.size < 0 ? (int) c.data.getSize() : c.size;
            if (wholeState)
                p.setStateInformation (data, size);
            else
                p.setCurrentProgramStateInformation (data, size);

            EXPECT_EQ (p.getCurrentProgram(), 4) << c.name;
            expectSamePrograms (reference, p);
            EXPECT_EQ (host.count, 0) << c.name;
            EXPECT_FALSE (anyFlag (p)) << c.name;
        }
    }
}

TEST (HostState, LengthBeyondTheDataReadsTheBytesPresent)
{
    Processor source;
    fillAllPrograms (source);
    source.setCurrentProgram (6);
    juce::MemoryBlock chunk;
    source.getStateInformation (chunk);
    // A declared length far past the end of the chunk: the loader still accepts it and reads only
    // the bytes present, restoring program 6.
    const juce::uint32 huge = 0x7fffffff;
    std::memcpy (static_cast<char*> (chunk.getData()) + 4, &huge, 4);

    Processor p;
    p.setStateInformation (chunk.getData(), (int) chunk.getSize());

    EXPECT_EQ (p.getCurrentProgram(), 6);
    expectSamePrograms (source, p);
}
} // namespace
