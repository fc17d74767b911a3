#pragma once

#include "dsp/ModuleBase.h"

// One-pole low-pass on double samples, used to smooth the LFO before it moves
// the all-pass coefficients. Coefficients follow the cutoff at update().
class OnePole final : public ModuleBase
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
    double a0 = 0.0;
    double b1 = 0.0; // the pole, negated: subtracted from the input term
    double stateL = 0.0;
    double stateR = 0.0;

private:
    inline double filter (double x, double& state) const noexcept
    {
        const double y = a0 * x - b1 * state;
        state = y;
        return y;
    }
};
