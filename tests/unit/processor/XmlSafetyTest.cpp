/*
 * Unit tests for XmlSafety, which reads XML from a text, from a plug-in state chunk and from a
 * file, and refuses documents that are too deep, too large, carry too many attributes, use a
 * document type or unknown entity, or hold malformed UTF-8. Ordinary input must give the same tree
 * that juce::parseXML gives. Hostile input must give nullptr without crashing. The helpers build
 * nested texts, chunks with a chosen length field and magic, and a one-line tree description, so a
 * whole tree compares as one string. The last tests round-trip documents and random states that
 * the test processor from StateTestSupport writes.
 */
#include "processor/XmlSafety.h"
#include "tests/unit/processor/ParserHangTexts.h"
#include "tests/unit/processor/StateTestSupport.h"

#include <gtest/gtest.h>

#include <random>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
juce::String repeat (const juce::String& s, int times)
{
    return juce::String::repeatedString (s, times);
}

// depth nested <e> elements, each opened with `open` and closed with "</e>".
juce::String nested (int depth, const juce::String& open = "<e>")
{
    // For example, nested (2) gives "<e><e></e></e>". With an opening shape that carries its own
    // content, each level still adds exactly one element.
    return repeat (open, depth) + repeat ("</e>", depth);
}

// Counts element levels and skips text children, so a lone element counts 1 and <e><e/></e> counts
// 2. CDATA and text runs never add a level.
int depthOf (const juce::XmlElement& e)
{
    int deepest = 0;

    for (auto* child : e.getChildIterator())
        if (! child->isTextElement())
            deepest = juce::jmax (deepest, depthOf (*child));

    return deepest + 1;
}

TEST (XmlSafety, NestingUpToTheLimitParsesAndDeeperIsRefused)
{
    // Each shape hides end tags or '>' where a naive count would see them.
    const juce::String opens[] = {
        "<e>",
        "<e a=\"1\" b='x&gt;y'>",
        "<e a=\"&lt;/e>&lt;/e>\">",
        "<e a='/>'>",
        "<e><!-- </e></e> -->",
        "<e><![CDATA[</e></e>]]>",
        "<e><?pi </e></e>?>",
        "<e>&lt;/e&gt;",
        "<e>1<?pi?>2",
    };

    // Each shape is tried at maxDepth, which must parse to exactly maxDepth levels, and at
    // maxDepth + 1, which must be refused. This checks that the limit is not off by one and is not
    // fooled by end tags hidden in attributes, comments, CDATA, instructions or escaped text.
    for (const auto& open : opens)
    {
        const auto atLimit = XmlSafety::parseText (nested (XmlSafety::maxDepth, open));
        // ASSERT ends this test before depthOf would dereference a null result.
        ASSERT_NE (atLimit, nullptr) << open;
        EXPECT_EQ (depthOf (*atLimit), XmlSafety::maxDepth) << open;
        EXPECT_EQ (XmlSafety::parseText (nested (XmlSafety::maxDepth + 1, open)), nullptr) << open;
    }
}

TEST (XmlSafety, HostileTextsYieldNoDocumentWithoutCrashing)
{
    // The header makes the deep nesting go through the declaration path as well.
    const juce::String header ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> ");
    // Each label is printed on failure. Nesting 100 already lies past maxDepth, as the chunk test
    // below also shows. In "huge flat", 4-byte "<v/>" elements repeated maxTextBytes / 4 times
    // plus the 7 bytes of "<r></r>" put the text just over the size cap, although it is only two
    // levels deep.
    const std::pair<const char*, juce::String> cases[] = {
        { "nesting 100",          nested (100) },
        { "nesting 10000",        header + nested (10000) },
        { "nesting 200000 open",  repeat ("<e>", 200000) },
        // The parser takes an unknown entity's name up to the next ';' as
        // text, swallowing end tags a simple count would see.
        { "entity hides ends",    repeat ("<e>&x</e>;", 5000) + repeat ("</e>", 5000) },
        // ...and parses an entity name starting with '<' as elements.
        { "entity as elements",   "<r>&" + repeat ("<e>", 5000) + ";</r>" },
        { "malformed char ref",   repeat ("<e>&#x</e>", 5000) },
        { "internal DTD",         "<!DOCTYPE r [<!ENTITY e \"" + repeat ("<e>", 5000) + "\">]><r>&e;</r>" },
        { "external DTD",         "<!DOCTYPE r SYSTEM \"/etc/hostname\"><r>&e;</r>" },
        { "comment in tag",       repeat ("<e <!-- --> >", 100) },
        { "unquoted attribute",   repeat ("<e a=b>", 100) + "<x a=\"" + repeat ("</e>", 100) + "\"/>" },
        { "unterminated comment", "<r><!-- </r>" },
        { "truncated",            "<r><a x=\"1\"></a><b" },
        { "empty",                "" },
        // A lead byte makes the framework step over the bytes after it
        // unchecked: here over the end of the text, or over a '<'.
        { "UTF-8 cut at the end",  juce::String::fromUTF8 ("<r>ab\xff", 6) },
        { "UTF-8 lead before tag", juce::String::fromUTF8 ("<r>\xf0<a></a></r>", 14) + nested (100) },
        { "zero char ref",        "<r>&#0;</r>" },
        { "huge flat",            "<r>" + repeat ("<v/>", XmlSafety::maxTextBytes / 4) + "</r>" },
    };

    // Only nullptr is checked, so any of these texts that crashed inside parseText would end the
    // whole run.
    for (const auto& [name, text] : cases)
        EXPECT_EQ (XmlSafety::parseText (text), nullptr) << name;
}

TEST (XmlSafety, OrdinaryDocumentsParseAsTheFrameworkReadsThem)
{
    // An ordinary saved document with CRLF line ends, a comment, named and numeric references,
    // CDATA, an instruction and junk after the root element.
    const juce::String text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<!-- saved -->\r\n"
        "<tarvinPatch version=\"1.0\">\r\n"
        "  <DeviceName>Lumetra &amp; TZ4471 &#x41;&#66;</DeviceName>\r\n"
        "  <Properties a=\"&quot;x&quot;\" b='&lt;&gt;&apos;'><![CDATA[<raw>]]><?pi x?><Value/></Properties>\r\n"
        "</tarvinPatch>trailing <junk";

    const auto doc = XmlSafety::parseText (text);
    ASSERT_NE (doc, nullptr);
    // Single-line output without a header compares whole trees, including the CDATA and the
    // dropped trailing junk, against the framework's own reader.
    EXPECT_EQ (doc->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()),
               juce::parseXML (text)->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()));
    // "&amp;" reads as "&", "&#x41;" as "A" and "&#66;" as "B".
    EXPECT_EQ (doc->getChildByName ("DeviceName")->getAllSubText(), "Lumetra & TZ4471 AB");
    // Attribute 0 is a, whose "&quot;" references become plain double quotes.
    EXPECT_EQ (doc->getChildByName ("Properties")->getAttributeValue (0), "\"x\"");
    EXPECT_NE (XmlSafety::parseText ("<r/>"), nullptr);
}

TEST (XmlSafety, WhatTheFrameworkWritesReadsBack)
{
    // Strings decoded from malformed UTF-8 can hold surrogates and values
    // above U+10FFFF; the writer turns them and control characters into
    // character references.
    // The private-use U+E000 and digits next to it stand for what the reader
    // uses internally to carry the characters XML leaves out.
    const juce::juce_wchar odd[] = { 0xd800, 0xdfff, 0x1fffff, 0x110000, 0x01, 0x08, 0x0b, 0x1f, 0x7f, 0xfffe, 0xffff,
                                     0xe000, '1', '2', 0xe000, 0xe000, 0x01, 0xe000, 0xe9, 0x20ac, 0x1f600, 0 };
    // Mixes characters that need escaping, a backslash, text that looks like an escaped reference,
    // and a tab, then appends the odd characters above.
    const auto text = juce::String ("<&>\"' \\ &amp;#1; \t") + juce::String (juce::CharPointer_UTF32 (odd));

    juce::XmlElement doc ("tarvinPatch");
    // The attribute ends in CR LF CR and the text ends in LF, so line ends must survive in both
    // places.
    doc.setAttribute ("presetPath", text + "\r\n\r");
    doc.createNewChildElement ("Value")->addTextElement (text + "\n");

    // The default format writes a header and indents. The single-line format writes neither, so
    // both layouts are read.
    for (const auto& format : { juce::XmlElement::TextFormat(), juce::XmlElement::TextFormat().singleLine() })
    {
        const auto read = XmlSafety::parseText (doc.toString (format));
        ASSERT_NE (read, nullptr);
        // Exact equality means the reader must undo every reference the writer produced, including
        // those for the marker sequence.
        EXPECT_EQ (read->getAttributeValue (0), text + "\r\n\r");
        EXPECT_EQ (read->getChildElement (0)->getAllSubText(), text + "\n");
    }
}

// Writes two 32-bit ints in little-endian order, magic then declared length, followed by the
// text's UTF-8 bytes and one zero byte. A chunk of an n-byte text is therefore n + 9 bytes. The
// default magic is the one the "whole" case below needs to parse.
juce::MemoryBlock chunk (const juce::String& text, int declaredLength, juce::uint32 magic = 0x21324356)
{
    juce::MemoryOutputStream out;
    out.writeInt ((int) magic);
    out.writeInt (declaredLength);
    out << text;
    out.writeByte (0);
    return out.getMemoryBlock();
}

// A chunk whose length field says `declaredLength` and whose data after the
// header holds exactly `bytes`.
juce::MemoryBlock rawChunk (const std::string& bytes, int declaredLength)
{
    juce::MemoryOutputStream out;
    // The magic goes in as four raw bytes. No zero follows the data, so callers append one when
    // they want it.
    out.write ("VC2!", 4);
    out.writeInt (declaredLength);
    out.write (bytes.data(), bytes.size());
    return out.getMemoryBlock();
}

TEST (XmlSafety, StateChunksUnwrapByTheFrameworkRules)
{
    const juce::String text ("<r a=\"1\"><b/></r>");
    const int length = text.length();

    // size is the byte count passed to parseStateChunk. It can be smaller than the block, as in
    // "eight bytes", which leaves only the header.
    struct Case { const char* name; juce::MemoryBlock data; int size; bool parses; };
    // The text is 17 bytes, so "whole" is 26. A declared length of 14 keeps "<r a="1"><b/><" and
    // is refused. A declared length of 1000 still parses because the zero byte ends the text. In
    // the raw cases the zero sits after byte 17 (parses) or after byte 9 (only "<r a="1">" is
    // left). In the two cap cases the declared length exceeds maxTextBytes, and the text parses
    // only when a zero ends it within the cap.
    const Case cases[] = {
        { "whole",                chunk (text, length), length + 9, true },
        { "length beyond data",   chunk (text, 1000), length + 9, true },
        { "length cuts the text", chunk (text, length - 3), length + 9, false },
        { "zero length",          chunk (text, 0), length + 9, false },
        { "negative length",      chunk (text, (int) 0x80000000u), length + 9, false },
        { "bad magic",            chunk (text, length, 0x21324357), length + 9, false },
        { "eight bytes",          chunk (text, length), 8, false },
        { "nested too deep",      chunk (nested (100), nested (100).length()), nested (100).length() + 9, false },
        { "zero byte ends it",    rawChunk (std::string ("<r a=\"1\"><b/></r>\0<x", 20), 20), 28, true },
        { "zero byte cuts it",    rawChunk (std::string ("<r a=\"1\">\0<b/></r>", 18), 18), 26, false },
        { "longer than the cap, text ends early",
          rawChunk (text.toStdString() + std::string ((size_t) XmlSafety::maxTextBytes, '\0'), XmlSafety::maxTextBytes + length),
          XmlSafety::maxTextBytes + length + 8, true },
        { "longer than the cap, text does not end",
          rawChunk (text.toStdString() + std::string ((size_t) XmlSafety::maxTextBytes, ' '), XmlSafety::maxTextBytes + length),
          XmlSafety::maxTextBytes + length + 8, false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (XmlSafety::parseStateChunk (c.data.getData(), c.size) != nullptr, c.parses) << c.name;

    // Null data gives nullptr whatever size is claimed.
    EXPECT_EQ (XmlSafety::parseStateChunk (nullptr, 100), nullptr);
    EXPECT_EQ (XmlSafety::parseStateChunk (nullptr, 0), nullptr);

    // The framework's own wrapper writes what this reads.
    juce::MemoryBlock written;
    // copyXmlToBinary is the framework's writer, so its chunks must read back.
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (text), written);
    const auto read = XmlSafety::parseStateChunk (written.getData(), (int) written.getSize());
    ASSERT_NE (read, nullptr);
    // Passing false makes attribute order count as well.
    EXPECT_TRUE (read->isEquivalentTo (juce::parseXML (text).get(), false));
}

TEST (XmlSafety, FilesAreReadIntoATextFirst)
{
    // A fresh folder under the temporary directory keeps runs from meeting each other's files.
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("xmlsafety", "", false);
    ASSERT_TRUE (folder.createDirectory());
    const auto secret = folder.getChildFile ("secret.txt");
    // The external DTD case names this file; a refusal shows that its content never reaches the
    // tree.
    ASSERT_TRUE (secret.replaceWithText ("<x>leaked</x>"));

    struct Case { const char* name; juce::String content; bool parses; };
    const Case cases[] = {
        { "preset",       "<?xml version=\"1.0\"?>\r\n<tarvinPatch version=\"1.0\"/>", true },
        { "with BOM",     juce::String::fromUTF8 ("\xef\xbb\xbf<r/>"), true },
        { "external DTD", "<!DOCTYPE r SYSTEM \"" + secret.getFullPathName() + "\"><r>&x;</r>", false },
        { "not XML",      "hello", false },
        { "too deep",     nested (1000), false },
        { "empty",        "", false },
    };

    for (const auto& c : cases)
    {
        const auto file = folder.getChildFile (juce::String (c.name) + ".lmtp");
        // No Unicode header and no line-ending conversion, so the BOM case carries only the bytes
        // written in its content.
        ASSERT_TRUE (file.replaceWithText (c.content, false, false, nullptr));
        EXPECT_EQ (XmlSafety::parseFile (file) != nullptr, c.parses) << c.name;
    }

    // Just over the limit: refused before it is read.
    const auto big = folder.getChildFile ("big.lmtp");
    {
        // "<r>", maxTextBytes spaces and "</r>" make maxTextBytes + 7 bytes.
        juce::FileOutputStream out (big);
        out << "<r>";
        out.writeRepeatedByte (' ', (size_t) XmlSafety::maxTextBytes);
        out << "</r>";
    }
    EXPECT_EQ (XmlSafety::parseFile (big), nullptr);

    // A pipe would block a reader forever; a device could stream without end.
    const auto fifo = folder.getChildFile ("pipe.lmtp");
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    // Reading this pipe would block with no writer, so parseFile must refuse it without reading.
    EXPECT_EQ (XmlSafety::parseFile (fifo), nullptr);
    const auto linkToFifo = folder.getChildFile ("link-to-pipe.lmtp");
    ASSERT_EQ (symlink (fifo.getFullPathName().toRawUTF8(), linkToFifo.getFullPathName().toRawUTF8()), 0);
    // A link to the pipe must be refused as well, while the link to a regular preset below still
    // parses, so links are followed and the target is judged.
    EXPECT_EQ (XmlSafety::parseFile (linkToFifo), nullptr);
    const auto linkToPreset = folder.getChildFile ("link-to-preset.lmtp");
    ASSERT_EQ (symlink (folder.getChildFile ("preset.lmtp").getFullPathName().toRawUTF8(), linkToPreset.getFullPathName().toRawUTF8()), 0);
    EXPECT_NE (XmlSafety::parseFile (linkToPreset), nullptr);
    // /dev/zero is a device that never ends, and a folder and a missing file must also give
    // nullptr.
    EXPECT_EQ (XmlSafety::parseFile (juce::File ("/dev/zero")), nullptr);
    EXPECT_EQ (XmlSafety::parseFile (folder), nullptr);
    EXPECT_EQ (XmlSafety::parseFile (folder.getChildFile ("missing.lmtp")), nullptr);

    folder.deleteRecursively();
}
// The tree in short: name{attribute=value,...}[children], texts in quotes.
juce::String describe (const juce::XmlElement& e)
{
    // A text element becomes its text in double quotes. For example, <a b="1">x<c/></a> describes
    // as a{b=1}["x",c].
    if (e.isTextElement())
        return "\"" + e.getText() + "\"";

    juce::String result = e.getTagName();
    juce::StringArray attributes, children;

    for (int i = 0; i < e.getNumAttributes(); ++i)
        attributes.add (e.getAttributeName (i) + "=" + e.getAttributeValue (i));

    // This walks every child, text elements included, so text runs and their splits show up in the
    // description.
    for (auto* child = e.getFirstChildElement(); child != nullptr; child = child->getNextElement())
        children.add (describe (*child));

    if (! attributes.isEmpty())
        result << "{" << attributes.joinIntoString (",") << "}";

    if (! children.isEmpty())
        result << "[" << children.joinIntoString (",") << "]";

    return result;
}

// Builds a string from raw bytes, which may not be valid UTF-8.
juce::String bytes (const char* text, size_t size) { return juce::String::fromUTF8 (text, (int) size); }

template <size_t size>
juce::String bytes (const char (&text)[size]) { return bytes (text, size - 1); }

juce::String manyAttributes (int count)
{
    // For example, count 2 gives <r a0="0" a1="1"/>.
    juce::String text ("<r");
    for (int i = 0; i < count; ++i)
        text << " a" << i << "=\"" << i << "\"";
    return text + "/>";
}

juce::String describeAttributes (int count)
{
    juce::StringArray attributes;
    for (int i = 0; i < count; ++i)
        attributes.add ("a" + juce::String (i) + "=" + juce::String (i));
    // This matches what describe gives for manyAttributes, for example r{a0=0,a1=1}.
    return "r{" + attributes.joinIntoString (",") + "}";
}

// A document of exactly `size` bytes.
juce::String documentOfSize (int size)
{
    // "<r>" and "</r>" take 7 bytes, so the spaces fill the rest: size 10 gives "<r>   </r>".
    return "<r>" + juce::String::repeatedString (" ", size - 7) + "</r>";
}

TEST (XmlSafety, TextsReadByTheReadersRules)
{
    // Each entity repeats the one before it ten times, so &i; would expand to 10^8 copies of
    // "haha", 400 million characters. It must be refused.
    const juce::String laughs = "<!DOCTYPE r [<!ENTITY a \"haha\">"
                                "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                                "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
                                "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\"><!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">"
                                "<!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\"><!ENTITY i \"&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;\">]>"
                                "<r>&i;</r>";
    // The same marker sequence that the round-trip test puts in its odd characters.
    const juce::juce_wchar marker[] = { 0xe000, '1', '2', 0xe000, 0 };
    const auto markerText = juce::String (juce::CharPointer_UTF32 (marker));

    // Expected: the tree described, or "" for no document.
    struct Case { const char* name; juce::String text; juce::String expected; };
    // Control characters are accepted only as decimal references, the form the writer uses. The
    // same control as a hexadecimal reference is refused, as are zero and values above what is
    // written. A marker written by reference or literally reads back as the marker itself.
    const Case cases[] = {
        // Texts that made the framework's parser loop forever.
        { "hang 1",                    bytes (parserhang::text1), "" },
        { "hang 2",                    bytes (parserhang::text2), "" },
        { "instruction after text",    "<a>1<?foo?>2</a>", "a[\"12\"]" },
        { "declaration after text",    "<a>1<?xml?>2</a>", "" },
        { "declaration in content",    "<a> <?xml?></a>", "" },
        { "instruction after element", "<a><b/><?x?></a>", "a[b]" },
        { "comment inside text",       "<a>1<!-- c -->2</a>", "a[\"12\"]" },
        // Text runs: whitespace alone is dropped, CDATA stands alone.
        { "whitespace between tags",   "<a>\r\n  <b/>\r\n  <c>\t</c>\r\n</a>", "a[b,c]" },
        { "whitespace kept with text", "<a> x\r\n y </a>", "a[\" x\n y \"]" },
        { "space by reference alone",  "<a>&#32;&#10;</a>", "a" },
        { "CDATA between texts",       "<a>x<![CDATA[ ]]>y<![CDATA[]]></a>", "a[\"x\",\" \",\"y\",\"\"]" },
        { "CDATA keeps references",    "<a><![CDATA[&#1;&amp;]]></a>", "a[\"&#1;&amp;\"]" },
        { "after the root element",    "<a/> trailing <junk", "a" },
        { "declared encoding ignored", bytes ("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xc3\xa9</a>"), bytes ("a[\"\xc3\xa9\"]") },
        // Characters XML leaves out, as the writer stores them.
        { "control by reference",      "<a b=\"&#1;&#31;\">&#8;</a>", "a{b=\x01\x1f}[\"\x08\"]" },
        { "control in hexadecimal",    "<a>&#x1;</a>", "" },
        { "zero by reference",         "<a>&#0;</a>", "" },
        { "beyond what is written",    "<a>&#2097152;</a>", "" },
        { "marker characters",         "<a b=\"" + markerText + "\">&#57344;12&#xE000;</a>", "a{b=" + markerText + "}[\"" + markerText + "\"]" },
        // Limits and what is never read.
        { "size cap",                  documentOfSize (XmlSafety::maxTextBytes), "r" },
        { "size cap and a byte",       documentOfSize (XmlSafety::maxTextBytes + 1), "" },
        { "attribute cap",             manyAttributes (XmlSafety::maxAttributes), describeAttributes (XmlSafety::maxAttributes) },
        { "attribute cap and one",     manyAttributes (XmlSafety::maxAttributes + 1), "" },
        { "external entity",           "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/hostname\">]><r>&x;</r>", "" },
        { "entity bomb",               laughs, "" },
        { "bare document type",        "<!DOCTYPE r><r/>", "" },
        { "unknown entity",            "<r>&QUOT;</r>", "" },
        { "overlong '<'",              bytes ("<r>\xc0\xbc</r>"), "" },
        { "overlong 3 bytes",          bytes ("<r>\xe0\x80\xbc</r>"), "" },
        { "surrogate",                 bytes ("<r>\xed\xa0\x80</r>"), "" },
        { "above U+10FFFF",            bytes ("<r>\xf4\x90\x80\x80</r>"), "" },
        { "stray continuation",        bytes ("<r>\x80</r>"), "" },
        { "invalid after the root",    bytes ("<r/>\xff"), "" },
        { "lead byte before '<'",      bytes ("<r/>\xf0<a"), "" },
    };

    // Each case is read twice, as text and as a chunk, and both reads must describe the same tree.
    for (const auto& c : cases)
    {
        const auto utf8 = c.text.toStdString();
        // The zero byte after the text and a declared length equal to its byte count mirror what
        // the chunk helper writes.
        const auto chunk = rawChunk (utf8 + '\0', (int) utf8.size());
        const std::unique_ptr<juce::XmlElement> reads[] = {
            XmlSafety::parseText (c.text),
            XmlSafety::parseStateChunk (chunk.getData(), (int) chunk.getSize()),
        };

        for (const auto& read : reads)
            EXPECT_EQ (read != nullptr ? describe (*read) : juce::String(), c.expected) << c.name;
    }

    // The hanging texts whole, bytes after a zero included, as the host handed them over.
    for (const auto& text : { std::string (parserhang::text1, sizeof (parserhang::text1) - 1),
                              std::string (parserhang::text2, sizeof (parserhang::text2) - 1) })
    {
        // Built from the raw bytes, not through juce::String, so any bytes after an embedded zero
        // reach the chunk unchanged.
        const auto chunk = rawChunk (text + '\0', (int) text.size());
        EXPECT_EQ (XmlSafety::parseStateChunk (chunk.getData(), (int) chunk.getSize()), nullptr);
    }
}

TEST (XmlSafety, DocumentsThePlugInWritesReadAsTheFrameworkReadsThem)
{
    statetest::Processor fresh, filled;
    statetest::fillAllPrograms (filled);
    // Program 7 makes the filled processor's current program differ from the fresh one's.
    filled.setCurrentProgram (7);

    for (auto* p : { &fresh, &filled })
    {
        juce::XmlElement state ("x"), program ("x"), preset ("x");
        // Each processor yields three documents: createPatchXml with false and with true, and
        // createProgramXml.
        p->createPatchXml (state, false);
        p->createProgramXml (program);
        p->createPatchXml (preset, true);

        for (auto* document : { &state, &program, &preset })
        {
            for (const auto& format : { juce::XmlElement::TextFormat(), juce::XmlElement::TextFormat().singleLine() })
            {
                const auto text = document->toString (format);
                const auto read = XmlSafety::parseText (text);
                ASSERT_NE (read, nullptr) << text;
                // The description must equal that of juce::parseXML on the same text, in both
                // output formats.
                EXPECT_EQ (describe (*read), describe (*juce::parseXML (text))) << text;
            }
        }
    }
}

TEST (XmlSafety, RandomProcessorStatesReadBackUnchanged)
{
    using namespace statetest;

    // Preset paths of characters that need escaping, that XML leaves out, and
    // that stand for the reader's own markers.
    const juce::juce_wchar pathChars[] = { 'a', 'Z', '7', '0', ' ', '\\', '/', '.', '"', '\'', '&', '<', '>', ';', '#',
                                           '\t', '\n', '\r', 0x01, 0x1f, 0x7f, 0xe9, 0x20ac, 0xe000, 0xfffe, 0xd800,
                                           0x1f600, 0x110000 };
    // A fixed seed makes a failing state repeat on every run.
    std::mt19937 random (4471);
    // Gives a value in [0, n).
    auto below = [&random] (int n) { return (int) (random() % (unsigned) n); };
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);

    // The generator and the source carry over from state to state (every
    // whole state replaces all programs); the reader is new each time.
    Processor generator, source;

    // Stops after the first state that fails, so one fault does not repeat 300 times.
    for (int state = 0; state < 300 && ! HasFailure(); ++state)
    {
        SCOPED_TRACE (state);

        for (int program = 0; program < Processor::numPrograms; ++program)
        {
            for (int slot = 0; slot < 2; ++slot)
            {
                Values values;
                for (auto& v : values)
                    v = unit (random);

                juce::String path;
                // Each path is 0 to 23 characters drawn from the set above.
                for (int i = below (24); --i >= 0;)
                    path += pathChars[below ((int) std::size (pathChars))];

                setSlot (generator, program, slot, values, path);
            }

            // Each program's active channel is 0 or 1.
            generator.programs_[program].activeChannel = below (2);
        }

        generator.setCurrentProgram (below (Processor::numPrograms));
        juce::MemoryBlock written;
        generator.getStateInformation (written);

        // The values a document holds are rounded to what it writes; read
        // once, they are on that grid and must then survive exactly.
        source.setStateInformation (written.getData(), (int) written.getSize());
        juce::MemoryBlock chunk;
        source.getStateInformation (chunk);

        Processor reader;
        reader.setStateInformation (chunk.getData(), (int) chunk.getSize());

        // The program index and the preset paths are not rounded, so they are compared with the
        // generator. Values are compared with source, which already holds them on the written
        // grid.
        EXPECT_EQ (reader.getCurrentProgram(), generator.getCurrentProgram());
        EXPECT_EQ (parameterValues (reader), parameterValues (source));

        for (int program = 0; program < Processor::numPrograms; ++program)
        {
            EXPECT_EQ (reader.programs_[program].activeChannel, generator.programs_[program].activeChannel) << program;

            for (int slot = 0; slot < 2; ++slot)
            {
                EXPECT_EQ (reader.programs_[program].presetPath[slot], generator.programs_[program].presetPath[slot]) << program;
                EXPECT_EQ (slotValues (reader, program, slot), slotValues (source, program, slot)) << program;
            }
        }

        juce::MemoryBlock again;
        reader.getStateInformation (again);
        // Writing the read state again must give the chunk byte for byte.
        EXPECT_EQ (again, chunk);
    }
}
} // namespace
