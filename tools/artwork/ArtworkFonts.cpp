/*
 * Loads each DejaVu font file from a fixed system folder and caches the typeface by file name
 * behind a mutex. It hands out fonts of a requested height, and available reports whether all
 * three files load.
 */
#include "ArtworkFonts.h"

#include <map>
#include <mutex>

namespace lumetra::art
{
namespace
{
    const char* const fontFolder = "/usr/share/fonts/truetype/dejavu/";
    const char* const fontFiles[] { "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansCondensed-Bold.ttf" };

    juce::Typeface::Ptr loadTypeface (const char* fileName)
    {
        static std::mutex lock;
        static std::map<juce::String, juce::Typeface::Ptr> loaded;
        const std::lock_guard<std::mutex> guard (lock);

        // operator[] adds a null entry on first lookup, so a file that failed to load is tried
        // again on every later call.
        auto& face = loaded[fileName];
        if (face == nullptr)
        {
            juce::MemoryBlock data;
            if (juce::File (juce::String (fontFolder) + fileName).loadFileAsData (data) && data.getSize() > 0)
                face = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
        }
        return face;
    }
}

juce::Font ArtworkFonts::make (const char* fileName, float height)
{
    auto face = loadTypeface (fileName);
    jassert (face != nullptr);
    // Without the file, debug builds stop at the assertion, and other builds letter with the
    // default font at the same height.
    return face != nullptr ? juce::Font (face).withHeight (height) : juce::Font (height);
}

juce::Font ArtworkFonts::regular (float height)       { return make (fontFiles[0], height); }
juce::Font ArtworkFonts::bold (float height)          { return make (fontFiles[1], height); }
juce::Font ArtworkFonts::condensedBold (float height) { return make (fontFiles[2], height); }

bool ArtworkFonts::available()
{
    for (auto* file : fontFiles)
        if (loadTypeface (file) == nullptr)
            return false;
    return true;
}
} // namespace lumetra::art
