// lumetra_artwork: draws the plug-in's artwork.
//
//   lumetra_artwork OUT_FOLDER             write every image as OUT_FOLDER/<name>.png
//                                          (the committed set lives in resources/)
//   lumetra_artwork --contact-sheet FILE   every frame of every strip on one sheet
//   lumetra_artwork --composite FILE       the editor with every widget in place,
//                                          in several states, with its dialogs
//   lumetra_artwork --editor FILE          the editor as it opens (frame 0 of each widget)
//
// Options may be combined. Exit status 0 on success, 1 on a write failure,
// 2 on a usage error or missing fonts.
#include "ArtworkCatalogue.h"
#include "ArtworkFonts.h"
#include "ArtworkPreview.h"

#include <iostream>

namespace
{
bool writePng (const juce::Image& image, const juce::String& path)
{
    juce::File file (juce::File::getCurrentWorkingDirectory().getChildFile (path));
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (image, out);
}

int usage()
{
    std::cerr << "usage: lumetra_artwork [OUT_FOLDER] [--contact-sheet FILE] [--composite FILE] [--editor FILE]\n";
    return 2;
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    using namespace lumetra::art;

    juce::String folder, contactSheet, composite, editor;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        const bool hasValue = i + 1 < argc;
        if (arg == "--contact-sheet" && hasValue)   contactSheet = argv[++i];
        else if (arg == "--composite" && hasValue)  composite = argv[++i];
        else if (arg == "--editor" && hasValue)     editor = argv[++i];
        else if (! arg.startsWith ("-") && folder.isEmpty()) folder = arg;
        else return usage();
    }
    if (folder.isEmpty() && contactSheet.isEmpty() && composite.isEmpty() && editor.isEmpty())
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
        ok = writePng (ArtworkPreview::contactSheet (images), contactSheet) && ok;
    if (composite.isNotEmpty())
        ok = writePng (ArtworkPreview::composite (images), composite) && ok;
    if (editor.isNotEmpty())
        ok = writePng (ArtworkPreview::editorAtRest (images), editor) && ok;

    if (! ok)
        std::cerr << "lumetra_artwork: could not write every file\n";
    return ok ? 0 : 1;
}
