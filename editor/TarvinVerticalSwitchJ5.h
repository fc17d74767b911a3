#pragma once

#include <JuceHeader.h>

// A three-position lever: a vertical slider that draws one frame of a strip per
// position (unscaled, at its top-left corner) and packs the whole value range
// into the top dragLength / height of its track, so that a short movement of
// the lever covers every position. Value 0 is the top position.
class TarvinVerticalSwitchJ5 : public juce::Slider
{
public:
    explicit TarvinVerticalSwitchJ5 (const juce::String& name);
    ~TarvinVerticalSwitchJ5() override;

    // A valid strip makes this a three-position switch (values 0, 0.5, 1);
    // a null one leaves it a continuous slider that draws nothing.
    void setImage (juce::Image image);

    // Sets the value of position `position` without notification.
    void setPosition (int position);
    int getPosition() const;

    // Lengths of 0 or less (and NaN) are ignored.
    void setDragLength (double dragLength);
    double getDragLength() const noexcept { return dragLength_; }

    // False reads the strip from its last frame: value 0 then shows the bottom frame.
    void setFramesAscending (bool framesAscending);

    void paint (juce::Graphics& g) override;
    double proportionOfLengthToValue (double proportion) override;
    double valueToProportionOfLength (double value) override;

private:
    // Height / drag length; 1 whenever that would be zero or not finite
    // (no height yet), so the slider never receives NaN or infinity.
    double lengthRatio() const;
    juce::NormalisableRange<double> currentRange() const;

    juce::Image image_;
    int numPositions_ = 0;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    double dragLength_ = 1.0;
    bool framesAscending_ = true;
    bool invertedDrag_ = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarvinVerticalSwitchJ5)
};
