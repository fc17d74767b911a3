#include "dsp/TriangleWavetableOsc.h"

namespace
{
// An increment below half a float ulp of the read position (2^-15 from 512
// up) no longer moves it, so the slowest rates would freeze at very high
// sample rates. Just above 2^-15; never reached at or below about 330 kHz.
constexpr float minimumIncrement = 3.1e-5f;
} // namespace

TriangleWavetableOsc::TriangleWavetableOsc (float curve, float curvePlusOne)
{
    reset();
    init();

    const float normaliser = std::log (curvePlusOne);

    const auto shape = [curve, normaliser] (float t) {
        const float q = std::log (t * curve + 1.0f) / normaliser;
        return (q + q) - 1.0f;
    };

    for (int i = 0; i < tableSize; ++i)
    {
        const float c = (float) i * 0.0009765625f;
        const float t = c < 0.5f ? c + c : 1.0f - ((c - 0.5f) + (c - 0.5f));
        table[i] = shape (t);
        antiphaseTable[i] = shape (1.0f - t);
    }
}

void TriangleWavetableOsc::reset()
{
    OscBaseClass::reset();
    tablePosition = 0.0f;
}

void TriangleWavetableOsc::init()
{
    OscBaseClass::init();
    tablePosition = 0.0f;
}

void TriangleWavetableOsc::update()
{
    targetIncrement = (frequency * 1024.0f) / sampleRate;
    if (targetIncrement > 0.0f && targetIncrement < minimumIncrement)
        targetIncrement = minimumIncrement;
}

float TriangleWavetableOsc::wrapOutOfRangePosition (float position) noexcept
{
    if (! std::isfinite (position))
        return 0.0f;

    position = std::fmod (position, 1024.0f);
    if (position < 0.0f)
        position += 1024.0f;
    // A tiny negative remainder plus 1024 rounds to 1024 itself.
    return position < 1024.0f ? position : 0.0f;
}
