#pragma once

// Small signal helpers shared by the integration tests.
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
} // namespace AudioChecks
