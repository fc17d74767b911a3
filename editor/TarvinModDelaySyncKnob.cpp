#include "editor/TarvinModDelaySyncKnob.h"

TarvinModDelaySyncKnob::TarvinModDelaySyncKnob (const juce::String& name)
    : TarvinKnob (name)
{
    // A single-precision step a little under 1/18: the top detent is
    // 0.99999947..., and roundToInt (18 * value) still recovers every index.
    setRange (0.0, 1.0, (double) 0.055555526f);
}

TarvinModDelaySyncKnob::~TarvinModDelaySyncKnob() = default;

juce::String TarvinModDelaySyncKnob::getTextFromValue (double value)
{
    static const char* const divisions[] = {
        "8/1", "4/1", "2/1", "1/1", "1/2D", "1/2", "1/2T", "1/4D", "1/4", "1/4T",
        "1/8D", "1/8", "1/8T", "1/16D", "1/16", "1/16T", "1/32D", "1/32", "1/32T"
    };

    const int index = juce::roundToInt (value * 18.0);

    if (index < 0 || index >= (int) std::size (divisions))
        return {};

    return divisions[index];
}
