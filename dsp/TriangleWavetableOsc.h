#pragma once

#include "dsp/OscBaseClass.h"

#include <cmath>

// LFO reading one period of a log-shaped triangle (-1 up to +1 and back) from
// a 1024-point table by linear interpolation. A second table holds the same
// curve half a period later, for a stereo sweep. The curve constant shapes the
// log bend; the two concrete LFO classes differ only in it.
class TriangleWavetableOsc : public OscBaseClass
{
public:
    static constexpr int tableSize = 1024;

    void reset() override;
    void init() override;
    void update() override;

    float tick() override
    {
        float out;
        tickInto (out);
        return out;
    }

    inline void tickInto (float& out) noexcept
    {
        advanceGlide();
        const ReadPoint point = readPoint();
        out = interpolate (table, point);
        advancePosition();
    }

    // Left from the main table, right from the antiphase table, both read at
    // the same position.
    inline void tickStereo (float& left, float& right) noexcept
    {
        advanceGlide();
        const ReadPoint point = readPoint();
        left = interpolate (table, point);
        right = interpolate (antiphaseTable, point);
        advancePosition();
    }

    float table[tableSize];
    float antiphaseTable[tableSize]; // entry i equals table entry (i + 512) mod 1024
    float tablePosition = 0.0f;      // kept in 0 <= position < 1024 by every tick

protected:
    // curve and curvePlusOne are both given as written constants, so that the
    // normalising logarithm is taken of exactly the float written.
    TriangleWavetableOsc (float curve, float curvePlusOne);

private:
    struct ReadPoint
    {
        int index;
        int next;
        float fraction;
    };

    inline ReadPoint readPoint() const noexcept
    {
        // Every tick keeps the position in 0 <= p < 1024, so truncation is the floor.
        const float p = tablePosition;
        const int i = (int) p;
        const int j = i + 1 > tableSize - 1 ? 0 : i + 1;
        return { i, j, p - (float) i };
    }

    static inline float interpolate (const float* values, ReadPoint point) noexcept
    {
        return (1.0f - point.fraction) * values[point.index] + point.fraction * values[point.next];
    }

    inline void advancePosition() noexcept
    {
        float p = tablePosition + increment;
        if (p >= 1024.0f)
            p -= 1024.0f;
        if (! (p >= 0.0f && p < 1024.0f))
            p = wrapOutOfRangePosition (p);
        tablePosition = p;
    }

    // Only a NaN, infinite, huge or negative increment lands here.
    static float wrapOutOfRangePosition (float position) noexcept;
};
