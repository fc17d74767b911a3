#pragma once

#include "dsp/TriangleWavetableOsc.h"

// The strongly bent sweep of the two- and four-stage models.
class WavetablePhaserTriOsc final : public TriangleWavetableOsc
{
public:
    WavetablePhaserTriOsc() : TriangleWavetableOsc (4.445f, 5.445f) {}
};
