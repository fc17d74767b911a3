#pragma once

#include <JuceHeader.h>

#include "processor/ParameterInfo.h"
#include "processor/ProgramSlot.h"

// What loading a preset document reports (the int that
// LumetraTZ4471AudioProcessor::loadPatchXml returns).
struct PresetLoadResult
{
    enum : int
    {
        notAPreset = 0,    // no document, another root, or no "Properties": nothing applied
        applied = 1,
        otherProduct = 2,  // "Properties" does not begin with this product's identifier: nothing applied
        newerVersion = 4,  // applied, but written by a newer version
        wholeState = 5     // whole-state mode, whatever was applied
    };
};

// The patch document (root element ProductFacts::patchRootTag) in its three
// forms: the whole state (twelve programs), one program (both slots) and one
// preset (one slot's ten values).
//
// The format is shared with files and hosts. Readers find attributes by their
// position, not their name, so the writers' attribute order is part of it;
// tag names are compared ignoring case, attribute values exactly.
//
// This class only turns program slots into elements and back; the processor
// decides what a document does to its parameters and models.
class PatchDocument
{
public:
    explicit PatchDocument (const juce::OwnedArray<ParameterInfo>& parameterInfos);

    //==========================================================================
    // Writing. Each fills the target in place, whatever it held before.

    void writeWholeState (juce::XmlElement& target, const ProgramSlot* programs, int numPrograms,
                          int currentProgram) const;
    void writeProgram (juce::XmlElement& target, const ProgramSlot& program) const;
    void writePreset (juce::XmlElement& target, const ProgramSlot& program, int slot) const;

    // The ten "Value" elements of one slot, appended to parent.
    void addValuesXml (juce::XmlElement& parent, const ProgramSlot& program, int slot) const;
    void addValueXml (juce::XmlElement& parent, const ProgramSlot& program, int slot,
                      int parameterIndex, int numSteps, bool isChoice) const;

    // The text a value is stored as: "true"/"false" for a boolean (numSteps 0),
    // the nearest index (half to even, limited to 0..numSteps) for a choice,
    // five decimals for anything else.
    static juce::String formatValue (float value, int numSteps, bool isChoice);

    //==========================================================================
    // Reading

    static bool isPatch (const juce::XmlElement* document);
    static bool hasTag (const juce::XmlElement& element, const char* tag);

    // Decimal integer after optional whitespace and sign, up to the first
    // non-digit; 0 without digits; limited to the int range.
    static int readInteger (const juce::String& text);

    // The text as a number, 0 when it holds none or one that a float cannot
    // hold (nan, inf, 1e300).
    static float readNumber (const juce::String& text);

    // The normalised value a "Value" element holds for a parameter.
    static float readValue (const juce::XmlElement& element, int numSteps, bool isChoice);

    // Applies first and every following sibling as a "Value": each element
    // whose first attribute names a parameter hands that parameter's index and
    // value to apply; others are skipped, and later duplicates win.
    template <typename Apply>
    void readValues (const juce::XmlElement* first, Apply&& apply) const
    {
        for (auto* element = first; element != nullptr; element = element->getNextElement())
        {
            const auto property = element->getAttributeValue (0);

            for (auto* info : infos)
                if (info->name == property)
                    apply (info->parameterIndex, readValue (*element, info->numSteps, info->isChoice));
        }
    }

    void readValuesIntoProgram (const juce::XmlElement* first, ProgramSlot& program, int slot) const;

    // Applies a whole-state document's programs and returns the program and
    // slot it marks as current (program 0, slot 0 when it marks none). Program
    // elements beyond numPrograms and slot elements beyond the second are
    // ignored; active slots are limited to 0 or 1.
    struct Selection { int program = 0; int slot = 0; };
    Selection readWholeState (const juce::XmlElement& root, ProgramSlot* programs, int numPrograms) const;

    // Applies a one-program document's slots and active slot to program.
    void readProgram (const juce::XmlElement& root, ProgramSlot& program) const;

    // The "Properties" element a preset is read from, or null.
    static const juce::XmlElement* findProperties (const juce::XmlElement* document);

    // Whether a preset document differs from the slot values by 0.00001 or
    // more in any value it names.
    bool isModified (const juce::XmlElement* document, const float* slotValues) const;

    // The first parameter that element names: its step count and the slot's
    // value of it. False when it names none.
    bool lookUpValueElement (const juce::XmlElement& element, const float* slotValues,
                             int& numSteps, float& storedValue) const;

private:
    const juce::OwnedArray<ParameterInfo>& infos;

    juce::XmlElement* writeHead (juce::XmlElement& target) const;
    void addChannelXml (juce::XmlElement& parent, const ProgramSlot& program, int slot) const;
};
