#pragma once

#include <JuceHeader.h>

// A rotary control that draws one frame of a filmstrip chosen from its value
// (frame 0 at the minimum, the last frame at the maximum) and nothing else.
class TarvinKnob : public juce::Slider
{
public:
    explicit TarvinKnob (const juce::String& name);
    ~TarvinKnob() override;

    // A null strip, or a frame count below 1, leaves the knob without a strip:
    // it draws nothing but still reacts to the mouse.
    void setImage (juce::Image image, int numFrames);

    void paint (juce::Graphics& g) override;

private:
    juce::Image image_;
    int numFrames_ = 0;
    int frameWidth_ = 0;
    int frameHeight_ = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarvinKnob)
};
