#pragma once

#include "editor/TarvinKnob.h"

// The tempo-division knob: 19 detents, one per division, whose value text is
// the division's name ("8/1" at the minimum to "1/32T" at the maximum).
class TarvinModDelaySyncKnob : public TarvinKnob
{
public:
    explicit TarvinModDelaySyncKnob (const juce::String& name);
    ~TarvinModDelaySyncKnob() override;

    juce::String getTextFromValue (double value) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarvinModDelaySyncKnob)
};
