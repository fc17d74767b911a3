#pragma once

// Screenshots of the plug-in's window as the tests judge them: written out as
// build artefacts and compared with the artwork generator's picture of the same state within a tolerance
// for the window system's rounding; boxes of text, which fonts render
// differently from system to system, are only checked for being written.
#include "VstEditorWindow.h"

#include <JuceHeader.h>

#include <algorithm>
#include <map>
#include <string>

namespace EditorScreenshot
{
inline juce::Image toImage (const VstEditorWindow::Screenshot& shot)
{
    juce::Image image (juce::Image::RGB, juce::jmax (shot.width, 1), juce::jmax (shot.height, 1), true);
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint32) (0xff000000u | shot.pixels[(size_t) (y * shot.width + x)])));
    return image;
}

// Writes the image next to the build's other outputs (the build folder), so
// that a person can look at what the test saw.
inline juce::File writeArtefact (const juce::Image& image, const std::string& fileName)
{
    const auto file = juce::File (LUMETRA_ARTEFACT_DIR).getChildFile (fileName);
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    if (! out.openedOk() || ! png.writeImageToStream (image, out))
        return {};
    return file;
}

// Tiles of this size are judged one by one, so that a small region that
// differs is not drowned by a large correct remainder.
constexpr int tileSize = VstEditorWindow::Screenshot::tileSize;

// Whether something is written in the box: a good number of its pixels
// stand out from the box's background (its most common colour). Used for
// text, which fonts render a little differently on every system.
inline bool hasText (const juce::Image& image, juce::Rectangle<int> box)
{
    box = box.getIntersection (image.getBounds());
    std::map<juce::uint32, int> counts;
    for (int y = box.getY(); y < box.getBottom(); ++y)
        for (int x = box.getX(); x < box.getRight(); ++x)
            ++counts[image.getPixelAt (x, y).getARGB()];
    if (counts.empty())
        return false;
    const auto background = juce::Colour (std::max_element (counts.begin(), counts.end(),
                                                             [] (auto& a, auto& b) { return a.second < b.second; })->first);
    int ink = 0;
    for (int y = box.getY(); y < box.getBottom(); ++y)
        for (int x = box.getX(); x < box.getRight(); ++x)
            if (std::abs (image.getPixelAt (x, y).getPerceivedBrightness() - background.getPerceivedBrightness()) > 0.3f)
                ++ink;
    return ink >= box.getWidth() * box.getHeight() / 50;
}

struct Comparison
{
    double matchingShare = 0.0;   // of all compared pixels
    double worstTileShare = 1.0;  // the lowest share among the tiles
    juce::Point<int> worstTile;
    juce::Image difference;       // bright where the two differ
};

// A pixel matches when no channel differs by more than channelTolerance.
// Pixels inside an excluded rectangle are not compared.
inline Comparison compare (const juce::Image& actual, const juce::Image& expected, int channelTolerance,
                           const juce::Array<juce::Rectangle<int>>& excluded = {})
{
    Comparison result;
    const int w = juce::jmin (actual.getWidth(), expected.getWidth());
    const int h = juce::jmin (actual.getHeight(), expected.getHeight());
    result.difference = juce::Image (juce::Image::RGB, juce::jmax (w, 1), juce::jmax (h, 1), true);
    long compared = 0, matching = 0;
    for (int ty = 0; ty < h; ty += tileSize)
        for (int tx = 0; tx < w; tx += tileSize)
        {
            long tileCompared = 0, tileMatching = 0;
            for (int y = ty; y < juce::jmin (ty + tileSize, h); ++y)
                for (int x = tx; x < juce::jmin (tx + tileSize, w); ++x)
                {
                    bool skip = false;
                    for (const auto& r : excluded)
                        skip = skip || r.contains (x, y);
                    if (skip)
                        continue;
                    const auto a = actual.getPixelAt (x, y), e = expected.getPixelAt (x, y);
                    const int d = juce::jmax (std::abs (a.getRed() - e.getRed()), std::abs (a.getGreen() - e.getGreen()),
                                              std::abs (a.getBlue() - e.getBlue()));
                    ++tileCompared;
                    if (d <= channelTolerance)
                        ++tileMatching;
                    result.difference.setPixelAt (x, y, juce::Colour::greyLevel (juce::jmin (1.0f, (float) d / 64.0f)));
                }
            compared += tileCompared;
            matching += tileMatching;
            if (tileCompared > 0)
            {
                const double share = (double) tileMatching / (double) tileCompared;
                if (share < result.worstTileShare)
                {
                    result.worstTileShare = share;
                    result.worstTile = { tx, ty };
                }
            }
        }
    result.matchingShare = compared > 0 ? (double) matching / (double) compared : 0.0;
    return result;
}
} // namespace EditorScreenshot
