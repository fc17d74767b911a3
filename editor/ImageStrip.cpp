/*
 * Stores filmstrip images with their frame size and draws a chosen frame scaled into a destination
 * box.
 */
#include "editor/ImageStrip.h"

void ImageStrip::assign (juce::Image& stored, int& frameWidth, int& frameHeight,
                         juce::Image newImage, int numFrames)
{
    stored = std::move (newImage);

    if (stored.isValid())
    {
        // Example: a 404-pixel-tall strip of 4 frames gives 101-pixel frames.
        frameHeight = stored.getHeight() / numFrames;
        frameWidth = stored.getWidth();
    }
}

void ImageStrip::drawFrame (juce::Graphics& g, const juce::Image& strip, int frame,
                            int frameWidth, int frameHeight, int destWidth, int destHeight)
{
    if (strip.isNull())
        return;

    g.drawImage (strip, 0, 0, destWidth, destHeight,
                 0, frame * frameHeight, frameWidth, frameHeight, false);
}
