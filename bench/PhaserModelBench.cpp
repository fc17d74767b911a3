// Cost of the three phaser models per frame at 48 kHz in 512-frame blocks,
// with flush-to-zero as the processor runs them, and the cost of a silent
// tail after noise (where the states would decay into denormals) relative to
// the noise itself.

#include "dsp/Phaser100.h"
#include "dsp/Phaser45.h"
#include "dsp/Phaser90.h"

#include <JuceHeader.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace
{
    // The rate every model is prepared at and the frames per block; together they also set how
    // long each silence-test half runs.
    constexpr float sampleRate = 48000.0f;
    constexpr int blockSize = 512;

    // Picked by the benchmark argument: mono processes one buffer, stereo processes both with
    // StereoOn off, and stereoSpread processes both with it on.
    enum Layout { mono, stereo, stereoSpread };

    // A 32-bit linear congruential sequence, so the same seed always yields the same noise.
    std::vector<float> noise (size_t length, unsigned seed)
    {
        std::vector<float> out (length);
        for (auto& s : out)
        {
            seed = seed * 1664525u + 1013904223u;
            // The top 24 bits divided by 2^23 span [0, 2); after the shift and halving, every
            // sample lies in [-0.5, 0.5).
            s = 0.5f * ((float) (seed >> 8) / 8388608.0f - 1.0f);
        }
        return out;
    }

    template <class Model>
    void prepare (Model& model, bool spread)
    {
        // The defaults with a deeper sweep and more feedback.
        float values[numModelParameters];
        for (int i = 0; i < numModelParameters; ++i)
            values[i] = ModelParameters::table[i].defaultValue;
        values[depthParameter] = 0.7f;
        values[feedbackParameter] = 0.6f;
        values[stereoOnParameter] = spread ? 1.0f : 0.0f;

        // Order matters: prepare runs last because it reads OnBypass, whose default of 1 leaves
        // the model fully On so the core runs without a crossfade, and StereoOn.
        model.setSampleRate (sampleRate);
        model.setMaxBlockSize (blockSize, true);
        model.restart();
        model.setTempo (120.0f);
        for (int i = 0; i < numModelParameters; ++i)
            model.setParameter (i, values[i]);
        model.prepare();
    }

    template <class Model>
    void processBlock (Model& model, Layout layout, float* left, float* right)
    {
        // Mono leaves the right buffer untouched.
        if (layout == mono)
            model.processMono (left, blockSize);
        else
            model.processStereo (left, right, blockSize);
    }

    template <class Model>
    void perFrame (benchmark::State& state)
    {
        // Sets flush-to-zero and denormals-are-zero for this thread for as long as the benchmark
        // runs.
        const juce::ScopedNoDenormals noDenormals;
        // The registered argument, 0, 1 or 2.
        const auto layout = (Layout) state.range (0);
        Model model;
        prepare (model, layout == stereoSpread);

        const auto source = noise (blockSize, 17);
        auto left = source, right = source;

        for (auto _ : state)
        {
            // Fresh input every block (the copy is a small part of the cost).
            std::copy (source.begin(), source.end(), left.begin());
            std::copy (source.begin(), source.end(), right.begin());
            processBlock (model, layout, left.data(), right.data());
            benchmark::DoNotOptimize (left.data());
            benchmark::DoNotOptimize (right.data());
        }

        // The value is multiplied by the iterations, divided by the time and inverted, giving
        // seconds per frame; 10 us per 512-frame block shows as about 19.5 ns.
        state.counters["per_frame"] = benchmark::Counter ((double) blockSize,
                                                          benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }

    /** Ten seconds of noise, then ten seconds of silence, timed separately. */
    template <class Model>
    void silenceAfterNoise (benchmark::State& state)
    {
        const juce::ScopedNoDenormals noDenormals;
        // 480000 / 512 truncates to 937 blocks, 479744 frames, a little under ten seconds per
        // half.
        constexpr int blocks = (int) (10 * sampleRate) / blockSize;
        const auto source = noise (blockSize, 23);
        std::vector<float> left (blockSize), right (blockSize);
        double noiseSeconds = 0.0, silenceSeconds = 0.0;

        for (auto _ : state)
        {
            // A new model each iteration, so every noise half starts from cleared memories.
            Model model;
            prepare (model, true);

            const auto run = [&] (bool silent) {
                const auto start = std::chrono::steady_clock::now();
                for (int b = 0; b < blocks; ++b)
                {
                    // Both buffers are refilled every block, because the stereo call overwrites
                    // them in place.
                    for (auto* channel : { &left, &right })
                    {
                        if (silent)
                            std::fill (channel->begin(), channel->end(), 0.0f);
                        else
                            std::copy (source.begin(), source.end(), channel->begin());
                    }
                    model.processStereo (left.data(), right.data(), blockSize);
                    benchmark::DoNotOptimize (left.data());
                }
                // Only the blocks are timed, so construction and prepare stay outside both halves.
                return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
            };

            const double noisy = run (false);
            const double silent = run (true);
            noiseSeconds += noisy;
            silenceSeconds += silent;
            // Under manual time, an iteration counts just its two timed halves.
            state.SetIterationTime (noisy + silent);
        }

        // The summed silent time over the summed noise time across all three iterations; 1 means
        // the tail costs as much as the noise.
        state.counters["silence_over_noise"] = silenceSeconds / noiseSeconds;
    }
}

// Registers both benchmarks for a model: the per-frame cost for each layout, and the
// noise-then-silence comparison with three manually timed iterations reported in milliseconds.
#define LUMETRA_PHASER_BENCH(Model)                                                                   \
    BENCHMARK_TEMPLATE (perFrame, Model)->ArgName ("mono_stereo_spread")->Arg (mono)->Arg (stereo)->Arg (stereoSpread); \
    BENCHMARK_TEMPLATE (silenceAfterNoise, Model)->UseManualTime()->Iterations (3)->Unit (benchmark::kMillisecond);

LUMETRA_PHASER_BENCH (Phaser45)
LUMETRA_PHASER_BENCH (Phaser90)
LUMETRA_PHASER_BENCH (Phaser100)

BENCHMARK_MAIN();
