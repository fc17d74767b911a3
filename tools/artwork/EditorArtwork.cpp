#include "EditorArtwork.h"

#include "ArtworkFonts.h"
#include "EditorLayout.h"
#include "PanelDrawing.h"

#include <cmath>

namespace lumetra::art
{
namespace
{
    using D = PanelDrawing;
    namespace L = EditorLayout;

    const float pi = juce::MathConstants<float>::pi;

    struct KnobGeometry
    {
        juce::Point<float> centre;
        float radius, tickInner, tickOuter;
    };

    KnobGeometry knobGeometry (juce::Rectangle<int> bounds)
    {
        const juce::Point<float> centre (bounds.getWidth() * 0.5f, bounds.getHeight() * 0.5f);
        if (bounds.getWidth() >= 70)
            return { centre, 19.5f, 24.0f, 27.5f };
        return { centre, 15.0f, 18.5f, 21.5f };
    }

    juce::Point<float> polar (juce::Point<float> centre, float radius, float angle)
    {
        return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
    }

    juce::Rectangle<float> toFloat (juce::Rectangle<int> r) { return r.toFloat(); }

    juce::Image drawBarePanel()
    {
        juce::Image panel (juce::Image::RGB, L::editor.getWidth(), L::editor.getHeight(), true);
        juce::Graphics g (panel);
        const float w = (float) panel.getWidth(), h = (float) panel.getHeight();

        g.setGradientFill (juce::ColourGradient (Palette::panelTop, 0.0f, 0.0f, Palette::panelBottom, 0.0f, h, false));
        g.fillAll();
        // A faint sheen across the upper half, as on a painted metal lid.
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.05f), w * 0.3f, 40.0f,
                                                 juce::Colours::white.withAlpha (0.0f), w * 0.3f, 260.0f, false));
        g.fillRect (0.0f, 34.0f, w, 230.0f);

        // The recessed strip along the top that holds the preset controls.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff111214), 0.0f, 0.0f, juce::Colour (0xff1a1b1e), 0.0f, 32.0f, false));
        g.fillRect (0.0f, 0.0f, w, 32.0f);
        g.setColour (juce::Colours::black.withAlpha (0.8f));
        g.fillRect (0.0f, 32.0f, w, 1.0f);
        g.setColour (juce::Colours::white.withAlpha (0.10f));
        g.fillRect (0.0f, 33.0f, w, 1.0f);

        // Edges of the lid.
        g.setColour (juce::Colours::black.withAlpha (0.7f));
        g.drawRect (0.0f, 0.0f, w, h, 1.0f);
        g.setColour (juce::Colours::white.withAlpha (0.05f));
        g.drawLine (1.0f, 34.0f, 1.0f, h - 1.0f, 1.0f);
        return panel;
    }

    void drawDivisionScale (juce::Graphics& g, const KnobGeometry& k)
    {
        const int detents = 19;
        for (int i = 0; i < detents; ++i)
        {
            const float a = D::sweepAngle ((double) i / (double) (detents - 1));
            g.setColour (Palette::legend.withAlpha (0.9f));
            const auto p = polar (k.centre, k.tickInner + 0.5f, a);
            g.fillEllipse (juce::Rectangle<float> (2.0f, 2.0f).withCentre (p));
        }

        // Name a few landmarks; the value bubble names every division while
        // the knob is turned.
        struct Label { int detent; float dx, dy; };
        const Label labels[] { { 0, 1.0f, 0.0f }, { 3, 0.0f, 0.0f }, { 8, 0.0f, 0.0f }, { 11, 0.0f, 0.0f }, { 14, 0.0f, 0.0f }, { 18, -1.0f, 0.0f } };
        const auto font = ArtworkFonts::condensedBold (8.0f);
        for (auto& l : labels)
        {
            const float a = D::sweepAngle (l.detent / 18.0);
            const auto p = polar (k.centre, k.tickInner + 8.0f, a);
            const juce::String text (L::divisionNames[l.detent]);
            const float width = (float) font.getStringWidthFloat (text) + 2.0f;
            D::drawLegend (g, text, juce::Rectangle<float> (width, 9.0f).withCentre (p.translated (l.dx, l.dy)), font,
                           Palette::legend, juce::Justification::centred);
        }
    }

    void drawLever (juce::Graphics& g, juce::Point<float> pivot, int position)
    {
        // Hex nut and washer holding the lever's bushing.
        juce::Path nut;
        for (int i = 0; i < 6; ++i)
        {
            const auto p = polar (pivot, 12.5f, pi / 6.0f + (float) i * pi / 3.0f);
            i == 0 ? nut.startNewSubPath (p) : nut.lineTo (p);
        }
        nut.closeSubPath();
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.fillPath (nut, juce::AffineTransform::translation (0.8f, 1.6f));
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffb9bdc3), pivot.x - 10.0f, pivot.y - 12.0f,
                                                 juce::Colour (0xff3b3e43), pivot.x + 9.0f, pivot.y + 12.0f, false));
        g.fillPath (nut);
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.strokePath (nut, juce::PathStrokeType (0.8f));
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2c2e32), pivot.x, pivot.y - 8.0f,
                                                 juce::Colour (0xff9da1a7), pivot.x, pivot.y + 8.0f, false));
        g.fillEllipse (juce::Rectangle<float> (15.0f, 15.0f).withCentre (pivot));
        g.setColour (juce::Colour (0xff070708));
        g.fillEllipse (juce::Rectangle<float> (9.0f, 9.0f).withCentre (pivot));

        const auto chrome = [&g] (juce::Rectangle<float> across)
        {
            juce::ColourGradient grad (juce::Colour (0xff55595f), across.getX(), 0.0f, juce::Colour (0xff33363a), across.getRight(), 0.0f, false);
            grad.addColour (0.35, juce::Colour (0xfff2f3f5));
            grad.addColour (0.6, juce::Colour (0xff9ea2a8));
            g.setGradientFill (grad);
        };

        if (position == 1)
        {
            // Lever straight out towards the viewer: only its rounded end shows.
            g.setColour (juce::Colours::black.withAlpha (0.45f));
            g.fillEllipse (juce::Rectangle<float> (14.0f, 14.0f).withCentre (pivot.translated (2.0f, 3.0f)));
            juce::ColourGradient ball (juce::Colour (0xfff7f8fa), pivot.x - 2.5f, pivot.y - 3.0f,
                                       juce::Colour (0xff4a4d52), pivot.x + 6.0f, pivot.y + 6.0f, true);
            g.setGradientFill (ball);
            g.fillEllipse (juce::Rectangle<float> (13.0f, 13.0f).withCentre (pivot));
            g.setColour (juce::Colours::black.withAlpha (0.5f));
            g.drawEllipse (juce::Rectangle<float> (13.0f, 13.0f).withCentre (pivot), 0.7f);
            return;
        }

        const float dir = position == 0 ? -1.0f : 1.0f;
        const juce::Point<float> tip (pivot.x, pivot.y + dir * 24.0f);
        juce::Path bat;
        bat.startNewSubPath (pivot.x - 2.6f, pivot.y);
        bat.lineTo (tip.x - 3.6f, tip.y);
        bat.lineTo (tip.x + 3.6f, tip.y);
        bat.lineTo (pivot.x + 2.6f, pivot.y);
        bat.closeSubPath();
        bat.addEllipse (juce::Rectangle<float> (9.0f, 9.0f).withCentre (tip));

        g.setColour (juce::Colours::black.withAlpha (0.4f));
        g.fillPath (bat, juce::AffineTransform::translation (2.5f, position == 0 ? 2.5f : 1.5f));
        chrome ({ tip.x - 4.5f, 0.0f, 9.0f, 1.0f });
        g.fillPath (bat);
        g.setColour (juce::Colours::black.withAlpha (0.55f));
        g.strokePath (bat, juce::PathStrokeType (0.6f));
        g.setColour (juce::Colours::white.withAlpha (0.7f));
        g.fillEllipse (juce::Rectangle<float> (3.0f, 2.2f).withCentre (tip.translated (-1.2f, -1.4f)));
    }

    void drawFootswitch (juce::Graphics& g, bool on, bool pressed)
    {
        D::drawLed (g, { 45.0f, 14.0f }, 4.5f, on, Palette::ledRed);

        const juce::Point<float> c (45.0f, 60.0f);
        juce::Path nut;
        for (int i = 0; i < 6; ++i)
        {
            const auto p = polar (c, 27.0f, (float) i * pi / 3.0f);
            i == 0 ? nut.startNewSubPath (p) : nut.lineTo (p);
        }
        nut.closeSubPath();
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.fillPath (nut, juce::AffineTransform::translation (1.0f, 2.5f));
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffc9ccd1), c.x - 20.0f, c.y - 25.0f,
                                                 juce::Colour (0xff3a3d42), c.x + 18.0f, c.y + 25.0f, false));
        g.fillPath (nut);
        g.setColour (juce::Colours::black.withAlpha (0.7f));
        g.strokePath (nut, juce::PathStrokeType (1.0f));

        // The threaded collar round the plunger.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2a2c30), c.x, c.y - 21.0f, juce::Colour (0xffa7abb1), c.x, c.y + 21.0f, false));
        g.fillEllipse (juce::Rectangle<float> (42.0f, 42.0f).withCentre (c));
        g.setColour (juce::Colour (0xff0b0c0d));
        g.fillEllipse (juce::Rectangle<float> (36.0f, 36.0f).withCentre (c));

        // The plunger cap; pressed it sits lower, smaller and less lit.
        const float capR = pressed ? 15.0f : 16.5f;
        const auto capC = pressed ? c.translated (0.0f, 1.0f) : c.translated (0.0f, -1.0f);
        if (! pressed)
        {
            g.setColour (juce::Colours::black.withAlpha (0.6f));
            g.fillEllipse (juce::Rectangle<float> (capR * 2.0f, capR * 2.0f).withCentre (capC.translated (0.0f, 2.5f)));
        }
        juce::ColourGradient dome (juce::Colour (pressed ? 0xffc4c7cc : 0xfffafbfc), capC.x - capR * 0.35f, capC.y - capR * 0.45f,
                                   juce::Colour (pressed ? 0xff2c2f33 : 0xff4f5358), capC.x + capR, capC.y + capR, true);
        g.setGradientFill (dome);
        g.fillEllipse (juce::Rectangle<float> (capR * 2.0f, capR * 2.0f).withCentre (capC));
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.drawEllipse (juce::Rectangle<float> (capR * 2.0f, capR * 2.0f).withCentre (capC), 0.8f);
        for (int ring = 1; ring <= 2; ++ring)
        {
            g.setColour (juce::Colours::black.withAlpha (0.10f));
            g.drawEllipse (juce::Rectangle<float> (capR * 0.6f * (float) ring, capR * 0.6f * (float) ring).withCentre (capC), 0.7f);
        }
    }
} // namespace

EditorArtwork::EditorArtwork() : panel_ (drawBarePanel()) {}

void EditorArtwork::drawPanelUnder (juce::Graphics& g, juce::Rectangle<int> bounds) const
{
    g.drawImageAt (panel_, -bounds.getX(), -bounds.getY());
}

void EditorArtwork::drawLogo (juce::Graphics& g, juce::Rectangle<float> area)
{
    const float s = area.getHeight() / 58.0f;
    const auto wave = area.withHeight (14.0f * s).reduced (8.0f * s, 0.0f).translated (0.0f, 5.0f * s);

    // Two sine waves drifting out of phase: the sound of the box.
    for (int layer = 0; layer < 2; ++layer)
    {
        juce::Path p;
        const int steps = 80;
        for (int i = 0; i <= steps; ++i)
        {
            const float t = (float) i / (float) steps;
            const float phase = layer == 0 ? 0.0f : pi * 0.55f;
            const float y = wave.getCentreY() - std::sin (t * 4.0f * pi + phase) * wave.getHeight() * 0.42f * (0.55f + 0.45f * std::sin (t * pi));
            const juce::Point<float> pt (wave.getX() + t * wave.getWidth(), y);
            i == 0 ? p.startNewSubPath (pt) : p.lineTo (pt);
        }
        g.setColour (layer == 0 ? Palette::accent : Palette::legend.withAlpha (0.8f));
        g.strokePath (p, juce::PathStrokeType (1.6f * s, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    D::drawLegend (g, "LUMETRA", { area.getX(), area.getY() + 20.0f * s, area.getWidth(), 19.0f * s },
                   ArtworkFonts::bold (19.0f * s), Palette::legend, juce::Justification::centred, 0.06f);
    D::drawLegend (g, "TZ4471", { area.getX(), area.getY() + 39.0f * s, area.getWidth(), 13.0f * s },
                   ArtworkFonts::condensedBold (12.0f * s), Palette::accent, juce::Justification::centred, 0.35f);
}

juce::Image EditorArtwork::background() const
{
    juce::Image image (juce::Image::ARGB, L::editor.getWidth(), L::editor.getHeight(), true);
    juce::Graphics g (image);
    g.drawImageAt (panel_, 0, 0);

    // The window the preset name is written into, in black.
    D::drawRecess (g, toFloat (L::presetWindow.expanded (1)), 3.0f, Palette::window);
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.14f), 0.0f, (float) L::presetWindow.getY(),
                                             juce::Colours::black.withAlpha (0.0f), 0.0f, (float) L::presetWindow.getY() + 6.0f, false));
    g.fillRect (L::presetWindow);

    const auto legendFont = ArtworkFonts::bold (10.0f);
    const auto printUnder = [&] (juce::Rectangle<int> box, const char* text, int gap)
    {
        D::drawLegend (g, text, juce::Rectangle<float> ((float) box.getX() - 10.0f, (float) (box.getBottom() + gap), (float) box.getWidth() + 20.0f, 11.0f),
                       legendFont, Palette::legend, juce::Justification::centred, 0.12f);
    };
    printUnder (L::rateKnob, "RATE", 0);
    printUnder (L::levelKnob, "LEVEL", 0);
    printUnder (L::depthKnob, "DEPTH", 0);
    printUnder (L::mixKnob, "MIX", 0);
    printUnder (L::feedbackKnob, "FEEDBACK", 1);

    // The model selector: legend above the lever, names to its right.
    D::drawLegend (g, "MODEL", toFloat (L::modelSwitch.withY (L::modelSwitch.getY() - 13).withHeight (11)),
                   legendFont, Palette::legend, juce::Justification::centred, 0.12f);
    const auto nameFont = ArtworkFonts::regular (11.5f);
    for (int i = 0; i < 3; ++i)
    {
        const auto zone = toFloat (L::modelName[i]);
        D::drawLegend (g, L::modelNames[i], zone.withY (zone.getY() - 1.0f).withHeight (12.0f), nameFont, Palette::legend,
                       juce::Justification::centredLeft);
        g.setColour (Palette::accent);
        g.fillEllipse (juce::Rectangle<float> (3.0f, 3.0f).withCentre ({ zone.getX() - 3.5f, zone.getCentreY() }));
    }

    // The division knob's body and scale; its strip only carries the pointer.
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (L::rateKnob.getPosition());
        const auto k = knobGeometry (L::rateKnob);
        D::drawKnobBody (g, k.centre, k.radius, 0.0f);
        drawDivisionScale (g, k);
    }

    // Printed name plate and maker.
    D::drawLegend (g, "STEREO PHASER", { 61.0f, 66.0f, 202.0f, 14.0f }, ArtworkFonts::bold (11.0f), Palette::legendDim,
                   juce::Justification::centred, 0.3f);
    drawLogo (g, toFloat (L::logo));
    D::drawLegend (g, "TARVIN", { 124.0f, 424.0f, 98.0f, 14.0f }, ArtworkFonts::condensedBold (12.0f), Palette::legendDim,
                   juce::Justification::centred, 0.5f);
    return image;
}

juce::Image EditorArtwork::twoFrameButton (juce::Rectangle<int> bounds,
                                           const std::function<void (juce::Graphics&, juce::Rectangle<float>, bool)>& drawLabel) const
{
    return D::makeStrip (juce::Image::RGB, bounds.getWidth(), bounds.getHeight(), 2, [&] (juce::Graphics& g, int k)
    {
        drawPanelUnder (g, bounds);
        const bool pressed = k == 1;
        const auto face = juce::Rectangle<float> ((float) bounds.getWidth(), (float) bounds.getHeight()).reduced (1.5f, 1.5f).withTrimmedBottom (0.5f);
        D::drawButtonFace (g, face, pressed, 3.5f);
        drawLabel (g, face.translated (0.0f, pressed ? 1.0f : 0.0f), pressed);
    });
}

juce::Image EditorArtwork::fileButton() const
{
    return twoFrameButton (L::fileButton, [] (juce::Graphics& g, juce::Rectangle<float> face, bool pressed)
    {
        D::drawLegend (g, "FILE", face, ArtworkFonts::bold (11.0f), pressed ? Palette::accent : Palette::legend,
                       juce::Justification::centred, 0.15f);
    });
}

juce::Image EditorArtwork::presetArrow (bool next) const
{
    return twoFrameButton (next ? L::presetNext : L::presetPrev, [next] (juce::Graphics& g, juce::Rectangle<float> face, bool pressed)
    {
        D::drawTriangle (g, face.withSizeKeepingCentre (11.0f, 11.0f).translated (next ? 1.0f : -1.0f, 0.0f),
                         next ? pi * 0.5f : -pi * 0.5f, pressed ? Palette::accent : Palette::legend);
    });
}

juce::Image EditorArtwork::abCopy (bool aToB) const
{
    return twoFrameButton (L::abCopy, [aToB] (juce::Graphics& g, juce::Rectangle<float> face, bool pressed)
    {
        const auto colour = pressed ? Palette::accent : Palette::legend;
        const auto font = ArtworkFonts::bold (12.0f);
        const auto c = face.getCentre();
        D::drawLegend (g, aToB ? "A" : "B", { c.x - 22.0f, face.getY(), 14.0f, face.getHeight() }, font, colour, juce::Justification::centred);
        D::drawLegend (g, aToB ? "B" : "A", { c.x + 8.0f, face.getY(), 14.0f, face.getHeight() }, font, colour, juce::Justification::centred);
        D::drawTriangle (g, juce::Rectangle<float> (10.0f, 10.0f).withCentre (c.translated (0.5f, 0.5f)), pi * 0.5f, juce::Colours::black.withAlpha (0.6f));
        D::drawTriangle (g, juce::Rectangle<float> (10.0f, 10.0f).withCentre (c.translated (0.5f, -0.5f)), pi * 0.5f, colour);
    });
}

juce::Image EditorArtwork::toggleButton (const juce::String& word, juce::Rectangle<int> bounds) const
{
    return D::makeStrip (juce::Image::RGB, bounds.getWidth(), bounds.getHeight(), 2, [&] (juce::Graphics& g, int k)
    {
        drawPanelUnder (g, bounds);
        const bool on = k == 1;
        const auto face = juce::Rectangle<float> ((float) bounds.getWidth(), (float) bounds.getHeight()).reduced (1.5f, 1.5f).withTrimmedBottom (0.5f);
        D::drawButtonFace (g, face, false, 3.5f);
        D::drawLed (g, { face.getX() + 7.0f, face.getCentreY() }, 2.6f, on, Palette::ledAmber);
        D::drawLegend (g, word, face.withTrimmedLeft (12.0f).withTrimmedRight (1.0f), ArtworkFonts::condensedBold (10.0f),
                       on ? Palette::legend : Palette::legendDim, juce::Justification::centred, 0.05f);
    });
}

juce::Image EditorArtwork::abSwitch() const
{
    return D::makeStrip (juce::Image::RGB, L::abSwitch.getWidth(), L::abSwitch.getHeight(), 2, [this] (juce::Graphics& g, int k)
    {
        drawPanelUnder (g, L::abSwitch);
        const bool b = k == 1;
        const float h = (float) L::abSwitch.getHeight();
        const auto font = ArtworkFonts::bold (13.0f);
        D::drawLegend (g, "A", { 0.0f, 0.0f, 14.0f, h }, font, b ? Palette::legendDim : Palette::accent, juce::Justification::centred);
        D::drawLegend (g, "B", { 48.0f, 0.0f, 14.0f, h }, font, b ? Palette::accent : Palette::legendDim, juce::Justification::centred);

        // A slide lever in a slot.
        const juce::Rectangle<float> slot (16.0f, h * 0.5f - 4.0f, 30.0f, 8.0f);
        D::drawRecess (g, slot, 4.0f, juce::Colour (0xff0a0a0b));
        const auto handle = juce::Rectangle<float> (14.0f, 15.0f).withCentre ({ b ? slot.getRight() - 6.0f : slot.getX() + 6.0f, h * 0.5f });
        D::drawSoftShadow (g, handle, 3.0f, 1.5f, 1.5f, 0.7f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffd7dadf), handle.getX(), handle.getY(),
                                                 juce::Colour (0xff50545a), handle.getX(), handle.getBottom(), false));
        g.fillRoundedRectangle (handle, 3.0f);
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.drawRoundedRectangle (handle, 3.0f, 0.8f);
        for (int i = -1; i <= 1; ++i)
        {
            g.setColour (juce::Colours::black.withAlpha (0.35f));
            g.fillRect (juce::Rectangle<float> (1.0f, 9.0f).withCentre (handle.getCentre().translated ((float) i * 3.0f, 0.0f)));
        }
    });
}

juce::Image EditorArtwork::footswitch() const
{
    return D::makeStrip (juce::Image::RGB, L::footswitch.getWidth(), L::footswitch.getHeight(), 4, [this] (juce::Graphics& g, int k)
    {
        drawPanelUnder (g, L::footswitch);
        drawFootswitch (g, k >= 2, k % 2 == 1);
    });
}

juce::Image EditorArtwork::modelSwitch() const
{
    return D::makeStrip (juce::Image::RGB, L::modelSwitch.getWidth(), L::modelSwitch.getHeight(), 3, [this] (juce::Graphics& g, int k)
    {
        drawPanelUnder (g, L::modelSwitch);
        drawLever (g, { 24.0f, 38.0f }, k);
    });
}

juce::Image EditorArtwork::knob (juce::Rectangle<int> bounds) const
{
    const auto geometry = knobGeometry (bounds);
    return D::makeStrip (juce::Image::RGB, bounds.getWidth(), bounds.getHeight(), 101, [&] (juce::Graphics& g, int k)
    {
        drawPanelUnder (g, bounds);
        D::drawScaleTicks (g, geometry.centre, geometry.tickInner, geometry.tickOuter, 11, Palette::legend);
        const float angle = D::sweepAngle (k / 100.0);
        D::drawKnobBody (g, geometry.centre, geometry.radius, angle);
        D::drawKnobPointer (g, geometry.centre, geometry.radius, angle);
    });
}

juce::Image EditorArtwork::rateSyncKnob() const
{
    const auto geometry = knobGeometry (L::rateKnob);
    return D::makeStrip (juce::Image::ARGB, L::rateKnob.getWidth(), L::rateKnob.getHeight(), 19, [&] (juce::Graphics& g, int k)
    {
        D::drawKnobPointer (g, geometry.centre, geometry.radius, D::sweepAngle (k / 18.0));
    });
}

juce::Image EditorArtwork::about() const
{
    juce::Image image (juce::Image::ARGB, L::aboutPanel.getWidth(), L::aboutPanel.getHeight(), true);
    juce::Graphics g (image);
    const auto area = L::aboutPanel.toFloat();

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff25282d), 0.0f, 0.0f, juce::Colour (0xff111214), 0.0f, area.getHeight(), false));
    g.fillAll();
    g.setColour (Palette::accent.withAlpha (0.6f));
    g.drawRoundedRectangle (area.reduced (8.5f), 8.0f, 1.0f);

    drawLogo (g, { 62.0f, 24.0f, 200.0f, 80.0f });

    // Caption for the version, which the panel writes in white into the dark box to its right.
    const auto version = L::aboutVersion.toFloat();
    D::drawText (g, "Version", { 40.0f, version.getY(), version.getX() - 46.0f, version.getHeight() },
                 ArtworkFonts::regular (13.0f), Palette::legendDim, juce::Justification::bottomRight);
    g.setColour (juce::Colour (0xff0b0c0d));
    g.fillRoundedRectangle (version.expanded (3.0f, 2.0f), 2.0f);

    const auto centredLine = [&] (const juce::String& text, float y, const juce::Font& font, juce::Colour colour)
    {
        D::drawText (g, text, { 20.0f, y, area.getWidth() - 40.0f, font.getHeight() + 2.0f }, font, colour, juce::Justification::centred);
    };
    centredLine ("Stereo phaser plug-in", 146.0f, ArtworkFonts::regular (14.0f), Palette::legend);
    centredLine ("by Tarvin", 166.0f, ArtworkFonts::regular (14.0f), Palette::legend);

    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.fillRect (60.0f, 200.0f, area.getWidth() - 120.0f, 1.0f);

    const auto small = ArtworkFonts::regular (11.5f);
    centredLine ("Lumetra TZ4471 is free software: you can", 216.0f, small, Palette::legendDim);
    centredLine ("redistribute it and/or modify it under the", 232.0f, small, Palette::legendDim);
    centredLine ("GNU General Public License, version 3 or later", 248.0f, small, Palette::legendDim);
    centredLine ("(GPL-3.0-or-later).", 264.0f, small, Palette::legendDim);
    centredLine ("It comes with ABSOLUTELY NO WARRANTY.", 288.0f, small, Palette::legendDim);
    centredLine ("Built with the JUCE framework.", 320.0f, small, Palette::legendDim);

    centredLine ("Click anywhere to close", 410.0f, ArtworkFonts::regular (11.0f), Palette::accent.withAlpha (0.8f));
    return image;
}
} // namespace lumetra::art
