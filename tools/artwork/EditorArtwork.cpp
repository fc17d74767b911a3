/*
 * Paints the editor's artwork: an opaque bare panel drawn once in the constructor and kept in
 * panel_, a full background with legends, windows and the rate knob's body and scale, and a
 * filmstrip for each control. Most strips are RGB, so each frame first copies the slice of panel_
 * under the control's bounds, then draws the control on it; the strip then needs no transparency.
 * The rate knob's sync strip is ARGB and carries only the pointer, which lies over the body
 * painted into background(). Knobs, lever, footswitch and logo are drawn by helpers in coordinates
 * local to each control's box.
 */
#include "EditorArtwork.h"

#include "ArtworkFonts.h"
#include "dsp/SyncDivisions.h"
#include "editor/EditorLayout.h"
#include "editor/FilmstripFrames.h"
#include "processor/Parameters.h"
#include "PanelDrawing.h"

#include <cmath>

namespace lumetra::art
{
namespace
{
    using D = PanelDrawing;
    namespace L = EditorLayout;

    const float pi = juce::MathConstants<float>::pi;

    // Knob measurements in the control's own box: body radius and the inner and outer ends of the
    // scale ticks.
    struct KnobGeometry
    {
        juce::Point<float> centre;
        float radius, tickInner, tickOuter;
    };

    // A 70-wide box gives radius 19.5 and ticks from 24 to 27.5; a 60-wide one gives 15 and 18.5
    // to 21.5. The centre uses only the box size, not its position, so it holds in frame
    // coordinates.
    KnobGeometry knobGeometry (juce::Rectangle<int> bounds)
    {
        const juce::Point<float> centre (bounds.getWidth() * 0.5f, bounds.getHeight() * 0.5f);
        if (bounds.getWidth() >= 70)
            return { centre, 19.5f, 24.0f, 27.5f };
        return { centre, 15.0f, 18.5f, 21.5f };
    }

    juce::Rectangle<float> toFloat (juce::Rectangle<int> r) { return r.toFloat(); }

    // No widgets or text here, so slices of it can sit under each control strip.
    juce::Image drawBarePanel()
    {
        juce::Image panel (juce::Image::RGB, L::editor.getWidth(), L::editor.getHeight(), true);
        juce::Graphics g (panel);
        const float w = (float) panel.getWidth(), h = (float) panel.getHeight();

        // Order matters: the base gradient fills everything, then the sheen, the top strip and the
        // stomp area each paint over it.
        g.setGradientFill (juce::ColourGradient (Palette::panelTop, 0.0f, 0.0f, Palette::panelBottom, 0.0f, h, false));
        g.fillAll();
        // A faint sheen across the upper half, as on a painted metal lid.
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.05f), w * 0.3f, 40.0f,
                                                 juce::Colours::white.withAlpha (0.0f), w * 0.3f, 260.0f, false));
        // The sheen starts at y 34, just under the top strip's edge lines, and fades out by y 260.
        g.fillRect (0.0f, 34.0f, w, 230.0f);

        // The recessed strip along the top that holds the preset controls.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff111214), 0.0f, 0.0f, juce::Colour (0xff1a1b1e), 0.0f, 32.0f, false));
        g.fillRect (0.0f, 0.0f, w, 32.0f);
        g.setColour (juce::Colours::black.withAlpha (0.8f));
        // A dark line at y 32 over a light one at y 33 makes the strip's lower edge look engraved.
        g.fillRect (0.0f, 32.0f, w, 1.0f);
        g.setColour (juce::Colours::white.withAlpha (0.10f));
        g.fillRect (0.0f, 33.0f, w, 1.0f);

        // The stomp area along the bottom, set off by an engraved line.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff1c1e21), 0.0f, 328.0f, juce::Colour (0xff141518), 0.0f, h, false));
        // The stomp area runs from y 328 to the bottom; its edge lines at 327 and 328 keep the
        // same dark-over-light order.
        g.fillRect (0.0f, 328.0f, w, h - 328.0f);
        g.setColour (juce::Colours::black.withAlpha (0.8f));
        g.fillRect (0.0f, 327.0f, w, 1.0f);
        g.setColour (juce::Colours::white.withAlpha (0.08f));
        g.fillRect (0.0f, 328.0f, w, 1.0f);

        // Screws sit 9.5 in from the edges; the top pair at y 45.5 clears the 34-pixel top strip
        // and its edge lines.
        for (auto screw : { juce::Point<float> (9.5f, 45.5f), { w - 9.5f, 45.5f }, { 9.5f, h - 9.5f }, { w - 9.5f, h - 9.5f } })
            D::drawScrew (g, screw, 3.6f, 0.6f + screw.x * 0.01f);

        // Edges of the lid.
        g.setColour (juce::Colours::black.withAlpha (0.7f));
        g.drawRect (0.0f, 0.0f, w, h, 1.0f);
        g.setColour (juce::Colours::white.withAlpha (0.05f));
        g.drawLine (1.0f, 34.0f, 1.0f, h - 1.0f, 1.0f);
        return panel;
    }

    void drawDivisionScale (juce::Graphics& g, const KnobGeometry& k)
    {
        // One dot per sync division: dot i sits at fraction i / (count − 1) of the sweep, 3.4
        // pixels outside the body.
        const int detents = SyncDivisions::count;
        for (int i = 0; i < detents; ++i)
        {
            const float a = D::sweepAngle ((double) i / (double) (detents - 1));
            g.setColour (Palette::legend.withAlpha (0.9f));
            g.fillEllipse (juce::Rectangle<float> (2.0f, 2.0f).withCentre (D::polar (k.centre, k.radius + 3.4f, a)));
        }

        // Name the landmarks that fit inside the knob's box (the rate knob
        // covers exactly that box); the value bubble names every division
        // while the knob is turned.
        const auto font = ArtworkFonts::condensedBold (7.6f);
        // Only these five detents are labelled, each at detent / last of the sweep, 10.8 pixels
        // out, in a box as wide as its text plus 2.
        for (int detent : { 0, 3, 8, 11, 18 })
        {
            const auto p = D::polar (k.centre, k.radius + 10.8f, D::sweepAngle (detent / (double) SyncDivisions::last));
            const juce::String text (SyncDivisions::label (detent));
            const float width = font.getStringWidthFloat (text) + 2.0f;
            D::drawLegend (g, text, juce::Rectangle<float> (width, 9.0f).withCentre (p), font, Palette::legend, juce::Justification::centred);
        }
    }

    // Position 0 is the lever up, 1 pointing at the viewer, any other value down.
    void drawLever (juce::Graphics& g, juce::Point<float> pivot, int position)
    {
        // Hex nut and washer holding the lever's bushing.
        D::drawHexNut (g, pivot, 13.5f, pi / 6.0f, { 0.8f, 1.6f }, juce::Colour (0xffb9bdc3));
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2c2e32), pivot.x, pivot.y - 8.0f,
                                                 juce::Colour (0xff9da1a7), pivot.x, pivot.y + 8.0f, false));
        g.fillEllipse (juce::Rectangle<float> (16.0f, 16.0f).withCentre (pivot));
        g.setColour (juce::Colour (0xff070708));
        g.fillEllipse (juce::Rectangle<float> (9.5f, 9.5f).withCentre (pivot));

        // Only the x extent of the rectangle is read: it sets a horizontal chrome gradient across
        // that span.
        const auto chrome = [&g] (juce::Rectangle<float> across)
        {
            juce::ColourGradient grad (juce::Colour (0xff55595f), across.getX(), 0.0f, juce::Colour (0xff33363a), across.getRight(), 0.0f, false);
            grad.addColour (0.35, juce::Colour (0xfff2f3f5));
            grad.addColour (0.6, juce::Colour (0xff9ea2a8));
            g.setGradientFill (grad);
        };

        // This frame draws just a shaded ball and returns before the lever body is built.
        if (position == 1)
        {
            // Lever straight out towards the viewer: only its rounded end shows.
            g.setColour (juce::Colours::black.withAlpha (0.45f));
            g.fillEllipse (juce::Rectangle<float> (15.0f, 15.0f).withCentre (pivot.translated (2.5f, 3.5f)));
            juce::ColourGradient ball (juce::Colour (0xfff7f8fa), pivot.x - 2.5f, pivot.y - 3.0f,
                                       juce::Colour (0xff4a4d52), pivot.x + 7.0f, pivot.y + 7.0f, true);
            g.setGradientFill (ball);
            g.fillEllipse (juce::Rectangle<float> (14.0f, 14.0f).withCentre (pivot));
            g.setColour (juce::Colours::black.withAlpha (0.5f));
            g.drawEllipse (juce::Rectangle<float> (14.0f, 14.0f).withCentre (pivot), 0.7f);
            return;
        }

        // Up, the lever shows its full length; down it leans towards the
        // viewer and looks shorter (and stays clear of the feedback knob,
        // whose box overlaps this one's lower right corner).
        const juce::Point<float> tip (pivot.x, position == 0 ? pivot.y - 29.0f : pivot.y + 23.0f);
        // Up, the tip is 29 above the pivot with radius 5; down, 23 below with radius 5.5.
        const float tipRadius = position == 0 ? 5.0f : 5.5f;
        // The body tapers from 6 pixels wide at the pivot to 0.8 of the tip's diameter; the tip's
        // disc joins the same path so one fill and outline cover both.
        juce::Path bat;
        bat.startNewSubPath (pivot.x - 3.0f, pivot.y);
        bat.lineTo (tip.x - tipRadius * 0.8f, tip.y);
        bat.lineTo (tip.x + tipRadius * 0.8f, tip.y);
        bat.lineTo (pivot.x + 3.0f, pivot.y);
        bat.closeSubPath();
        bat.addEllipse (juce::Rectangle<float> (tipRadius * 2.0f, tipRadius * 2.0f).withCentre (tip));

        g.setColour (juce::Colours::black.withAlpha (0.4f));
        // The shadow falls 2.5 right and 2.5 down when up, but only 1 down when the lever leans
        // forward.
        g.fillPath (bat, juce::AffineTransform::translation (2.5f, position == 0 ? 2.5f : 1.0f));
        // The gradient spans just the tip's width so the bright band lines up along the lever.
        chrome ({ tip.x - tipRadius, 0.0f, tipRadius * 2.0f, 1.0f });
        g.fillPath (bat);
        g.setColour (juce::Colours::black.withAlpha (0.55f));
        g.strokePath (bat, juce::PathStrokeType (0.6f));
        g.setColour (juce::Colours::white.withAlpha (0.7f));
        g.fillEllipse (juce::Rectangle<float> (3.0f, 2.2f).withCentre (tip.translated (-1.2f, -1.4f)));
    }

    void drawFootswitch (juce::Graphics& g, bool on, bool pressed)
    {
        D::drawLed (g, { 45.0f, 13.0f }, 4.5f, on, Palette::ledRed);

        const juce::Point<float> c (45.0f, 62.0f);
        D::drawHexNut (g, c, 30.0f, 0.0f, { 1.0f, 2.5f }, juce::Colour (0xffc9ccd1));

        // The threaded collar round the plunger.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2a2c30), c.x, c.y - 24.0f, juce::Colour (0xffa7abb1), c.x, c.y + 24.0f, false));
        g.fillEllipse (juce::Rectangle<float> (47.0f, 47.0f).withCentre (c));
        g.setColour (juce::Colour (0xff0b0c0d));
        g.fillEllipse (juce::Rectangle<float> (41.0f, 41.0f).withCentre (c));

        // The plunger cap; pressed it sits lower, smaller and less lit.
        const float capR = pressed ? 17.0f : 18.5f;
        // Up, the cap is 18.5 in radius, a pixel above centre, with a drop shadow; pressed, 17, a
        // pixel below, with none.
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
        // Faint rings 0.6 and 1.2 times the cap radius across.
        for (int ring = 1; ring <= 2; ++ring)
        {
            g.setColour (juce::Colours::black.withAlpha (0.10f));
            g.drawEllipse (juce::Rectangle<float> (capR * 0.6f * (float) ring, capR * 0.6f * (float) ring).withCentre (capC), 0.7f);
        }
    }
} // namespace

// The bare panel is painted once here; the methods shown only read panel_.
EditorArtwork::EditorArtwork() : panel_ (drawBarePanel()) {}

void EditorArtwork::drawPanelUnder (juce::Graphics& g, juce::Rectangle<int> bounds) const
{
    // Shifting by minus the bounds' position puts the panel pixel that lies under the control at
    // the frame's origin, so the frame matches the background around it.
    g.drawImageAt (panel_, -bounds.getX(), -bounds.getY());
}

void EditorArtwork::drawLogo (juce::Graphics& g, juce::Rectangle<float> area)
{
    // Laid out for an area 58 high and scaled by s; the about panel's 80-high area gives s of
    // about 1.38.
    const float s = area.getHeight() / 58.0f;
    // The wave band is 14·s high, inset 8·s from each side and 5·s below the area top.
    const auto wave = area.withHeight (14.0f * s).reduced (8.0f * s, 0.0f).translated (0.0f, 5.0f * s);

    // Two sine waves drifting out of phase: the sound of the box.
    for (int layer = 0; layer < 2; ++layer)
    {
        juce::Path p;
        // 81 points per wave; t·4π gives two full sine cycles across the band.
        const int steps = 80;
        for (int i = 0; i <= steps; ++i)
        {
            const float t = (float) i / (float) steps;
            // The second layer is shifted by 0.55π so the two lines cross rather than overlap.
            const float phase = layer == 0 ? 0.0f : pi * 0.55f;
            // The envelope 0.55 + 0.45·sin(tπ) is 0.55 at both ends and 1 in the middle, so peaks
            // swell to 0.42 of the band height at the centre.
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
    // The panel fills the image, so nothing stays transparent although it is ARGB.
    g.drawImageAt (panel_, 0, 0);

    // The window the preset name is written into, in black.
    // It stays inside its box: the A/B copy button starts right under it.
    const auto window = toFloat (L::presetWindow);
    g.setColour (juce::Colour (0xff050506));
    g.fillRoundedRectangle (window, 3.0f);
    g.setColour (Palette::window);
    // A lighter fill one pixel inside the dark rim, then a shadow fading out over the window's top
    // 4 pixels.
    g.fillRoundedRectangle (window.reduced (1.0f), 2.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.12f), 0.0f, window.getY() + 1.0f,
                                             juce::Colours::black.withAlpha (0.0f), 0.0f, window.getY() + 5.0f, false));
    g.fillRect (window.reduced (1.0f));

    const auto legendFont = ArtworkFonts::bold (10.0f);
    // Each legend box is 10 pixels wider than the knob on each side, so long words are not
    // clipped, and starts gap pixels under it.
    const auto printUnder = [&] (juce::Rectangle<int> box, const char* text, int gap)
    {
        D::drawLegend (g, text, juce::Rectangle<float> ((float) box.getX() - 10.0f, (float) (box.getBottom() + gap), (float) box.getWidth() + 20.0f, 11.0f),
                       legendFont, Palette::legend, juce::Justification::centred, 0.12f);
    };
    printUnder (L::rateKnob, "RATE", 0);
    printUnder (L::levelKnob, "LEVEL", 0);
    printUnder (L::depthKnob, "DEPTH", 0);
    printUnder (L::mixKnob, "MIX", 0);
    // This legend sits one pixel lower than the other knob legends.
    printUnder (L::feedbackKnob, "FEEDBACK", 1);

    // The model selector: legend above the lever, names to its right.
    D::drawLegend (g, "MODEL", toFloat (L::modelSwitch.withY (L::modelSwitch.getY() - 13).withHeight (11)),
                   legendFont, Palette::legend, juce::Justification::centred, 0.12f);
    const auto nameFont = ArtworkFonts::regular (11.5f);
    // One name per model, its zone raised a pixel, with an accent dot 3.5 pixels left of it.
    for (int i = 0; i < Parameters::numModels; ++i)
    {
        const auto zone = toFloat (L::modelName[i]);
        D::drawLegend (g, Parameters::modelName (i), zone.withY (zone.getY() - 1.0f).withHeight (12.0f), nameFont, Palette::legend,
                       juce::Justification::centredLeft);
        g.setColour (Palette::accent);
        g.fillEllipse (juce::Rectangle<float> (3.0f, 3.0f).withCentre ({ zone.getX() - 3.5f, zone.getCentreY() }));
    }

    // The division knob's body and scale; its strip only carries the pointer.
    {
        // The save state undoes the origin shift and clip when the block ends; without it the
        // legends drawn after would be offset and clipped to the rate knob's box.
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (L::rateKnob.getPosition());
        g.reduceClipRegion (0, 0, L::rateKnob.getWidth(), L::rateKnob.getHeight());
        // The body is drawn at angle 0 in the knob's frame coordinates, the same ones the sync
        // strip uses for its pointer.
        const auto k = knobGeometry (L::rateKnob);
        D::drawKnobBody (g, k.centre, k.radius, 0.0f);
        drawDivisionScale (g, k);
    }

    // The word starts 4 pixels right of the copy button, 7 below its top.
    D::drawLegend (g, "COPY", { (float) L::abCopy.getRight() + 4.0f, (float) L::abCopy.getY() + 7.0f, 40.0f, 11.0f },
                   ArtworkFonts::bold (9.0f), Palette::legendDim, juce::Justification::centredLeft, 0.12f);

    // The footswitch's LED, just inside the top of its box, lights while the effect is on.
    D::drawLegend (g, "ON", toFloat (L::footswitch.withY (L::footswitch.getY() - 14).withHeight (11)), legendFont,
                   Palette::legendDim, juce::Justification::centred, 0.12f);

    // Maker, product and line.
    D::drawLegend (g, "TARVIN", { 61.0f, 65.0f, 202.0f, 16.0f }, ArtworkFonts::bold (14.0f), Palette::accent,
                   juce::Justification::centred, 0.55f);
    drawLogo (g, toFloat (L::logo));
    D::drawLegend (g, "STEREO", { 124.0f, 404.0f, 98.0f, 12.0f }, ArtworkFonts::bold (9.5f), Palette::legendDim,
                   juce::Justification::centred, 0.4f);
    D::drawLegend (g, "PHASER", { 124.0f, 417.0f, 98.0f, 12.0f }, ArtworkFonts::bold (9.5f), Palette::legendDim,
                   juce::Justification::centred, 0.4f);
    return image;
}

juce::Image EditorArtwork::twoFrameButton (juce::Rectangle<int> bounds,
                                           const std::function<void (juce::Graphics&, juce::Rectangle<float>, bool)>& drawLabel) const
{
    // Frame 0 is released, frame 1 pressed; drawLabel gets the face one pixel lower when pressed,
    // plus the flag to pick its colour.
    return D::makeStrip (juce::Image::RGB, bounds.getWidth(), bounds.getHeight(), FilmstripFrames::twoState, [&] (juce::Graphics& g, int k)
    {
        drawPanelUnder (g, bounds);
        const bool pressed = k == 1;
        // The face leaves 1.5 pixels of panel on the sides and top and 2 at the bottom.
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
    // next picks the right button with the arrow at +π/2, nudged a pixel right; otherwise the left
    // button, −π/2, a pixel left.
    return twoFrameButton (next ? L::presetNext : L::presetPrev, [next] (juce::Graphics& g, juce::Rectangle<float> face, bool pressed)
    {
        D::drawTriangle (g, face.withSizeKeepingCentre (11.0f, 11.0f).translated (next ? 1.0f : -1.0f, 0.0f),
                         next ? pi * 0.5f : -pi * 0.5f, pressed ? Palette::accent : Palette::legend);
    });
}

juce::Image EditorArtwork::abCopy (bool aToB) const
{
    // aToB only swaps which letter stands left of the arrow; the arrow's angle is the same either
    // way, with a shadow copy one pixel lower.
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
    return D::makeStrip (juce::Image::RGB, bounds.getWidth(), bounds.getHeight(), FilmstripFrames::twoState, [&] (juce::Graphics& g, int k)
    {
        drawPanelUnder (g, bounds);
        // Frame 1 lights the LED and brightens the word; the face is drawn unpressed in both
        // frames.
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
    return D::makeStrip (juce::Image::RGB, L::abSwitch.getWidth(), L::abSwitch.getHeight(), FilmstripFrames::twoState, [this] (juce::Graphics& g, int k)
    {
        drawPanelUnder (g, L::abSwitch);
        // Frame 0 lights A with the handle at the slot's left end; frame 1 lights B with it at the
        // right end.
        const bool b = k == 1;
        const float h = (float) L::abSwitch.getHeight();
        const auto font = ArtworkFonts::bold (13.0f);
        D::drawLegend (g, "A", { 0.0f, 0.0f, 14.0f, h }, font, b ? Palette::legendDim : Palette::accent, juce::Justification::centred);
        D::drawLegend (g, "B", { 48.0f, 0.0f, 14.0f, h }, font, b ? Palette::accent : Palette::legendDim, juce::Justification::centred);

        // A slide lever in a slot.
        const juce::Rectangle<float> slot (16.0f, h * 0.5f - 4.0f, 30.0f, 8.0f);
        D::drawRecess (g, slot, 4.0f, juce::Colour (0xff0a0a0b));
        // The handle centre sits 6 pixels in from the chosen end of the 30-pixel slot.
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
    return D::makeStrip (juce::Image::RGB, L::footswitch.getWidth(), L::footswitch.getHeight(), FilmstripFrames::fourState, [this] (juce::Graphics& g, int k)
    {
        drawPanelUnder (g, L::footswitch);
        // Frame 0 is off and up, 1 off and pressed, 2 on and up, 3 on and pressed.
        drawFootswitch (g, k >= 2, k % 2 == 1);
    });
}

juce::Image EditorArtwork::modelSwitch() const
{
    return D::makeStrip (juce::Image::RGB, L::modelSwitch.getWidth(), L::modelSwitch.getHeight(), FilmstripFrames::modelSwitch, [this] (juce::Graphics& g, int k)
    {
        drawPanelUnder (g, L::modelSwitch);
        // The pivot is fixed in the switch's box; the frame index goes straight through as the
        // lever position.
        drawLever (g, { 24.0f, 40.0f }, k);
    });
}

juce::Image EditorArtwork::knob (juce::Rectangle<int> bounds) const
{
    const auto geometry = knobGeometry (bounds);
    return D::makeStrip (juce::Image::RGB, bounds.getWidth(), bounds.getHeight(), FilmstripFrames::knob, [&] (juce::Graphics& g, int k)
    {
        drawPanelUnder (g, bounds);
        D::drawScaleTicks (g, geometry.centre, geometry.tickInner, geometry.tickOuter, 11, Palette::legend);
        // Frame k turns to fraction k / (frames − 1) of the sweep, so the first frame is the
        // minimum and the last the maximum.
        const float angle = D::sweepAngle (k / (double) (FilmstripFrames::knob - 1));
        D::drawKnobBody (g, geometry.centre, geometry.radius, angle);
        D::drawKnobPointer (g, geometry.centre, geometry.radius, angle);
    });
}

juce::Image EditorArtwork::rateSyncKnob() const
{
    const auto geometry = knobGeometry (L::rateKnob);
    // One frame per sync division; frame k points at k / last, the same angle drawDivisionScale
    // gives detent k's label.
    return D::makeStrip (juce::Image::ARGB, L::rateKnob.getWidth(), L::rateKnob.getHeight(), SyncDivisions::count, [&] (juce::Graphics& g, int k)
    {
        D::drawKnobPointer (g, geometry.centre, geometry.radius, D::sweepAngle (k / (double) SyncDivisions::last));
    });
}

juce::Image EditorArtwork::about() const
{
    // Drawn in the panel's own coordinates from (0, 0).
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
    // The caption ends 8 pixels left of the version box, 4 short of the recess around it.
    D::drawText (g, "Version", { 40.0f, version.getY(), version.getX() - 48.0f, version.getHeight() },
                 ArtworkFonts::regular (13.0f), Palette::legendDim, juce::Justification::bottomRight);
    D::drawRecess (g, version.expanded (4.0f, 3.0f), 3.0f, juce::Colour (0xff0d0e10));

    // Each line is centred in a box 20 pixels in from both sides and two pixels taller than its
    // font.
    const auto centredLine = [&] (const juce::String& text, float y, const juce::Font& font, juce::Colour colour)
    {
        D::drawText (g, text, { 20.0f, y, area.getWidth() - 40.0f, font.getHeight() + 2.0f }, font, colour, juce::Justification::centred);
    };
    centredLine ("Stereo phaser plug-in", 150.0f, ArtworkFonts::regular (14.0f), Palette::legend);
    centredLine ("by Tarvin", 170.0f, ArtworkFonts::regular (14.0f), Palette::legend);

    g.setColour (juce::Colours::white.withAlpha (0.12f));
    // Faint rules, 60 pixels in from each side, split the panel's sections.
    g.fillRect (60.0f, 206.0f, area.getWidth() - 120.0f, 1.0f);

    const auto small = ArtworkFonts::regular (11.5f);
    float y = 224.0f;
    // Lines step 16 pixels from y 224, so after four lines y is 288 and the warranty line sits at
    // 298.
    for (auto* line : { "Lumetra TZ4471 is free software: you can", "redistribute it and/or modify it under the",
                        "GNU General Public License, version 3 or later", "(GPL-3.0-or-later)." })
    {
        centredLine (line, y, small, Palette::legendDim);
        y += 16.0f;
    }
    centredLine ("It comes with ABSOLUTELY NO WARRANTY.", y + 10.0f, small, Palette::legendDim);

    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.fillRect (60.0f, 330.0f, area.getWidth() - 120.0f, 1.0f);
    centredLine ("Built with the JUCE framework.", 346.0f, small, Palette::legendDim);

    centredLine ("Click anywhere to close", 408.0f, ArtworkFonts::regular (11.0f), Palette::accent.withAlpha (0.8f));
    return image;
}
} // namespace lumetra::art
