/*
 * Turns a vertical slider into a lever that snaps to one value per strip frame and paints the
 * matching frame. The value-to-track mapping is rescaled by height / drag length, so the whole
 * range sits near the top of the track.
 */
#include "editor/TarvinVerticalSwitchJ5.h"
#include "editor/FilmstripFrames.h"
#include "editor/ImageStrip.h"

#include <cmath>

TarvinVerticalSwitchJ5::TarvinVerticalSwitchJ5 (const juce::String& name)
    : juce::Slider (name)
{
    setSliderStyle (juce::Slider::LinearVertical);
    framesAscending_ = true;
    // Inverted so that value 0 maps to the top of the track.
    invertedDrag_ = true;
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // Continuous until setImage supplies a strip.
    setRange (0.0, 1.0, 0.0);
}

TarvinVerticalSwitchJ5::~TarvinVerticalSwitchJ5() = default;

void TarvinVerticalSwitchJ5::setImage (juce::Image image)
{
    if (image.isValid())
    {
        numPositions_ = FilmstripFrames::modelSwitch;
        // With N positions the interval is 1 / (N - 1): three frames give steps of 0.5.
        setRange (0.0, 1.0, 1.0 / (double) (numPositions_ - 1));
    }
    else
    {
        numPositions_ = 0;
    }

    ImageStrip::assign (image_, frameWidth_, frameHeight_, std::move (image), FilmstripFrames::modelSwitch);
    repaint();
}

void TarvinVerticalSwitchJ5::setPosition (int position)
{
    // Fewer than two positions leaves a single value, 0.
    const double value = numPositions_ >= 2 ? (double) position / (double) (numPositions_ - 1) : 0.0;
    setValue (value, juce::dontSendNotification);
}

int TarvinVerticalSwitchJ5::getPosition() const
{
    return juce::roundToInt ((double) (numPositions_ - 1) * getValue());
}

void TarvinVerticalSwitchJ5::setDragLength (double dragLength)
{
    if (dragLength > 0.0)
        dragLength_ = dragLength;
}

void TarvinVerticalSwitchJ5::setFramesAscending (bool framesAscending)
{
    framesAscending_ = framesAscending;
    repaint();
}

void TarvinVerticalSwitchJ5::paint (juce::Graphics& g)
{
    if (image_.isNull())
        return;

    double proportion = (getValue() - getMinimum()) / (getMaximum() - getMinimum());

    if (! framesAscending_)
        proportion = 1.0 - proportion;

    // Three positions, value 0.5 gives frame 1; with frames descending, value 0 gives frame 2.
    const int frame = juce::roundToInt ((double) (numPositions_ - 1) * proportion);
    ImageStrip::drawFrame (g, image_, frame, frameWidth_, frameHeight_, frameWidth_, frameHeight_);
}

double TarvinVerticalSwitchJ5::valueToProportionOfLength (double value)
{
    const double q = currentRange().convertTo0to1 (value);
    const double ratio = lengthRatio();
    // Height 100, drag length 25 gives ratio 4: value 0 maps to 1.0 (top) and value 1 to 0.75, a
    // quarter of the track below it.
    return invertedDrag_ ? 1.0 - q / ratio : q / ratio;
}

double TarvinVerticalSwitchJ5::proportionOfLengthToValue (double proportion)
{
    const double ratio = lengthRatio();
    double x = invertedDrag_ ? ratio * (1.0 - proportion) : ratio * proportion;
    // With ratio 4, any proportion under 0.75 gives x above 1, so the lower part of the track all
    // reads as the maximum.
    x = juce::jmax (0.0, juce::jmin (1.0, x));
    return currentRange().convertFrom0to1 (x);
}

double TarvinVerticalSwitchJ5::lengthRatio() const
{
    const double ratio = (double) getHeight() / dragLength_;
    return (ratio > 0.0 && std::isfinite (ratio)) ? ratio : 1.0;
}

juce::NormalisableRange<double> TarvinVerticalSwitchJ5::currentRange() const
{
    // Built from the slider's own range, interval and skew, so snapping follows setRange.
    return { getMinimum(), getMaximum(), getInterval(), getSkewFactor() };
}
