#pragma once

#include "dsp/PhaserFrame.h"
#include "dsp/WavetablePhaserTriOsc90.h"

/** One all-pass stage whose coefficient does not follow the LFO; states are left then right. */
struct FixedAllpass
{
    float coefficient = 0.0f;
    double x1[2] = { 0.0, 0.0 };
    double y1[2] = { 0.0, 0.0 };
};

/** "Multi Phase": a 33 Hz input high-pass, then ten all-pass stages (two fixed,
    six swept, two fixed) with the ninth fed back (negated) into the third, the
    dry/wet mix, a 22.575 Hz output high-pass and the output level. */
class Phaser100 final : public PhaserFrame<Phaser100, WavetablePhaserTriOsc90, 6>
{
public:
    static constexpr bool hasInputHighpass = true;

    Phaser100();

    void updateCoefficientRange();

    /** The coefficient of the first fixed stage (prepare gives all four the same). */
    float getFixedCoefficient() const noexcept { return fixedStage1.coefficient; }

private:
    friend class PhaserFrame<Phaser100, WavetablePhaserTriOsc90, 6>;

    void resetFixedStages();
    void initFixedStages();
    void prepareFixedStages();
    double fixedStageMemorySum() const;

    /** A fixed stage's coefficient and states, held in locals over a block. */
    template <class Path>
    struct FixedStageState;

    /** The signal path over a block; instantiated for the three channel paths. */
    template <class Path>
    void runCore (Path path, int numSamples);

    OnePoleHighpass inputHighpass;
    FixedAllpass fixedStage1, fixedStage2, fixedStage3, fixedStage4;
};
