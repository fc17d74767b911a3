// The swept all-pass coefficient range of each model, and the Multi Phase
// fixed stages, against the values the models are designed to.

#include "PhaserTestSupport.h"

#include <gtest/gtest.h>

using namespace phasertest;

namespace
{
    // Sentinel for no expected value: expectNear skips any field equal to it. It lies far below
    // every coefficient in the table, all of which are between 0 and 1.
    constexpr float notGiven = -100.0f;

    // One model at one sample rate and Depth; bottom is the expected value of min - range.
    struct RangeCase
    {
        const char* model;
        float sampleRate;
        float depth;
        float min, max, range, bottom;
    };

    template <class Model>
    void checkRange (const RangeCase& c)
    {
        Model model;
        auto parameters = defaultParameters();
        parameters[depthParameter] = c.depth;
        // Depth goes into the parameter set before prepareModel, so the range checked is the one
        // prepare computes.
        prepareModel (model, c.sampleRate, 512, parameters);

        SCOPED_TRACE (juce::String (c.model) + " at " + juce::String (c.sampleRate) + " Hz, Depth " + juce::String (c.depth));
        constexpr float tolerance = 6e-7f;   // the values are given to six decimals
        const float min = model.getCoefficientMin(), max = model.getCoefficientMax(), range = model.getCoefficientRange();
        const auto expectNear = [] (float actual, float expected, float allowed) {
            if (expected != notGiven)
            {
                EXPECT_NEAR (actual, expected, allowed);
            }
        };
        expectNear (min, c.min, tolerance);
        expectNear (max, c.max, tolerance);
        expectNear (range, c.range, tolerance);
        // min - range combines two values each rounded to six decimals, hence twice the tolerance;
        // for Phaser45 at 44100 Hz, Depth 1: 0.561030 - 0.415134 = 0.145896.
        expectNear (min - range, c.bottom, 2 * tolerance);

        // Exact equality: the reported range must be the float difference max - min itself, not
        // merely close to it.
        EXPECT_EQ (range, max - min);
        EXPECT_LE (min, max);
    }

    // Picks the template by the model name in the case; a name matching none of the three runs no
    // checks.
    void checkRange (const RangeCase& c)
    {
        const juce::String name (c.model);
        if (name == "Phaser45")  checkRange<Phaser45> (c);
        if (name == "Phaser90")  checkRange<Phaser90> (c);
        if (name == "Phaser100") checkRange<Phaser100> (c);
    }
}

// Within each model, max depends only on the sample rate while min falls as Depth rises, e.g.
// Phaser45 at 44100 Hz gives 0.954823, 0.918196, 0.561030 for Depth 0, 0.5, 1. Higher rates raise
// both ends, and at Depth 1 Phaser45 and Phaser90 share the same min at each rate.
TEST (PhaserCoefficients, RangeFollowsDepthAndSampleRate)
{
    const RangeCase cases[] = {
        { "Phaser45", 44100.0f, 0.0f, 0.954823f, 0.976163f, notGiven, notGiven },
        { "Phaser45", 44100.0f, 0.5f, 0.918196f, 0.976163f, notGiven, notGiven },
        { "Phaser45", 44100.0f, 1.0f, 0.561030f, 0.976163f, 0.415134f, 0.145896f },
        { "Phaser45", 48000.0f, 1.0f, 0.590688f, 0.978079f, 0.387391f, notGiven },
        { "Phaser45", 96000.0f, 1.0f, 0.775258f, 0.988979f, notGiven, notGiven },

        { "Phaser90", 44100.0f, 0.0f, 0.961950f, 0.980097f, 0.018147f, notGiven },
        { "Phaser90", 44100.0f, 0.5f, 0.930061f, 0.980097f, notGiven, notGiven },
        { "Phaser90", 44100.0f, 1.0f, 0.561030f, 0.980097f, 0.419067f, 0.141962f },
        { "Phaser90", 48000.0f, 0.5f, notGiven, 0.981699f, notGiven, notGiven },
        { "Phaser90", 48000.0f, 1.0f, 0.590688f, 0.981699f, 0.391011f, notGiven },
        { "Phaser90", 96000.0f, 0.0f, notGiven, 0.990808f, notGiven, notGiven },
        { "Phaser90", 96000.0f, 1.0f, 0.775258f, 0.990808f, notGiven, notGiven },

        { "Phaser100", 44100.0f, 0.0f, 0.958489f, 0.977578f, notGiven, notGiven },
        { "Phaser100", 44100.0f, 0.5f, 0.927714f, 0.977578f, notGiven, notGiven },
        { "Phaser100", 44100.0f, 1.0f, 0.719098f, 0.977578f, 0.258480f, 0.460618f },
        { "Phaser100", 48000.0f, 1.0f, 0.739255f, 0.979381f, 0.240126f, notGiven },
        { "Phaser100", 96000.0f, 1.0f, 0.861257f, 0.989637f, notGiven, notGiven },
    };

    for (const auto& c : cases)
        checkRange (c);
}

TEST (PhaserCoefficients, DepthChangeRecomputesAtOnce)
{
    Phaser90 model;
    // Prepared with default parameters; changeParameter then moves Depth to 1, and the range
    // follows without another prepare.
    prepareModel (model, 44100.0f, 512, defaultParameters());

    changeParameter (model, depthParameter, 1.0f);
    EXPECT_NEAR (model.getCoefficientMin(), 0.561030f, 6e-7f);
    EXPECT_NEAR (model.getCoefficientRange(), 0.419067f, 6e-7f);

    // setParameter alone stores the depth; the range waits for parameterChanged.
    model.setParameter (depthParameter, 0.0f);
    EXPECT_NEAR (model.getCoefficientMin(), 0.561030f, 6e-7f);
    // parameterChanged recomputes from the stored Depth 0, giving the Depth 0 minimum listed for
    // Phaser90 at 44100 Hz in the range table.
    model.parameterChanged (depthParameter);
    EXPECT_NEAR (model.getCoefficientMin(), 0.961950f, 6e-7f);
}

TEST (PhaserCoefficients, MultiPhaseFixedStagesAreSetByPrepareOnly)
{
    // Expected fixed all-pass coefficient of Phaser100 at each rate; it rises towards 1 as the
    // rate goes up.
    const struct { float sampleRate, coefficient; } cases[] = {
        { 44100.0f, 0.892595f }, { 48000.0f, 0.900905f }, { 96000.0f, 0.949227f }
    };

    for (const auto& c : cases)
    {
        Phaser100 model;
        EXPECT_EQ (model.getFixedCoefficient(), 0.0f) << "a new model has no fixed coefficient yet";

        prepareModel (model, c.sampleRate, 512, defaultParameters());
        EXPECT_NEAR (model.getFixedCoefficient(), c.coefficient, 6e-7f) << c.sampleRate;

        // A new rate reaches the fixed stages only through prepare; restart clears them.
        model.setSampleRate (c.sampleRate * 2.0f);
        EXPECT_NEAR (model.getFixedCoefficient(), c.coefficient, 6e-7f);
        // clear keeps the fixed coefficient, while restart below returns it to the 0 of a new
        // model.
        model.clear();
        EXPECT_NEAR (model.getFixedCoefficient(), c.coefficient, 6e-7f);
        model.restart();
        EXPECT_EQ (model.getFixedCoefficient(), 0.0f);
    }
}
