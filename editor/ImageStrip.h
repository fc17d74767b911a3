#pragma once

#include <JuceHeader.h>

// The image widgets all show one frame of a strip: frames stacked vertically,
// each as wide as the image and (image height / frame count) tall, frame 0 at
// the top. Rows left over by the integer division are never shown.
struct ImageStrip
{
    // Stores the strip; a valid one also sets the frame size, a null one keeps it.
    static void assign (juce::Image& stored, int& frameWidth, int& frameHeight,
                        juce::Image newImage, int numFrames);

    // Draws frame `frame` into the rectangle 0, 0, destWidth, destHeight
    // (scaled if that differs from the frame size); a null strip draws nothing.
    static void drawFrame (juce::Graphics& g, const juce::Image& strip, int frame,
                           int frameWidth, int frameHeight, int destWidth, int destHeight);
};
