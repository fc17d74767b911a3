// The embedded artwork: every image the editor and its dialogs decode must
// have the size, frame count and alpha the widgets rely on, strips must show
// something different in every frame, the printed background must leave room
// for what is drawn over it, and the committed PNGs must be what the
// generator draws today.
#include <JuceHeader.h>
#include <LumetraArt.h>
#include <gtest/gtest.h>

#include "tools/artwork/ArtworkCatalogue.h"
#include "tools/artwork/ArtworkFonts.h"

#include <optional>

namespace
{
enum class Alpha { none, opaque, any };

struct ImageSpec
{
    const char* file;
    int width, height, frames;
    Alpha alpha;
    std::optional<juce::Rectangle<int>> placeInEditor; // opaque widgets: where the editor shows a frame
};

const ImageSpec imageSpecs[] {
    { "background.png", 325, 454, 1, Alpha::opaque, {} },
    { "file_button.png", 58, 52, 2, Alpha::none, juce::Rectangle<int> (6, 3, 58, 26) },
    { "preset_prev.png", 29, 52, 2, Alpha::none, juce::Rectangle<int> (263, 3, 29, 26) },
    { "preset_next.png", 29, 52, 2, Alpha::none, juce::Rectangle<int> (292, 3, 29, 26) },
    { "ab_switch.png", 62, 46, 2, Alpha::none, juce::Rectangle<int> (92, 35, 62, 23) },
    { "copy_a_to_b.png", 75, 50, 2, Alpha::none, juce::Rectangle<int> (163, 30, 75, 25) },
    { "copy_b_to_a.png", 75, 50, 2, Alpha::none, juce::Rectangle<int> (163, 30, 75, 25) },
    { "footswitch.png", 90, 396, 4, Alpha::none, juce::Rectangle<int> (222, 354, 90, 99) },
    { "stereo_button.png", 54, 44, 2, Alpha::none, juce::Rectangle<int> (263, 62, 54, 22) },
    { "sync_button.png", 54, 44, 2, Alpha::none, juce::Rectangle<int> (7, 62, 54, 22) },
    { "model_switch.png", 48, 240, 3, Alpha::none, juce::Rectangle<int> (106, 137, 48, 80) },
    { "knob_rate.png", 73, 7272, 101, Alpha::none, juce::Rectangle<int> (14, 126, 73, 72) },
    { "knob_depth.png", 73, 7272, 101, Alpha::none, juce::Rectangle<int> (33, 228, 73, 72) },
    { "knob_mix.png", 73, 7272, 101, Alpha::none, juce::Rectangle<int> (219, 228, 73, 72) },
    { "knob_level.png", 73, 7272, 101, Alpha::none, juce::Rectangle<int> (237, 126, 73, 72) },
    { "knob_feedback.png", 56, 5454, 101, Alpha::none, juce::Rectangle<int> (134, 207, 56, 54) },
    { "knob_rate_sync.png", 73, 1368, 19, Alpha::any, {} },
    { "about.png", 325, 455, 1, Alpha::any, {} },
    { "browser_background.png", 325, 454, 1, Alpha::any, {} },
    { "browser_title_save_as.png", 325, 454, 1, Alpha::any, {} },
    { "browser_title_load.png", 325, 454, 1, Alpha::any, {} },
    { "alert_background.png", 325, 454, 1, Alpha::any, {} },
    { "alert_icon_warning.png", 325, 454, 1, Alpha::any, {} },
    { "alert_icon_success.png", 325, 454, 1, Alpha::any, {} },
    { "alert_icon_error.png", 325, 454, 1, Alpha::any, {} },
    { "button_ok.png", 132, 102, 2, Alpha::any, {} },
    { "button_cancel.png", 132, 102, 2, Alpha::any, {} },
    { "button_save.png", 132, 102, 2, Alpha::any, {} },
    { "button_new_folder.png", 132, 102, 2, Alpha::any, {} },
};

juce::String resourceName (const juce::String& file) { return file.replaceCharacter ('.', '_'); }

juce::Image embedded (const juce::String& file)
{
    int size = 0;
    const char* data = LumetraArt::getNamedResource (resourceName (file).toRawUTF8(), size);
    return data != nullptr ? juce::ImageFileFormat::loadFrom (data, (size_t) size) : juce::Image();
}

juce::Image frameOf (const juce::Image& strip, int frames, int k)
{
    const int h = strip.getHeight() / frames;
    return strip.getClippedImage ({ 0, k * h, strip.getWidth(), h });
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y).getARGB() != b.getPixelAt (x, y).getARGB())
                return false;
    return true;
}

// Brightness range (0..1) and most opaque/least opaque alpha over an area.
struct AreaStats
{
    float minBrightness = 1.0f, maxBrightness = 0.0f;
    int minAlpha = 255, maxAlpha = 0;
};

AreaStats statsOf (const juce::Image& image, juce::Rectangle<int> area)
{
    AreaStats s;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            s.minBrightness = juce::jmin (s.minBrightness, c.getPerceivedBrightness());
            s.maxBrightness = juce::jmax (s.maxBrightness, c.getPerceivedBrightness());
            s.minAlpha = juce::jmin (s.minAlpha, (int) c.getAlpha());
            s.maxAlpha = juce::jmax (s.maxAlpha, (int) c.getAlpha());
        }
    return s;
}
} // namespace

TEST (Artwork, EveryImageDecodesWithItsSizeFramesAndAlpha)
{
    for (auto& entry : imageSpecs)
    {
        SCOPED_TRACE (entry.file);
        const auto image = embedded (entry.file);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), entry.width);
        EXPECT_EQ (image.getHeight(), entry.height);
        EXPECT_EQ (image.getHeight() % entry.frames, 0);
        EXPECT_EQ (image.hasAlphaChannel(), entry.alpha != Alpha::none);
        if (entry.alpha == Alpha::opaque)
        {
            EXPECT_EQ (statsOf (image, image.getBounds()).minAlpha, 255);
        }

        for (int k = 0; k + 1 < entry.frames; ++k)
            EXPECT_FALSE (samePixels (frameOf (image, entry.frames, k), frameOf (image, entry.frames, k + 1))) << "frames " << k << " and " << k + 1;
    }
}

TEST (Artwork, EmbedsExactlyTheListedImages)
{
    juce::StringArray listed, embeddedNames;
    for (auto& entry : imageSpecs)
        listed.add (resourceName (entry.file));
    for (int i = 0; i < LumetraArt::namedResourceListSize; ++i)
        embeddedNames.add (LumetraArt::namedResourceList[i]);
    listed.sort (false);
    embeddedNames.sort (false);
    EXPECT_EQ (embeddedNames.joinIntoString (" "), listed.joinIntoString (" "));
}

// An opaque strip hides the background under its box, so its frames must
// start from the same panel or the widget shows a seam. The corners of every
// frame are plain panel.
TEST (Artwork, OpaqueStripsMeetTheBackgroundWithoutASeam)
{
    const auto background = embedded ("background.png");
    for (auto& entry : imageSpecs)
    {
        if (! entry.placeInEditor.has_value())
            continue;
        SCOPED_TRACE (entry.file);
        const auto strip = embedded (entry.file);
        const auto place = *entry.placeInEditor;
        for (int k = 0; k < entry.frames; ++k)
        {
            const auto frame = frameOf (strip, entry.frames, k);
            const int w = frame.getWidth() - 1, h = frame.getHeight() - 1;
            for (auto corner : { juce::Point<int> (0, 0), { w, 0 }, { 0, h }, { w, h } })
            {
                const auto a = frame.getPixelAt (corner.x, corner.y);
                const auto b = background.getPixelAt (place.getX() + corner.x, place.getY() + corner.y);
                const int diff = std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue());
                EXPECT_LE (diff, 6) << "frame " << k << " corner " << corner.toString();
            }
        }
    }
}

// What the editor and its dialogs draw over the images needs the right ground.
TEST (Artwork, LeavesRoomForWhatIsDrawnOverIt)
{
    const auto background = embedded ("background.png");
    // The preset name is written in black into 67, 3, 192, 26 (its frame may be darker).
    EXPECT_GT (statsOf (background, juce::Rectangle<int> (67, 3, 192, 26).reduced (3)).minBrightness, 0.65f);
    // The model names and the logo are printed under their click zones.
    for (auto zone : { juce::Rectangle<int> (160, 135, 65, 10), { 160, 153, 71, 10 }, { 160, 172, 73, 10 }, { 15, 383, 109, 58 } })
    {
        const auto s = statsOf (background, zone);
        EXPECT_GT (s.maxBrightness - s.minBrightness, 0.5f) << zone.toString();
    }

    // The about panel writes its version in white into its caption box.
    const auto about = embedded ("about.png");
    const auto caption = statsOf (about, { 150, 112, 100, 16 });
    EXPECT_LT (caption.maxBrightness, 0.2f);
    EXPECT_EQ (caption.minAlpha, 255);

    // The division knob's frames carry only a pointer: the scale printed on
    // the background shows through.
    const auto division = embedded ("knob_rate_sync.png");
    for (int k = 0; k < 19; ++k)
    {
        const auto frame = frameOf (division, 19, k);
        EXPECT_EQ (statsOf (frame, frame.getBounds().removeFromBottom (8)).maxAlpha, 0) << "frame " << k;
        EXPECT_EQ (statsOf (frame, frame.getBounds().withSizeKeepingCentre (20, 20)).maxAlpha, 255) << "frame " << k;
    }

    // Dialog panels cover their box and leave the rest of the editor visible.
    struct Panel { const char* file; juce::Rectangle<int> solid; juce::Point<int> clear; };
    for (auto& p : { Panel { "alert_background.png", { 10, 95, 305, 272 }, { 160, 40 } },
                     Panel { "browser_background.png", { 10, 16, 305, 430 }, { 0, 0 } } })
    {
        const auto image = embedded (p.file);
        EXPECT_EQ (statsOf (image, p.solid).minAlpha, 255) << p.file;
        EXPECT_EQ (image.getPixelAt (p.clear.x, p.clear.y).getAlpha(), 0) << p.file;
    }

    // Overlays are transparent outside their symbol or title.
    struct Overlay { const char* file; juce::Rectangle<int> ink; };
    for (auto& o : { Overlay { "browser_title_save_as.png", { 0, 20, 325, 19 } }, Overlay { "browser_title_load.png", { 0, 20, 325, 19 } },
                     Overlay { "alert_icon_warning.png", { 140, 112, 45, 44 } },
                     Overlay { "alert_icon_success.png", { 140, 113, 45, 46 } }, Overlay { "alert_icon_error.png", { 140, 113, 45, 46 } } })
    {
        const auto image = embedded (o.file);
        EXPECT_EQ (statsOf (image, o.ink).maxAlpha, 255) << o.file;
        juce::RectangleList<int> outside (image.getBounds());
        outside.subtract (o.ink);
        for (auto& r : outside)
            EXPECT_EQ (statsOf (image, r).maxAlpha, 0) << o.file << " " << r.toString();
    }
}

// The committed PNGs must be what the generator draws now, so that a change
// to the drawing code cannot land without the images it makes.
TEST (Artwork, CommittedImagesMatchTheGenerator)
{
    ASSERT_TRUE (lumetra::art::ArtworkFonts::available()) << "the DejaVu fonts (fonts-dejavu-core) are needed";
    for (auto& item : lumetra::art::ArtworkCatalogue::drawAll())
    {
        SCOPED_TRACE (item.fileName);
        juce::MemoryOutputStream png;
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (item.image, png));
        const auto redrawn = juce::ImageFileFormat::loadFrom (png.getData(), png.getDataSize());
        EXPECT_TRUE (samePixels (redrawn, embedded (item.fileName)));
    }
}
