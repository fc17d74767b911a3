#pragma once

// The host state chunk as hosts store it: "VC2!", the text's length as a
// 32-bit little-endian number, the XML text, one zero byte. Written out here
// rather than with the framework's helpers so that the tests check the bytes
// the plug-in really hands out.
#include <JuceHeader.h>

#include <string>
#include <vector>

namespace StateChunk
{
// The XML text of a chunk, or an empty string when the bytes are not one.
inline std::string text (const std::vector<char>& chunk)
{
    if (chunk.size() < 9 || std::string (chunk.data(), 4) != "VC2!")
        return {};
    const auto* b = reinterpret_cast<const unsigned char*> (chunk.data());
    const size_t length = (size_t) b[4] | ((size_t) b[5] << 8) | ((size_t) b[6] << 16) | ((size_t) b[7] << 24);
    if (length + 9 != chunk.size() || chunk.back() != 0)
        return {};
    return std::string (chunk.data() + 8, length);
}

inline std::unique_ptr<juce::XmlElement> document (const std::vector<char>& chunk)
{
    return juce::parseXML (juce::String::fromUTF8 (text (chunk).c_str()));
}

inline std::vector<char> wrap (const juce::XmlElement& doc)
{
    const auto xml = doc.toString (juce::XmlElement::TextFormat().singleLine()).toStdString();
    std::vector<char> chunk { 'V', 'C', '2', '!' };
    for (int shift = 0; shift < 32; shift += 8)
        chunk.push_back ((char) ((xml.size() >> shift) & 0xff));
    chunk.insert (chunk.end(), xml.begin(), xml.end());
    chunk.push_back (0);
    return chunk;
}
} // namespace StateChunk
