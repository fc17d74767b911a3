#pragma once

#include <JuceHeader.h>

namespace lumetra::art
{
// Draws the images of the dialogs that cover the editor: the file browser's
// panel and title, the alert box, its three icons and the wide push buttons.
// Every image is editor-sized and transparent outside its own part, except
// the buttons, which are two-frame strips (word bright, then dim).
class DialogArtwork
{
public:
    enum class Icon { warning, success, error };

    static juce::Image browserBackground();
    static juce::Image titleOverlay (const juce::String& title);
    static juce::Image alertBackground();
    static juce::Image alertIcon (Icon);
    static juce::Image button (const juce::String& word);
};
} // namespace lumetra::art
