/*
 * Draws every image the plug-in embeds, writes the set as PNG files, and looks one up by file
 * name. drawAll builds the list in a fixed order from one EditorArtwork and from static
 * DialogArtwork calls. Each entry pairs a file name with a frame count taken from FilmstripFrames,
 * a literal, or 1 for a still image, and with its drawn image. writeAll and find both work on that
 * list as drawAll returns it.
 */
#include "ArtworkCatalogue.h"

#include "DialogArtwork.h"
#include "EditorArtwork.h"
#include "editor/EditorLayout.h"
#include "editor/FilmstripFrames.h"

namespace lumetra::art
{
std::vector<ArtworkImage> ArtworkCatalogue::drawAll()
{
    namespace L = EditorLayout;
    namespace F = FilmstripFrames;
    // One EditorArtwork serves every editor image in the list.
    const EditorArtwork editor;
    using Icon = DialogArtwork::Icon;

    return {
        { "background.png", 1, editor.background() },
        { "file_button.png", F::twoState, editor.fileButton() },
        { "preset_prev.png", F::twoState, editor.presetArrow (false) },
        { "preset_next.png", F::twoState, editor.presetArrow (true) },
        { "ab_switch.png", F::twoState, editor.abSwitch() },
        { "copy_a_to_b.png", F::twoState, editor.abCopy (true) },
        { "copy_b_to_a.png", F::twoState, editor.abCopy (false) },
        { "footswitch.png", F::fourState, editor.footswitch() },
        { "stereo_button.png", F::twoState, editor.toggleButton ("STEREO", L::stereoButton) },
        { "sync_button.png", F::twoState, editor.toggleButton ("SYNC", L::syncButton) },
        { "model_switch.png", F::modelSwitch, editor.modelSwitch() },
        { "knob_rate.png", F::knob, editor.knob (L::rateKnob) },
        { "knob_rate_sync.png", 19, editor.rateSyncKnob() },
        { "knob_depth.png", F::knob, editor.knob (L::depthKnob) },
        { "knob_feedback.png", F::knob, editor.knob (L::feedbackKnob) },
        { "knob_mix.png", F::knob, editor.knob (L::mixKnob) },
        { "knob_level.png", F::knob, editor.knob (L::levelKnob) },
        { "about.png", 1, editor.about() },
        { "browser_background.png", 1, DialogArtwork::browserBackground() },
        { "browser_title_save_as.png", 1, DialogArtwork::titleOverlay ("SAVE AS") },
        { "browser_title_load.png", 1, DialogArtwork::titleOverlay ("LOAD") },
        { "alert_background.png", 1, DialogArtwork::alertBackground() },
        { "alert_icon_warning.png", 1, DialogArtwork::alertIcon (Icon::warning) },
        { "alert_icon_success.png", 1, DialogArtwork::alertIcon (Icon::success) },
        { "alert_icon_error.png", 1, DialogArtwork::alertIcon (Icon::error) },
        { "button_ok.png", F::twoState, DialogArtwork::button ("OK") },
        { "button_cancel.png", F::twoState, DialogArtwork::button ("CANCEL") },
        { "button_save.png", F::twoState, DialogArtwork::button ("SAVE") },
        { "button_new_folder.png", F::twoState, DialogArtwork::button ("NEW FOLDER") },
    };
}

bool ArtworkCatalogue::writeAll (const std::vector<ArtworkImage>& images, const juce::File& folder)
{
    // Creating a folder that already exists succeeds, so existing files can be overwritten.
    if (! folder.createDirectory())
        return false;

    for (auto& item : images)
    {
        auto file = folder.getChildFile (item.fileName);
        // FileOutputStream appends to an existing file, so the old file is removed first.
        // Otherwise the new PNG would land after the old bytes.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        // Stops at the first failure, leaving the images already written in place.
        if (! out.openedOk() || ! png.writeImageToStream (item.image, out))
            return false;
    }
    return true;
}

const ArtworkImage* ArtworkCatalogue::find (const std::vector<ArtworkImage>& images, const juce::String& fileName)
{
    // A linear search where the first match wins. The pointer stays valid only while the vector is
    // unchanged.
    for (auto& item : images)
        if (item.fileName == fileName)
            return &item;
    return nullptr;
}
} // namespace lumetra::art
