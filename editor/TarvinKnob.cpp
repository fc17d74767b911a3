/*
 * Draws a slider as one frame of an image strip, picked from its value on a 0 to 1 rotary
 * vertical-drag range with no text box.
 */
#include "editor/TarvinKnob.h"
#include "editor/ImageStrip.h"

TarvinKnob::TarvinKnob (const juce::String& name)
    : juce::Slider (name)
{
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setRange (0.0, 1.0, 0.00001);
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
}

TarvinKnob::~TarvinKnob() = default;

void TarvinKnob::setImage (juce::Image image, int numFrames)
{
    // Without at least one frame the frame height would divide by zero.
    if (numFrames < 1)
        image = {};

    ImageStrip::assign (image_, frameWidth_, frameHeight_, std::move (image), numFrames);
    // numFrames_ is cleared whenever no strip was kept, so paint never pairs a frame count with a
    // null image.
    numFrames_ = image_.isValid() ? numFrames : 0;
    repaint();
}

void TarvinKnob::paint (juce::Graphics& g)
{
    if (image_.isNull())
        return;

    const double proportion = (getValue() - getMinimum()) / (getMaximum() - getMinimum());
    // Example: a value of 0.25 on a 61-frame strip gives roundToInt (0.25 * 60) = frame 15; a
    // one-frame strip always draws frame 0.
    const int frame = juce::roundToInt (proportion * (double) (numFrames_ - 1));
    ImageStrip::drawFrame (g, image_, frame, frameWidth_, frameHeight_, getWidth(), getHeight());
}
