#pragma once

// Small helpers for the widget tests: synthetic image strips whose frames are
// told apart by their red channel, painting a component into an image, and
// mouse events delivered straight to a component (no window is needed).
#include <JuceHeader.h>

namespace widgettest
{
    // Frame k of an n-frame strip is filled with red = 20 + k * step(n),
    // green 128, blue 64; steps are wide enough to survive 0.4 opacity.
    inline int redStep (int numFrames)   { return numFrames > 1 ? 200 / (numFrames - 1) : 0; }
    inline juce::Colour frameColour (int frame, int numFrames)
    {
        return juce::Colour ((juce::uint8) (20 + frame * redStep (numFrames)), (juce::uint8) 128, (juce::uint8) 64);
    }

    // An opaque RGB strip (as the real artwork is) with extraRows rows of pure
    // green after the last frame.
    inline juce::Image makeStrip (int width, int frameHeight, int numFrames, int extraRows = 0)
    {
        juce::Image strip (juce::Image::RGB, width, frameHeight * numFrames + extraRows, true);
        juce::Graphics g (strip);

        for (int k = 0; k < numFrames; ++k)
        {
            g.setColour (frameColour (k, numFrames));
            g.fillRect (0, k * frameHeight, width, frameHeight);
        }

        g.setColour (juce::Colour (0xff00ff00));
        g.fillRect (0, frameHeight * numFrames, width, extraRows);
        return strip;
    }

    // Paints the component (and its children) onto a transparent canvas.
    inline juce::Image paint (juce::Component& c, int width = -1, int height = -1)
    {
        juce::Image canvas (juce::Image::ARGB, width > 0 ? width : juce::jmax (1, c.getWidth()),
                            height > 0 ? height : juce::jmax (1, c.getHeight()), true);
        juce::Graphics g (canvas);
        c.paintEntireComponent (g, false);
        return canvas;
    }

    // The strip frame shown at (x, y) of the canvas, or -1 where nothing was drawn.
    inline int frameAt (const juce::Image& canvas, int x, int y, int numFrames)
    {
        const auto pixel = canvas.getPixelAt (x, y);

        if (pixel.getAlpha() == 0)
            return -1;

        const int step = juce::jmax (1, redStep (numFrames));
        return juce::roundToInt ((pixel.getRed() - 20) / (double) step);
    }

    inline int frameAtCentre (juce::Component& c, int numFrames)
    {
        const auto canvas = paint (c);
        return frameAt (canvas, c.getWidth() / 2, c.getHeight() / 2, numFrames);
    }

    inline bool isBlank (const juce::Image& canvas)
    {
        for (int y = 0; y < canvas.getHeight(); ++y)
            for (int x = 0; x < canvas.getWidth(); ++x)
                if (canvas.getPixelAt (x, y).getAlpha() != 0)
                    return false;

        return true;
    }

    inline juce::MouseEvent mouseEvent (juce::Component& c, juce::Point<float> position,
                                        juce::Point<float> downPosition,
                                        juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier,
                                        int clicks = 1)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &c, &c, now, downPosition, now, clicks, position != downPosition);
    }

    // A press and release at one point. Going through juce::Component reaches
    // handlers that subclasses such as juce::Button keep protected.
    inline void click (juce::Component& c, juce::Point<float> position,
                       juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        c.mouseDown (mouseEvent (c, position, position, mods));
        c.mouseUp (mouseEvent (c, position, position, mods.withoutMouseButtons()));
    }

    inline void centreClick (juce::Component& c, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        click (c, c.getLocalBounds().getCentre().toFloat(), mods);
    }

    // Press at `from`, drag to `to`, release there.
    inline void drag (juce::Component& c, juce::Point<float> from, juce::Point<float> to)
    {
        c.mouseDown (mouseEvent (c, from, from));
        c.mouseDrag (mouseEvent (c, to, from));
        c.mouseUp (mouseEvent (c, to, from, {}));
    }
}
