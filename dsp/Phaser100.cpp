/*
 * Runs the ten-stage model. Its four fixed all-pass stages share one coefficient, set by prepare,
 * and their left and right memories live in the members. For each block, runCore moves those
 * memories into FixedStageState locals, together with the swept stages, the input high-pass and
 * the frame's BlockRun. The locals write everything back when runCore returns.
 * updateCoefficientRange turns the depth into the swept stages' coefficient range.
 */
#include "dsp/Phaser100.h"

Phaser100::Phaser100() : PhaserFrame ("Phaser100")
{
    // Runs only now, because the base constructor cannot yet reach inputHighpass or the fixed
    // stages that setCutoffs, reset and init touch.
    finishConstruction();
}

void Phaser100::resetFixedStages()
{
    for (auto* stage : { &fixedStage1, &fixedStage2, &fixedStage3, &fixedStage4 })
    {
        // Index 0 is the left memory and index 1 the right, which is the layout Path::load and
        // Path::store use.
        stage->x1[0] = stage->x1[1] = 0.0;
        stage->y1[0] = stage->y1[1] = 0.0;
    }
}

void Phaser100::initFixedStages()
{
    for (auto* stage : { &fixedStage1, &fixedStage2, &fixedStage3, &fixedStage4 })
        stage->coefficient = 0.0f;
}

void Phaser100::prepareFixedStages()
{
    // The fixed stages put their 90-degree point at 5000 rad/s whatever the rate.
    const float t = std::tan ((1.0f / sampleRate) * 5000.0f * 0.5f);
    // At 48 kHz, t = tan(0.0520833), about 0.05213, so every fixed stage gets about 0.9009.
    const float c = (1.0f - t) / (t + 1.0f);

    for (auto* stage : { &fixedStage1, &fixedStage2, &fixedStage3, &fixedStage4 })
        stage->coefficient = c;
}

double Phaser100::fixedStageMemorySum() const
{
    // Feeds hasFiniteState, where any NaN or infinity among the sixteen memories makes the whole
    // sum non-finite.
    double sum = 0.0;
    for (const auto* stage : { &fixedStage1, &fixedStage2, &fixedStage3, &fixedStage4 })
        sum += stage->x1[0] + stage->x1[1] + stage->y1[0] + stage->y1[1];
    return sum;
}

void Phaser100::updateCoefficientRange()
{
    const float period = 1.0f / sampleRate;

    // The fixed end is 100 kOhm with the 10 nF capacitor; everything in single precision.
    float t = std::tan (period * 1000.0f * 0.5f);
    // 1000 rad/s at 48 kHz gives t of about 0.010417 and an end of about 0.9794.
    const float fixedEnd = (1.0f - t) / (t + 1.0f);

    // depthScaled runs from 0.5 to 1, so the resistance runs from 53500 down to 7000 ohms; the
    // default depth of 0.5 gives 30250 ohms.
    const float resistance = 100000.0f - depthScaled.load (std::memory_order_relaxed) * 93000.0f;
    // The division gives hertz and the second 2 pi turns it back into 1/(R times 10 nF) rad/s. At
    // 7000 ohms that is about 14286 rad/s, which at 48 kHz gives t of about 0.1499 and an end of
    // about 0.739.
    t = std::tan (1.0f / (resistance * 6.2831855f * 1e-8f) * 6.2831855f * period * 0.5f);
    const float depthEnd = (1.0f - t) / (t + 1.0f);

    setCoefficientEnds (fixedEnd, depthEnd);
}

template <class Path>
struct Phaser100::FixedStageState
{
    using Value = typename Path::Value;

    // The constructor takes the coefficient and memories into locals, so the per-sample loop
    // touches no member.
    explicit FixedStageState (FixedAllpass& stage) noexcept
        : home (stage), c (Path::broadcast ((double) stage.coefficient)), x1 (Path::load (stage.x1)), y1 (Path::load (stage.y1)) {}

    // Writing back on destruction keeps the memories across blocks once runCore's locals go out of
    // scope.
    ~FixedStageState()
    {
        Path::store (home.x1, x1);
        Path::store (home.y1, y1);
    }

    FixedStageState (const FixedStageState&) = delete;
    FixedStageState& operator= (const FixedStageState&) = delete;

    Value operator() (Value v) noexcept { return PhaserKernel::allpass (v, c, x1, y1); }

    FixedAllpass& home;
    Value c, x1, y1;
};

template <class Path>
void Phaser100::runCore (Path path, int numSamples)
{
    BlockRun<Path> run (*this, path);
    PhaserKernel::StageStates<Path, 6> stage (allpassState);
    PhaserKernel::LocalCopy<OnePoleHighpass> input (inputHighpass);
    FixedStageState<Path> fixed1 (fixedStage1), fixed2 (fixedStage2), fixed3 (fixedStage3), fixed4 (fixedStage4);

    // c is the swept coefficient for sample i, shared by all six swept stages.
    run.forEachSample (numSamples, [&] (int i, auto c) __attribute__ ((always_inline)) {
        auto x = run.read (i);
        // The high-passed x also serves as the dry signal handed to write, so the mix never
        // contains the unfiltered input.
        Path::run (input.block, x);

        // The feedback is the previous sample's ninth-stage output scaled by -0.8 and by the
        // Feedback parameter; at Feedback 0.6 the loop gain is -0.48.
        auto s = fixed2 (fixed1 (x)) + run.feedbackInput();
        // The six swept stages keep their memories in allpassState, 24 doubles.
        for (int k = 0; k < 6; ++k)
            s = stage (k, s, c);

        const auto s9 = fixed3 (s);
        run.feedback = s9 * -0.8;
        // The fourth fixed stage sits after the feedback tap, so it shapes only the output.
        run.write (i, x, fixed4 (s9));
    });
}

// These three explicit instantiations exist because the frame's header calls runCore, which is
// defined only in this file.
template void Phaser100::runCore (PhaserKernel::MonoPath, int);
template void Phaser100::runCore (PhaserKernel::StereoPath<false>, int);
template void Phaser100::runCore (PhaserKernel::StereoPath<true>, int);
