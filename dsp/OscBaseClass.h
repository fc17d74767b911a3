#pragma once

#include "dsp/DspBase.h"

// Oscillator base: frequency, per-sample increment and the linear glide of the
// increment towards a new target, so that a rate change never jumps.
class OscBaseClass : public DspBase
{
public:
    OscBaseClass() = default;

    void setSampleRate (float rate) override;
    void reset() override;
    void init() override;
    void update() override;

    virtual void setFrequency (float hz) { frequency = hz; }
    virtual float getFrequency() const { return frequency; }
    virtual void setPhase (float newPhase) { phase = newPhase; }
    virtual float getPhase() const { return phase; }
    virtual void setAmplitude (float newAmplitude) { amplitude = newAmplitude; }
    virtual float getAmplitude() const { return amplitude; }

    // Ends any glide: the increment is the target from the next tick on.
    virtual void jumpToTarget();

    virtual float tick() = 0;

    float frequency = 0.0f;
    float amplitude = 1.0f;
    float phase = 0.0f;
    float targetIncrement = 0.0f;
    int glideCounter = 0;
    int glideLength = 0; // no glide advances until the sample rate is set
    float glideStep = 0.0f;
    float increment = 0.0f;
    float lastTargetIncrement = 0.0f;
    float glideLengthInverse = 0.0f;

protected:
    // One glide step per tick; a new target restarts the glide from the
    // increment reached. A NaN target counts as new on every tick.
    inline void advanceGlide() noexcept
    {
        if (targetIncrement != lastTargetIncrement)
        {
            lastTargetIncrement = targetIncrement;
            glideStep = (targetIncrement - increment) * glideLengthInverse;
            glideCounter = 0;
        }

        if (glideCounter < glideLength)
        {
            ++glideCounter;
            increment += glideStep;
        }
    }
};
