#include "processor/XmlSafety.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
juce::String repeat (const juce::String& s, int times)
{
    return juce::String::repeatedString (s, times);
}

// depth nested <e> elements, each opened with `open` and closed with "</e>".
juce::String nested (int depth, const juce::String& open = "<e>")
{
    return repeat (open, depth) + repeat ("</e>", depth);
}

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
        "<e a=\"</e></e>\">",
        "<e a='/>'>",
        "<e><!-- </e></e> -->",
        "<e><![CDATA[</e></e>]]>",
        "<e><?pi </e></e>?>",
        "<e>&lt;/e&gt;",
    };

    for (const auto& open : opens)
    {
        const auto atLimit = XmlSafety::parseText (nested (XmlSafety::maxDepth, open));
        ASSERT_NE (atLimit, nullptr) << open;
        EXPECT_EQ (depthOf (*atLimit), XmlSafety::maxDepth) << open;
        EXPECT_EQ (XmlSafety::parseText (nested (XmlSafety::maxDepth + 1, open)), nullptr) << open;
    }
}

TEST (XmlSafety, HostileTextsYieldNoDocumentWithoutCrashing)
{
    const juce::String header ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> ");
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

    for (const auto& [name, text] : cases)
        EXPECT_EQ (XmlSafety::parseText (text), nullptr) << name;
}

TEST (XmlSafety, OrdinaryDocumentsParseAsTheFrameworkReadsThem)
{
    const juce::String text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<!-- saved -->\r\n"
        "<tarvinPatch version=\"1.0\">\r\n"
        "  <DeviceName>Lumetra &amp; TZ4471 &#x41;&#66;</DeviceName>\r\n"
        "  <Properties a=\"&quot;x&QUOT;\" b='&lt;&gt;&apos;'><![CDATA[<raw>]]><?pi x?><Value/></Properties>\r\n"
        "</tarvinPatch>trailing <junk";

    const auto doc = XmlSafety::parseText (text);
    ASSERT_NE (doc, nullptr);
    EXPECT_EQ (doc->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()),
               juce::parseXML (text)->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()));
    EXPECT_EQ (doc->getChildByName ("DeviceName")->getAllSubText(), "Lumetra & TZ4471 AB");
    EXPECT_EQ (doc->getChildByName ("Properties")->getAttributeValue (0), "\"x\"");
    EXPECT_NE (XmlSafety::parseText ("<r/>"), nullptr);
}

TEST (XmlSafety, WhatTheFrameworkWritesReadsBack)
{
    // Strings decoded from malformed UTF-8 can hold surrogates and values
    // above U+10FFFF; the writer turns them and control characters into
    // character references.
    const juce::juce_wchar odd[] = { 0xd800, 0x1fffff, 0x110000, 0x01, 0x1f, 0xfffe, 0 };
    const auto text = juce::String ("<&>\"' \\ ") + juce::String (juce::CharPointer_UTF32 (odd));

    juce::XmlElement doc ("tarvinPatch");
    doc.setAttribute ("presetPath", text);
    doc.createNewChildElement ("Value")->addTextElement (text);

    for (const auto& format : { juce::XmlElement::TextFormat(), juce::XmlElement::TextFormat().singleLine() })
    {
        const auto read = XmlSafety::parseText (doc.toString (format));
        ASSERT_NE (read, nullptr);
        EXPECT_EQ (read->getAttributeValue (0), text);
        EXPECT_EQ (read->getChildElement (0)->getAllSubText(), text);
    }
}

juce::MemoryBlock chunk (const juce::String& text, int declaredLength, juce::uint32 magic = 0x21324356)
{
    juce::MemoryOutputStream out;
    out.writeInt ((int) magic);
    out.writeInt (declaredLength);
    out << text;
    out.writeByte (0);
    return out.getMemoryBlock();
}

TEST (XmlSafety, StateChunksUnwrapByTheFrameworkRules)
{
    const juce::String text ("<r a=\"1\"><b/></r>");
    const int length = text.length();

    struct Case { const char* name; juce::MemoryBlock data; int size; bool parses; };
    const Case cases[] = {
        { "whole",                chunk (text, length), length + 9, true },
        { "length beyond data",   chunk (text, 1000), length + 9, true },
        { "length cuts the text", chunk (text, length - 3), length + 9, false },
        { "zero length",          chunk (text, 0), length + 9, false },
        { "negative length",      chunk (text, (int) 0x80000000u), length + 9, false },
        { "bad magic",            chunk (text, length, 0x21324357), length + 9, false },
        { "eight bytes",          chunk (text, length), 8, false },
        { "nested too deep",      chunk (nested (100), nested (100).length()), nested (100).length() + 9, false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (XmlSafety::parseStateChunk (c.data.getData(), c.size) != nullptr, c.parses) << c.name;

    EXPECT_EQ (XmlSafety::parseStateChunk (nullptr, 100), nullptr);
    EXPECT_EQ (XmlSafety::parseStateChunk (nullptr, 0), nullptr);

    // The framework's own wrapper writes what this reads.
    juce::MemoryBlock written;
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (text), written);
    const auto read = XmlSafety::parseStateChunk (written.getData(), (int) written.getSize());
    ASSERT_NE (read, nullptr);
    EXPECT_TRUE (read->isEquivalentTo (juce::parseXML (text).get(), false));
}

TEST (XmlSafety, FilesAreReadIntoATextFirst)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("xmlsafety", "", false);
    ASSERT_TRUE (folder.createDirectory());
    const auto secret = folder.getChildFile ("secret.txt");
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
        ASSERT_TRUE (file.replaceWithText (c.content, false, false, nullptr));
        EXPECT_EQ (XmlSafety::parseFile (file) != nullptr, c.parses) << c.name;
    }

    // Just over the limit: refused before it is read.
    const auto big = folder.getChildFile ("big.lmtp");
    {
        juce::FileOutputStream out (big);
        out << "<r>";
        out.writeRepeatedByte (' ', (size_t) XmlSafety::maxTextBytes);
        out << "</r>";
    }
    EXPECT_EQ (XmlSafety::parseFile (big), nullptr);

    // A pipe would block a reader forever; a device could stream without end.
    const auto fifo = folder.getChildFile ("pipe.lmtp");
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_EQ (XmlSafety::parseFile (fifo), nullptr);
    EXPECT_EQ (XmlSafety::parseFile (juce::File ("/dev/zero")), nullptr);
    EXPECT_EQ (XmlSafety::parseFile (folder), nullptr);
    EXPECT_EQ (XmlSafety::parseFile (folder.getChildFile ("missing.lmtp")), nullptr);

    folder.deleteRecursively();
}
} // namespace
