#pragma once

#include <JuceHeader.h>

#include <memory>

// Every document the plug-in reads from outside (host state chunks, preset
// files, the settings file) is parsed here, by expat, into the element tree
// the framework's own parser would build. The framework's parser is never
// given such a text: it recurses once per nested element, takes entities
// from a document type declaration, and hangs on some well-formed texts (a
// processing instruction after text inside an element).
//
// The tree: elements with their attributes in document order; each run of
// character data between two tags becomes a text element when it holds
// anything but whitespace (comments and processing instructions do not end a
// run, and are dropped); each CDATA section becomes a text element of its
// own. Reading stops at the end of the root element, as the framework's did,
// so whatever follows it is never looked at.
//
// Refused, giving no document: texts longer than maxTextBytes or that are
// not strict UTF-8 (no overlong forms, surrogates or values above U+10FFFF),
// elements nested deeper than maxDepth or carrying more than maxAttributes
// attributes, any document type declaration, and anything not well-formed
// XML 1.0, with one exception the framework's writer needs: a decimal
// character reference to a character XML 1.0 leaves out (a control
// character, a surrogate, U+FFFE, U+FFFF, or up to U+1FFFFF) reads as that
// character, since the writer stores such characters of a string that way.
namespace XmlSafety
{
    constexpr int maxDepth = 64;                       // real documents nest 5 deep
    constexpr int maxTextBytes = 4 * 1024 * 1024;      // real documents stay below 100 KB
    constexpr int maxAttributes = 256;                 // real elements carry at most 4

    // The parsed document, or null when the text is refused or does not parse.
    std::unique_ptr<juce::XmlElement> parseText (const juce::String& text);

    // Unwraps the framework's binary state chunk ("VC2!", a 32-bit
    // little-endian text length, the text, a zero byte) with the framework's
    // rules (longer than 8 bytes, the magic, a positive length; the text runs
    // to that length, the end of the data or the first zero byte, whichever
    // comes first) and parses the text. Null data yields no document.
    std::unique_ptr<juce::XmlElement> parseStateChunk (const void* data, int sizeInBytes);

    // Reads a regular file of 1 to maxTextBytes bytes into a string (with
    // the framework's rules for byte order marks) and parses it. Pipes,
    // devices and folders are refused without being read.
    std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file);
}
