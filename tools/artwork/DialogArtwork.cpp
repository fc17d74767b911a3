/*
 * Paints the dialog layers that lie over the editor: the file browser's box and rules, a title,
 * the alert box, its icons and a two-frame push button. Each layer except the button is a
 * transparent image the size of the whole editor, with only its own part painted, so layers stack
 * at the editor's origin in any combination. Two helpers here build the box face and the shadowed
 * capital lettering. The button is built frame by frame through the panel drawing's strip maker.
 */
#include "DialogArtwork.h"

#include "ArtworkFonts.h"
#include "editor/EditorLayout.h"
#include "editor/FilmstripFrames.h"
#include "PanelDrawing.h"

namespace lumetra::art
{
namespace
{
    using D = PanelDrawing;
    namespace L = EditorLayout;

    // Every overlay is drawn in editor coordinates onto one of these.
    juce::Image editorSized() { return juce::Image (juce::Image::ARGB, L::editor.getWidth(), L::editor.getHeight(), true); }

    // A full dark fill that the face, one pixel smaller, leaves showing as a rim; the highlight
    // sits half a pixel further in so its one-pixel stroke lands on whole pixels.
    void drawDialogBox (juce::Graphics& g, juce::Rectangle<float> box)
    {
        D::drawSoftShadow (g, box, 10.0f, 3.0f, 2.0f, 0.5f);
        g.setColour (juce::Colour (0xff060607));
        g.fillRoundedRectangle (box, 10.0f);
        const auto face = box.reduced (1.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2e3237), 0.0f, face.getY(), Palette::dialog, 0.0f, face.getBottom(), false));
        g.fillRoundedRectangle (face, 9.0f);
        g.setColour (juce::Colours::white.withAlpha (0.10f));
        g.drawRoundedRectangle (face.reduced (0.5f), 8.5f, 1.0f);
    }

    // Text set so that its capitals fill `capBox` exactly in height, centred across it.
    void drawCapitals (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> capBox, juce::Colour colour)
    {
        // Laid out at size 100 and turned into a path, so the height comes from the ink, not the
        // line height; descenders would shrink the capitals to fit.
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (ArtworkFonts::bold (100.0f).withExtraKerningFactor (0.12f), text, 0.0f, 0.0f);
        juce::Path path;
        glyphs.createPath (path);
        const auto bounds = path.getBounds();
        // A 14-high box over ink 70 high gives scale 0.2; the ink's top centre moves to the
        // origin, is scaled, then goes to the box's top centre.
        const float scale = capBox.getHeight() / bounds.getHeight();
        const auto place = juce::AffineTransform::translation (-bounds.getCentreX(), -bounds.getY())
                               .scaled (scale)
                               .translated (capBox.getCentreX(), capBox.getY());
        // A copy one pixel lower, drawn first, reads as an engraved shadow.
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.fillPath (path, place.translated (0.0f, 1.0f));
        g.setColour (colour);
        g.fillPath (path, place);
    }
}

juce::Image DialogArtwork::browserBackground()
{
    auto image = editorSized();
    juce::Graphics g (image);
    const auto panel = L::browserPanel.toFloat();
    drawDialogBox (g, panel);

    // Engraved rule under the title.
    g.setColour (juce::Colours::black.withAlpha (0.75f));
    // Rules at y 49, 50 and 51, dark, light, accent, inset 10 from each side.
    g.fillRect (panel.getX() + 10.0f, 49.0f, panel.getWidth() - 20.0f, 1.0f);
    g.setColour (juce::Colours::white.withAlpha (0.14f));
    g.fillRect (panel.getX() + 10.0f, 50.0f, panel.getWidth() - 20.0f, 1.0f);
    g.setColour (Palette::accent.withAlpha (0.45f));
    g.fillRect (panel.getX() + 10.0f, 51.0f, panel.getWidth() - 20.0f, 1.0f);

    // A sunken well behind the file list.
    D::drawRecess (g, { 10.0f, 57.0f, 304.0f, 279.0f }, 3.0f, juce::Colour (0xff15171a));
    return image;
}

juce::Image DialogArtwork::titleOverlay (const juce::String& title)
{
    auto image = editorSized();
    juce::Graphics g (image);
    // The title is centred on the whole editor width, not on the browser panel.
    drawCapitals (g, title, { 0.0f, 22.0f, (float) L::editor.getWidth(), 14.0f }, Palette::legend);
    return image;
}

juce::Image DialogArtwork::alertBackground()
{
    auto image = editorSized();
    juce::Graphics g (image);
    drawDialogBox (g, L::alertBox.toFloat());
    return image;
}

juce::Image DialogArtwork::alertIcon (Icon icon)
{
    auto image = editorSized();
    juce::Graphics g (image);
    const float cx = (float) L::editor.getWidth() * 0.5f;

    // The warning triangle returns here; the other icons share the disc below.
    if (icon == Icon::warning)
    {
        // A rounded triangle 43 x 39 with its top at y 114.
        juce::Path triangle;
        triangle.addTriangle (cx, 114.0f, cx + 21.5f, 153.0f, cx - 21.5f, 153.0f);
        triangle = triangle.createPathWithRoundedCorners (4.0f);
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.fillPath (triangle, juce::AffineTransform::translation (0.0f, 1.5f));
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffffe066), cx, 114.0f, juce::Colour (0xfff0a81c), cx, 153.0f, false));
        g.fillPath (triangle);
        g.setColour (juce::Colour (0xff1b1508));
        g.fillRoundedRectangle (cx - 2.2f, 125.0f, 4.4f, 15.0f, 2.0f);
        g.fillEllipse (cx - 2.6f, 143.0f, 5.2f, 5.2f);
        return image;
    }

    const juce::Rectangle<float> disc (cx - 20.5f, 115.0f, 41.0f, 41.0f);
    // Only success gets the first hue; any other icon reaching here gets the second.
    const auto hue = icon == Icon::success ? juce::Colour (0xff3fb75a) : juce::Colour (0xffdf3b2f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillEllipse (disc.translated (0.0f, 1.5f));
    g.setGradientFill (juce::ColourGradient (hue.brighter (0.45f), cx, disc.getY(), hue.darker (0.35f), cx, disc.getBottom(), false));
    g.fillEllipse (disc);

    juce::Path mark;
    const auto c = disc.getCentre();
    if (icon == Icon::success)
    {
        mark.startNewSubPath (c.x - 10.0f, c.y + 0.5f);
        mark.lineTo (c.x - 3.0f, c.y + 7.5f);
        mark.lineTo (c.x + 10.5f, c.y - 7.5f);
    }
    else
    {
        // Two separate sub-paths, so the stroke does not join the diagonals.
        mark.startNewSubPath (c.x - 8.0f, c.y - 8.0f);
        mark.lineTo (c.x + 8.0f, c.y + 8.0f);
        mark.startNewSubPath (c.x + 8.0f, c.y - 8.0f);
        mark.lineTo (c.x - 8.0f, c.y + 8.0f);
    }
    g.setColour (juce::Colours::white);
    g.strokePath (mark, juce::PathStrokeType (4.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    return image;
}

juce::Image DialogArtwork::button (const juce::String& word)
{
    const auto frame = L::dialogButton;
    return D::makeStrip (juce::Image::ARGB, frame.getWidth(), frame.getHeight(), FilmstripFrames::twoState, [&] (juce::Graphics& g, int k)
    {
        const bool dim = k == 1;
        const auto face = frame.toFloat().reduced (6.0f, 7.0f);
        D::drawButtonFace (g, face, dim, 6.0f);
        // In the dim frame the word drops a pixel, so it reads as pushed in.
        D::drawLegend (g, word, face.translated (0.0f, dim ? 1.0f : 0.0f), ArtworkFonts::bold (14.0f),
                       dim ? Palette::legendDim : Palette::legend, juce::Justification::centred, 0.1f);
    });
}
} // namespace lumetra::art
