#pragma once

#include <JuceHeader.h>

#include <memory>

// Every document the plug-in reads from outside (host state chunks, preset
// files) is parsed here. The framework's parser recurses once per nested
// element and the element tree is freed recursively too, so a corrupt or
// hostile document a few thousand levels deep overflows the stack of the
// host. Texts are therefore checked before they reach the parser: too long,
// nested too deeply, or using anything whose parsing could nest out of sight
// of the check (a document type declaration, an unknown entity, a malformed
// tag) and they yield no document.
namespace XmlSafety
{
    constexpr int maxDepth = 64;                       // real documents nest 5 deep
    constexpr int maxTextBytes = 4 * 1024 * 1024;      // real documents stay below 100 KB

    // True when the text may be handed to the framework's parser: at most
    // maxTextBytes of well-formed UTF-8, no element nested deeper than
    // maxDepth, and nothing the check cannot follow exactly as the parser will.
    bool isSafeToParse (const juce::String& text);

    // The parsed document, or null when the text is unsafe or does not parse.
    std::unique_ptr<juce::XmlElement> parseText (const juce::String& text);

    // Unwraps the framework's binary state chunk ("VC2!", a 32-bit
    // little-endian text length, the text, a zero byte) with the framework's
    // rules (longer than 8 bytes, the magic, a positive length; only the bytes
    // present are read) and parses the text. Null data yields no document.
    std::unique_ptr<juce::XmlElement> parseStateChunk (const void* data, int sizeInBytes);

    // Reads a regular file of 1 to maxTextBytes bytes into a string and parses
    // it; the file is never handed to the parser itself, which would follow a
    // document type declaration to other files.
    std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file);
}
