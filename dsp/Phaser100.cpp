#include "dsp/Phaser100.h"

Phaser100::Phaser100() : PhaserFrame ("Phaser100")
{
    reset();
    init();
}

void Phaser100::resetFixedStages()
{
    for (auto* stage : { &fixedStage1, &fixedStage2, &fixedStage3, &fixedStage4 })
    {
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
    const float c = (1.0f - t) / (t + 1.0f);

    for (auto* stage : { &fixedStage1, &fixedStage2, &fixedStage3, &fixedStage4 })
        stage->coefficient = c;
}

void Phaser100::updateCoefficientRange()
{
    const float period = 1.0f / sampleRate;

    // The fixed end is 100 kOhm with the 10 nF capacitor; everything in single precision.
    float t = std::tan (period * 1000.0f * 0.5f);
    const float fixedEnd = (1.0f - t) / (t + 1.0f);

    const float resistance = 100000.0f - depthScaled.load (std::memory_order_relaxed) * 93000.0f;
    t = std::tan (1.0f / (resistance * 6.2831855f * 1e-8f) * 6.2831855f * period * 0.5f);
    const float depthEnd = (1.0f - t) / (t + 1.0f);

    setCoefficientEnds (fixedEnd, depthEnd);
}

template <class Path>
struct Phaser100::FixedStageState
{
    typename Path::Value c, x1, y1;

    explicit FixedStageState (const FixedAllpass& stage) noexcept
        : c (Path::broadcast ((double) stage.coefficient)), x1 (Path::load (stage.x1)), y1 (Path::load (stage.y1)) {}

    void storeTo (FixedAllpass& stage) const noexcept
    {
        Path::store (stage.x1, x1);
        Path::store (stage.y1, y1);
    }

    typename Path::Value operator() (typename Path::Value v) noexcept { return allpass (v, c, x1, y1); }
};

template <class Path>
void Phaser100::runCore (Path path, int numSamples)
{
    using Value = typename Path::Value;

    const BlockSettings settings = getBlockSettings();
    FixedStageState<Path> fixed1 (fixedStage1), fixed2 (fixedStage2), fixed3 (fixedStage3), fixed4 (fixedStage4);
    StageStates<Path, 6> stage (allpassState);
    Value fb = loadFeedback<Path>();

    for (int i = 0; i < numSamples; ++i)
    {
        Value x = path.read (i);
        Path::run (inputHighpass, x);

        const Value u = fixed2 (fixed1 (x)) + settings.feedbackAmount * fb;

        const Value c = path.sweep (*this, settings.sweep);
        Value s = u;
        for (int k = 0; k < 6; ++k)
            s = stage (k, s, c);

        const Value s9 = fixed3 (s);
        fb = s9 * -0.8;
        const Value w = fixed4 (s9);

        Value out = x * settings.dryWeight + w * settings.wetWeight;
        Path::run (outputHighpass, out);
        Path::run (levelSmoother, out);
        path.write (i, out);
    }

    fixed1.storeTo (fixedStage1);
    fixed2.storeTo (fixedStage2);
    fixed3.storeTo (fixedStage3);
    fixed4.storeTo (fixedStage4);
    stage.storeTo (allpassState);
    storeFeedback<Path> (fb);
}

void Phaser100::processStereoCore (float* left, float* right, int numSamples)
{
    if (stereoOn.load (std::memory_order_relaxed))
        runCore (StereoPath<true> { left, right }, numSamples);
    else
        runCore (StereoPath<false> { left, right }, numSamples);
}

void Phaser100::processMonoCore (float* samples, int numSamples)
{
    runCore (MonoPath { samples }, numSamples);
}
