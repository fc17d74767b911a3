/*
 * Converts program slots to and from the patch XML document, and compares a preset document with
 * current values. Every writer starts from writeHead, which wipes the target, sets the root tag
 * and device name, and returns a detached "Properties" element that already holds three fixed
 * attributes. The writer adds its own attribute and children to that element and only then
 * attaches it, so the added attribute sits at index 3, where the readers look. Readers walk
 * children by position and turn each "Value" text into a normalised value through readValue. The
 * parameter table is held by reference, and names are looked up in its order.
 */
#include "processor/PatchDocument.h"
#include "processor/ProductFacts.h"

#include <cmath>
#include <limits>

namespace
{
// hasTag compares child tags against this without regard to case, so "properties" or "PROPERTIES"
// in a document are read too.
const char* const propertiesTag = "Properties";

// Values closer than this to the stored ones count as unchanged; the five
// decimals that floats are written with stay well inside it.
constexpr float modifiedThreshold = 0.00001f;

// Choices are read back divided by a step count a hair above the real one, so
// a stored index lands just below its step and snaps back to it.
constexpr float choiceStepBias = 0.000001f;

// Active slots come from text: keep them to A or B whatever they say.
int limitSlot (int slot) { return juce::jlimit (0, ProgramSlot::numChannels - 1, slot); }
} // namespace

// Only a reference to the table is kept, so the table must outlive this object.
PatchDocument::PatchDocument (const juce::OwnedArray<ParameterInfo>& parameterInfos)
    : infos (parameterInfos)
{
    // One record per value of a slot: both come from the same parameter table.
    jassert (infos.size() == ProgramSlot::numValues);
}

//==============================================================================
juce::String PatchDocument::formatValue (float value, int numSteps, bool isChoice)
{
    // A boolean left by host automation between the two ends is on exactly
    // when the parameter itself reads it as on.
    if (numSteps == 0)
        return value >= 0.5f ? "true" : "false";

    // Example: a choice with 3 steps stored at 0.34 gives step 1.02 and is written as "1". A
    // stored 1.2 gives 3.6, which is held to 3. A NaN fails the comparison and is written as "0".
    if (isChoice)
    {
        const float step = (float) numSteps * value;
        const float limited = step >= 0.0f ? juce::jmin (step, (float) numSteps) : 0.0f; // NaN too
        return juce::String (juce::roundToInt (limited));
    }

    // Five decimals, so 0.123456 is written as "0.12346".
    return juce::String ((double) value, 5);
}

juce::XmlElement* PatchDocument::writeHead (juce::XmlElement& target) const
{
    // Clearing first lets one element be reused across saves without old children or attributes
    // surviving.
    target.deleteAllChildElements();
    target.removeAllAttributes();
    target.setTagName (ProductFacts::patchRootTag);
    target.setAttribute ("version", "1.0");
    target.createNewChildElement ("DeviceName")->addTextElement (ProductFacts::displayName);

    // The target does not own this yet. Each caller attaches it after adding its own fourth
    // attribute, which readers fetch by index 3.
    auto* properties = new juce::XmlElement (propertiesTag);
    properties->setAttribute ("deviceProductID", ProductFacts::identifier);
    properties->setAttribute ("deviceVersion", ProductFacts::version);
    properties->setAttribute ("presetVersion", "1.0");
    return properties;
}

void PatchDocument::addValueXml (juce::XmlElement& parent, const ProgramSlot& program, int slot,
                                 int parameterIndex, int numSteps, bool isChoice) const
{
    auto* value = parent.createNewChildElement ("Value");
    // This must stay the first attribute, since readValues and lookUpValueElement read the name as
    // attribute 0.
    value->setAttribute ("property", infos[parameterIndex]->name);
    value->setAttribute ("type", numSteps == 0 ? "boolean" : "number");
    value->addTextElement (formatValue (program.values[slot][parameterIndex], numSteps, isChoice));
}

void PatchDocument::addValuesXml (juce::XmlElement& parent, const ProgramSlot& program, int slot) const
{
    for (int i = 0; i < ProgramSlot::numValues; ++i)
        addValueXml (parent, program, slot, i, infos[i]->numSteps, infos[i]->isChoice);
}

void PatchDocument::addChannelXml (juce::XmlElement& parent, const ProgramSlot& program, int slot) const
{
    auto* channel = parent.createNewChildElement ("Channel");
    // The order is channel, then presetPath, because the readers take the path as attribute 1.
    channel->setAttribute ("channel", slot);
    channel->setAttribute ("presetPath", program.presetPath[slot]);
    addValuesXml (*channel, program, slot);
}

void PatchDocument::writeWholeState (juce::XmlElement& target, const ProgramSlot* programs, int numPrograms,
                                     int currentProgram) const
{
    auto* properties = writeHead (target);
    properties->setAttribute ("activePreset", currentProgram);

    for (int p = 0; p < numPrograms; ++p)
    {
        auto* preset = properties->createNewChildElement ("Preset");
        // The order is preset, then activeChannel, because readWholeState reads the active slot as
        // attribute 1.
        preset->setAttribute ("preset", p);
        preset->setAttribute ("activeChannel", programs[p].activeChannel);

        for (int slot = 0; slot < ProgramSlot::numChannels; ++slot)
            addChannelXml (*preset, programs[p], slot);
    }

    target.addChildElement (properties);
}

void PatchDocument::writeProgram (juce::XmlElement& target, const ProgramSlot& program) const
{
    auto* properties = writeHead (target);
    // This lands at index 3, where readProgram reads the active slot.
    properties->setAttribute ("activeChannel", program.activeChannel);

    for (int slot = 0; slot < ProgramSlot::numChannels; ++slot)
        addChannelXml (*properties, program, slot);

    target.addChildElement (properties);
}

void PatchDocument::writePreset (juce::XmlElement& target, const ProgramSlot& program, int slot) const
{
    auto* properties = writeHead (target);
    // The values go straight under Properties, with no Channel or active slot, so findProperties
    // leads a reader directly to them. An out-of-range slot such as 5 writes slot B.
    addValuesXml (*properties, program, limitSlot (slot));
    target.addChildElement (properties);
}

//==============================================================================
bool PatchDocument::hasTag (const juce::XmlElement& element, const char* tag)
{
    // Not XmlElement::hasTagName, which asserts on a difference in case.
    return element.getTagName().equalsIgnoreCase (tag);
}

bool PatchDocument::isPatch (const juce::XmlElement* document)
{
    return document != nullptr && hasTag (*document, ProductFacts::patchRootTag);
}

int PatchDocument::readInteger (const juce::String& text)
{
    auto p = text.getCharPointer().findEndOfWhitespace();
    const bool negative = *p == '-';

    if (negative || *p == '+')
        ++p;

    juce::int64 value = 0;

    // The sum stops at INT_MAX + 1, so a long run of digits cannot overflow int64, and
    // "-2147483648" still reaches INT_MIN. "99999999999" stops there and is then limited to
    // INT_MAX.
    for (auto c = *p; c >= '0' && c <= '9'; c = *++p)
        value = juce::jmin (value * 10 + (c - '0'), (juce::int64) std::numeric_limits<int>::max() + 1);

    value = negative ? -value : value;
    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                               (juce::int64) std::numeric_limits<int>::max(), value);
}

float PatchDocument::readNumber (const juce::String& text)
{
    const double number = text.getDoubleValue();

    // A double beyond the float range would become infinity when narrowed, so it reads as 0 as
    // well.
    if (! std::isfinite (number) || std::abs (number) > (double) std::numeric_limits<float>::max())
        return 0.0f;

    return (float) number;
}

float PatchDocument::readValue (const juce::XmlElement& element, int numSteps, bool isChoice)
{
    // Only the exact trimmed text "true" means on; "True" or "1" read as off.
    if (numSteps == 0)
        return element.getAllSubText().trim() == "true" ? 1.0f : 0.0f;

    const float number = readNumber (element.getAllSubText());
    // Example: "2" with 3 steps reads as 2 / 3.000001, slightly below 2/3.
    return isChoice ? number / ((float) numSteps + choiceStepBias)
                    : number / (float) numSteps;
}

void PatchDocument::readValuesIntoProgram (const juce::XmlElement* first, ProgramSlot& program, int slot) const
{
    readValues (first, [&] (int index, float value)
    {
        // The index comes from the parameter table, not the document, but is still checked before
        // it indexes the array.
        if (index >= 0 && index < ProgramSlot::numValues)
            program.values[slot][index] = value;
    });
}

PatchDocument::Selection PatchDocument::readWholeState (const juce::XmlElement& root, ProgramSlot* programs,
                                                        int numPrograms) const
{
    Selection selection;

    // Each Properties element starts again at program 0, so a later one overwrites what an earlier
    // one applied.
    for (auto* properties : root.getChildIterator())
    {
        if (! hasTag (*properties, propertiesTag))
            continue;

        // This is activePreset, the fourth attribute in the order writeWholeState writes them.
        const int activePreset = readInteger (properties->getAttributeValue (3));
        int p = 0;

        // Children count as programs and slots by position, whatever their tags.
        for (auto* preset = properties->getFirstChildElement(); preset != nullptr && p < numPrograms;
             preset = preset->getNextElement(), ++p)
        {
            auto& program = programs[p];
            const int activeChannel = readInteger (preset->getAttributeValue (1));
            // The raw number stays in activeChannel for the selection test below; only the stored
            // active slot is limited.
            program.activeChannel = limitSlot (activeChannel);
            int k = 0;

            for (auto* channel = preset->getFirstChildElement(); channel != nullptr && k < ProgramSlot::numChannels;
                 channel = channel->getNextElement(), ++k)
            {
                // The path is taken from attribute 1, the position writeWholeState gives
                // presetPath.
                program.presetPath[k] = channel->getAttributeValue (1);

                // The raw numbers: a document marking slot 2 or program 12
                // selects nothing, and program 0 with slot A stays current.
                if (activePreset == p && activeChannel == k)
                    selection = { p, k };

                // Value elements start at the channel's first child, and only the first two
                // channels are reached.
                readValuesIntoProgram (channel->getFirstChildElement(), program, k);
            }
        }
    }

    return selection;
}

void PatchDocument::readProgram (const juce::XmlElement& root, ProgramSlot& program) const
{
    int k = 0; // slots count on across every "Properties"

    for (auto* properties : root.getChildIterator())
    {
        if (! hasTag (*properties, propertiesTag))
            continue;

        // Here attribute 3 is the activeChannel that writeProgram writes. A later Properties
        // element overrides the one read before it.
        program.activeChannel = limitSlot (readInteger (properties->getAttributeValue (3)));

        for (auto* channel = properties->getFirstChildElement(); channel != nullptr && k < ProgramSlot::numChannels;
             channel = channel->getNextElement(), ++k)
        {
            program.presetPath[k] = channel->getAttributeValue (1);
            // Slots past the second, counted across all Properties elements, end the loop.
            readValuesIntoProgram (channel->getFirstChildElement(), program, k);
        }
    }
}

const juce::XmlElement* PatchDocument::findProperties (const juce::XmlElement* document)
{
    if (! isPatch (document))
        return nullptr;

    // Only the first Properties child counts, unlike readProgram and readWholeState, which walk
    // all of them.
    for (auto* child : document->getChildIterator())
        if (hasTag (*child, propertiesTag))
            return child;

    return nullptr;
}

bool PatchDocument::lookUpValueElement (const juce::XmlElement& element, const float* slotValues,
                                        int& numSteps, float& storedValue) const
{
    const auto property = element.getAttributeValue (0);

    for (auto* info : infos)
    {
        // The index check means slotValues is only ever read below numValues.
        if (info->name == property && juce::isPositiveAndBelow (info->parameterIndex, ProgramSlot::numValues))
        {
            numSteps = info->numSteps;
            storedValue = slotValues[info->parameterIndex];
            return true;
        }
    }

    return false;
}

bool PatchDocument::isModified (const juce::XmlElement* document, const float* slotValues) const
{
    if (! isPatch (document))
        return false;

    for (auto* properties : document->getChildIterator())
    {
        if (! hasTag (*properties, propertiesTag))
            continue;

        for (auto* element : properties->getChildIterator())
        {
            int numSteps = 0;
            float stored = 0.0f;

            // An element whose first attribute names no parameter is not compared, so it never
            // marks a document modified.
            if (! lookUpValueElement (*element, slotValues, numSteps, stored))
                continue;

            float inDocument;

            if (numSteps == 0)
            {
                inDocument = element->getAllSubText().trim() == "true" ? 1.0f : 0.0f;
                // Both sides are snapped to on or off, so a stored 0.3 against "false" counts as
                // unchanged.
                stored = stored >= 0.5f ? 1.0f : 0.0f;
            }
            else
            {
                // Without the readers' bias: a choice is modified only once it
                // lies off the step it was written as.
                inDocument = readNumber (element->getAllSubText()) / (float) numSteps;
            }

            // One differing value is enough, and the remaining ones are not examined.
            if (std::abs (stored - inDocument) >= modifiedThreshold)
                return true;
        }
    }

    // No document, another root, or no Properties element all count as unmodified.
    return false;
}
