#pragma once

#include <JuceHeader.h>

namespace lumetra::art
{
// The typefaces the artwork is lettered with, read straight from the DejaVu
// font files so that the drawing never depends on which fonts fontconfig
// happens to offer: the same files give the same pixels.
class ArtworkFonts
{
public:
    static juce::Font regular (float height);
    static juce::Font bold (float height);
    static juce::Font condensedBold (float height);

    // False when a font file is missing (the fonts-dejavu-core package).
    static bool available();

private:
    static juce::Font make (const char* fileName, float height);
};
} // namespace lumetra::art
