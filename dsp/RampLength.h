#pragma once

// Length in samples of the rate glides, gain ramps and crossfades, chosen by
// sample rate so that it lasts roughly the same time at every rate. The
// thresholds are compared in the caller's own precision.
template <typename Rate>
constexpr int rampLengthForSampleRate (Rate rate) noexcept
{
    if (rate < Rate (34050))
        return 1024;
    if (rate < Rate (68000))
        return 2048;
    if (rate < Rate (136000))
        return 4096;
    return 8192;
}
