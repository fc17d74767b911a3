#pragma once

// Helpers shared by the program, patch document and host state tests.

#include "processor/LumetraTZ4471AudioProcessor.h"
#include "processor/PatchDocument.h"

#include <gtest/gtest.h>

#include <array>

namespace statetest
{
using Processor = LumetraTZ4471AudioProcessor;
using Values = std::array<float, ProgramSlot::numValues>;

// A recognisable set of values on the steps the documents write exactly:
// seed chooses the model, the division and the switches.
inline Values distinctValues (int seed)
{
    const auto choice = [seed] (int numChoices) { return (float) (seed % numChoices) / ((float) (numChoices - 1) + 0.000001f); };
    return { (float) (seed % 2), choice (Parameters::numModels), 0.01f * (float) seed + 0.1f,
             choice (SyncDivisions::count), 0.25f, 0.03f * (float) seed, 0.75f, 0.125f,
             (float) ((seed / 2) % 2), (float) ((seed / 3) % 2) };
}

inline void setSlot (Processor& p, int program, int slot, const Values& values, const juce::String& path)
{
    for (int i = 0; i < ProgramSlot::numValues; ++i)
        p.programs_[program].values[slot][i] = values[(size_t) i];
    p.programs_[program].presetPath[slot] = path;
}

inline Values slotValues (const Processor& p, int program, int slot)
{
    Values v;
    for (int i = 0; i < ProgramSlot::numValues; ++i)
        v[(size_t) i] = p.programs_[program].values[slot][i];
    return v;
}

// The defaults every slot holds after construction (the construction tests
// hold them against the values hosts rely on).
inline Values defaultValues()
{
    const Processor fresh;
    return slotValues (fresh, 0, 0);
}

inline Values parameterValues (Processor& p)
{
    Values v;
    for (int i = 0; i < ProgramSlot::numValues; ++i)
        v[(size_t) i] = p.getParameters()[i]->getValue();
    return v;
}

// Fills every program with its own values, paths and active slot. The saved
// documents in documents/ hold what this gave when they were written, so the
// values here stay as they are.
inline void fillAllPrograms (Processor& p)
{
    for (int program = 0; program < Processor::numPrograms; ++program)
    {
        for (int slot = 0; slot < 2; ++slot)
            setSlot (p, program, slot, distinctValues (program * 2 + slot),
                     "Bank " + juce::String (program) + "\\Slot " + juce::String (slot) + ".lmtp");
        p.programs_[program].activeChannel = program % 2;
    }
}

inline void expectSameSlots (const Processor& a, const Processor& b, int programA, int programB)
{
    EXPECT_EQ (a.programs_[programA].activeChannel, b.programs_[programB].activeChannel) << programA;
    for (int slot = 0; slot < 2; ++slot)
    {
        EXPECT_EQ (a.programs_[programA].presetPath[slot], b.programs_[programB].presetPath[slot]) << programA;
        for (int i = 0; i < ProgramSlot::numValues; ++i)
            EXPECT_NEAR (a.programs_[programA].values[slot][i], b.programs_[programB].values[slot][i], 5e-6f)
                << "program " << programA << " slot " << slot << " value " << i;
    }
}

inline void expectSamePrograms (const Processor& a, const Processor& b)
{
    for (int i = 0; i < Processor::numPrograms; ++i)
        expectSameSlots (a, b, i, i);
}

// What a host saves: the whole state, or the current program only.
inline juce::MemoryBlock stateChunk (Processor& p, bool wholeState)
{
    juce::MemoryBlock chunk;
    if (wholeState)
        p.getStateInformation (chunk);
    else
        p.getCurrentProgramStateInformation (chunk);
    return chunk;
}

// A host state chunk holding the given text, laid out as the framework lays
// out the chunks it writes.
inline juce::MemoryBlock chunkOf (const juce::String& text)
{
    juce::MemoryOutputStream out;
    out.write ("VC2!", 4);
    out.writeInt ((int) text.getNumBytesAsUTF8());
    out << text;
    out.writeByte (0);
    return out.getMemoryBlock();
}

inline void clearFlags (Processor& p)
{
    p.presetChanged_ = false;
    p.parametersChanged_ = false;
    p.abChanged_ = false;
}

inline bool anyFlag (const Processor& p) { return p.presetChanged_ || p.parametersChanged_ || p.abChanged_; }
inline bool allFlags (const Processor& p) { return p.presetChanged_ && p.parametersChanged_ && p.abChanged_; }

// Counts the parameter changes the host is told of.
struct HostNotifications : juce::AudioProcessorListener
{
    explicit HostNotifications (Processor& p) : processor (p) { processor.addListener (this); }
    ~HostNotifications() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++count; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    Processor& processor;
    int count = 0;
};

inline juce::String singleLine (const juce::XmlElement& e)
{
    return e.toString (juce::XmlElement::TextFormat().singleLine());
}

inline std::unique_ptr<juce::XmlElement> xml (const juce::String& text)
{
    auto doc = juce::parseXML (text);
    EXPECT_NE (doc, nullptr) << text;
    return doc;
}
} // namespace statetest
