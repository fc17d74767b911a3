/*
 * Runs the four-stage model. runCore high-passes the input, sweeps four stages and feeds the
 * fourth stage back into the second, negated. updateCoefficientRange builds both coefficient ends,
 * mixing float and double arithmetic.
 */
#include "dsp/Phaser90.h"

Phaser90::Phaser90() : PhaserFrame ("Phaser90")
{
    finishConstruction();
}

void Phaser90::updateCoefficientRange()
{
    const double period = (double) (1.0f / sampleRate);

    // The fixed end is the depth end's own recipe at 24 kOhm (single-precision
    // 2 pi and 47 nF), kept as its value: not 1 / (24 kOhm x 47 nF) in double.
    double t = std::tan (period * 886.5248072057691 * 0.5);
    // 886.52 rad/s at 48 kHz gives t of about 0.0092349 and an end of about 0.9817.
    const double fixedEnd = (1.0 - t) / (t + 1.0);

    // With depthScaled from 0.5 to 1, the resistance spans 12440 down to 880 ohms.
    const float resistance = 24000.0f - depthScaled.load (std::memory_order_relaxed) * 23120.0f;
    // R times 2 pi is rounded to float before widening, and the constants are the single-precision
    // 47 nF and 2 pi written out in double.
    const double p = (double) (resistance * 6.2831855f) * 4.700000033608376e-08;
    t = std::tan (((1.0 / p) * 6.2831854820251465) * period * 0.5);
    const double depthEnd = (1.0 - t) / (t + 1.0);

    setCoefficientEnds (fixedEnd, depthEnd);
}

template <class Path>
void Phaser90::runCore (Path path, int numSamples)
{
    BlockRun<Path> run (*this, path);
    PhaserKernel::StageStates<Path, 4> stage (allpassState);
    PhaserKernel::LocalCopy<OnePoleHighpass> input (inputHighpass);

    run.forEachSample (numSamples, [&] (int i, auto c) __attribute__ ((always_inline)) {
        auto x = run.read (i);
        // The filtered x is both the first stage's input and the dry signal that write mixes in.
        Path::run (input.block, x);

        const auto s1 = stage (0, x, c);
        // The feedback enters after the first stage, so the first stage never sees it.
        const auto s2 = stage (1, run.feedbackInput() + s1, c);
        const auto s3 = stage (2, s2, c);
        const auto s4 = stage (3, s3, c);
        // -0.8 times the Feedback parameter sets the loop gain, for example -0.4 at the default of
        // 0.5.
        run.feedback = s4 * -0.8;
        run.write (i, x, s4);
    });
}

// These three explicit instantiations exist because the frame's header calls runCore, which is
// defined only in this file.
template void Phaser90::runCore (PhaserKernel::MonoPath, int);
template void Phaser90::runCore (PhaserKernel::StereoPath<false>, int);
template void Phaser90::runCore (PhaserKernel::StereoPath<true>, int);
