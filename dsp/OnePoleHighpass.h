#pragma once

#include "dsp/ModuleBase.h"

// Trapezoidal one-pole high-pass on double samples: the input minus the
// output of the matching low-pass. Coefficients follow the cutoff at update().
class OnePoleHighpass final : public ModuleBase
{
public:
    void reset() override;
    void init() override;
    void update() override;

    void setCutoff (float hz) { cutoff = hz; }

    virtual void processStereo (double* left, double* right)
    {
        *left = filter (*left, stateL);
        *right = filter (*right, stateR);
    }

    virtual void processMono (double* sample) { *sample = filter (*sample, stateL); }

    float cutoff = 0.0f;
    double g = 0.0;
    double gNorm = 0.0;
    double stateL = 0.0; // integrator state per channel
    double stateR = 0.0;

private:
    inline double filter (double x, double& state) const noexcept
    {
        const double lowpass = (x * g + state) * gNorm;
        state = (x - lowpass) * g + lowpass;
        return x - lowpass;
    }
};
