#pragma once

// Small signal helpers shared by the integration tests.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace AudioChecks
{
inline std::vector<float> sine (double frequency, double sampleRate, int n, float amplitude = 0.5f)
{
    std::vector<float> v ((size_t) n);
    for (int i = 0; i < n; ++i)
        v[(size_t) i] = amplitude * (float) std::sin (2.0 * M_PI * frequency * i / sampleRate);
    return v;
}

inline double rms (const std::vector<float>& v, size_t from = 0)
{
    double sum = 0.0;
    for (size_t i = from; i < v.size(); ++i)
        sum += (double) v[i] * v[i];
    return v.size() > from ? std::sqrt (sum / (double) (v.size() - from)) : 0.0;
}

inline bool allFinite (const std::vector<float>& v)
{
    for (float x : v)
        if (! std::isfinite (x))
            return false;
    return true;
}

inline float peak (const std::vector<float>& v)
{
    float p = 0.0f;
    for (float x : v)
        p = std::fmax (p, std::fabs (x));
    return p;
}
// RMS of consecutive windows of `window` samples: the signal's envelope.
inline std::vector<double> envelope (const std::vector<float>& v, size_t window)
{
    std::vector<double> e;
    for (size_t start = 0; start + window <= v.size(); start += window)
    {
        double sum = 0.0;
        for (size_t i = start; i < start + window; ++i)
            sum += (double) v[i] * v[i];
        e.push_back (std::sqrt (sum / (double) window));
    }
    return e;
}

// The lag, in envelope steps, between minLag and maxLag at which the
// envelope best repeats itself (normalised autocorrelation of the envelope
// minus its mean), refined between steps by a parabola; 0 when none.
inline double repeatingPeriod (const std::vector<double>& e, size_t minLag, size_t maxLag)
{
    double mean = 0.0;
    for (double x : e)
        mean += x;
    mean /= (double) std::max<size_t> (1, e.size());

    auto correlation = [&] (size_t lag) {
        double sum = 0.0, a2 = 0.0, b2 = 0.0;
        for (size_t i = 0; i + lag < e.size(); ++i)
        {
            const double a = e[i] - mean, b = e[i + lag] - mean;
            sum += a * b;
            a2 += a * a;
            b2 += b * b;
        }
        return a2 > 0.0 && b2 > 0.0 ? sum / std::sqrt (a2 * b2) : 0.0;
    };

    size_t best = 0;
    double bestValue = -2.0;
    for (size_t lag = minLag; lag <= maxLag && lag + 1 < e.size(); ++lag)
        if (const double c = correlation (lag); c > bestValue)
        {
            bestValue = c;
            best = lag;
        }
    if (best == 0)
        return 0.0;
    const double l = correlation (best - 1), c = bestValue, r = correlation (best + 1);
    const double denominator = l - 2.0 * c + r;
    return (double) best + (denominator != 0.0 ? 0.5 * (l - r) / denominator : 0.0);
}
// The period in seconds of a phaser's sweep over a steady tone, between 0.4 s
// and 0.9 s, from its output after the first second (while the LFO still
// glides to its rate).
inline double sweepPeriodSeconds (const std::vector<float>& output, double sampleRate)
{
    const size_t skip = (size_t) sampleRate;
    if (output.size() <= skip)
        return 0.0;
    const std::vector<float> settled (output.begin() + (long) skip, output.end());
    const size_t step = (size_t) (sampleRate * 0.005); // 5 ms
    const auto lag = repeatingPeriod (envelope (settled, step), (size_t) (0.4 / 0.005), (size_t) (0.9 / 0.005));
    return lag * (double) step / sampleRate;
}
} // namespace AudioChecks
