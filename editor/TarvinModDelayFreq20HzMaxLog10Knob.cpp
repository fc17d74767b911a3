/*
 * Turns the knob's value into rate text through the shared free-rate curve.
 */
#include "editor/TarvinModDelayFreq20HzMaxLog10Knob.h"

#include "dsp/FreeRateCurve.h"

#include <algorithm>

TarvinModDelayFreq20HzMaxLog10Knob::TarvinModDelayFreq20HzMaxLog10Knob (const juce::String& name)
    : TarvinKnob (name)
{
}

TarvinModDelayFreq20HzMaxLog10Knob::~TarvinModDelayFreq20HzMaxLog10Knob() = default;

juce::String TarvinModDelayFreq20HzMaxLog10Knob::getTextFromValue (double value)
{
    // A rate below the curve's floor is shown as the floor; a rate of 1.234 Hz reads "1.23 Hz".
    const double hertz = std::max (FreeRateCurve::hertz (value), (double) FreeRateCurve::floorHertz);
    return juce::String (hertz, 2) + " Hz";
}
