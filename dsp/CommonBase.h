#pragma once

// Second root of the engine, for blocks that only process samples: one double
// sample per call, in place.
class CommonBase
{
public:
    CommonBase() = default;
    virtual ~CommonBase() = default;

    virtual void setSampleRate (float rate) { sampleRate = rate; }
    virtual void reset() {}
    virtual void processStereo (double* left, double* right) = 0;
    virtual void processMono (double* sample) = 0;

protected:
    float sampleRate = 44100.0f;
};
