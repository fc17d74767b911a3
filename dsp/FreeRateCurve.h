#pragma once

#include <cmath>

// The LFO rate with sync off: a knob position from 0 to 1 on an exponential
// curve from 0 to 20 Hz (81^x - 1 runs from 0 to 80, scaled by 1/80 and
// then by 20). The models evaluate it in float and the rate knob's text in
// double; both go through here so that the two cannot drift apart, each in
// its own precision with the operations in this order.
struct FreeRateCurve
{
    template <typename Real>
    static Real hertz (Real position)
    {
        return ((std::pow (Real (81), position) - Real (1)) * Real (0.0125)) * Real (20);
    }

    // The slowest LFO the models run (the curve starts at 0 Hz), and so the
    // lowest rate the knob shows.
    static constexpr float floorHertz = 0.01f;
};
