#pragma once

#include "dsp/CommonBase.h"

#include <cstdint>

// Output gain that reaches a new target by a linear ramp of a length chosen by
// sample rate. Silent until the first startRamp, which jumps straight to the
// target; later ramps start from the gain reached.
class SmoothVolume final : public CommonBase
{
public:
    void setSampleRate (float rate) override;
    void reset() override;

    void processStereo (double* left, double* right) override
    {
        advanceRamp();
        *left *= gain;
        *right *= gain;
    }

    void processMono (double* sample) override
    {
        advanceRamp();
        *sample *= gain;
    }

    void setTargetGain (float value) { targetGain = (double) value; }
    void startRamp();

    double gain = 0.0;
    double targetGain = 0.0;
    double gainStep = 0.0;
    int16_t rampCounter = 0;
    bool jumpPending = true;
    int rampLength = 2048;
    double rampLengthD = 2048.0;

private:
    // The last sample of a ramp lands exactly on the target.
    inline void advanceRamp() noexcept
    {
        if (rampCounter < rampLength)
        {
            ++rampCounter;
            gain += gainStep;
            if (rampCounter == rampLength)
                gain = targetGain;
        }
    }
};
