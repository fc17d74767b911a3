/*
 * Implements the shared drawing primitives. polar and sweepAngle turn an angle measured clockwise
 * from twelve o'clock into a point on screen. makeStrip stacks frames vertically by moving the
 * origin and clip for each frame. The draw functions paint knobs, LEDs, buttons, recesses, nuts,
 * screws and text, layer by layer, so later fills cover earlier ones. Composite pieces reuse
 * simpler ones: drawKnobBody and drawButtonFace call drawSoftShadow, drawLegend calls drawText
 * twice, and most shapes place their points through polar.
 */
#include "PanelDrawing.h"

#include <cmath>

namespace lumetra::art
{
namespace
{
    const float pi = juce::MathConstants<float>::pi;
}

juce::Point<float> PanelDrawing::polar (juce::Point<float> centre, float radius, float angle)
{
    // Screen y grows downward, hence minus cos. Angle 0 gives (c.x, c.y - radius), straight up;
    // pi/2 gives (c.x + radius, c.y), three o'clock.
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

float PanelDrawing::sweepAngle (double proportion)
{
    // Proportion 0 maps to -0.75 pi (seven-thirty), 0.5 to 0 (twelve) and 1 to +0.75 pi
    // (four-thirty), a 270 degree sweep. Values outside 0..1 are not clamped.
    return (float) ((-0.75 + 1.5 * proportion) * juce::MathConstants<double>::pi);
}

juce::Image PanelDrawing::makeStrip (juce::Image::PixelFormat format, int w, int h, int frames,
                                     const std::function<void (juce::Graphics&, int)>& drawFrame)
{
    // The strip is one image h * frames tall, cleared to transparent before any frame is drawn.
    juce::Image strip (format, w, h * frames, true);
    juce::Graphics g (strip);
    for (int k = 0; k < frames; ++k)
    {
        // Restoring the state after each frame matters because setOrigin is relative. Without it,
        // frame 2 would start at h + 2h instead of 2h.
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (0, k * h);
        g.reduceClipRegion (0, 0, w, h);
        drawFrame (g, k);
    }
    return strip;
}

void PanelDrawing::drawSoftShadow (juce::Graphics& g, juce::Rectangle<float> shape, float cornerSize, float spread,
                                   float offsetY, float alpha)
{
    // Two layers per pixel of spread, at least one. With spread 1.2 there are 2 layers, grown by
    // 1.2 and 0.6, each at alpha / 2. Where layers overlap near the shape the shadow darkens,
    // giving a soft edge.
    const int steps = juce::jmax (1, juce::roundToInt (spread * 2.0f));
    for (int i = 0; i < steps; ++i)
    {
        const float grow = spread * (1.0f - (float) i / (float) steps);
        g.setColour (juce::Colours::black.withAlpha (alpha / (float) steps));
        g.fillRoundedRectangle (shape.translated (0.0f, offsetY).expanded (grow), cornerSize + grow);
    }
}

void PanelDrawing::drawKnobBody (juce::Graphics& g, juce::Point<float> c, float r, float angle)
{
    const auto disc = [c] (float radius) { return juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (c); };

    // Shadow spread is 22% of the radius and its offset 12% downward, so it shows mostly below the
    // knob.
    drawSoftShadow (g, disc (r), r, r * 0.22f, r * 0.12f, 0.55f);

    // Skirt: a dark knurled ring, lit from the upper left.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff3c4046), c.x - r, c.y - r,
                                             juce::Colour (0xff0c0d0f), c.x + r * 0.6f, c.y + r, false));
    g.fillEllipse (disc (r));

    // 36 ribs, 10 degrees apart, offset by angle so the knurling turns with the knob.
    const int ribs = 36;
    for (int i = 0; i < ribs; ++i)
    {
        const float b = angle + 2.0f * pi * (float) i / (float) ribs;
        // Light peaks at 1 when b is -pi/4, the upper-left direction, and falls to 0 at the lower
        // right.
        const float light = 0.5f + 0.5f * std::cos (b + pi * 0.25f);
        g.setColour (juce::Colour (0xff08090a).interpolatedWith (juce::Colour (0xff5d6168), light).withAlpha (0.9f));
        // Each rib runs from 80% to 97% of the radius; its width never drops below 0.8 px.
        g.drawLine ({ polar (c, r * 0.80f, b), polar (c, r * 0.97f, b) }, juce::jmax (0.8f, r * 0.05f));
    }
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.drawEllipse (disc (r - 0.25f), 0.8f);

    // Cap: brushed metal face with a soft highlight.
    const float capR = r * 0.76f;
    g.setColour (juce::Colour (0xff0a0b0c));
    // A dark disc 0.9 px wider than the cap leaves a thin seam between cap and skirt.
    g.fillEllipse (disc (capR + 0.9f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff8c9198), c.x - capR * 0.7f, c.y - capR,
                                             juce::Colour (0xff2a2d31), c.x + capR * 0.6f, c.y + capR, false));
    g.fillEllipse (disc (capR));
    // Radial gradient centred up and left of the centre, fading to clear over 0.9 of the cap
    // radius.
    juce::ColourGradient sheen (juce::Colours::white.withAlpha (0.22f), c.x - capR * 0.35f, c.y - capR * 0.45f,
                                juce::Colours::white.withAlpha (0.0f), c.x - capR * 0.35f + capR * 0.9f, c.y - capR * 0.45f, true);
    g.setGradientFill (sheen);
    g.fillEllipse (disc (capR));
    g.setColour (juce::Colours::white.withAlpha (0.10f));
    g.drawEllipse (disc (capR - 0.6f), 0.7f);
}

void PanelDrawing::drawKnobPointer (juce::Graphics& g, juce::Point<float> c, float r, float angle)
{
    // Width is 11% of the radius but at least 1.8 px; the shadow path is 1.6 px wider and drawn
    // 0.6 px lower, before the pointer.
    const float width = juce::jmax (1.8f, r * 0.11f);
    const juce::Line<float> line (polar (c, r * 0.22f, angle), polar (c, r * 0.93f, angle));
    juce::Path shadow, pointer;
    shadow.addLineSegment (line, width + 1.6f);
    pointer.addLineSegment (line, width);
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.fillPath (shadow, juce::AffineTransform::translation (0.0f, 0.6f));
    g.setColour (Palette::legend);
    g.fillPath (pointer);
}

void PanelDrawing::drawScaleTicks (juce::Graphics& g, juce::Point<float> c, float inner, float outer, int count, juce::Colour colour)
{
    for (int k = 0; k < count; ++k)
    {
        // Dividing by count - 1 places the first tick at proportion 0 and the last at 1. For
        // example, 11 ticks sit at 0, 0.1, ..., 1.
        const float a = sweepAngle ((double) k / (double) (count - 1));
        // The middle tick is major only for an odd count: with 11, k = 5 qualifies; with 10, no k
        // satisfies k * 2 == 9.
        const bool major = k == 0 || k == count - 1 || k * 2 == count - 1;
        g.setColour (colour.withMultipliedAlpha (major ? 1.0f : 0.75f));
        g.drawLine ({ polar (c, inner, a), polar (c, major ? outer + 1.5f : outer, a) }, major ? 1.5f : 1.1f);
    }
}

void PanelDrawing::drawLed (juce::Graphics& g, juce::Point<float> c, float r, bool lit, juce::Colour hue)
{
    const auto disc = [c] (float radius) { return juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (c); };

    if (lit)
        for (int i = 8; i >= 1; --i)
        {
            // Glow rings go from the largest (i = 8, radius 2.76 r, alpha 0.035) to the smallest
            // (i = 1, 1.22 r, alpha 0.28), so the glow brightens toward the lens.
            g.setColour (hue.withAlpha (0.035f * (float) (9 - i)));
            g.fillEllipse (disc (r + (float) i * r * 0.22f));
        }

    // Bezel.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff70747a), c.x, c.y - r * 1.4f,
                                             juce::Colour (0xff111214), c.x, c.y + r * 1.4f, false));
    g.fillEllipse (disc (r * 1.35f));
    g.setColour (juce::Colour (0xff050505));
    // The black well at 1.05 r leaves a bezel ring 0.3 r wide and a thin dark gap around the lens.
    g.fillEllipse (disc (r * 1.05f));

    // Lens.
    if (lit)
    {
        juce::ColourGradient lens (hue.brighter (0.9f), c.x - r * 0.15f, c.y - r * 0.2f,
                                   hue.darker (0.25f), c.x + r, c.y + r, true);
        g.setGradientFill (lens);
    }
    else
    {
        // Unlit, the lens keeps its hue but darkened 2.2 to 4.5 times, so a dark LED still reads
        // as its colour.
        juce::ColourGradient lens (hue.darker (2.2f), c.x - r * 0.2f, c.y - r * 0.25f,
                                   hue.darker (4.5f), c.x + r, c.y + r, true);
        g.setGradientFill (lens);
    }
    g.fillEllipse (disc (r));
    g.setColour (juce::Colours::white.withAlpha (lit ? 0.55f : 0.22f));
    g.fillEllipse (juce::Rectangle<float> (r * 0.7f, r * 0.45f).withCentre ({ c.x - r * 0.25f, c.y - r * 0.45f }));
}

void PanelDrawing::drawButtonFace (juce::Graphics& g, juce::Rectangle<float> r, bool pressed, float corner)
{
    // A pressed face gets no shadow, so it looks flush with the panel.
    if (! pressed)
        drawSoftShadow (g, r, corner, 1.2f, 1.0f, 0.6f);

    g.setColour (juce::Colour (0xff08090a));
    g.fillRoundedRectangle (r, corner);

    // The face sits 1 px inside the dark fill, which leaves a 1 px outline; its corner shrinks by
    // 1 to stay concentric.
    const auto face = r.reduced (1.0f);
    const auto top = pressed ? juce::Colour (0xff26292d) : juce::Colour (0xff565b62);
    const auto bottom = pressed ? juce::Colour (0xff33363b) : juce::Colour (0xff2c2f34);
    g.setGradientFill (juce::ColourGradient (top, face.getX(), face.getY(), bottom, face.getX(), face.getBottom(), false));
    g.fillRoundedRectangle (face, corner - 1.0f);

    if (pressed)
    {
        // Pressed, the top edge gets a dark line, as if shadowed; raised, it gets a faint light
        // line, as a highlight.
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.drawLine (face.getX() + corner * 0.5f, face.getY() + 0.5f, face.getRight() - corner * 0.5f, face.getY() + 0.5f, 1.0f);
    }
    else
    {
        g.setColour (juce::Colours::white.withAlpha (0.16f));
        g.drawLine (face.getX() + corner * 0.5f, face.getY() + 0.5f, face.getRight() - corner * 0.5f, face.getY() + 0.5f, 1.0f);
    }
}

void PanelDrawing::drawRecess (juce::Graphics& g, juce::Rectangle<float> r, float corner, juce::Colour fill)
{
    g.setColour (juce::Colours::white.withAlpha (0.09f));
    // The light copy 1 px lower shows only below the dark shape, as a lit lower lip. The inner
    // corner is clamped at 0 so a small corner stays valid.
    g.fillRoundedRectangle (r.translated (0.0f, 1.0f), corner);
    g.setColour (juce::Colour (0xff050506));
    g.fillRoundedRectangle (r, corner);
    g.setColour (fill);
    g.fillRoundedRectangle (r.reduced (1.0f), juce::jmax (0.0f, corner - 1.0f));
}

void PanelDrawing::drawTriangle (juce::Graphics& g, juce::Rectangle<float> box, float direction, juce::Colour colour)
{
    juce::Path p;
    // A unit triangle pointing up with its tip at (0, -1). Rotation is clockwise on screen:
    // direction pi/2 points it right and pi points it down. Scaling by half the shorter side keeps
    // it inside the box.
    p.addTriangle (0.0f, -1.0f, 0.866f, 0.5f, -0.866f, 0.5f);
    const float size = juce::jmin (box.getWidth(), box.getHeight()) * 0.5f;
    const auto centre = box.getCentre();
    p.applyTransform (juce::AffineTransform::rotation (direction).scaled (size).translated (centre));
    g.setColour (colour);
    g.fillPath (p);
}

void PanelDrawing::drawText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, const juce::Font& font,
                             juce::Colour colour, juce::Justification justification, float tracking)
{
    g.setColour (colour);
    // With zero tracking the font is used unchanged.
    g.setFont (tracking != 0.0f ? font.withExtraKerningFactor (tracking) : font);
    g.drawText (text, area, justification, false);
}

void PanelDrawing::drawLegend (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, const juce::Font& font,
                               juce::Colour colour, juce::Justification justification, float tracking)
{
    drawText (g, text, area.translated (0.0f, 1.0f), font, juce::Colours::black.withAlpha (0.6f), justification, tracking);
    drawText (g, text, area, font, colour, justification, tracking);
}

void PanelDrawing::drawHexNut (juce::Graphics& g, juce::Point<float> c, float r, float rotation,
                               juce::Point<float> shadowOffset, juce::Colour highlight)
{
    juce::Path nut;
    // Six corners 60 degrees apart, starting at rotation; rotation 0 puts a corner at twelve
    // o'clock.
    for (int i = 0; i < 6; ++i)
    {
        const auto p = polar (c, r, rotation + (float) i * pi / 3.0f);
        i == 0 ? nut.startNewSubPath (p) : nut.lineTo (p);
    }
    nut.closeSubPath();
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillPath (nut, juce::AffineTransform::translation (shadowOffset));
    g.setGradientFill (juce::ColourGradient (highlight, c.x - r * 0.7f, c.y - r * 0.85f,
                                             juce::Colour (0xff3a3d42), c.x + r * 0.65f, c.y + r * 0.85f, false));
    g.fillPath (nut);
    g.setColour (juce::Colours::black.withAlpha (0.65f));
    // The outline is 3.5% of the radius, but at least 0.8 px.
    g.strokePath (nut, juce::PathStrokeType (juce::jmax (0.8f, r * 0.035f)));
}

void PanelDrawing::drawScrew (juce::Graphics& g, juce::Point<float> c, float r, float slotAngle)
{
    const auto disc = [c] (float radius) { return juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (c); };
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    // The shadow is a disc 1 px larger than the head, 0.6 px lower, so it peeks out mostly below.
    g.fillEllipse (disc (r + 1.0f).translated (0.0f, 0.6f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff9a9ea4), c.x - r, c.y - r, juce::Colour (0xff3a3d42), c.x + r, c.y + r, false));
    g.fillEllipse (disc (r));
    juce::Path slot;
    // The slot runs through the centre between opposite points at 0.75 r, 1.5 r long and 0.32 r
    // thick.
    slot.addLineSegment ({ polar (c, r * 0.75f, slotAngle), polar (c, r * 0.75f, slotAngle + pi) }, r * 0.32f);
    g.setColour (juce::Colour (0xff1a1b1d));
    g.fillPath (slot);
}
} // namespace lumetra::art
