#pragma once

#include <JuceHeader.h>

// A toggle button drawn from a four-frame strip that also shows the mouse and
// dims itself to 0.4 opacity when it or a parent is disabled. Strip order:
// off, off under the mouse, on under the mouse, on.
class Tarvin4StateButton : public juce::Button
{
public:
    explicit Tarvin4StateButton (const juce::String& name);
    ~Tarvin4StateButton() override;

    // A null image keeps the previous frame size and draws nothing.
    void setImage (juce::Image image);

    virtual int getFrameHeight();   // image height / 4, or 0 without an image
    virtual int getFrameWidth();    // image width, or 0 without an image

protected:
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                      bool shouldDrawButtonAsDown) override;

    // Sets the disabled dimming and draws frame `frame` stretched to the button.
    void drawFrame (juce::Graphics& g, int frame);

private:
    juce::Image image_;
    int frameWidth_ = 0;
    int frameHeight_ = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tarvin4StateButton)
};
