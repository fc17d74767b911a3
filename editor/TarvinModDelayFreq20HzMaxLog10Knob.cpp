#include "editor/TarvinModDelayFreq20HzMaxLog10Knob.h"

#include <algorithm>
#include <cmath>

TarvinModDelayFreq20HzMaxLog10Knob::TarvinModDelayFreq20HzMaxLog10Knob (const juce::String& name)
    : TarvinKnob (name)
{
}

TarvinModDelayFreq20HzMaxLog10Knob::~TarvinModDelayFreq20HzMaxLog10Knob() = default;

juce::String TarvinModDelayFreq20HzMaxLog10Knob::getTextFromValue (double value)
{
    double hertz = (std::pow (81.0, value) - 1.0) * 0.0125 * 20.0;
    hertz = std::max (hertz, (double) 0.01f);
    return juce::String (hertz, 2) + " Hz";
}
