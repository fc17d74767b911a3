#pragma once

#include "editor/TarvinKnob.h"

// The free LFO rate knob: its value text is the rate in hertz on the models'
// exponential curve, 0 to 20 Hz, shown with two decimals and never below 0.01.
class TarvinModDelayFreq20HzMaxLog10Knob : public TarvinKnob
{
public:
    explicit TarvinModDelayFreq20HzMaxLog10Knob (const juce::String& name);
    ~TarvinModDelayFreq20HzMaxLog10Knob() override;

    juce::String getTextFromValue (double value) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarvinModDelayFreq20HzMaxLog10Knob)
};
