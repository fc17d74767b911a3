#include "editor/TarvinModDelaySyncKnob.h"

#include "dsp/SyncDivisions.h"

TarvinModDelaySyncKnob::TarvinModDelaySyncKnob (const juce::String& name)
    : TarvinKnob (name)
{
    // A single-precision step a little under 1/18 (one step per division): the
    // top detent is 0.99999947..., and roundToInt (18 * value) still recovers
    // every index.
    setRange (0.0, 1.0, (double) 0.055555526f);
}

TarvinModDelaySyncKnob::~TarvinModDelaySyncKnob() = default;

juce::String TarvinModDelaySyncKnob::getTextFromValue (double value)
{
    const auto* label = SyncDivisions::label (juce::roundToInt (value * SyncDivisions::last));
    return label != nullptr ? juce::String (label) : juce::String();
}
