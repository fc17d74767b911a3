/*
 * Tests PatchDocument's conversions between values and text, and the exact text that Processor's
 * writers produce. formatValue, readInteger and readNumber are checked case by case. The
 * one-preset and whole-state forms of createPatchXml, and createProgramXml, are compared with
 * literal expected text and byte counts, so any change to attribute order, number format or layout
 * shows up.
 */
#include "tests/unit/processor/StateTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace statetest;

namespace
{
TEST (PatchDocumentValues, StoredTextsFollowTheParameterKind)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { float value; int numSteps; bool isChoice; const char* text; };
    // The arguments select the kind: a non-choice with 0 steps is a boolean and one with 1 step is
    // a float, while a choice writes round(value x steps) limited to 0..steps, with NaN as 0.
    // Worked: 0.25 x 2 = 0.5 rounds to the even 0, 0.75 x 2 = 1.5 rounds to 2, and 9 / 18.000001 x
    // 18 lies just under 9 and rounds to 9.
    const Case cases[] = {
        // Floats: five decimals, never scientific.
        { 0.5f,      1, false, "0.50000" },
        { 1.0f,      1, false, "1.00000" },
        { 0.0f,      1, false, "0.00000" },
        { 0.123456f, 1, false, "0.12346" },
        { 1e-7f,     1, false, "0.00000" },
        // Choices: the nearest index, an exact half to the even neighbour.
        { 0.5f,      18, true, "9" },
        { 9.0f / (18.0f + 0.000001f), 18, true, "9" },
        { 0.25f,     2, true, "0" },
        { 0.75f,     2, true, "2" },
        { 1.0f,      2, true, "2" },
        // ...limited to the choices, whatever a slot holds.
        { 7.5f,      2, true, "2" },
        { 1e30f,     18, true, "18" },
        { -3.0f,     2, true, "0" },
        { nan,       2, true, "0" },
        // Booleans: on from one half, as the parameter reads them.
        { 1.0f,      0, false, "true" },
        { 0.5f,      0, false, "true" },
        { 0.0f,      0, false, "false" },
        { 0.3f,      0, false, "false" },
        { 0.4999f,   0, false, "false" },
        { nan,       0, false, "false" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (PatchDocument::formatValue (c.value, c.numSteps, c.isChoice), juce::String (c.text))
            << c.value << " steps " << c.numSteps;
}

TEST (PatchDocumentValues, IntegersAndNumbersReadLikeDecimalText)
{
    struct IntCase { const char* text; int value; };
    // readInteger skips leading spaces, takes an optional sign and then digits up to the first
    // other character, and saturates at the int limits instead of wrapping; a sign not directly
    // followed by a digit reads as 0.
    const IntCase ints[] = {
        { "7", 7 }, { "  7", 7 }, { "-1", -1 }, { "+1", 1 }, { "2x", 2 }, { "1.9", 1 },
        { "", 0 }, { "abc", 0 }, { "- 1", 0 },
        { "99999999999", std::numeric_limits<int>::max() },
        { "4294967303", std::numeric_limits<int>::max() },
        { "-2147483648", std::numeric_limits<int>::min() },
        { "-99999999999", std::numeric_limits<int>::min() },
    };

    for (const auto& c : ints)
        EXPECT_EQ (PatchDocument::readInteger (c.text), c.value) << c.text;

    struct NumberCase { const char* text; float value; };
    // 3e38 is below the largest float, about 3.4e38, so it reads as written, while 1e39 overflows
    // a float and becomes 0.
    const NumberCase numbers[] = {
        { "0.50000", 0.5f }, { " 0.25", 0.25f }, { "-2", -2.0f }, { "9", 9.0f }, { "3e38", 3e38f },
        // Nothing, or nothing a float can hold, reads as 0.
        { "", 0.0f }, { "abc", 0.0f }, { "nan", 0.0f }, { "inf", 0.0f }, { "-inf", 0.0f },
        { "1e300", 0.0f }, { "1e39", 0.0f }, { "-1e39", 0.0f },
    };

    for (const auto& c : numbers)
        EXPECT_EQ (PatchDocument::readNumber (c.text), c.value) << c.text;
}
//==============================================================================
const char* const defaultValuesXml =
    "<Value property=\"onBypass\" type=\"boolean\">true</Value>"
    "<Value property=\"phaserType\" type=\"number\">0</Value>"
    "<Value property=\"rate\" type=\"number\">0.50000</Value>"
    "<Value property=\"rateSync\" type=\"number\">9</Value>"
    "<Value property=\"depth\" type=\"number\">0.50000</Value>"
    "<Value property=\"feedback\" type=\"number\">0.50000</Value>"
    "<Value property=\"mix\" type=\"number\">0.50000</Value>"
    "<Value property=\"level\" type=\"number\">0.50000</Value>"
    "<Value property=\"stereo\" type=\"boolean\">false</Value>"
    "<Value property=\"sync\" type=\"boolean\">false</Value>";

// Opening shared by the program and whole-state forms, left open after presetVersion so each test
// appends its own fourth attribute.
const juce::String head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <tarvinPatch version=\"1.0\">"
                          "<DeviceName>Lumetra TZ4471</DeviceName>"
                          "<Properties deviceProductID=\"com.tarvin.LumetraTZ4471\" deviceVersion=\"1.1.1\" "
                          "presetVersion=\"1.0\"";

juce::String defaultChannelsXml()
{
    // Both slots of a default program, each with the ten default Values and the Init.lmtp path.
    return juce::String ("<Channel channel=\"0\" presetPath=\"Init.lmtp\">") + defaultValuesXml + "</Channel>"
         + "<Channel channel=\"1\" presetPath=\"Init.lmtp\">" + defaultValuesXml + "</Channel>";
}

TEST (PatchDocumentForms, DefaultPresetFileByteForByte)
{
    // The file text from writeTo: CRLF line ends, a blank line after the declaration, two-space
    // indents, and the Properties attributes wrapped onto a second line.
    const char* const expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "\r\n"
        "<tarvinPatch version=\"1.0\">\r\n"
        "  <DeviceName>Lumetra TZ4471</DeviceName>\r\n"
        "  <Properties deviceProductID=\"com.tarvin.LumetraTZ4471\" deviceVersion=\"1.1.1\"\r\n"
        "              presetVersion=\"1.0\">\r\n"
        "    <Value property=\"onBypass\" type=\"boolean\">true</Value>\r\n"
        "    <Value property=\"phaserType\" type=\"number\">0</Value>\r\n"
        "    <Value property=\"rate\" type=\"number\">0.50000</Value>\r\n"
        "    <Value property=\"rateSync\" type=\"number\">9</Value>\r\n"
        "    <Value property=\"depth\" type=\"number\">0.50000</Value>\r\n"
        "    <Value property=\"feedback\" type=\"number\">0.50000</Value>\r\n"
        "    <Value property=\"mix\" type=\"number\">0.50000</Value>\r\n"
        "    <Value property=\"level\" type=\"number\">0.50000</Value>\r\n"
        "    <Value property=\"stereo\" type=\"boolean\">false</Value>\r\n"
        "    <Value property=\"sync\" type=\"boolean\">false</Value>\r\n"
        "  </Properties>\r\n"
        "</tarvinPatch>\r\n";

    Processor p;
    juce::XmlElement preset ("x");
    p.createPatchXml (preset, true);

    juce::MemoryOutputStream out;
    preset.writeTo (out);
    EXPECT_EQ (out.toString(), juce::String (expected));
    // The byte count pins the size of the written file, line ends included.
    EXPECT_EQ (out.getDataSize(), 848u);
}

TEST (PatchDocumentForms, DefaultProgramAndWholeStateInSingleLineForm)
{
    Processor p;

    juce::XmlElement program ("x");
    p.createProgramXml (program);
    // The program form adds activeChannel as a fourth attribute and holds two Channel elements
    // instead of loose Values.
    const auto programText = head + " activeChannel=\"0\">" + defaultChannelsXml() + "</Properties></tarvinPatch>";
    EXPECT_EQ (singleLine (program), programText);
    EXPECT_EQ (programText.getNumBytesAsUTF8(), 1405u);

    juce::XmlElement state ("x");
    p.createPatchXml (state, false);
    // The whole-state form adds activePreset and nests each program's two Channels in a Preset
    // element carrying its index and active slot.
    juce::String stateText = head + " activePreset=\"0\">";
    for (int i = 0; i < 12; ++i)
        stateText << "<Preset preset=\"" << i << "\" activeChannel=\"0\">" << defaultChannelsXml() << "</Preset>";
    stateText << "</Properties></tarvinPatch>";
    EXPECT_EQ (singleLine (state), stateText);
    EXPECT_EQ (stateText.getNumBytesAsUTF8(), 14696u);
}

TEST (PatchDocumentForms, WritersTakeTheCurrentProgramAndSlot)
{
    Processor p;
    fillAllPrograms (p);
    p.setCurrentProgram (5); // slot B active
    p.programs_[5].values[1][1] = 0.25f;   // phaserType: 2 x 0.25 = 0.5, to the even 0
    p.programs_[5].values[1][0] = 0.3f;    // onBypass left between the ends by automation
    p.programs_[5].values[1][4] = 0.5f;

    juce::XmlElement preset ("x");
    p.createPatchXml (preset, true);
    auto* properties = preset.getChildByName ("Properties");
    ASSERT_NE (properties, nullptr);
    // The one-preset form writes only the three identifying attributes and the ten Values of the
    // current slot.
    EXPECT_EQ (properties->getNumAttributes(), 3);
    ASSERT_EQ (properties->getNumChildElements(), 10);
    // Slot B's onBypass value of 0.3 is under one half, so it is written as false.
    EXPECT_EQ (properties->getChildElement (0)->getAllSubText(), "false");
    EXPECT_EQ (properties->getChildElement (1)->getAllSubText(), "0");
    EXPECT_EQ (properties->getChildElement (4)->getAllSubText(), "0.50000");

    juce::XmlElement program ("x");
    p.createProgramXml (program);
    properties = program.getChildByName ("Properties");
    ASSERT_NE (properties, nullptr);
    // Position is fixed: activeChannel is written as the fourth attribute, and each Channel's path
    // as its second.
    EXPECT_EQ (properties->getAttributeName (3), "activeChannel");
    EXPECT_EQ (properties->getAttributeValue (3), "1");
    EXPECT_EQ (properties->getChildElement (0)->getAttributeValue (1), "Bank 5\\Slot 0.lmtp");
    EXPECT_EQ (properties->getChildElement (1)->getAttributeValue (1), "Bank 5\\Slot 1.lmtp");

    juce::XmlElement state ("x");
    p.createPatchXml (state, false);
    properties = state.getChildByName ("Properties");
    ASSERT_NE (properties, nullptr);
    EXPECT_EQ (properties->getAttributeName (3), "activePreset");
    // activePreset names the current program 5, and the last Preset carries index 11 and active
    // slot 1.
    EXPECT_EQ (properties->getAttributeValue (3), "5");
    ASSERT_EQ (properties->getNumChildElements(), 12);
    EXPECT_EQ (properties->getChildElement (11)->getAttributeValue (0), "11");
    EXPECT_EQ (properties->getChildElement (11)->getAttributeValue (1), "1");

    // A target that held something before is replaced whole.
    juce::XmlElement reused ("Other");
    // The tag name, the stale attribute and the Stale child all have to be gone for the text to
    // match the fresh preset.
    reused.setAttribute ("stale", 1);
    reused.createNewChildElement ("Stale");
    p.createPatchXml (reused, true);
    EXPECT_EQ (singleLine (reused), singleLine (preset));
}
} // namespace
