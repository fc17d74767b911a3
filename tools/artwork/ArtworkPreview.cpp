/*
 * Renders preview images from a list of drawn artwork. It draws the editor at rest, a five-panel
 * composite, and a contact sheet of every image with its frames. The composite shows the editor at
 * rest, the editor with its controls turned, and the editor under the about, save-as browser and
 * alert overlays. Every draw finds its image by file name through ArtworkCatalogue::find and
 * silently skips names not in the list. Filmstrip frames are stacked bands, each as high as the
 * image height divided by the frame count, and positions come from EditorLayout.
 */
#include "ArtworkPreview.h"

#include "ArtworkFonts.h"
#include "editor/EditorLayout.h"
#include "processor/ProductFacts.h"

namespace lumetra::art
{
namespace
{
    namespace L = EditorLayout;

    juce::Rectangle<int> frameArea (const ArtworkImage& item, int frame)
    {
        // For example, an image 100 pixels high with 4 frames gives frame k the rows 25k to 25k +
        // 24. Integer division drops leftover rows at the bottom.
        const int h = item.image.getHeight() / item.frames;
        return { 0, frame * h, item.image.getWidth(), h };
    }

    void drawFrame (juce::Graphics& g, const std::vector<ArtworkImage>& images, const char* fileName, int frame,
                    juce::Rectangle<int> destination)
    {
        const auto* item = ArtworkCatalogue::find (images, fileName);
        if (item == nullptr)
            return;
        const auto src = frameArea (*item, frame);
        // The frame is scaled to fill the destination rectangle.
        g.drawImage (item->image, destination.getX(), destination.getY(), destination.getWidth(), destination.getHeight(),
                     src.getX(), src.getY(), src.getWidth(), src.getHeight());
    }

    void drawWhole (juce::Graphics& g, const std::vector<ArtworkImage>& images, const char* fileName, int x, int y)
    {
        if (const auto* item = ArtworkCatalogue::find (images, fileName))
            g.drawImageAt (item->image, x, y);
    }

    struct EditorState
    {
        bool slotB = false, effectOn = false, stereo = false, sync = false;
        int model = 0, division = 0;
        // Each entry is a frame index into that knob's filmstrip.
        int knobFrame[5] {}; // rate, depth, feedback, mix, level
    };

    void drawEditor (juce::Graphics& g, const std::vector<ArtworkImage>& images, const EditorState& s)
    {
        drawWhole (g, images, "background.png", 0, 0);
        drawFrame (g, images, "file_button.png", 0, L::fileButton);
        drawFrame (g, images, "preset_prev.png", 0, L::presetPrev);
        drawFrame (g, images, "preset_next.png", 0, L::presetNext);
        g.setColour (juce::Colours::black);
        g.setFont (ArtworkFonts::regular (15.0f));
        g.drawText (s.slotB ? "Deep Swirl" : "Default", L::presetWindow, juce::Justification::centred, true);
        drawFrame (g, images, "ab_switch.png", s.slotB ? 1 : 0, L::abSwitch);
        drawFrame (g, images, s.slotB ? "copy_b_to_a.png" : "copy_a_to_b.png", 0, L::abCopy);
        // When on, the footswitch uses frame 2 of its four.
        drawFrame (g, images, "footswitch.png", s.effectOn ? 2 : 0, L::footswitch);
        drawFrame (g, images, "stereo_button.png", s.stereo ? 1 : 0, L::stereoButton);
        drawFrame (g, images, "sync_button.png", s.sync ? 1 : 0, L::syncButton);
        {
            // The lever is drawn at its own frame size at the layout's position, instead of being
            // scaled to a rectangle as drawFrame does.
            const auto* lever = ArtworkCatalogue::find (images, "model_switch.png");
            if (lever != nullptr)
            {
                const auto src = frameArea (*lever, s.model);
                g.drawImage (lever->image, L::modelSwitch.getX(), L::modelSwitch.getY(), src.getWidth(), src.getHeight(),
                             src.getX(), src.getY(), src.getWidth(), src.getHeight());
            }
        }
        // With sync on, the rate knob shows the division frame from its own filmstrip in place of
        // the rate frame.
        if (s.sync)
            drawFrame (g, images, "knob_rate_sync.png", s.division, L::rateKnob);
        else
            drawFrame (g, images, "knob_rate.png", s.knobFrame[0], L::rateKnob);
        drawFrame (g, images, "knob_depth.png", s.knobFrame[1], L::depthKnob);
        drawFrame (g, images, "knob_feedback.png", s.knobFrame[2], L::feedbackKnob);
        drawFrame (g, images, "knob_mix.png", s.knobFrame[3], L::mixKnob);
        drawFrame (g, images, "knob_level.png", s.knobFrame[4], L::levelKnob);
    }

    void drawCheckerboard (juce::Graphics& g, juce::Rectangle<int> area)
    {
        g.setColour (juce::Colour (0xff9a9a9a));
        g.fillRect (area);
        g.setColour (juce::Colour (0xffc8c8c8));
        // Squares of 8 pixels go every 16 pixels, and odd rows shift by 8. In an area starting at
        // x = 0, row 0 fills x 0, 16, 32 and so on, and row 1 fills 8, 24 and so on. The
        // intersection clips squares at the right and bottom edges.
        for (int y = area.getY(); y < area.getBottom(); y += 8)
            for (int x = area.getX() + ((y - area.getY()) / 8 % 2) * 8; x < area.getRight(); x += 16)
                g.fillRect (juce::Rectangle<int> (x, y, 8, 8).getIntersection (area));
    }
}

juce::Image ArtworkPreview::editorAtRest (const std::vector<ArtworkImage>& images)
{
    juce::Image image (juce::Image::RGB, L::editor.getWidth(), L::editor.getHeight(), true);
    juce::Graphics g (image);
    // An empty brace list gives the default state: everything off, model 0 and every frame 0.
    drawEditor (g, images, {});
    return image;
}

juce::Rectangle<int> ArtworkPreview::compositePanel (int index)
{
    const int gap = 12;
    // Panel i starts at i * (editor width + 12) and keeps the editor's y and size.
    return L::editor.withX (index * (L::editor.getWidth() + gap));
}

juce::Image ArtworkPreview::composite (const std::vector<ArtworkImage>& images)
{
    // The width runs to panel 4's right edge, so five panels with four 12-pixel gaps show the gray
    // fill between them.
    juce::Image image (juce::Image::RGB, compositePanel (4).getRight(), L::editor.getHeight(), true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff808080));

    const EditorState rest;
    EditorState turned;
    turned.slotB = turned.effectOn = turned.stereo = turned.sync = true;
    turned.model = 1;
    turned.division = 8;
    const int frames[5] { 50, 25, 50, 75, 100 };
    std::copy (std::begin (frames), std::end (frames), turned.knobFrame);

    const auto panel = [] (int index) { return compositePanel (index); };
    // Saving the state restores clip and origin after each panel. Moving the origin lets the
    // layout's editor coordinates land inside the panel.
    const auto inPanel = [&] (int index, auto&& draw)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (panel (index));
        g.setOrigin (panel (index).getPosition());
        draw();
    };

    inPanel (0, [&] { drawEditor (g, images, rest); });
    inPanel (1, [&] { drawEditor (g, images, turned); });
    inPanel (2, [&] { drawEditor (g, images, rest); drawWhole (g, images, "about.png", 0, 0);
                      g.setColour (juce::Colours::white);
                      g.setFont (juce::Font (15.0f));
                      g.drawText (ProductFacts::aboutVersion, L::aboutVersion, juce::Justification::bottomLeft, true); });
    inPanel (3, [&]
    {
        drawEditor (g, images, rest);
        drawWhole (g, images, "browser_background.png", 0, 0);
        drawWhole (g, images, "browser_title_save_as.png", 0, 0);
        drawFrame (g, images, "button_new_folder.png", 0, L::browserNewFolder);
        drawFrame (g, images, "button_save.png", 0, L::browserSave);
        // Cancel uses its second frame here, while the alert panel below uses its first.
        drawFrame (g, images, "button_cancel.png", 1, L::browserCancel);
        g.setColour (juce::Colour (0xff808080));
        // This outlines the browser panel with the gray of the gaps.
        g.drawRect (L::editor, 1);
    });
    inPanel (4, [&]
    {
        drawEditor (g, images, rest);
        drawWhole (g, images, "alert_background.png", 0, 0);
        drawWhole (g, images, "alert_icon_warning.png", 0, 12);
        g.setColour (juce::Colours::white);
        g.setFont (juce::Font (15.0f));
        // The alert's text box and button rectangles are literals, not EditorLayout entries.
        g.drawFittedText ("The file already exists.\nDo you want to replace it?", { 32, 136, 261, 181 }, juce::Justification::centred, 4);
        drawFrame (g, images, "button_ok.png", 0, { 16, 307, 132, 51 });
        drawFrame (g, images, "button_cancel.png", 0, { 179, 307, 132, 51 });
    });
    return image;
}

juce::Image ArtworkPreview::contactSheet (const std::vector<ArtworkImage>& images)
{
    // The sheet has a fixed width; its height comes from the first layout pass.
    const int sheetWidth = 1540, margin = 12, gap = 6, labelHeight = 16;
    const auto labelFont = ArtworkFonts::regular (12.0f);

    // Lays every image out once to measure the sheet, then again to draw it.
    const auto layOut = [&] (juce::Graphics* g)
    {
        int x = margin, y = margin, rowHeight = 0;
        for (auto& item : images)
        {
            const int fw = item.image.getWidth(), fh = item.image.getHeight() / item.frames;
            juce::Array<int> shown;
            // Images with 30 or more frames show only every tenth frame and the last. For example,
            // 101 frames show 0, 10 and so on up to 100, which is 11 frames, while 19 frames all
            // show.
            for (int k = 0; k < item.frames; ++k)
                if (item.frames < 30 || k % 10 == 0 || k == item.frames - 1)
                    shown.add (k);

            // For example, 3 frames 40 pixels wide give 3 * 46 - 6 = 132 pixels.
            const int blockWidth = shown.size() * (fw + gap) - gap;
            // A block wraps only when it is not first in its row, so a block wider than the sheet
            // gets a row to itself.
            if (x > margin && x + blockWidth > sheetWidth - margin)
            {
                x = margin;
                y += rowHeight + gap * 2;
                rowHeight = 0;
            }
            if (g != nullptr)
            {
                g->setColour (juce::Colours::white);
                g->setFont (labelFont);
                g->drawText (item.fileName + "  (" + juce::String (item.image.getWidth()) + " x " + juce::String (item.image.getHeight())
                                 + ", " + juce::String (item.frames) + (item.image.hasAlphaChannel() ? ", alpha)" : ", no alpha)"),
                             x, y, juce::jmax (blockWidth, 300), labelHeight, juce::Justification::centredLeft, true);
                int fx = x;
                for (int k : shown)
                {
                    const juce::Rectangle<int> dest (fx, y + labelHeight, fw, fh);
                    drawCheckerboard (*g, dest);
                    const auto src = frameArea (item, k);
                    g->drawImage (item.image, dest.getX(), dest.getY(), fw, fh, src.getX(), src.getY(), fw, fh);
                    fx += fw + gap;
                }
            }
            x += juce::jmax (blockWidth, 300) + gap * 3;
            // A row is as tall as its tallest frame plus the label above it.
            rowHeight = juce::jmax (rowHeight, labelHeight + fh);
        }
        return y + rowHeight + margin;
    };

    // The first pass draws nothing and only returns the height. The second pass draws onto the
    // filled sheet with the same positions.
    juce::Image sheet (juce::Image::RGB, sheetWidth, layOut (nullptr), true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff3a3a3a));
    layOut (&g);
    return sheet;
}
} // namespace lumetra::art
