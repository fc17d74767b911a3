#pragma once

#include <JuceHeader.h>

namespace lumetra::art
{
// Draws the editor window's images: the background with its printed legends,
// the strips of every button, lever, footswitch and knob, and the about panel.
// The bare panel is drawn once; the background prints on top of it, and every
// opaque strip starts each frame from the bare panel under the widget's box.
class EditorArtwork
{
public:
    EditorArtwork();

    juce::Image background() const;
    juce::Image fileButton() const;
    juce::Image presetArrow (bool next) const;
    juce::Image abSwitch() const;
    juce::Image abCopy (bool aToB) const;
    juce::Image footswitch() const;
    juce::Image toggleButton (const juce::String& word, juce::Rectangle<int> bounds) const;
    juce::Image modelSwitch() const;
    juce::Image knob (juce::Rectangle<int> bounds) const;
    juce::Image rateSyncKnob() const;
    juce::Image about() const;

    // The product mark, drawn into `area`; the background and the about
    // panel both carry it.
    static void drawLogo (juce::Graphics&, juce::Rectangle<float> area);

private:
    juce::Image panel_;

    juce::Image twoFrameButton (juce::Rectangle<int> bounds, const std::function<void (juce::Graphics&, juce::Rectangle<float>, bool)>& drawLabel) const;
    void drawPanelUnder (juce::Graphics&, juce::Rectangle<int> bounds) const;
};
} // namespace lumetra::art
