/*
 * Checks the look-and-feel in two ways: it reads its colour table directly, and it paints its
 * drawing methods into offscreen images and samples the pixels. The anonymous-namespace helpers
 * blend colours the way the renderer does, compare colours within a tolerance, and make opaque
 * canvases. An opaque canvas gives a translucent fill a known colour beneath it. Each test builds
 * its own look-and-feel. Any component it is attached to is detached with setLookAndFeel (nullptr)
 * while both still exist.
 */
#include "editor/LookAndFeel_TarvinJ5.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace
{
    // Gives the colour a pixel shows when `above` is painted onto `below`. For example, white at
    // alpha 0x73 over black comes out near 0x73 in each channel, fully opaque.
    juce::Colour over (juce::Colour below, juce::Colour above)   { return below.overlaidWith (above); }

    // Compares per channel within `tolerance`, so the renderer's rounding while blending can't
    // fail an exact match. SCOPED_TRACE prints both colours with their alpha on any failure.
    void expectColourNear (juce::Colour actual, juce::Colour expected, int tolerance, const juce::String& where)
    {
        SCOPED_TRACE (where + ": got " + actual.toDisplayString (true) + ", expected " + expected.toDisplayString (true));
        EXPECT_NEAR (actual.getAlpha(), expected.getAlpha(), tolerance);
        EXPECT_NEAR (actual.getRed(), expected.getRed(), tolerance);
        EXPECT_NEAR (actual.getGreen(), expected.getGreen(), tolerance);
        EXPECT_NEAR (actual.getBlue(), expected.getBlue(), tolerance);
    }

    // The image is made without zeroing because the next step fills every pixel anyway. Later
    // translucent drawing then blends onto a known opaque colour instead of a transparent one.
    juce::Image opaqueCanvas (int width, int height, juce::Colour fill = juce::Colours::black)
    {
        juce::Image canvas (juce::Image::ARGB, width, height, false);
        canvas.clear (canvas.getBounds(), fill);
        return canvas;
    }
}

TEST (LookAndFeel, ColourTable)
{
    // IDs are bare ints, so `name` labels which row failed. `argb` is compared exactly, because
    // these are table values rather than rendered pixels.
    struct Row { int id; juce::uint32 argb; const char* name; };
    const Row rows[] = {
        { juce::ComboBox::backgroundColourId, 0xFF121011, "ComboBox::background" },
        { juce::ComboBox::textColourId, 0xFFFFFFFF, "ComboBox::text" },
        { juce::ComboBox::outlineColourId, 0x73FFFFFF, "ComboBox::outline" },
        { juce::ComboBox::buttonColourId, 0xFFFFFFFF, "ComboBox::button" },
        { juce::ComboBox::arrowColourId, 0xFFFFFFFF, "ComboBox::arrow" },
        { juce::ComboBox::focusedOutlineColourId, 0x73FFFFFF, "ComboBox::focusedOutline" },
        { juce::PopupMenu::backgroundColourId, 0xE6232323, "PopupMenu::background" },
        { juce::PopupMenu::textColourId, 0xFFFFFFFF, "PopupMenu::text" },
        { juce::PopupMenu::highlightedBackgroundColourId, 0xFFFFFFFF, "PopupMenu::highlightedBackground" },
        { juce::PopupMenu::highlightedTextColourId, 0xFF232323, "PopupMenu::highlightedText" },
        { juce::DirectoryContentsDisplayComponent::highlightColourId, 0xFFFFFFFF, "DirectoryContents::highlight" },
        { juce::DirectoryContentsDisplayComponent::highlightedTextColourId, 0xFF232323, "DirectoryContents::highlightedText" },
        { juce::DirectoryContentsDisplayComponent::textColourId, 0xFFFFFFFF, "DirectoryContents::text" },
        { juce::ListBox::backgroundColourId, 0xFF121011, "ListBox::background" },
        { juce::ListBox::textColourId, 0xFFFFFFFF, "ListBox::text" },
        { juce::ListBox::outlineColourId, 0x73FFFFFF, "ListBox::outline" },
        { juce::TextEditor::backgroundColourId, 0xFF121011, "TextEditor::background" },
        { juce::TextEditor::textColourId, 0xFFFFFFFF, "TextEditor::text" },
        { juce::TextEditor::highlightColourId, 0xFFFFFFFF, "TextEditor::highlight" },
        { juce::TextEditor::highlightedTextColourId, 0xFF232323, "TextEditor::highlightedText" },
        { juce::TextEditor::focusedOutlineColourId, 0x73FFFFFF, "TextEditor::focusedOutline" },
        { juce::TextEditor::outlineColourId, 0x73FFFFFF, "TextEditor::outline" },
        { juce::FileBrowserComponent::currentPathBoxArrowColourId, 0xFFFFFFFF, "FileBrowser::currentPathBoxArrow" },
        { juce::FileBrowserComponent::currentPathBoxBackgroundColourId, 0xFF121011, "FileBrowser::currentPathBoxBackground" },
        { juce::FileBrowserComponent::currentPathBoxTextColourId, 0xFFFFFFFF, "FileBrowser::currentPathBoxText" },
        { juce::FileBrowserComponent::filenameBoxBackgroundColourId, 0xFF121011, "FileBrowser::filenameBoxBackground" },
        { juce::FileBrowserComponent::filenameBoxTextColourId, 0xFFFFFFFF, "FileBrowser::filenameBoxText" },
        { juce::Label::textColourId, 0xFFFFFFFF, "Label::text" },
        { juce::Label::backgroundWhenEditingColourId, 0xFF121011, "Label::backgroundWhenEditing" },
        { juce::Label::textWhenEditingColourId, 0xFFFFFFFF, "Label::textWhenEditing" },
        { juce::Label::outlineWhenEditingColourId, 0x73FFFFFF, "Label::outlineWhenEditing" },
        { juce::CaretComponent::caretColourId, 0xFFFFFFFF, "Caret::caret" },
        { juce::ScrollBar::thumbColourId, 0xFF353535, "ScrollBar::thumb" },
        { juce::ScrollBar::trackColourId, 0xFF353535, "ScrollBar::track" },
        { juce::TextButton::buttonColourId, 0xFFAEAEAE, "TextButton::button" },
        { juce::TextButton::buttonOnColourId, 0xFFAEAEAE, "TextButton::buttonOn" },
        { juce::TextButton::textColourOnId, 0xFF121011, "TextButton::textOn" },
        { juce::TextButton::textColourOffId, 0xFF121011, "TextButton::textOff" },
        { juce::AlertWindow::backgroundColourId, 0xFF232323, "AlertWindow::background" },
        { juce::AlertWindow::textColourId, 0xFFFFFFFF, "AlertWindow::text" },
        { juce::AlertWindow::outlineColourId, 0x73FFFFFF, "AlertWindow::outline" },
        { juce::TooltipWindow::backgroundColourId, 0xFF232323, "TooltipWindow::background" },
        { juce::TooltipWindow::textColourId, 0xFFFFFFFF, "TooltipWindow::text" },
        { juce::TooltipWindow::outlineColourId, 0x73FFFFFF, "TooltipWindow::outline" },
        { juce::BubbleComponent::backgroundColourId, 0xFF232323, "Bubble::background" },
        { juce::BubbleComponent::outlineColourId, 0x73FFFFFF, "Bubble::outline" },
        { juce::ToggleButton::textColourId, 0x73FFFFFF, "ToggleButton::text" },
        { juce::ToggleButton::tickColourId, 0xFFFFFFFF, "ToggleButton::tick" },
        { juce::ToggleButton::tickDisabledColourId, 0x73FFFFFF, "ToggleButton::tickDisabled" },
    };
    // Pins the row count, so a row added or dropped without updating the count stops the build.
    static_assert (std::size (rows) == 49);

    LookAndFeel_TarvinJ5 lookAndFeel;

    // findColour with no component goes straight to this look-and-feel's own table.
    for (const auto& row : rows)
        EXPECT_EQ (lookAndFeel.findColour (row.id).getARGB(), row.argb) << row.name;

    // Everything else keeps the framework's V3 scheme.
    juce::LookAndFeel_V3 v3;
    // These IDs come from different enums, so each is cast to int to share one initializer list.
    // None of them appear in the table above, and each is compared against a fresh LookAndFeel_V3.
    for (int id : { (int) juce::Slider::thumbColourId, (int) juce::Slider::trackColourId,
                    (int) juce::TreeView::selectedItemBackgroundColourId, (int) juce::ResizableWindow::backgroundColourId,
                    (int) juce::PopupMenu::headerTextColourId, (int) juce::HyperlinkButton::textColourId,
                    (int) juce::TextEditor::shadowColourId, (int) juce::Label::backgroundColourId })
        EXPECT_EQ (lookAndFeel.findColour (id), v3.findColour (id)) << juce::String::toHexString (id);
}

// Popup menus in this framework version paint their background through the
// options variant, which must reach this look-and-feel's own background: the
// translucent dark fill with a one-pixel outline of white at alpha 0.45.
TEST (LookAndFeel, PopupMenuBackground)
{
    // The expected fill is the 0xE6 translucent dark colour blended over the black canvas.
    LookAndFeel_TarvinJ5 lookAndFeel;
    const auto fill = over (juce::Colours::black, juce::Colour (0xE6232323));
    // The outline is painted over the fill, so its expected colour is the 0x73 white blended onto
    // `fill`, not onto black.
    const auto border = over (fill, juce::Colour (0x73FFFFFF));

    // Both entry points must give the same pixels, so each gets the same samples.
    for (bool withOptions : { false, true })
    {
        // A fresh canvas for each variant keeps the first paint from hiding a missing paint in the
        // second.
        auto canvas = opaqueCanvas (40, 30);
        {
            // The Graphics context lives in its own scope, so it is finished before the image is
            // sampled.
            juce::Graphics g (canvas);
            if (withOptions)
                lookAndFeel.drawPopupMenuBackgroundWithOptions (g, 40, 30, juce::PopupMenu::Options());
            else
                lookAndFeel.drawPopupMenuBackground (g, 40, 30);
        }

        const juce::String variant = withOptions ? "with options " : "plain ";
        // The samples at (1,1) and (38,28) sit one pixel in from the corners, so they show the
        // outline is only one pixel wide.
        for (auto p : { juce::Point<int> (1, 1), juce::Point<int> (20, 15), juce::Point<int> (38, 28) })
            expectColourNear (canvas.getPixelAt (p.x, p.y), fill, 1, variant + "inside " + p.toString());
        // Covers all four edges of the 40x30 canvas: corners and midpoints at x 0 and 39, y 0 and
        // 29.
        for (auto p : { juce::Point<int> (0, 0), juce::Point<int> (20, 0), juce::Point<int> (0, 15),
                        juce::Point<int> (39, 15), juce::Point<int> (20, 29), juce::Point<int> (39, 29) })
            expectColourNear (canvas.getPixelAt (p.x, p.y), border, 1, variant + "border " + p.toString());
    }
}

// The thumb is a plain rectangle in the scrollbar's thumb colour (lightened a
// little under the mouse); there is no track.
TEST (LookAndFeel, ScrollbarThumb)
{
    LookAndFeel_TarvinJ5 lookAndFeel;
    // Matches the ScrollBar::thumb row of the colour table.
    const juce::Colour thumb (0xFF353535);

    struct Row
    {
        bool vertical, mouseOver, mouseDown;
        int thumbSize;
        bool parentColour;    // the colour comes from a parent of the scrollbar
        juce::Colour expected;
    };

    // A colour unlike any in the table, so a pixel in it can only have come from the parent.
    const juce::Colour parentThumb (0xFF4080C0);
    // Hover and press both use the same contrasting (0.05f) shade. A zero-size thumb expects
    // nothing drawn, so its empty `expected` is never read.
    const Row rows[] = {
        { true,  false, false, 40, false, thumb },
        { true,  true,  false, 40, false, thumb.contrasting (0.05f) },
        { false, false, true,  40, false, thumb.contrasting (0.05f) },
        { false, false, false, 40, false, thumb },
        { true,  false, false, 40, true,  parentThumb },
        { true,  false, false, 0,  false, {} },
    };

    for (const auto& row : rows)
    {
        // As in the editor, the look-and-feel comes from above the scrollbar,
        // so a colour set on a parent wins over the table.
        juce::Component parent;
        juce::ScrollBar scrollbar (row.vertical);
        parent.addChildComponent (scrollbar);
        // Set on the parent only; the scrollbar's colour lookups reach it through the parent.
        parent.setLookAndFeel (&lookAndFeel);
        if (row.parentColour)
            parent.setColour (juce::ScrollBar::thumbColourId, parentThumb);

        // Cleared to transparent, so every pixel the call leaves alone has alpha 0.
        juce::Image canvas (juce::Image::ARGB, 100, 100, true);
        {
            juce::Graphics g (canvas);
            // The arguments are the bar's x, y, width and height, its orientation, the thumb start
            // (30) and the thumb size.
            lookAndFeel.drawScrollbar (g, scrollbar, 10, 10, 80, 80, row.vertical, 30, row.thumbSize,
                                       row.mouseOver, row.mouseDown);
        }
        // Detached within the iteration, while the parent still exists, before the parent and
        // scrollbar go out of scope.
        parent.setLookAndFeel (nullptr);

        const juce::String where = juce::String (row.vertical ? "vertical" : "horizontal")
                                   + " over " + juce::String ((int) row.mouseOver) + " down " + juce::String ((int) row.mouseDown)
                                   + " size " + juce::String (row.thumbSize);

        // Size zero must leave the whole canvas untouched, so the pixel checks below are skipped.
        if (row.thumbSize == 0)
        {
            EXPECT_TRUE (isBlank (canvas)) << where;
            continue;
        }

        // Inside the thumb (30..70 along the bar), and the track beyond it untouched.
        const juce::Point<int> inside (50, 50);
        // A point 10 pixels past the thumb's end at 70, still inside the bar's 10..90 span. Alpha
        // 0 there shows no track is painted.
        const auto beyond = row.vertical ? juce::Point<int> (50, 80) : juce::Point<int> (80, 50);
        // An exact ARGB match holds because an opaque fill onto a transparent canvas leaves the
        // colour unblended.
        EXPECT_EQ (canvas.getPixelAt (inside.x, inside.y).getARGB(), row.expected.getARGB()) << where;
        EXPECT_EQ (canvas.getPixelAt (beyond.x, beyond.y).getAlpha(), 0) << where;
        // (5,5) lies outside the bar's rectangle altogether.
        EXPECT_EQ (canvas.getPixelAt (5, 5).getAlpha(), 0) << where;
    }
}

// Not used by this system's components, but part of the look-and-feel: the
// tick box outline, the tick only when ticked, and the toggle button's text
// to the right of its box.
TEST (LookAndFeel, TickBoxAndToggleButton)
{
    LookAndFeel_TarvinJ5 lookAndFeel;
    // drawTickBox reads its colours through this component. Its 160x20 bounds also set the area
    // scanned for text later.
    juce::ToggleButton toggle ("Stereo spread");
    toggle.setLookAndFeel (&lookAndFeel);
    toggle.setBounds (0, 0, 160, 20);

    // Each call gets a fresh transparent 40x40 canvas. The box is 30x30 at (4,4), drawn enabled,
    // with the mouse neither over nor down.
    auto drawBox = [&] (bool ticked)
    {
        juce::Image canvas (juce::Image::ARGB, 40, 40, true);
        juce::Graphics g (canvas);
        lookAndFeel.drawTickBox (g, toggle, 4.0f, 4.0f, 30.0f, 30.0f, ticked, true, false, false);
        return canvas;
    };

    const auto unticked = drawBox (false);
    const auto ticked = drawBox (true);

    // The outline's left edge, a 1-pixel line centred on x 4, is drawn in the
    // faint tick colour in both.
    for (const auto* canvas : { &unticked, &ticked })
    {
        // Red 255 shows the colour is white. The alpha, split between columns 3 and 4, should sum
        // to the colour's own 0x73.
        EXPECT_EQ (canvas->getPixelAt (4, 19).getRed(), 255);
        EXPECT_NEAR (canvas->getPixelAt (3, 19).getAlpha() + canvas->getPixelAt (4, 19).getAlpha(), 0x73, 4);
    }

    // The scan covers columns 8..29 and rows 9..28, well inside the outline. The unticked box must
    // be empty there, and the ticked one must have over 30 mostly opaque pixels.
    int tickPixels = 0;
    for (int y = 9; y < 29; ++y)
        for (int x = 8; x < 30; ++x)
        {
            EXPECT_EQ (unticked.getPixelAt (x, y).getAlpha(), 0) << x << "," << y;
            if (ticked.getPixelAt (x, y).getAlpha() > 128)
                ++tickPixels;
        }
    EXPECT_GT (tickPixels, 30);
    // Columns 0..2 lie left of the outline at x 4.
    EXPECT_TRUE (isBlank (ticked.getClippedImage ({ 0, 0, 3, 40 })));   // nothing left of the box

    auto textPixels = [&] (bool enabled)
    {
        // Toggling the enabled state changes the opacity the button paints its text with.
        toggle.setEnabled (enabled);
        // The count is of any pixel with non-zero alpha; maxAlpha records the strongest one.
        const auto canvas = paint (toggle);
        int count = 0, maxAlpha = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 32; x < 160; ++x)   // right of the box and its 10-pixel gap
            {
                const int alpha = canvas.getPixelAt (x, y).getAlpha();
                count += alpha > 0 ? 1 : 0;
                maxAlpha = juce::jmax (maxAlpha, alpha);
            }
        return std::pair<int, int> (count, maxAlpha);
    };

    const auto enabledText = textPixels (true);
    const auto disabledText = textPixels (false);
    // More than 50 covered pixels shows real text was drawn, not a stray mark.
    EXPECT_GT (enabledText.first, 50);
    EXPECT_NEAR (enabledText.second, 0x73, 2);      // text in the faint white
    EXPECT_NEAR (disabledText.second, 0x80, 2);     // opacity 0.5 replaces the colour's alpha
    toggle.setLookAndFeel (nullptr);
}

// Seven blocks over a dark box: roundToInt (7 * level) lit, the last one red.
TEST (LookAndFeel, LevelMeter)
{
    LookAndFeel_TarvinJ5 lookAndFeel;
    const juce::Colour dark (0xFF121011);
    // An unlit block is white at alpha 0x80 over the dark box.
    const auto dim = over (dark, juce::Colour (0x80FFFFFF));
    const juce::Colour white (0xFFFFFFFF), red (0xFFFF0000);

    struct Row { float level; int lit; };
    // 0.5 × 7 = 3.5, which roundToInt turns into 4 lit blocks. A level of 1.0 lights all 7,
    // including the red one.
    const Row rows[] = { { 0.0f, 0 }, { 0.5f, 4 }, { 1.0f, 7 } };

    for (const auto& row : rows)
    {
        // Width 74 gives blocks 10 pixels wide starting at x 2.
        juce::Image canvas (juce::Image::ARGB, 74, 20, true);
        {
            juce::Graphics g (canvas);
            lookAndFeel.drawLevelMeter (g, 74, 20, row.level);
        }

        const juce::String where = "level " + juce::String (row.level);
        // Column 0 holds the outline, and column 1 must already be the plain dark box, with no
        // tolerance.
        expectColourNear (canvas.getPixelAt (0, 10), over (dark, juce::Colour (0x73FFFFFF)), 1, where + " outline");
        expectColourNear (canvas.getPixelAt (1, 10), dark, 0, where + " background");

        for (int i = 0; i < 7; ++i)
        {
            // Blocks 0..lit-1 are lit. The last block (i = 6) is red when lit and white otherwise,
            // and unlit blocks are dim.
            const auto expected = i >= row.lit ? dim : (i < 6 ? white : red);
            // 7 + 10i is the middle column of block i, which spans 2+10i to 11+10i. For i = 6 that
            // is column 67.
            expectColourNear (canvas.getPixelAt (7 + 10 * i, 10), expected, 1, where + " block " + juce::String (i));
        }
    }
}

// The file browser's go-up button: a dark upward arrow on the button background.
TEST (LookAndFeel, GoUpButton)
{
    LookAndFeel_TarvinJ5 lookAndFeel;
    // The unique_ptr takes ownership of the button the factory returns.
    std::unique_ptr<juce::Button> button (lookAndFeel.createFileBrowserGoUpButton());

    // The dynamic_cast checks the concrete button type. The ASSERT stops the test before a null
    // pointer is used.
    auto* drawable = dynamic_cast<juce::DrawableButton*> (button.get());
    ASSERT_NE (drawable, nullptr);
    EXPECT_EQ (drawable->getName(), "up");
    EXPECT_EQ (drawable->getStyle(), juce::DrawableButton::ImageOnButtonBackground);

    auto* arrow = dynamic_cast<juce::DrawablePath*> (drawable->getNormalImage());
    ASSERT_NE (arrow, nullptr);
    EXPECT_EQ (arrow->getFill().colour.getARGB(), 0xFF121011u);
    // The arrow path fills a 0..100 square, which the button scales to its own size.
    EXPECT_EQ (arrow->getPath().getBounds(), juce::Rectangle<float> (0.0f, 0.0f, 100.0f, 100.0f));

    // Attached so the button's background is painted by this look-and-feel.
    drawable->setLookAndFeel (&lookAndFeel);
    drawable->setBounds (0, 0, 40, 40);
    const auto canvas = paint (*drawable);
    drawable->setLookAndFeel (nullptr);

    // The shaft runs down the middle; the arrowhead's tips are well apart from it.
    int arrowPixels = 0;
    // Counts pixels in exactly the arrow colour. Anti-aliased edges don't match, so only solid
    // arrow pixels are counted.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (canvas.getPixelAt (x, y).getARGB() == 0xFF121011u)
                ++arrowPixels;
    EXPECT_GT (arrowPixels, 40);
    // (20,24) is on the vertical centre line, below the middle, where only the shaft lies.
    EXPECT_EQ (canvas.getPixelAt (20, 24).getARGB(), 0xFF121011u);
}
