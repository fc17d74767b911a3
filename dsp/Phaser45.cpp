/*
 * Runs the two-stage model. runCore takes the frame's block state into locals and feeds the second
 * stage's output back into its own input. updateCoefficientRange maps the depth onto the
 * coefficient range the LFO sweeps between.
 */
#include "dsp/Phaser45.h"

Phaser45::Phaser45() : PhaserFrame ("Phaser45")
{
    finishConstruction();
}

void Phaser45::updateCoefficientRange()
{
    // The period is formed in single precision first and only then widened to double.
    const double period = (double) (1.0f / sampleRate);

    // The fixed end is 20 kOhm with the 47 nF capacitor: 1 / (R C) rad/s.
    double t = std::tan (period * 1063.8297872340427 * 0.5);
    // 1063.83 rad/s at 48 kHz gives t of about 0.011082 and an end of about 0.9781.
    const double fixedEnd = (1.0 - t) / (1.0 + t);

    // With depthScaled from 0.5 to 1, the resistance spans 10440 down to 880 ohms.
    const float resistance = 20000.0f - depthScaled.load (std::memory_order_relaxed) * 19120.0f;
    t = std::tan (1.0 / ((double) resistance * 6.283185307179586 * 4.7e-8) * 6.283185307179586 * period * 0.5);
    const double depthEnd = (1.0 - t) / (1.0 + t);

    setCoefficientEnds (fixedEnd, depthEnd);
}

template <class Path>
void Phaser45::runCore (Path path, int numSamples)
{
    BlockRun<Path> run (*this, path);
    PhaserKernel::StageStates<Path, 2> stage (allpassState);

    run.forEachSample (numSamples, [&] (int i, auto c) __attribute__ ((always_inline)) {
        const auto x = run.read (i);
        const auto s1 = stage (0, x, c);
        // Only the second stage receives the feedback, and it is scaled by +0.8 times the Feedback
        // parameter with no negation.
        const auto s2 = stage (1, s1 + run.feedbackInput(), c);
        run.feedback = s2 * 0.8;
        run.write (i, x, s2);
    });
}

// These three explicit instantiations exist because the frame's header calls runCore, which is
// defined only here.
template void Phaser45::runCore (PhaserKernel::MonoPath, int);
template void Phaser45::runCore (PhaserKernel::StereoPath<false>, int);
template void Phaser45::runCore (PhaserKernel::StereoPath<true>, int);
