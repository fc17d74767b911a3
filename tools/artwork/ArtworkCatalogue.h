#pragma once

#include <JuceHeader.h>

#include <vector>

namespace lumetra::art
{
// Every image the plug-in embeds, by file name, with its frame count.
struct ArtworkImage
{
    juce::String fileName;
    int frames = 1;
    juce::Image image;
};

class ArtworkCatalogue
{
public:
    // Draws every image. Deterministic: the same fonts give the same pixels.
    static std::vector<ArtworkImage> drawAll();

    // Writes each image as a PNG into the folder; false if any write fails.
    static bool writeAll (const std::vector<ArtworkImage>&, const juce::File& folder);

    static const ArtworkImage* find (const std::vector<ArtworkImage>&, const juce::String& fileName);
};
} // namespace lumetra::art
