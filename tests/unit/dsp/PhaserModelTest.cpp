// The three signal paths: exactness against a plain one-sample-at-a-time
// reading of each path, block-size and channel-layout invariance, the dry and
// all-pass limits, and stability at every sample rate.

#include "PhaserTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace phasertest;

namespace
{
    /** Where a model's stages sit; stages count from 1. */
    struct Layout
    {
        // When true, the reference runs the 33 Hz input high-pass before the stages, and the dry
        // signal is taken after it. Of the three models, only Phaser45 sets it false.
        bool inputHighpass;
        int numStages;
        int fixedBefore;      // stages 1..fixedBefore are fixed
        // For Phaser100, 9 makes stages 9 and 10 fixed. A value of numStages + 1 makes the test s
        // >= fixedAfterFrom false for every stage.
        int fixedAfterFrom;   // stages from here on are fixed (numStages + 1: none)
        // The feedback stored on the previous sample is added to this stage's input before the
        // stage runs, so the loop has a one-sample delay.
        int entryStage;       // the feedback is added to this stage's input
        // The tap is read after this stage has processed. The tap may come after the entry stage,
        // or be the entry stage itself, as in Phaser45.
        int tapStage;         // whose output, times factor, is the next feedback
        // The sign matters: Phaser45 feeds back +0.8, while the other two feed back -0.8.
        double factor;
    };

    // Only declared, so using a model that has no specialisation below fails to compile.
    template <class Model> struct ModelTraits;

    template <> struct ModelTraits<Phaser45>
    {
        using Oscillator = WavetablePhaserTriOsc;
        // No input high-pass and two swept stages. Stage 2 both receives the feedback and supplies
        // it. With no fixed stages, the returned 0 is never read.
        static constexpr Layout layout { false, 2, 0, 3, 2, 2, 0.8 };
        static float fixedCoefficient (Phaser45&) { return 0.0f; }
    };

    template <> struct ModelTraits<Phaser90>
    {
        using Oscillator = WavetablePhaserTriOsc;
        // Input high-pass, four swept stages, feedback entering at stage 2 and tapped from stage 4
        // at -0.8.
        static constexpr Layout layout { true, 4, 0, 5, 2, 4, -0.8 };
        static float fixedCoefficient (Phaser90&) { return 0.0f; }
    };

    template <> struct ModelTraits<Phaser100>
    {
        using Oscillator = WavetablePhaserTriOsc90;
        // Ten stages: 1, 2, 9 and 10 use the fixed coefficient and 3 to 8 are swept. The feedback
        // enters stage 3 and is tapped from stage 9, a fixed stage.
        static constexpr Layout layout { true, 10, 2, 9, 3, 9, -0.8 };
        // The value is read from the prepared model, so the reference uses exactly the coefficient
        // the model computed.
        static float fixedCoefficient (Phaser100& m) { return m.getFixedCoefficient(); }
    };

    /** The signal path read literally: stand-alone blocks, one channel and one
        stage at a time, everything in the order the path is defined in. */
    template <class Oscillator>
    class ReferencePath
    {
    public:
        // The sequence mirrors a model's preparation: every filter gets the sample rate before its
        // cutoff, then update. mix and k are copied once, so the reference only models fixed
        // parameters.
        ReferencePath (const Layout& l, float sampleRate, const Parameters& p, float lfoHz,
                       float coefficientMin, float coefficientRange, float fixedCoefficient)
            : layout (l), min (coefficientMin), range (coefficientRange), fixed (fixedCoefficient),
              mix (p[mixParameter]), k ((double) p[feedbackParameter])
        {
            lfo.setSampleRate (sampleRate);
            smoother.setSampleRate (sampleRate);
            inputHighpass.setSampleRate (sampleRate);
            outputHighpass.setSampleRate (sampleRate);
            level.setSampleRate (sampleRate);
            inputHighpass.setCutoff (33.0f);
            outputHighpass.setCutoff (22.575f);
            smoother.setCutoff (200.0f);
            smoother.update();
            inputHighpass.update();
            outputHighpass.update();
            // The gain is twice the Level parameter, so 0.4 becomes 0.8. On a fresh SmoothVolume,
            // startRamp jumps to that gain, so the output has no fade-in.
            level.setTargetGain (p[levelParameter] + p[levelParameter]);
            level.startRamp();
            lfo.setFrequency (lfoHz);
            lfo.update();
            // Without the jump, the increment would glide up from zero over glideLength samples.
            lfo.jumpToTarget();
        }

        /** right == nullptr: the mono path. */
        void process (float* left, float* right, int n, bool spread)
        {
            // 1 - mix is rounded in float before widening, so 0.7 gives the float 0.3 rather than
            // the double 0.3.
            const double dryWeight = (double) (1.0f - mix), wetWeight = (double) mix;

            for (int i = 0; i < n; ++i)
            {
                // In mono the right slot stays 0 and is never read.
                double x[2] = { (double) left[i], right != nullptr ? (double) right[i] : 0.0 };
                if (layout.inputHighpass)
                    right != nullptr ? inputHighpass.processStereo (&x[0], &x[1]) : inputHighpass.processMono (&x[0]);

                double z[2];
                // With spread, the right channel sweeps from the antiphase table and each channel
                // is smoothed on its own. Otherwise one tick is smoothed once and copied, so both
                // channels sweep together.
                if (spread)
                {
                    float o[2];
                    lfo.tickStereo (o[0], o[1]);
                    z[0] = o[0];
                    z[1] = o[1];
                    smoother.processStereo (&z[0], &z[1]);
                }
                else
                {
                    float o;
                    lfo.tickInto (o);
                    z[0] = o;
                    smoother.processMono (&z[0]);
                    z[1] = z[0];
                }

                double out[2];
                for (int ch = 0; ch < (right != nullptr ? 2 : 1); ++ch)
                {
                    // The smoothed LFO value is narrowed to float and mapped as value * range +
                    // min in float before widening. The LFO's range of -1..1 gives coefficients
                    // from min - range to min + range.
                    const double swept = (double) ((float) z[ch] * range + min);
                    double v = x[ch], nextFeedback = 0.0;

                    for (int s = 1; s <= layout.numStages; ++s)
                    {
                        // feedback[ch] holds the previous sample's tap and is zero on the first
                        // sample.
                        if (s == layout.entryStage)
                            v = v + k * feedback[ch];
                        const bool isFixed = s <= layout.fixedBefore || s >= layout.fixedAfterFrom;
                        const double c = isFixed ? (double) fixed : swept;
                        // First-order all-pass y = c·v - x1 + c·y1, where x1 and y1 are this
                        // stage's previous input and output. The parentheses fix the order of the
                        // additions for the exact comparison.
                        const double y = (c * v - x1[ch][s]) + c * y1[ch][s];
                        x1[ch][s] = v;
                        y1[ch][s] = y;
                        v = y;
                        if (s == layout.tapStage)
                            nextFeedback = v * layout.factor;
                    }

                    // x[ch] has already passed the input high-pass, so the dry part carries it.
                    out[ch] = x[ch] * dryWeight + v * wetWeight;
                    // The tap is stored only after the output is mixed, ready for the entry stage
                    // on the next sample.
                    feedback[ch] = nextFeedback;
                }

                if (right != nullptr)
                {
                    // The output high-pass comes before the level gain, and both run on the
                    // channels together.
                    outputHighpass.processStereo (&out[0], &out[1]);
                    level.processStereo (&out[0], &out[1]);
                    right[i] = (float) out[1];
                }
                else
                {
                    outputHighpass.processMono (&out[0]);
                    level.processMono (&out[0]);
                }
                left[i] = (float) out[0];
            }
        }

    private:
        Layout layout;
        float min, range, fixed, mix;
        double k;
        Oscillator lfo;
        OnePole smoother;
        OnePoleHighpass inputHighpass, outputHighpass;
        SmoothVolume level;
        // Indexed by stage from 1 to 10, leaving index 0 unused. Zero-initialised, matching a
        // freshly restarted model.
        double x1[2][11] {}, y1[2][11] {}, feedback[2] {};
    };

    ::testing::AssertionResult sameSamples (const std::vector<float>& actual, const std::vector<float>& expected)
    {
        // The length check runs first, so the element loop never reads past the shorter vector.
        if (actual.size() != expected.size())
            return ::testing::AssertionFailure() << "lengths " << actual.size() << " and " << expected.size();
        // Equality is exact. NaN never equals itself, so a NaN in both vectors is accepted
        // separately. Only the first difference is reported.
        for (size_t i = 0; i < actual.size(); ++i)
            if (! (actual[i] == expected[i]) && ! (std::isnan (actual[i]) && std::isnan (expected[i])))
                return ::testing::AssertionFailure() << "first difference at sample " << i << ": "
                                                     << actual[i] << " against " << expected[i];
        return ::testing::AssertionSuccess();
    }

    // Mono runs processMono. Stereo runs processStereo with stereoOn off, and stereoSpread with
    // stereoOn on.
    enum class Channels { mono, stereo, stereoSpread };

    /** Output of a freshly prepared model on a fixed test signal, in blocks. */
    template <class Model>
    std::pair<std::vector<float>, std::vector<float>> render (Parameters p, Channels channels, int blockSize,
                                                              float sampleRate = 44100.0f, size_t length = 20000)
    {
        // Whatever stereoOn value p held is overwritten to match the requested layout.
        p[stereoOnParameter] = channels == Channels::stereoSpread ? 1.0f : 0.0f;
        Model model;
        prepareModel (model, sampleRate, blockSize, p);

        // The seeds are fixed, so equal arguments give equal input. In mono, right is returned as
        // unprocessed noise.
        auto left = noise (length, 101), right = noise (length, 202);
        if (channels == Channels::mono)
            runMono (model, left, blockSize);
        else
            runStereo (model, left, right, blockSize);
        return { left, right };
    }

    // Full depth and feedback, with mix at 0.7 so that both the dry and wet paths reach the
    // output.
    Parameters busyParameters()
    {
        auto p = defaultParameters();
        p[depthParameter] = 1.0f;
        p[feedbackParameter] = 1.0f;
        p[mixParameter] = 0.7f;
        p[levelParameter] = 0.4f;
        p[rateParameter] = 0.8f;
        return p;
    }
}

template <class Model>
class PhaserModel : public ::testing::Test
{
protected:
    // Flushes denormals on the test thread for the fixture's lifetime, so the model and the
    // reference run under the same floating-point mode.
    juce::ScopedNoDenormals noDenormals;
};

using Models = ::testing::Types<Phaser45, Phaser90, Phaser100>;
TYPED_TEST_SUITE (PhaserModel, Models);

// Two parameter sets, two rates and three layouts give twelve bit-exact comparisons per model.
TYPED_TEST (PhaserModel, MatchesTheLiteralSignalPathSampleForSample)
{
    using Traits = ModelTraits<TypeParam>;

    for (const auto& parameters : { defaultParameters(), busyParameters() })
    {
        for (float sampleRate : { 44100.0f, 96000.0f })
        {
            for (Channels channels : { Channels::mono, Channels::stereo, Channels::stereoSpread })
            {
                SCOPED_TRACE (juce::String (sampleRate) + " Hz, channels " + juce::String ((int) channels)
                              + ", depth " + juce::String (parameters[depthParameter]));
                auto p = parameters;
                p[stereoOnParameter] = channels == Channels::stereoSpread ? 1.0f : 0.0f;

                TypeParam model;
                prepareModel (model, sampleRate, 512, p);
                // LFO frequency and coefficient range are read back from the model rather than
                // recomputed, so this test checks the signal path and not the parameter mapping.
                ReferencePath<typename Traits::Oscillator> reference (Traits::layout, sampleRate, p, model.getLfoFrequency(),
                                                                      model.getCoefficientMin(), model.getCoefficientRange(),
                                                                      Traits::fixedCoefficient (model));

                // A second of audio sweeps the LFO at least twice.
                auto left = noise ((size_t) sampleRate, 5), right = noise ((size_t) sampleRate, 6);
                auto refLeft = left, refRight = right;
                if (channels == Channels::mono)
                {
                    runMono (model, left, 512);
                    // The reference processes the whole second in one call while the model runs in
                    // blocks of 512, so block handling is covered too.
                    reference.process (refLeft.data(), nullptr, (int) refLeft.size(), false);
                }
                else
                {
                    runStereo (model, left, right, 512);
                    reference.process (refLeft.data(), refRight.data(), (int) refLeft.size(), channels == Channels::stereoSpread);
                    EXPECT_TRUE (sameSamples (right, refRight));
                }
                EXPECT_TRUE (sameSamples (left, refLeft));
            }
        }
    }
}

TYPED_TEST (PhaserModel, OutputDoesNotDependOnTheBlockSize)
{
    for (Channels channels : { Channels::mono, Channels::stereo, Channels::stereoSpread })
    {
        // 4096-sample blocks split the 20000 samples into five calls. Every run prepares its own
        // model with its own maximum block size.
        const auto whole = render<TypeParam> (busyParameters(), channels, 4096);
        // Sizes 1 and 7 do not divide 20000 evenly, so each of them ends on a short block.
        for (int blockSize : { 1, 7, 64, 512 })
        {
            const auto split = render<TypeParam> (busyParameters(), channels, blockSize);
            EXPECT_TRUE (sameSamples (split.first, whole.first)) << "block size " << blockSize;
            EXPECT_TRUE (sameSamples (split.second, whole.second)) << "block size " << blockSize;
        }
    }
}

// Without spread, the stereo left channel must equal the mono output, so the two channels cannot
// interact.
TYPED_TEST (PhaserModel, MonoIsTheLeftChannelOfStereoWithoutSpread)
{
    const auto mono = render<TypeParam> (busyParameters(), Channels::mono, 256);
    const auto stereo = render<TypeParam> (busyParameters(), Channels::stereo, 256);
    EXPECT_TRUE (sameSamples (mono.first, stereo.first));
}

TYPED_TEST (PhaserModel, SpreadSweepsTheRightChannelApart)
{
    for (float stereoOn : { 0.0f, 1.0f })
    {
        auto p = busyParameters();
        p[stereoOnParameter] = stereoOn;
        TypeParam model;
        prepareModel (model, 44100.0f, 512, p);

        // Both channels receive the same noise, so any difference comes from the right channel's
        // sweep alone.
        auto left = noise (44100, 31), right = left;
        runStereo (model, left, right, 512);
        if (stereoOn > 0.5f)
            EXPECT_FALSE (sameSamples (left, right)) << "identical inputs, swept half a period apart";
        else
            EXPECT_TRUE (sameSamples (left, right));
    }
}

// With mix at 0, only the dry path remains. The expected output rebuilds it with separate filters
// in the same order, using the input high-pass only where the layout has one.
TYPED_TEST (PhaserModel, DryMixIsTheFilteredInputTimesTheLevel)
{
    using Traits = ModelTraits<TypeParam>;

    for (float level : { 0.5f, 1.0f })
    {
        auto p = busyParameters();
        p[mixParameter] = 0.0f;
        p[levelParameter] = level;
        TypeParam model;
        prepareModel (model, 48000.0f, 512, p);

        OnePoleHighpass inputHighpass, outputHighpass;
        SmoothVolume gain;
        for (auto* filter : { &inputHighpass, &outputHighpass })
            filter->setSampleRate (48000.0f);
        gain.setSampleRate (48000.0f);
        inputHighpass.setCutoff (33.0f);
        outputHighpass.setCutoff (22.575f);
        inputHighpass.update();
        outputHighpass.update();
        gain.setTargetGain (level + level);
        gain.startRamp();

        auto left = noise (9000, 41), right = noise (9000, 42);
        auto expectedLeft = left, expectedRight = right;
        runStereo (model, left, right, 512);

        for (size_t i = 0; i < expectedLeft.size(); ++i)
        {
            double l = expectedLeft[i], r = expectedRight[i];
            if (Traits::layout.inputHighpass)
                inputHighpass.processStereo (&l, &r);
            outputHighpass.processStereo (&l, &r);
            gain.processStereo (&l, &r);
            expectedLeft[i] = (float) l;
            expectedRight[i] = (float) r;
        }

        EXPECT_TRUE (sameSamples (left, expectedLeft)) << "Level " << level;
        EXPECT_TRUE (sameSamples (right, expectedRight)) << "Level " << level;
        // Level 0.5 expects an RMS ratio of 1.0 ± 0.02 against the unprocessed seed-41 noise, so
        // the high-passes may change the level by only about 2%.
        EXPECT_NEAR (rms (left) / rms (noise (9000, 41)), level + level, 0.02 * (level + level));
    }
}

TYPED_TEST (PhaserModel, WetPathWithoutFeedbackIsAllPass)
{
    // Against the dry path, which has the same high-pass filters.
    const auto steadyRms = [] (double frequency, float mix) {
        auto p = defaultParameters();
        p[mixParameter] = mix;
        p[feedbackParameter] = 0.0f;
        p[depthParameter] = 1.0f;
        TypeParam model;
        prepareModel (model, 44100.0f, 512, p);

        auto signal = sine (88200, frequency, 44100.0);
        runMono (model, signal, 512);
        return rms (signal, 4410);
    };

    // A ratio of 1 within 1% between full wet and full dry means the stages change phase but not
    // level at these frequencies.
    for (double frequency : { 200.0, 1000.0, 5000.0 })
        EXPECT_NEAR (steadyRms (frequency, 1.0f) / steadyRms (frequency, 0.0f), 1.0, 0.01) << frequency << " Hz";
}

TYPED_TEST (PhaserModel, DeepFeedbackStaysFiniteAtEverySampleRate)
{
    // Eight rates, three Rate values, full depth, feedback and mix, with spread on. The 3-second
    // inputs peak at 0.5, so the limit of 5 allows a tenfold rise.
    for (float sampleRate : { 8000.0f, 11025.0f, 16000.0f, 22050.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f })
    {
        for (float rate : { 0.0f, 0.5f, 1.0f })
        {
            auto p = defaultParameters();
            p[depthParameter] = 1.0f;
            p[feedbackParameter] = 1.0f;
            p[mixParameter] = 1.0f;
            p[rateParameter] = rate;
            p[stereoOnParameter] = 1.0f;
            TypeParam model;
            prepareModel (model, sampleRate, 512, p);

            auto left = noise ((size_t) sampleRate * 3, 51), right = sine ((size_t) sampleRate * 3, 440.0, sampleRate);
            runStereo (model, left, right, 512);
            EXPECT_TRUE (allFinite (left) && allFinite (right)) << sampleRate << " Hz, Rate " << rate;
            EXPECT_LT (std::max (peak (left), peak (right)), 5.0f) << sampleRate << " Hz, Rate " << rate;
        }
    }
}

TYPED_TEST (PhaserModel, RandomAutomationBetweenBlocksIsStableAndRepeatable)
{
    const auto run = [] (float sampleRate, std::uint32_t seed) {
        TypeParam model;
        prepareModel (model, sampleRate, 512, defaultParameters());
        std::mt19937 random (seed);
        std::uniform_real_distribution<float> unit (0.0f, 1.0f);
        // Parameter index 0 is never drawn. Block sizes from 0 to 700 include empty blocks.
        std::uniform_int_distribution<int> parameter (1, 8), blockSize (0, 700);

        std::vector<float> all;
        for (int b = 0; b < 300; ++b)
        {
            for (int changes = 0; changes < 3; ++changes)
                changeParameter (model, parameter (random), unit (random));
            if (b % 50 == 0)
                model.setTempo (60.0f + 120.0f * unit (random));

            const int n = blockSize (random);
            auto left = noise ((size_t) n, (std::uint32_t) b), right = noise ((size_t) n, (std::uint32_t) b + 7);
            // Every third block is mono, and its right vector is appended unprocessed.
            if (b % 3 == 0)
                model.processMono (left.data(), n);
            else
                model.processStereo (left.data(), right.data(), n);
            all.insert (all.end(), left.begin(), left.end());
            all.insert (all.end(), right.begin(), right.end());
        }
        return all;
    };

    for (float sampleRate : { 8000.0f, 22050.0f, 44100.0f, 192000.0f })
    {
        const auto first = run (sampleRate, 77);
        EXPECT_TRUE (allFinite (first)) << sampleRate;
        EXPECT_LT (peak (first), 5.0f) << sampleRate;
        // A second run with the same seed must match bit for bit, so nothing may carry over from
        // the first run or depend on anything but the inputs.
        EXPECT_TRUE (sameSamples (run (sampleRate, 77), first)) << sampleRate;
    }
}
