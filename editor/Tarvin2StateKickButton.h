#pragma once

#include <JuceHeader.h>

// A momentary button drawn from a two-frame strip: frame 0 up, frame 1 pressed.
// Without a strip it draws nothing and serves as an invisible click area.
class Tarvin2StateKickButton : public juce::Button
{
public:
    explicit Tarvin2StateKickButton (const juce::String& name);
    ~Tarvin2StateKickButton() override;

    // A null image keeps the previous frame size and draws nothing.
    void setImage (juce::Image image);

protected:
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                      bool shouldDrawButtonAsDown) override;

private:
    juce::Image image_;
    int frameWidth_ = 0;
    int frameHeight_ = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tarvin2StateKickButton)
};
