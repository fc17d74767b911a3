#pragma once

#include "dsp/PhaserFrame.h"
#include "dsp/WavetablePhaserTriOsc.h"

/** "Phase One": two swept all-pass stages with the second fed back into itself,
    the dry/wet mix, a 22.575 Hz output high-pass and the output level. It has
    no input filter. */
class Phaser45 final : public PhaserFrame<Phaser45, WavetablePhaserTriOsc, 2>
{
public:
    static constexpr bool hasInputHighpass = false;

    Phaser45();

    void updateCoefficientRange();

private:
    friend class PhaserFrame<Phaser45, WavetablePhaserTriOsc, 2>;

    /** The signal path over a block; instantiated for the three channel paths. */
    template <class Path>
    void runCore (Path path, int numSamples);
};
