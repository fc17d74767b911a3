#pragma once

#include "dsp/TriangleWavetableOsc.h"

// The gentler sweep of the ten-stage model.
class WavetablePhaserTriOsc90 final : public TriangleWavetableOsc
{
public:
    WavetablePhaserTriOsc90() : TriangleWavetableOsc (1.2313356f, 2.2313356f) {}
};
