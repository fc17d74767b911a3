#pragma once

#include <JuceHeader.h>

#include <functional>

namespace lumetra::art
{
// The colours and the drawing primitives every image is built from, so the
// editor, its strips and the dialogs share one look.
namespace Palette
{
    const juce::Colour panelTop    { 0xff30343a };
    const juce::Colour panelBottom { 0xff1d1f23 };
    const juce::Colour legend      { 0xffece6d6 };
    const juce::Colour legendDim   { 0xff8f8b82 };
    const juce::Colour accent      { 0xffe39a45 };
    const juce::Colour window      { 0xffdfe2d3 };
    const juce::Colour ledRed      { 0xffff4a26 };
    const juce::Colour ledAmber    { 0xffffb23a };
    const juce::Colour dialog      { 0xff202226 };
}

class PanelDrawing
{
public:
    // A knob pointer's angle, clockwise from twelve o'clock, for a position
    // 0..1 along its 270 degree sweep.
    static float sweepAngle (double proportion);

    // The point at `radius` from `centre` in the direction `angle`, clockwise from twelve o'clock.
    static juce::Point<float> polar (juce::Point<float> centre, float radius, float angle);

    // A strip of `frames` frames of w x h stacked vertically; drawFrame paints
    // frame k with the graphics origin at the frame's top-left and clipped to it.
    static juce::Image makeStrip (juce::Image::PixelFormat format, int w, int h, int frames,
                                  const std::function<void (juce::Graphics&, int)>& drawFrame);

    static void drawSoftShadow (juce::Graphics&, juce::Rectangle<float> shape, float cornerSize, float spread, float offsetY, float alpha);
    static void drawKnobBody (juce::Graphics&, juce::Point<float> centre, float radius, float angle);
    static void drawKnobPointer (juce::Graphics&, juce::Point<float> centre, float radius, float angle);
    static void drawScaleTicks (juce::Graphics&, juce::Point<float> centre, float inner, float outer, int count, juce::Colour);
    static void drawLed (juce::Graphics&, juce::Point<float> centre, float radius, bool lit, juce::Colour hue);
    static void drawButtonFace (juce::Graphics&, juce::Rectangle<float>, bool pressed, float cornerSize);
    static void drawRecess (juce::Graphics&, juce::Rectangle<float>, float cornerSize, juce::Colour fill);
    static void drawTriangle (juce::Graphics&, juce::Rectangle<float>, float directionRadians, juce::Colour);
    static void drawText (juce::Graphics&, const juce::String&, juce::Rectangle<float>, const juce::Font&,
                          juce::Colour, juce::Justification, float tracking = 0.0f);
    // Text with a one-pixel dark shadow below it, as printed legends look on a panel.
    static void drawLegend (juce::Graphics&, const juce::String&, juce::Rectangle<float>, const juce::Font&,
                            juce::Colour, juce::Justification, float tracking = 0.0f);
    // A six-sided nut lit from the upper left, with its shadow on the panel.
    static void drawHexNut (juce::Graphics&, juce::Point<float> centre, float radius, float rotation,
                            juce::Point<float> shadowOffset, juce::Colour highlight);
    static void drawScrew (juce::Graphics&, juce::Point<float> centre, float radius, float slotAngle);
};
} // namespace lumetra::art
