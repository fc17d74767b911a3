// Feeds arbitrary bytes to the document reader alone, as a text and as a
// host-state chunk (the input itself when it begins with the chunk's magic,
// else the input wrapped into one). The two readings must agree; a document
// read must nest no deeper than the limit and, written out by the
// framework's writer, read back to the same elements, attributes and text.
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

// The writer indents and the reader drops text that is only whitespace, so
// whitespace is not compared; every other character of the text is.
juce::String textWithoutWhitespace (const juce::XmlElement& element)
{
    juce::String text;

    for (auto* child = element.getFirstChildElement(); child != nullptr; child = child->getNextElement())
        if (child->isTextElement())
            text << child->getText();

    return text.removeCharacters (" \t\n\r\v\f");
}

int depth (const juce::XmlElement& element)
{
    int deepest = 0;

    for (auto* child = element.getFirstChildElement(); child != nullptr; child = child->getNextElement())
        if (! child->isTextElement())
            deepest = juce::jmax (deepest, depth (*child));

    return deepest + 1;
}

bool sameDocument (const juce::XmlElement& a, const juce::XmlElement& b)
{
    if (a.getTagName() != b.getTagName() || a.getNumAttributes() != b.getNumAttributes()
        || textWithoutWhitespace (a) != textWithoutWhitespace (b))
        return false;

    for (int i = 0; i < a.getNumAttributes(); ++i)
        if (a.getAttributeName (i) != b.getAttributeName (i) || a.getAttributeValue (i) != b.getAttributeValue (i))
            return false;

    auto* childA = a.getFirstChildElement();
    auto* childB = b.getFirstChildElement();

    for (;;)
    {
        while (childA != nullptr && childA->isTextElement())
            childA = childA->getNextElement();

        while (childB != nullptr && childB->isTextElement())
            childB = childB->getNextElement();

        if (childA == nullptr || childB == nullptr)
            return childA == childB;

        if (! sameDocument (*childA, *childB))
            return false;

        childA = childA->getNextElement();
        childB = childB->getNextElement();
    }
}

juce::MemoryBlock asChunk (const uint8_t* data, size_t size)
{
    if (size >= 4 && std::memcmp (data, "VC2!", 4) == 0)
        return { data, size };

    return wrapAsChunk (data, size);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > (size_t) XmlSafety::maxTextBytes + 16)
        return 0;

    shedUnusedNames();

    const auto chunk = asChunk (data, size);
    const auto fromChunk = XmlSafety::parseStateChunk (chunk.getData(), (int) chunk.getSize());
    const auto fromText = XmlSafety::parseText (juce::String::fromUTF8 ((const char*) data, (int) size));

    // Wrapped, the chunk holds the same text, so only one reading needs the
    // round trip.
    const bool wrapped = chunk.getSize() == size + 9;

    if (wrapped)
        check ((fromText == nullptr) == (fromChunk == nullptr)
               && (fromText == nullptr || fromText->isEquivalentTo (fromChunk.get(), false)));

    for (auto* document : { fromText.get(), wrapped ? nullptr : fromChunk.get() })
    {
        if (document == nullptr)
            continue;

        check (depth (*document) <= XmlSafety::maxDepth);

        const auto written = document->toString();
        const auto read = XmlSafety::parseText (written);
        check (read != nullptr && sameDocument (*document, *read));
    }

    return 0;
}
