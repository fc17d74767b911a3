// lumetra_artwork: draws the plug-in's artwork.
//
//   lumetra_artwork OUT_FOLDER             write every image as OUT_FOLDER/<name>.png
//                                          (the committed set lives in resources/)
//   lumetra_artwork --contact-sheet FILE   every frame of every strip on one sheet
//   lumetra_artwork --composite FILE       the editor with every widget in place,
//                                          in several states, with its dialogs
//   lumetra_artwork --editor FILE          the editor as it opens (frame 0 of each widget)
//   --zoom N                               enlarge the pictures above N times (1 to 4)
//
// Options may be combined. Exit status 0 on success, 1 on a write failure,
// 2 on a usage error or missing fonts.
#include "ArtworkCatalogue.h"
#include "ArtworkFonts.h"
#include "ArtworkPreview.h"

#include <iostream>

namespace
{
bool writePng (const juce::Image& original, const juce::String& path, int zoom)
{
    auto image = original;
    if (zoom > 1)
    {
        image = juce::Image (original.getFormat(), original.getWidth() * zoom, original.getHeight() * zoom, true);
        juce::Graphics g (image);
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        g.drawImageTransformed (original, juce::AffineTransform::scale ((float) zoom));
    }
    juce::File file (juce::File::getCurrentWorkingDirectory().getChildFile (path));
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (image, out);
}

int usage()
{
    std::cerr << "usage: lumetra_artwork [OUT_FOLDER] [--contact-sheet FILE] [--composite FILE] [--editor FILE] [--zoom N]\n";
    return 2;
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    using namespace lumetra::art;

    juce::String folder, contactSheet, composite, editor;
    int zoom = 1;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        const bool hasValue = i + 1 < argc;
        if (arg == "--contact-sheet" && hasValue)   contactSheet = argv[++i];
        else if (arg == "--composite" && hasValue)  composite = argv[++i];
        else if (arg == "--editor" && hasValue)     editor = argv[++i];
        else if (arg == "--zoom" && hasValue)       zoom = juce::String (argv[++i]).getIntValue();
        else if (! arg.startsWith ("-") && folder.isEmpty()) folder = arg;
        else return usage();
    }
    if ((folder.isEmpty() && contactSheet.isEmpty() && composite.isEmpty() && editor.isEmpty()) || zoom < 1 || zoom > 4)
        return usage();

    if (! ArtworkFonts::available())
    {
        std::cerr << "lumetra_artwork: the DejaVu fonts (fonts-dejavu-core) are missing\n";
        return 2;
    }

    const auto images = ArtworkCatalogue::drawAll();
    bool ok = true;
    if (folder.isNotEmpty())
        ok = ArtworkCatalogue::writeAll (images, juce::File::getCurrentWorkingDirectory().getChildFile (folder)) && ok;
    if (contactSheet.isNotEmpty())
        ok = writePng (ArtworkPreview::contactSheet (images), contactSheet, zoom) && ok;
    if (composite.isNotEmpty())
        ok = writePng (ArtworkPreview::composite (images), composite, zoom) && ok;
    if (editor.isNotEmpty())
        ok = writePng (ArtworkPreview::editorAtRest (images), editor, zoom) && ok;

    if (! ok)
        std::cerr << "lumetra_artwork: could not write every file\n";
    return ok ? 0 : 1;
}
