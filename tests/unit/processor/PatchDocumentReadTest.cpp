/*
 * Tests how Processor reads patch documents back: loadPatchXml in its one-preset form (second
 * argument true) and its whole-state form (false), isPresetModified, and loadProgramXml for one
 * program with two slots. Documents come either from Processor's own writers or from hand-built
 * text. Each case runs in a fresh Processor so no earlier load leaks in. The checks pin down
 * result codes, which values reach the parameters and programs_, and which programs, slots, paths
 * and flags are left alone.
 */
#include "tests/unit/processor/StateTestSupport.h"

using namespace statetest;

namespace
{
// Indices into a slot's value array and into the parameter list, in the order the writer emits the
// Value elements: onBypass first, rateSync fourth, mix seventh.
constexpr int onBypass = 0, rateSync = 3, mix = 6;

// Builds a one-slot preset document. The default attributes put the identifier first and
// presetVersion third, and the tag arguments let cases change the case or name of the root and
// Properties elements.
juce::String presetText (const juce::String& valuesXml,
                         const juce::String& propertiesAttributes = "deviceProductID=\"com.tarvin.LumetraTZ4471\" "
                                                                    "deviceVersion=\"1.1.1\" presetVersion=\"1.0\"",
                         const juce::String& rootTag = "tarvinPatch", const juce::String& propertiesTag = "Properties")
{
    return "<" + rootTag + " version=\"1.0\"><DeviceName>Lumetra TZ4471</DeviceName><" + propertiesTag + " "
         + propertiesAttributes + ">" + valuesXml + "</" + propertiesTag + "></" + rootTag + ">";
}

juce::String mixValue (const juce::String& text) { return "<Value property=\"mix\" type=\"number\">" + text + "</Value>"; }

TEST (PatchDocumentPresets, ResultsAndWhatIsApplied)
{
    // The default mix, which is also what a rejected document must leave in place.
    const float unchanged = 0.5f;
    struct Case { const char* name; juce::String text; int result; float mix; };
    // Result codes seen here: 1 for a preset that is read, 4 when presetVersion reads above 1.0
    // (values still applied), 2 when the identifier differs in case or is not the first attribute,
    // and 0 for another root or no Properties; codes 2 and 0 apply nothing. A Value needs property
    // as its first attribute but may have any tag name. Empty, NaN or out-of-range text writes 0,
    // a later duplicate overrides an earlier one, and the empty a attribute keeps presetVersion
    // third.
    const Case cases[] = {
        { "version 1.0",         presetText (mixValue ("0.25000")), 1, 0.25f },
        { "version 1.0001",      presetText (mixValue ("0.25000"), "deviceProductID=\"com.tarvin.LumetraTZ4471\" a=\"\" presetVersion=\"1.0001\""), 4, 0.25f },
        { "version missing",     presetText (mixValue ("0.25000"), "deviceProductID=\"com.tarvin.LumetraTZ4471\""), 1, 0.25f },
        { "version nan",         presetText (mixValue ("0.25000"), "deviceProductID=\"com.tarvin.LumetraTZ4471\" a=\"\" presetVersion=\"nan\""), 1, 0.25f },
        { "capital tags",        presetText ("<VALUE property=\"mix\">0.75</VALUE>", "deviceProductID=\"com.tarvin.LumetraTZ4471\" a=\"\" presetVersion=\"2\"", "TARVINPATCH", "PROPERTIES"), 4, 0.75f },
        { "identifier case",     presetText (mixValue ("0.25000"), "deviceProductID=\"com.tarvin.lumetratz4471\""), 2, unchanged },
        { "identifier moved",    presetText (mixValue ("0.25000"), "deviceVersion=\"1.1.1\" deviceProductID=\"com.tarvin.LumetraTZ4471\""), 2, unchanged },
        { "other root",          "<tarvinPatchX><Properties deviceProductID=\"com.tarvin.LumetraTZ4471\">" + mixValue ("0.25") + "</Properties></tarvinPatchX>", 0, unchanged },
        { "no Properties",       "<tarvinPatch><DeviceName>Lumetra TZ4471</DeviceName></tarvinPatch>", 0, unchanged },
        { "any tag names mix",   presetText ("<Anything property=\"mix\">0.125</Anything>"), 1, 0.125f },
        { "first attribute type", presetText ("<Value type=\"number\" property=\"mix\">0.125</Value>"), 1, unchanged },
        { "unknown property",    presetText ("<Value property=\"mixx\">0.125</Value>"), 1, unchanged },
        { "later duplicate wins", presetText (mixValue ("0.1") + mixValue ("0.9")), 1, 0.9f },
        { "no text",             presetText ("<Value property=\"mix\" type=\"number\"/>"), 1, 0.0f },
        { "not a number",        presetText (mixValue ("nan")), 1, 0.0f },
        { "too large for float", presetText (mixValue ("1e300")), 1, 0.0f },
        { "whole state as preset", "<tarvinPatch><Properties deviceProductID=\"com.tarvin.LumetraTZ4471\" a=\"\" b=\"\" activePreset=\"0\"><Preset preset=\"0\" activeChannel=\"0\"/></Properties></tarvinPatch>", 1, unchanged },
    };

    // Both the parameter and slot A of program 0 are checked, so a load that reached only one of
    // them fails; the path and both changed flags are expected to stay as they were.
    for (const auto& c : cases)
    {
        Processor p;
        const auto doc = juce::parseXML (c.text);
        ASSERT_NE (doc, nullptr) << c.name;
        EXPECT_EQ (p.loadPatchXml (doc.get(), true), c.result) << c.name;
        EXPECT_NEAR (p.getParameters()[mix]->getValue(), c.mix, 1e-6f) << c.name;
        EXPECT_NEAR (p.programs_[0].values[0][mix], c.mix, 1e-6f) << c.name;
        EXPECT_EQ (p.getCurrentPresetPath(), "Init.lmtp") << c.name;
        EXPECT_FALSE (p.presetChanged_ || p.abChanged_) << c.name;
    }

    Processor p;
    // A null document reads as 0, the same result as a wrong root.
    EXPECT_EQ (p.loadPatchXml (nullptr, true), 0);
}

TEST (PatchDocumentPresets, BooleansReadOnlyAnExactTrue)
{
    // Only the exact word true reads as on, with surrounding spaces and line breaks ignored; other
    // casings, 1, yes and empty text all read as off.
    const std::pair<const char*, float> cases[] = {
        { "true", 1.0f }, { "  true\r\n", 1.0f }, { "1", 0.0f }, { "True", 0.0f }, { "TRUE", 0.0f },
        { "false", 0.0f }, { "yes", 0.0f }, { "", 0.0f },
    };

    for (const auto& [text, expected] : cases)
    {
        Processor p;
        p.programs_[0].values[0][onBypass] = 0.5f; // neither answer by accident
        const auto doc = xml (presetText (juce::String ("<Value property=\"onBypass\" type=\"boolean\">") + text + "</Value>"));
        EXPECT_EQ (p.loadPatchXml (doc.get(), true), 1);
        EXPECT_EQ (p.programs_[0].values[0][onBypass], expected) << "'" << text << "'";
        // The boolean parameter has to agree with the slot, on exactly when the slot reads 1.
        EXPECT_EQ (p.onBypassParam_->get(), expected == 1.0f) << "'" << text << "'";
    }
}

TEST (PatchDocumentPresets, RoundTripRestoresTheSlot)
{
    Processor source;
    fillAllPrograms (source);
    source.setCurrentProgram (9); // slot B
    juce::XmlElement preset ("x");
    // Writes the one-preset form of program 9's slot B; a freshly written document must not count
    // as modified against its own source.
    source.createPatchXml (preset, true);
    EXPECT_FALSE (source.isPresetModified (&preset));

    // Through the file text, as the preset menu stores it.
    juce::MemoryOutputStream file;
    preset.writeTo (file);
    const auto read = juce::parseXML (file.toString());

    Processor target;
    // The preset is read into program 0, slot A, of the target, although it was written from
    // program 9, slot B.
    EXPECT_EQ (target.loadPatchXml (read.get(), true), 1);
    const auto expected = slotValues (source, 9, 1);
    const auto restored = slotValues (target, 0, 0);
    // Floats pass through five-decimal text, so they are compared within 5e-6: 0.123456 is written
    // as 0.12346, 4e-6 away.
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR (restored[(size_t) i], expected[(size_t) i], 5e-6f) << i;
    // A choice is written as its index and read back onto the same step, so it can be compared
    // exactly.
    EXPECT_EQ (restored[rateSync], expected[rateSync]); // the same index / (18 + 0.000001)
    // After a read, the document counts as unmodified against what it loaded.
    EXPECT_FALSE (target.isPresetModified (read.get()));
}

TEST (PatchDocumentPresets, ModifiedWhenAValueLiesAwayFromTheDocument)
{
    // Writes p's default state as a one-preset document, the reference that each case edits.
    const auto written = [] (Processor& p)
    {
        auto doc = std::make_unique<juce::XmlElement> ("x");
        p.createPatchXml (*doc, true);
        return doc;
    };

    struct Case
    {
        const char* name;
        int index;          // slot value to set before comparing (-1: none)
        float stored;
        juce::String text;  // replaces the text of the element for `index`'s parameter (empty: keep)
        bool modified;
    };
    // The slot is compared per kind: floats within 0.00001 (0.500004 against 0.5 is 4e-6 off,
    // 0.50002 is 2e-5 off); booleans by whether the slot reaches one half, so 0.3 matches false
    // and 0.5 matches true; choices by step, where 0.5 x 18 = 9 sits on step 9 but 0.52 x 18 =
    // 9.36 does not. Text that reads as no number counts as 0.
    const Case cases[] = {
        { "as written",               -1,       0.0f,   "",        false },
        { "float within 0.00001",     mix,      0.5f,   "0.500004", false },
        { "float 0.00002 away",       mix,      0.5f,   "0.50002", true },
        { "boolean differs",          onBypass, 1.0f,   "false",   true },
        { "automation leaves 0.3",    onBypass, 0.3f,   "false",   false },
        { "0.3 against true",         onBypass, 0.3f,   "true",    true },
        { "half counts as on",        onBypass, 0.5f,   "true",    false },
        { "choice on its step",       rateSync, 0.5f,   "9",       false },
        { "choice off its step",      rateSync, 0.52f,  "9",       true },
        { "not a number reads 0",     mix,      0.0f,   "inf",     false },
    };

    for (const auto& c : cases)
    {
        Processor p;
        auto doc = written (p);
        if (c.index >= 0)
        {
            // Only the slot is changed, not the parameter, because the slot is what
            // isPresetModified compares against.
            p.programs_[0].values[0][c.index] = c.stored;
            if (c.text.isNotEmpty())
            {
                // The parameter index doubles as the child position because the writer emits one
                // Value per parameter, in parameter order, and nothing else under Properties.
                auto* value = doc->getChildByName ("Properties")->getChildElement (c.index);
                value->deleteAllChildElements();
                value->addTextElement (c.text);
            }
        }
        EXPECT_EQ (p.isPresetModified (doc.get()), c.modified) << c.name;
    }

    // Unknown properties are ignored, and the identifier is not checked.
    Processor p;
    // A document from another product that also has an unknown property: only mix at its default
    // is compared, so it stays unmodified until the slot leaves 0.5.
    const auto foreign = xml (presetText ("<Value property=\"unknown\">7</Value>" + mixValue ("0.50000"),
                                          "deviceProductID=\"com.other.Product\""));
    EXPECT_FALSE (p.isPresetModified (foreign.get()));
    p.programs_[0].values[0][mix] = 0.7f;
    EXPECT_TRUE (p.isPresetModified (foreign.get()));
    // A null document and one without the patch root both count as unmodified.
    EXPECT_FALSE (p.isPresetModified (nullptr));
    EXPECT_FALSE (p.isPresetModified (xml ("<other>" + mixValue ("0.1") + "</other>").get()));
}

//==============================================================================
std::unique_ptr<juce::XmlElement> wholeState (Processor& p)
{
    // Writes the whole-state form: a Properties element with activePreset and one Preset element
    // per program.
    auto doc = std::make_unique<juce::XmlElement> ("x");
    p.createPatchXml (*doc, false);
    return doc;
}

// Used only on wholeState documents, which carry a Properties child.
juce::XmlElement& propertiesOf (juce::XmlElement& doc) { return *doc.getChildByName ("Properties"); }

TEST (PatchDocumentWholeState, SelectsTheMarkedProgramAndSlot)
{
    struct Case { const char* activePreset; const char* activeChannelOf7; int program; int slot; };
    // activePreset picks the program only when it reads as 0 to 11 and that program's raw
    // activeChannel is 0 or 1. Otherwise program 0 becomes current and its slot is forced to A,
    // which is why program 0 is given slot B below.
    const Case cases[] = {
        { "7",   "1",  7, 1 },
        { "7",   "0",  7, 0 },
        { "12",  "1",  0, 0 },
        { "-1",  "1",  0, 0 },
        { "abc", "1",  0, 1 }, // no digits read as 0: program 0 with its own slot
        // An active slot outside A and B is stored as the nearest one, but
        // the raw number marks nothing.
        { "7",   "2",  0, 0 },
        { "7",   "-1", 0, 0 },
    };

    for (const auto& c : cases)
    {
        Processor source;
        fillAllPrograms (source);
        auto doc = wholeState (source);
        propertiesOf (*doc).setAttribute ("activePreset", c.activePreset);
        propertiesOf (*doc).getChildElement (7)->setAttribute ("activeChannel", c.activeChannelOf7);
        propertiesOf (*doc).getChildElement (0)->setAttribute ("activeChannel", "1"); // forced to A when nothing matches

        Processor p;
        // The whole-state load reports 5 and sets every flag, whichever program ends up current.
        EXPECT_EQ (p.loadPatchXml (doc.get(), false), 5);
        EXPECT_EQ (p.getCurrentProgram(), c.program) << c.activePreset << "/" << c.activeChannelOf7;
        EXPECT_EQ (p.programs_[c.program].activeChannel, c.slot) << c.activePreset << "/" << c.activeChannelOf7;
        EXPECT_TRUE (allFlags (p));

        // Worked: a raw 2 is stored as 1 and -1 as 0. When program 7 is current, its slot is
        // already checked above.
        const int stored = juce::jlimit (0, 1, juce::String (c.activeChannelOf7).getIntValue());
        if (c.program != 7)
        {
            EXPECT_EQ (p.programs_[7].activeChannel, stored) << c.activeChannelOf7;
        }

        // The parameters must show the chosen slot of the chosen program, within the float
        // tolerance.
        const auto expected = slotValues (source, c.program, c.slot);
        const auto shown = parameterValues (p);
        for (int i = 0; i < 10; ++i)
            EXPECT_NEAR (shown[(size_t) i], expected[(size_t) i], 1e-5f) << c.activePreset << " value " << i;
    }
}

TEST (PatchDocumentWholeState, StaysWithinTwelveProgramsAndTwoSlots)
{
    Processor source;
    fillAllPrograms (source);

    // Five programs only: the other seven keep what they held.
    {
        auto doc = wholeState (source);
        auto& properties = propertiesOf (*doc);
        // Deletes every Preset element from the sixth on, leaving programs 0 to 4.
        while (properties.getNumChildElements() > 5)
            properties.removeChildElement (properties.getChildElement (5), true);

        Processor p;
        p.programs_[9].presetPath[0] = "Kept.lmtp";
        EXPECT_EQ (p.loadPatchXml (doc.get(), false), 5);
        for (int i = 0; i < 5; ++i)
            expectSameSlots (source, p, i, i);
        EXPECT_EQ (p.programs_[9].presetPath[0], "Kept.lmtp");
        // Program 9 keeps its path and default slot values, so programs missing from the document
        // are not reset.
        EXPECT_EQ (slotValues (p, 9, 1), defaultValues());
    }

    // Fourteen programs with three slots each: the extras are ignored.
    {
        auto doc = wholeState (source);
        auto& properties = propertiesOf (*doc);
        for (auto* preset : properties.getChildIterator())
        {
            // Each copied third Channel gets its own path, so reading it into any slot would show
            // in the comparison.
            auto* extra = new juce::XmlElement (*preset->getChildElement (0));
            extra->setAttribute ("presetPath", "Third.lmtp");
            preset->addChildElement (extra);
        }
        // Appends copies of the first two Presets as a thirteenth and fourteenth program, which
        // the load ignores.
        for (int i = 0; i < 2; ++i)
            properties.addChildElement (new juce::XmlElement (*properties.getChildElement (i)));

        Processor p;
        EXPECT_EQ (p.loadPatchXml (doc.get(), false), 5);
        expectSamePrograms (source, p);
    }
}

TEST (PatchDocumentWholeState, RootOrPropertiesMissing)
{
    Processor p;
    fillAllPrograms (p);
    p.setCurrentProgram (3);
    Processor reference;
    fillAllPrograms (reference);

    // Another root: nothing changes, and the result is still 5.
    EXPECT_EQ (p.loadPatchXml (xml ("<TarvinPatches><Properties/></TarvinPatches>").get(), false), 5);
    // A null document also reports 5 and changes nothing, the current program included.
    EXPECT_EQ (p.loadPatchXml (nullptr, false), 5);
    EXPECT_EQ (p.getCurrentProgram(), 3);
    expectSamePrograms (reference, p);

    // No programs at all: program 0 becomes current with slot A.
    p.programs_[0].activeChannel = 1;
    // The root tag is matched regardless of case; with no Properties and so no programs, program 0
    // becomes current and its slot is reset to A.
    EXPECT_EQ (p.loadPatchXml (xml ("<TARVINPATCH/>").get(), false), 5);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.programs_[0].activeChannel, 0);
}

TEST (PatchDocumentWholeState, RoundTripRestoresEveryProgram)
{
    Processor source;
    fillAllPrograms (source);
    source.setCurrentProgram (10);
    // Program 4 gets an empty path and one full of XML special characters and a backslash, which
    // escaping has to carry through the single-line text.
    source.programs_[4].presetPath[0] = "";
    source.programs_[4].presetPath[1] = "Odd <&\"'> \\ name.lmtp";
    auto doc = wholeState (source);

    Processor p;
    // Reading the single-line text shows the whole state survives without line breaks or
    // indentation.
    EXPECT_EQ (p.loadPatchXml (xml (singleLine (*doc)).get(), false), 5);
    EXPECT_EQ (p.getCurrentProgram(), 10);
    expectSamePrograms (source, p);
}

//==============================================================================
TEST (PatchDocumentProgram, ReplacesTheCurrentProgramOnly)
{
    Processor source;
    fillAllPrograms (source);
    source.setCurrentProgram (5);
    juce::XmlElement doc ("x");
    // Writes program 5 of source with both slots and its active slot.
    source.createProgramXml (doc);

    Processor p;
    p.setCurrentProgram (2);
    // The program is read into the target's current program 2, while program 5 keeps its defaults
    // and the current path comes from the copied slot B.
    EXPECT_TRUE (p.loadProgramXml (*xml (singleLine (doc))));
    expectSameSlots (source, p, 5, 2);
    EXPECT_EQ (p.getCurrentProgram(), 2);
    EXPECT_EQ (slotValues (p, 5, 0), defaultValues());
    EXPECT_EQ (p.getCurrentPresetPath(), "Bank 5\\Slot 1.lmtp");
    EXPECT_TRUE (allFlags (p));

    // Another root: nothing changes.
    Processor q;
    // Under the wrong root, a fourth attribute of 1 is not taken as the active slot, and no flag
    // is set.
    EXPECT_FALSE (q.loadProgramXml (*xml ("<tarvinPatchs><Properties a=\"\" b=\"\" c=\"\" d=\"1\"/></tarvinPatchs>")));
    EXPECT_EQ (q.programs_[0].activeChannel, 0);
    EXPECT_FALSE (anyFlag (q));
}

TEST (PatchDocumentProgram, SlotsCountAcrossPropertiesAndStopAtTwo)
{
    // Template where % becomes a number, giving each slot a distinct path and mix: ch (2) has path
    // 2 and mix 0.2.
    const juce::String channel = "<Channel channel=\"0\" presetPath=\"%\">" + mixValue ("0.%") + "</Channel>";
    auto ch = [&] (int n) { return channel.replace ("%", juce::String (n)); };
    const juce::String attributes = "deviceProductID=\"x\" deviceVersion=\"1\" presetVersion=\"1\"";

    Processor p;
    p.setCurrentProgram (4);
    // Slots are counted over the Channel elements of both Properties: the first two fill A and B,
    // and the third is dropped.
    const auto doc = xml ("<tarvinPatch><Properties " + attributes + " activeChannel=\"0\">" + ch (1) + "</Properties>"
                          "<Properties " + attributes + " activeChannel=\"7\">" + ch (2) + ch (3) + "</Properties></tarvinPatch>");
    EXPECT_TRUE (p.loadProgramXml (*doc));

    EXPECT_EQ (p.programs_[4].presetPath[0], "1");
    EXPECT_EQ (p.programs_[4].presetPath[1], "2");
    EXPECT_NEAR (p.programs_[4].values[0][mix], 0.1f, 1e-6f);
    EXPECT_NEAR (p.programs_[4].values[1][mix], 0.2f, 1e-6f);
    // The second Properties element's activeChannel is the one applied.
    EXPECT_EQ (p.programs_[4].activeChannel, 1); // "7", limited
}

TEST (PatchDocumentProgram, WholeStateGivenAsProgramStaysInBounds)
{
    Processor source;
    fillAllPrograms (source);
    source.setCurrentProgram (7);
    auto bank = wholeState (source);

    Processor p;
    p.setCurrentProgram (1);
    // loadProgramXml also accepts a whole-state document, taking its fourth attribute and its
    // first two children into program 1.
    EXPECT_TRUE (p.loadProgramXml (*bank));

    // activePreset 7 is read as the active slot, limited to B; the first two
    // programs are taken as the two slots (their active-slot text as path).
    EXPECT_EQ (p.programs_[1].activeChannel, 1);
    EXPECT_EQ (p.programs_[1].presetPath[0], "0");
    EXPECT_EQ (p.programs_[1].presetPath[1], "1");
    // Programs other than the current one keep the default path.
    for (int i : { 0, 2, 11 })
        EXPECT_EQ (p.programs_[i].presetPath[0], "Init.lmtp") << i;
}
} // namespace
