#pragma once

// Helpers shared by the phaser model tests: the calling sequence a host-side
// owner follows, test signals and a block-wise runner.

#include "dsp/Phaser100.h"
#include "dsp/Phaser45.h"
#include "dsp/Phaser90.h"

#include <JuceHeader.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace phasertest
{
    using Parameters = std::array<float, numModelParameters>;

    /** The models' defaults, which are also what a new processor hands them. */
    inline Parameters defaultParameters()
    {
        Parameters parameters;
        for (int i = 0; i < numModelParameters; ++i)
            parameters[(size_t) i] = ModelParameters::table[i].defaultValue;
        return parameters;
    }

    /** The full preparation: sample rate, block size, restart, tempo, every parameter, prepare. */
    template <class Model>
    void prepareModel (Model& model, float sampleRate, int blockSize, const Parameters& parameters, float tempo = 120.0f)
    {
        model.setSampleRate (sampleRate);
        model.setMaxBlockSize (blockSize, true);
        model.restart();
        model.setTempo (tempo);
        for (int i = 0; i < numModelParameters; ++i)
            model.setParameter (i, parameters[(size_t) i]);
        model.prepare();
    }

    /** A single change, as the processor makes it. */
    template <class Model>
    void changeParameter (Model& model, int index, float value)
    {
        model.setParameter (index, value);
        model.parameterChanged (index);
    }

    /** Reproducible white noise in -amplitude..amplitude. */
    inline std::vector<float> noise (size_t length, std::uint32_t seed, float amplitude = 0.5f)
    {
        std::vector<float> out (length);
        for (auto& s : out)
        {
            seed = seed * 1664525u + 1013904223u;
            s = amplitude * ((float) (seed >> 8) / 8388608.0f - 1.0f);
        }
        return out;
    }

    inline std::vector<float> sine (size_t length, double frequency, double sampleRate, float amplitude = 0.5f)
    {
        std::vector<float> out (length);
        for (size_t i = 0; i < length; ++i)
            out[i] = amplitude * (float) std::sin (2.0 * 3.141592653589793 * frequency * (double) i / sampleRate);
        return out;
    }

    /** Runs a whole signal through processStereo in blocks of blockSize, in place. */
    template <class Model>
    void runStereo (Model& model, std::vector<float>& left, std::vector<float>& right, int blockSize)
    {
        const int total = (int) left.size();
        for (int start = 0; start < total; start += blockSize)
            model.processStereo (left.data() + start, right.data() + start, std::min (blockSize, total - start));
    }

    template <class Model>
    void runMono (Model& model, std::vector<float>& samples, int blockSize)
    {
        const int total = (int) samples.size();
        for (int start = 0; start < total; start += blockSize)
            model.processMono (samples.data() + start, std::min (blockSize, total - start));
    }

    inline bool allFinite (const std::vector<float>& v)
    {
        return std::all_of (v.begin(), v.end(), [] (float s) { return std::isfinite (s); });
    }

    inline float peak (const std::vector<float>& v, size_t from = 0)
    {
        float p = 0.0f;
        for (size_t i = from; i < v.size(); ++i)
            p = std::max (p, std::abs (v[i]));
        return p;
    }

    inline double rms (const std::vector<float>& v, size_t from = 0)
    {
        double sum = 0.0;
        for (size_t i = from; i < v.size(); ++i)
            sum += (double) v[i] * (double) v[i];
        return std::sqrt (sum / (double) (v.size() - from));
    }
}
