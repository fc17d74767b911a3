#include "dsp/Phaser45.h"

Phaser45::Phaser45() : PhaserFrame ("Phaser45")
{
    reset();
    init();
}

void Phaser45::updateCoefficientRange()
{
    const double period = (double) (1.0f / sampleRate);

    // The fixed end is 20 kOhm with the 47 nF capacitor: 1 / (R C) rad/s.
    double t = std::tan (period * 1063.8297872340427 * 0.5);
    const double fixedEnd = (1.0 - t) / (1.0 + t);

    const float resistance = 20000.0f - depthScaled.load (std::memory_order_relaxed) * 19120.0f;
    t = std::tan (1.0 / ((double) resistance * 6.283185307179586 * 4.7e-8) * 6.283185307179586 * period * 0.5);
    const double depthEnd = (1.0 - t) / (1.0 + t);

    setCoefficientEnds (fixedEnd, depthEnd);
}

template <class Path>
void Phaser45::runCore (Path path, int numSamples)
{
    using Value = typename Path::Value;

    const BlockSettings settings = getBlockSettings();
    StageStates<Path, 2> stage (allpassState);
    Value fb = loadFeedback<Path>();

    for (int i = 0; i < numSamples; ++i)
    {
        const Value x = path.read (i);

        const Value c = path.sweep (*this, settings.sweep);
        const Value s1 = stage (0, x, c);
        const Value s2 = stage (1, s1 + settings.feedbackAmount * fb, c);

        Value out = x * settings.dryWeight + s2 * settings.wetWeight;
        fb = s2 * 0.8;

        Path::run (outputHighpass, out);
        Path::run (levelSmoother, out);
        path.write (i, out);
    }

    stage.storeTo (allpassState);
    storeFeedback<Path> (fb);
}

void Phaser45::processStereoCore (float* left, float* right, int numSamples)
{
    if (stereoOn.load (std::memory_order_relaxed))
        runCore (StereoPath<true> { left, right }, numSamples);
    else
        runCore (StereoPath<false> { left, right }, numSamples);
}

void Phaser45::processMonoCore (float* samples, int numSamples)
{
    runCore (MonoPath { samples }, numSamples);
}
