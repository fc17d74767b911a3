#pragma once

#include "dsp/OnePole.h"

#include <algorithm>

#if defined (__SSE2__)
 #include <emmintrin.h>
#endif

/** The two ends of the swept all-pass coefficient that the core reads together.
    They travel as one 64-bit atomic so that a Depth change on another thread
    can never pair a new minimum with an old range in the middle of a block. */
struct SweepRange
{
    float coefficientMin = 0.0f;
    float coefficientRange = 0.0f;
};

/**
    The pieces the phaser cores are built from. A core is written once as a
    template on a channel path: MonoPath works on one double, StereoPath on a
    pair of doubles that run through the same instructions lane by lane, with
    exactly the rounding of the one-channel code.
*/
namespace PhaserKernel
{
    typedef double StereoSample __attribute__ ((vector_size (16)));

    /** The stage coefficient for a smoothed LFO value, kept inside the stable
        region: at low sample rates a deep sweep would otherwise pass -1. */
    inline double sweptCoefficient (double z, const SweepRange& sweep) noexcept
    {
        const float c = (float) z * sweep.coefficientRange + sweep.coefficientMin;
       #if defined (__SSE2__)
        // maxss/minss: the same result for every number, and no branches.
        return (double) _mm_cvtss_f32 (_mm_min_ss (_mm_max_ss (_mm_set_ss (c), _mm_set_ss (-0.98f)), _mm_set_ss (0.9999f)));
       #else
        return (double) std::min (std::max (c, -0.98f), 0.9999f);
       #endif
    }

    /** One first-order all-pass stage, lane by lane. */
    template <class Value>
    inline Value allpass (Value v, Value c, Value& x1, Value& y1) noexcept
    {
        const Value y = (c * v - x1) + c * y1;
        x1 = v;
        y1 = y;
        return y;
    }

    /** One LFO tick through the left smoother state. */
    template <class Oscillator>
    inline double smoothedLfo (Oscillator& lfo, OnePole& smoother) noexcept
    {
        float o;
        lfo.tickInto (o);
        double z = (double) o;
        smoother.processMono (&z);
        return z;
    }

    /** One channel, with the left states only. */
    struct MonoPath
    {
        using Value = double;
        float* samples;

        Value read (int i) const noexcept                   { return (double) samples[i]; }
        void write (int i, Value v) const noexcept          { samples[i] = (float) v; }
        static Value load (const double* pair) noexcept     { return pair[0]; }
        static void store (double* pair, Value v) noexcept  { pair[0] = v; }
        static Value broadcast (double v) noexcept          { return v; }

        template <class Block>
        static void run (Block& block, Value& v) noexcept   { block.processMono (&v); }

        template <class Oscillator>
        static Value sweep (Oscillator& lfo, OnePole& smoother, const SweepRange& range) noexcept
        {
            return sweptCoefficient (smoothedLfo (lfo, smoother), range);
        }
    };

    /** Two channels side by side; with spread the right one is swept half an
        LFO period later, through the smoother's right state. */
    template <bool spread>
    struct StereoPath
    {
        using Value = StereoSample;
        float* left;
        float* right;

        Value read (int i) const noexcept                   { return Value { (double) left[i], (double) right[i] }; }
        void write (int i, Value v) const noexcept          { left[i] = (float) v[0]; right[i] = (float) v[1]; }
        static Value load (const double* pair) noexcept     { return Value { pair[0], pair[1] }; }
        static void store (double* pair, Value v) noexcept  { pair[0] = v[0]; pair[1] = v[1]; }
        static Value broadcast (double v) noexcept          { return Value { v, v }; }

        template <class Block>
        static void run (Block& block, Value& v) noexcept
        {
            double l = v[0], r = v[1];
            block.processStereo (&l, &r);
            v = Value { l, r };
        }

        template <class Oscillator>
        static Value sweep (Oscillator& lfo, OnePole& smoother, const SweepRange& range) noexcept
        {
            if constexpr (spread)
            {
                float oL, oR;
                lfo.tickStereo (oL, oR);
                double zL = (double) oL, zR = (double) oR;
                smoother.processStereo (&zL, &zR);
                return Value { sweptCoefficient (zL, range), sweptCoefficient (zR, range) };
            }
            else
            {
                return broadcast (sweptCoefficient (smoothedLfo (lfo, smoother), range));
            }
        }
    };

    /** A copy of one small block that runs in registers for the length of a
        processing block and is written back to the member when it ends. Only
        the audio thread touches these blocks while processing. */
    template <class Block>
    struct LocalCopy
    {
        explicit LocalCopy (Block& member) noexcept : home (member), block (member) {}
        ~LocalCopy() { home = block; }

        LocalCopy (const LocalCopy&) = delete;
        LocalCopy& operator= (const LocalCopy&) = delete;

        Block& home;
        Block block;
    };

    /** The states of numStages stages stored as previous input left, right,
        previous output left, right per stage; held in locals over a block. */
    template <class Path, int numStages>
    struct StageStates
    {
        using Value = typename Path::Value;

        explicit StageStates (double* memberStates) noexcept : home (memberStates)
        {
            for (int s = 0; s < numStages; ++s)
            {
                x1[s] = Path::load (home + 4 * s);
                y1[s] = Path::load (home + 4 * s + 2);
            }
        }

        ~StageStates()
        {
            for (int s = 0; s < numStages; ++s)
            {
                Path::store (home + 4 * s, x1[s]);
                Path::store (home + 4 * s + 2, y1[s]);
            }
        }

        StageStates (const StageStates&) = delete;
        StageStates& operator= (const StageStates&) = delete;

        Value operator() (int s, Value v, Value c) noexcept { return allpass (v, c, x1[s], y1[s]); }

        double* home;
        Value x1[numStages], y1[numStages];
    };
}
