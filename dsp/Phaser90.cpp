#include "dsp/Phaser90.h"

Phaser90::Phaser90() : PhaserFrame ("Phaser90")
{
    reset();
    init();
}

void Phaser90::updateCoefficientRange()
{
    const double period = (double) (1.0f / sampleRate);

    // The fixed end sits at 24 kOhm with the 47 nF capacitor.
    double t = std::tan (period * 886.5248072057691 * 0.5);
    const double fixedEnd = (1.0 - t) / (t + 1.0);

    const float resistance = 24000.0f - depthScaled.load (std::memory_order_relaxed) * 23120.0f;
    const double p = (double) (resistance * 6.2831855f) * 4.700000033608376e-08;
    t = std::tan (((1.0 / p) * 6.2831854820251465) * period * 0.5);
    const double depthEnd = (1.0 - t) / (t + 1.0);

    setCoefficientEnds (fixedEnd, depthEnd);
}

template <class Path>
void Phaser90::runCore (Path path, int numSamples)
{
    using Value = typename Path::Value;

    const BlockSettings settings = getBlockSettings();
    StageStates<Path, 4> stage (allpassState);
    Value fb = loadFeedback<Path>();

    for (int i = 0; i < numSamples; ++i)
    {
        Value x = path.read (i);
        Path::run (inputHighpass, x);

        const Value c = path.sweep (*this, settings.sweep);
        const Value s1 = stage (0, x, c);
        const Value s2 = stage (1, settings.feedbackAmount * fb + s1, c);
        const Value s3 = stage (2, s2, c);
        const Value s4 = stage (3, s3, c);
        fb = s4 * -0.8;

        Value out = x * settings.dryWeight + s4 * settings.wetWeight;
        Path::run (outputHighpass, out);
        Path::run (levelSmoother, out);
        path.write (i, out);
    }

    stage.storeTo (allpassState);
    storeFeedback<Path> (fb);
}

void Phaser90::processStereoCore (float* left, float* right, int numSamples)
{
    if (stereoOn.load (std::memory_order_relaxed))
        runCore (StereoPath<true> { left, right }, numSamples);
    else
        runCore (StereoPath<false> { left, right }, numSamples);
}

void Phaser90::processMonoCore (float* samples, int numSamples)
{
    runCore (MonoPath { samples }, numSamples);
}
