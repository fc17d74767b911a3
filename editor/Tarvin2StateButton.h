#pragma once

#include <JuceHeader.h>

// A toggle button drawn from a two-frame strip: frame 0 off, frame 1 on.
class Tarvin2StateButton : public juce::Button
{
public:
    explicit Tarvin2StateButton (const juce::String& name);
    ~Tarvin2StateButton() override;

    // A null image keeps the previous frame size and draws nothing.
    void setImage (juce::Image image);

protected:
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                      bool shouldDrawButtonAsDown) override;

private:
    juce::Image image_;
    int frameWidth_ = 0;
    int frameHeight_ = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tarvin2StateButton)
};
