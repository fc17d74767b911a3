#include "processor/XmlSafety.h"

#include <cstring>

namespace XmlSafety
{
namespace
{
    // Walks a text the way the framework's parser will walk it, counting the
    // nesting of elements, and stops at the end of the first (root) element
    // just as the parser does. It accepts only a strict subset of what the
    // parser accepts: wherever the two could part ways (a document type
    // declaration, whose entities the parser expands into more elements; an
    // unknown or malformed entity reference, whose parsing skips text up to the
    // next ';'; a comment inside a tag; an unquoted attribute value; a name
    // with non-ASCII characters) the text is refused rather than guessed at,
    // so the count is exact for every text it lets through.
    class NestingCheck
    {
    public:
        explicit NestingCheck (juce::String::CharPointerType text) : p (text) {}

        bool passes()
        {
            for (;;)
            {
                skipWhitespace();

                if (startsWith ("<!--"))
                {
                    if (! skipPast (4, "-->"))
                        return false;
                }
                else if (startsWith ("<?"))
                {
                    if (! skipPast (2, "?>"))
                        return false;
                }
                else if (*p == '<' && isNameChar (secondChar()))
                {
                    ++p;

                    if (! startTag())
                        return false;

                    return depth == 0 || content();
                }
                else
                {
                    return false;
                }
            }
        }

    private:
        juce::String::CharPointerType p;
        int depth = 0;

        static bool isNameChar (juce::juce_wchar c) noexcept
        {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                || c == '_' || c == '-' || c == ':' || c == '.';
        }

        static bool isWhitespace (juce::juce_wchar c) noexcept
        {
            return c == ' ' || c == '\t' || c == '\r' || c == '\n';
        }

        juce::juce_wchar secondChar() const noexcept
        {
            if (*p == 0)
                return 0;

            auto q = p;
            return *++q;
        }

        bool startsWith (const char* prefix) const noexcept
        {
            auto q = p;

            for (; *prefix != 0; ++prefix)
                if (q.getAndAdvance() != (juce::juce_wchar) (unsigned char) *prefix)
                    return false;

            return true;
        }

        // Steps over an opening of `openingLength` characters and on past the
        // first `terminator` after it; false when there is none.
        bool skipPast (int openingLength, const char* terminator) noexcept
        {
            p += openingLength;
            const auto index = p.indexOf (juce::CharPointer_ASCII (terminator));

            if (index < 0)
                return false;

            p += index + (int) std::strlen (terminator);
            return true;
        }

        void skipWhitespace() noexcept
        {
            while (isWhitespace (*p))
                ++p;
        }

        void skipName() noexcept
        {
            while (isNameChar (*p))
                ++p;
        }

        // At '&': the five predefined entities (in any letter case, as the
        // parser takes them) and decimal or hexadecimal character references
        // of a non-zero value. Surrogates and values above U+10FFFF stay
        // allowed: strings decoded from malformed UTF-8 hold them, and the
        // framework writes them back as such references.
        bool entity() noexcept
        {
            ++p;

            for (auto* name : { "amp;", "quot;", "apos;", "lt;", "gt;" })
            {
                const auto length = (int) std::strlen (name);

                if (p.compareIgnoreCaseUpTo (juce::CharPointer_ASCII (name), length) == 0)
                {
                    p += length;
                    return true;
                }
            }

            if (*p != '#')
                return false;

            ++p;
            const bool hex = (*p == 'x' || *p == 'X');
            const int maxDigits = hex ? 8 : 12;
            juce::uint64 code = 0;
            int digits = 0;

            if (hex)
                ++p;

            for (; *p != ';'; ++p)
            {
                const auto value = hex ? juce::CharacterFunctions::getHexDigitValue (*p)
                                       : (juce::CharacterFunctions::isDigit (*p) ? (int) (*p - '0') : -1);

                if (value < 0 || ++digits > maxDigits)
                    return false;

                code = code * (hex ? 16u : 10u) + (juce::uint64) value;
            }

            ++p;
            return digits > 0 && code > 0;
        }

        // After the '<' of a start tag: its name and quoted attributes, up to
        // and including its '>' (one level deeper) or "/>" (no change).
        bool startTag() noexcept
        {
            skipName();

            for (;;)
            {
                skipWhitespace();

                if (*p == '/' && secondChar() == '>')
                {
                    p += 2;
                    return true;
                }

                if (*p == '>')
                {
                    ++p;
                    return ++depth <= maxDepth;
                }

                if (! isNameChar (*p))
                    return false;

                skipName();
                skipWhitespace();

                if (*p != '=')
                    return false;

                ++p;
                skipWhitespace();

                if (! quotedValue())
                    return false;
            }
        }

        bool quotedValue() noexcept
        {
            const auto quote = *p;

            if (quote != '"' && quote != '\'')
                return false;

            ++p;

            for (;;)
            {
                const auto c = *p;

                if (c == 0)
                    return false;

                if (c == quote)
                {
                    ++p;
                    return true;
                }

                if (c == '&')
                {
                    if (! entity())
                        return false;
                }
                else
                {
                    ++p;
                }
            }
        }

        // Inside the root element: text, entities, comments, processing
        // instructions, character data, start and end tags, until the root
        // element ends.
        bool content() noexcept
        {
            for (;;)
            {
                const auto c = *p;

                if (c == 0)
                    return false;

                if (c == '&')
                {
                    if (! entity())
                        return false;

                    continue;
                }

                if (c != '<')
                {
                    ++p;
                    continue;
                }

                const auto next = secondChar();

                if (next == '/')
                {
                    const auto end = p.indexOf ((juce::juce_wchar) '>');

                    if (end < 0)
                        return false;

                    p += end + 1;

                    if (--depth == 0)
                        return true;
                }
                else if (startsWith ("<!--"))
                {
                    if (! skipPast (4, "-->"))
                        return false;
                }
                else if (startsWith ("<![CDATA["))
                {
                    if (! skipPast (9, "]]>"))
                        return false;
                }
                else if (next == '?')
                {
                    if (! skipPast (2, "?>"))
                        return false;
                }
                else if (isNameChar (next))
                {
                    ++p;

                    if (! startTag())
                        return false;
                }
                else
                {
                    return false;
                }
            }
        }
    };
} // namespace

bool isSafeToParse (const juce::String& text)
{
    const auto numBytes = text.getNumBytesAsUTF8();

    if (numBytes == 0 || numBytes > (size_t) maxTextBytes)
        return false;

    // The framework steps over a multi-byte character by its first byte
    // alone, so malformed UTF-8 would carry both the check and the parser past
    // the characters that follow (or past the end of the text).
    if (! juce::CharPointer_UTF8::isValidString (text.toRawUTF8(), (int) numBytes))
        return false;

    return NestingCheck (text.getCharPointer()).passes();
}

std::unique_ptr<juce::XmlElement> parseText (const juce::String& text)
{
    if (! isSafeToParse (text))
        return {};

    return juce::parseXML (text);
}

std::unique_ptr<juce::XmlElement> parseStateChunk (const void* data, int sizeInBytes)
{
    constexpr juce::uint32 magic = 0x21324356; // "VC2!" read as a little-endian word
    constexpr int headerSize = 8;

    if (data == nullptr || sizeInBytes <= headerSize || juce::ByteOrder::littleEndianInt (data) != magic)
        return {};

    const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (length <= 0)
        return {};

    const auto available = juce::jmin (sizeInBytes - headerSize, length);

    if (available > maxTextBytes)
        return {};

    return parseText (juce::String::fromUTF8 (static_cast<const char*> (data) + headerSize, available));
}

std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file)
{
    // Pipes and devices report a size of 0, so they are never opened (a pipe
    // would block, a device could stream without end).
    const auto size = file.existsAsFile() ? file.getSize() : 0;

    if (size <= 0 || size > maxTextBytes)
        return {};

    juce::FileInputStream in (file);

    if (in.failedToOpen())
        return {};

    juce::MemoryBlock bytes;

    if (in.readIntoMemoryBlock (bytes, maxTextBytes + 1) > (size_t) maxTextBytes)
        return {};

    return parseText (juce::String::createStringFromData (bytes.getData(), (int) bytes.getSize()));
}

} // namespace XmlSafety
