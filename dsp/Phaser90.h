#pragma once

#include "dsp/PhaserFrame.h"
#include "dsp/WavetablePhaserTriOsc.h"

/** "Dual Phase": a 33 Hz input high-pass, four swept all-pass stages with the
    fourth fed back (negated) into the second, the dry/wet mix, a 22.575 Hz
    output high-pass and the output level. */
class Phaser90 final : public PhaserFrame<Phaser90, WavetablePhaserTriOsc, 4>
{
public:
    static constexpr bool hasInputHighpass = true;

    Phaser90();

    void updateCoefficientRange();

private:
    friend class PhaserFrame<Phaser90, WavetablePhaserTriOsc, 4>;

    /** The signal path over a block; instantiated for the three channel paths. */
    template <class Path>
    void runCore (Path path, int numSamples);

    OnePoleHighpass inputHighpass;
};
