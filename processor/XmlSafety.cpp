#include "processor/XmlSafety.h"

#include <expat.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace XmlSafety
{
namespace
{
    //==========================================================================
    // The framework's writer stores every character outside printable ASCII
    // as a decimal character reference, including those XML 1.0 does not
    // allow (control characters, surrogates and values above U+10FFFF that a
    // string decoded from malformed UTF-8 can hold), which expat rightly
    // refuses. Before parsing, each such reference is replaced by a marker
    // that expat reads as ordinary text, and the marker is turned back into
    // the character when the text is taken over into the tree.
    //
    // The marker is U+E000 (a private-use character), the decimal value and
    // U+E000 again. So that every U+E000 expat hands back is a marker, the
    // character itself is written as a marker too wherever it occurs, raw or
    // as a reference expat would resolve.
    constexpr juce::juce_wchar markerChar = 0xe000;
    constexpr char marker[] = "\xee\x80\x80";   // U+E000 in UTF-8
    constexpr size_t markerBytes = 3;
    constexpr juce::uint32 largestWrittenChar = 0x1fffff;

    bool isXmlChar (juce::uint32 c) noexcept
    {
        return c == 0x9 || c == 0xa || c == 0xd
            || (c >= 0x20 && c <= 0xd7ff) || (c >= 0xe000 && c <= 0xfffd) || (c >= 0x10000 && c <= 0x10ffff);
    }

    // Plain loops rather than memcmp: they run at every '<' and '&' of a
    // text, and a fuzzer's memcmp hook would cost more than the parse.
    bool startsWith (const char* p, const char* end, const char* prefix) noexcept
    {
        for (; *prefix != 0; ++p, ++prefix)
            if (p == end || *p != *prefix)
                return false;

        return true;
    }

    // Where the first `terminator` at or after p ends, or end when there is none.
    const char* pastNext (const char* p, const char* end, const char* terminator) noexcept
    {
        for (; p < end; ++p)
            if (*p == *terminator && startsWith (p, end, terminator))
                return p + std::strlen (terminator);

        return end;
    }

    class MarkerWriter
    {
    public:
        MarkerWriter (const char* textToRead, size_t numBytes) : text (textToRead), size (numBytes) {}

        // The text for expat: the original bytes when nothing needed a marker.
        std::pair<const char*, size_t> run()
        {
            const auto* const end = text + size;
            const char* opaqueEnd = text;   // comments, processing instructions and CDATA resolve no references
            auto* p = text;

            while (p < end)
            {
                if (*p != '<' && *p != '&' && *p != marker[0])
                {
                    ++p;
                }
                else if (p >= opaqueEnd && *p == '<')
                {
                    if (startsWith (p, end, "<!--"))
                        opaqueEnd = pastNext (p + 4, end, "-->");
                    else if (startsWith (p, end, "<?"))
                        opaqueEnd = pastNext (p + 2, end, "?>");
                    else if (startsWith (p, end, "<![CDATA["))
                        opaqueEnd = pastNext (p + 9, end, "]]>");

                    ++p;
                }
                else if (p >= opaqueEnd && startsWith (p, end, "&#"))
                {
                    p = reference (p, end);
                }
                else if (startsWith (p, end, marker))
                {
                    replace (p, p + markerBytes, markerChar);
                    p += markerBytes;
                }
                else
                {
                    ++p;
                }
            }

            if (! replaced)
                return { text, size };

            out.append (copiedUpTo, end);
            return { out.data(), out.size() };
        }

        bool usedMarkers() const noexcept { return replaced; }

    private:
        const char* const text;
        const size_t size;
        const char* copiedUpTo = text;
        std::string out;
        bool replaced = false;

        // At "&#": a reference to a character XML leaves out (decimal, as the
        // writer emits them) or to the marker character (in either base)
        // becomes a marker; any other is left for expat to judge. Returns
        // where to go on.
        const char* reference (const char* start, const char* end)
        {
            auto* p = start + 2;
            const bool hex = p < end && (*p == 'x' || *p == 'X');

            if (hex)
                ++p;

            juce::uint32 value = 0;
            bool tooLarge = false;
            const auto* digits = p;

            for (; p < end; ++p)
            {
                const auto digit = hex ? juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char) *p)
                                       : (*p >= '0' && *p <= '9' ? *p - '0' : -1);

                if (digit < 0)
                    break;

                if (value > 0x10000000)
                    tooLarge = true;
                else
                    value = value * (hex ? 16u : 10u) + (juce::uint32) digit;
            }

            if (p == digits || p == end || *p != ';' || tooLarge)
                return p;

            const bool leftOut = ! hex && value != 0 && value <= largestWrittenChar && ! isXmlChar (value);

            if (leftOut || value == (juce::uint32) markerChar)
                replace (start, p + 1, (juce::juce_wchar) value);

            return p + 1;
        }

        void replace (const char* from, const char* to, juce::juce_wchar c)
        {
            if (! replaced)
                out.reserve (size + 64);

            replaced = true;
            out.append (copiedUpTo, from);
            out.append (marker, markerBytes);
            out.append (std::to_string ((juce::uint32) c));
            out.append (marker, markerBytes);
            copiedUpTo = to;
        }
    };

    // A string from text expat returned; markers become their characters.
    // False when a marker is broken, which a text can only achieve by
    // disagreeing with expat about where markup is, and then it is refused.
    bool toString (std::string_view utf8, bool withMarkers, juce::String& result)
    {
        if (! withMarkers)
        {
            result = juce::String::fromUTF8 (utf8.data(), (int) utf8.size());
            return true;
        }

        result.clear();
        size_t from = 0;

        for (;;)
        {
            const auto open = utf8.find (marker, from, markerBytes);
            result += juce::String::fromUTF8 (utf8.data() + from, (int) ((open == utf8.npos ? utf8.size() : open) - from));

            if (open == utf8.npos)
                return true;

            const auto digits = open + markerBytes;
            const auto close = utf8.find (marker, digits, markerBytes);

            if (close == utf8.npos || close == digits || close - digits > 7)
                return false;

            juce::uint32 value = 0;

            for (auto i = digits; i < close; ++i)
            {
                if (utf8[i] < '0' || utf8[i] > '9')
                    return false;

                value = value * 10 + (juce::uint32) (utf8[i] - '0');
            }

            if (value == 0 || value > largestWrittenChar)
                return false;

            result += (juce::juce_wchar) value;
            from = close + markerBytes;
        }
    }

    //==========================================================================
    bool isStrictUtf8 (const unsigned char* p, size_t size) noexcept
    {
        for (size_t i = 0; i < size;)
        {
            const auto lead = p[i];

            if (lead < 0x80)
            {
                ++i;
                continue;
            }

            size_t length;
            juce::uint32 value, smallest;

            if ((lead & 0xe0) == 0xc0)      { length = 2; value = lead & 0x1fu; smallest = 0x80; }
            else if ((lead & 0xf0) == 0xe0) { length = 3; value = lead & 0x0fu; smallest = 0x800; }
            else if ((lead & 0xf8) == 0xf0) { length = 4; value = lead & 0x07u; smallest = 0x10000; }
            else                            return false;

            if (size - i < length)
                return false;

            for (size_t k = 1; k < length; ++k)
            {
                if ((p[i + k] & 0xc0) != 0x80)
                    return false;

                value = (value << 6) | (p[i + k] & 0x3fu);
            }

            if (value < smallest || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff))
                return false;

            i += length;
        }

        return true;
    }

    //==========================================================================
    // Builds the tree from expat's callbacks. Children are collected per open
    // element and attached when it closes: the element's own list only
    // appends by walking to its end, which would make a wide document cost
    // the square of its size.
    class TreeBuilder
    {
    public:
        TreeBuilder (XML_Parser p, bool markers) : parser (p), withMarkers (markers)
        {
            XML_SetUserData (parser, this);
            XML_SetElementHandler (parser, startElement, endElement);
            XML_SetCharacterDataHandler (parser, characterData);
            XML_SetCdataSectionHandler (parser, startCdata, endCdata);
            // A document type declaration could declare entities, expanding
            // into more text than the cap allows or reading other files:
            // stop as soon as one begins.
            XML_SetStartDoctypeDeclHandler (parser, startDoctype);
            XML_SetEntityDeclHandler (parser, entityDeclaration);
            XML_SetParamEntityParsing (parser, XML_PARAM_ENTITY_PARSING_NEVER);
        }

        std::unique_ptr<juce::XmlElement> parse (const char* data, size_t size)
        {
            XML_Parse (parser, data, (int) size, XML_TRUE);
            return (rootClosed && ! failed) ? std::move (root) : nullptr;
        }

    private:
        struct OpenElement
        {
            std::unique_ptr<juce::XmlElement> element;
            std::vector<std::unique_ptr<juce::XmlElement>> children;
        };

        XML_Parser parser;
        const bool withMarkers;
        std::vector<OpenElement> open;
        std::string text;
        std::unique_ptr<juce::XmlElement> root;
        bool rootClosed = false, failed = false;

        static TreeBuilder& from (void* userData) { return *static_cast<TreeBuilder*> (userData); }

        bool finished() const noexcept { return failed || rootClosed; }

        void fail()
        {
            if (! finished())
                XML_StopParser (parser, XML_FALSE);

            failed = true;
        }

        // The pending character data as a text element, if it holds anything
        // but whitespace (or always, for a CDATA section).
        void endTextRun (bool keepWhitespace)
        {
            if (text.empty() && ! keepWhitespace)
                return;

            juce::String string;

            if (! toString (text, withMarkers, string))
                return fail();

            text.clear();

            if (keepWhitespace || string.containsNonWhitespaceChars())
                open.back().children.emplace_back (juce::XmlElement::createTextElement (string));
        }

        static void XMLCALL startElement (void* userData, const XML_Char* name, const XML_Char** attributes)
        {
            auto& self = from (userData);

            if (self.finished())
                return;

            if ((int) self.open.size() >= maxDepth)
                return self.fail();

            if (! self.open.empty())
                self.endTextRun (false);

            if (self.failed)
                return;

            auto element = std::make_unique<juce::XmlElement> (juce::String::fromUTF8 (name));
            juce::String value;

            for (int i = 0; attributes[i] != nullptr; i += 2)
            {
                if (i / 2 >= maxAttributes || ! toString (attributes[i + 1], self.withMarkers, value))
                    return self.fail();

                element->setAttribute (juce::Identifier (juce::String::fromUTF8 (attributes[i])), value);
            }

            self.open.push_back ({ std::move (element), {} });
        }

        static void XMLCALL endElement (void* userData, const XML_Char*)
        {
            auto& self = from (userData);

            if (self.finished())
                return;

            self.endTextRun (false);

            if (self.failed)
                return;

            auto closed = std::move (self.open.back());
            self.open.pop_back();

            for (auto child = closed.children.rbegin(); child != closed.children.rend(); ++child)
                closed.element->prependChildElement (child->release());

            if (! self.open.empty())
            {
                self.open.back().children.push_back (std::move (closed.element));
                return;
            }

            // The framework's parser never read past the root element either,
            // so a text with something after it still loads.
            self.root = std::move (closed.element);
            XML_StopParser (self.parser, XML_FALSE);
            self.rootClosed = true;
        }

        static void XMLCALL characterData (void* userData, const XML_Char* s, int length)
        {
            auto& self = from (userData);

            if (! self.finished())
                self.text.append (s, (size_t) length);
        }

        static void XMLCALL startCdata (void* userData)
        {
            auto& self = from (userData);

            if (! self.finished())
                self.endTextRun (false);
        }

        static void XMLCALL endCdata (void* userData)
        {
            auto& self = from (userData);

            if (! self.finished())
                self.endTextRun (true);
        }

        static void XMLCALL startDoctype (void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int)
        {
            from (userData).fail();
        }

        static void XMLCALL entityDeclaration (void* userData, const XML_Char*, int, const XML_Char*, int,
                                               const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*)
        {
            from (userData).fail();
        }
    };

    std::unique_ptr<juce::XmlElement> parseBytes (const char* data, size_t size)
    {
        if (size == 0 || size > (size_t) maxTextBytes || ! isStrictUtf8 (reinterpret_cast<const unsigned char*> (data), size))
            return {};

        MarkerWriter markers (data, size);
        const auto [text, textSize] = markers.run();

        // Read as UTF-8 whatever the document declares, as the framework did.
        std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype (&XML_ParserFree)> parser (XML_ParserCreate ("UTF-8"),
                                                                                                &XML_ParserFree);

        if (parser == nullptr)
            return {};

        return TreeBuilder (parser.get(), markers.usedMarkers()).parse (text, textSize);
    }
} // namespace

std::unique_ptr<juce::XmlElement> parseText (const juce::String& text)
{
    // The bytes as they are: the string's own count decodes them, and from
    // malformed UTF-8 that gives a length other than the bytes held.
    const auto* bytes = text.toRawUTF8();
    return parseBytes (bytes, std::strlen (bytes));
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

    // Only as far as one byte past the cap is looked at for the zero byte: a
    // text that has not ended by then is too long anyway.
    const auto* text = static_cast<const char*> (data) + headerSize;
    const auto available = (size_t) juce::jmin (sizeInBytes - headerSize, length, maxTextBytes + 1);
    const auto* zero = static_cast<const char*> (std::memchr (text, 0, available));

    return parseBytes (text, zero != nullptr ? (size_t) (zero - text) : available);
}

std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file)
{
    // The type is checked before opening, as opening a pipe waits for a
    // writer and opening a device can act on it; the descriptor is checked
    // again in case the file was swapped in between, and opened without
    // blocking so that a pipe swapped in cannot stall the open either.
    const auto path = file.getFullPathName();
    struct stat info;

    if (path.isEmpty() || ::stat (path.toRawUTF8(), &info) != 0 || ! S_ISREG (info.st_mode))
        return {};

    const int fd = ::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);

    if (fd < 0)
        return {};

    juce::MemoryBlock bytes;
    bool readable = ::fstat (fd, &info) == 0 && S_ISREG (info.st_mode)
                 && info.st_size > 0 && info.st_size <= maxTextBytes;

    if (readable)
    {
        // One byte more than the size: a file that grew since is refused.
        bytes.setSize ((size_t) info.st_size + 1);
        size_t total = 0;

        while (total < bytes.getSize())
        {
            const auto got = ::read (fd, static_cast<char*> (bytes.getData()) + total, bytes.getSize() - total);

            if (got < 0 && errno == EINTR)
                continue;

            if (got <= 0)
            {
                readable = got == 0;
                break;
            }

            total += (size_t) got;
        }

        readable = readable && total > 0 && total <= (size_t) info.st_size;
        bytes.setSize (total);
    }

    ::close (fd);

    if (! readable)
        return {};

    return parseText (juce::String::createStringFromData (bytes.getData(), (int) bytes.getSize()));
}

} // namespace XmlSafety
