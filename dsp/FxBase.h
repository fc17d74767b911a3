#pragma once

#include "dsp/FxModuleBase.h"

#include <atomic>

// The interface through which the audio processor drives a model: parameters
// by index (normalised 0..1), block size, tempo and in-place processing of
// float buffers. The derived model owns the parameter array.
class FxBase : public FxModuleBase
{
public:
    FxBase() = default;

    virtual void processStereo (float* left, float* right, int numSamples) = 0;
    virtual void processMono (float* samples, int numSamples) = 0;

    virtual void setParameter (int index, float value) = 0;
    virtual void parameterChanged (int index) = 0;
    virtual float getDefaultValue (int index) const = 0;

    // 0 when there is no array or the index is out of range.
    virtual float getParameter (int index) const
    {
        if (parameterValues == nullptr || index < 0 || index >= numParameters)
            return 0.0f;
        // Read atomically: a model may write the entry on another thread.
        float value;
        __atomic_load (&parameterValues[index], &value, __ATOMIC_RELAXED);
        return value;
    }

    virtual float* getParameters() const { return parameterValues; }
    virtual const char* getParameterName (int index) const = 0;
    virtual int getNumParameters() const { return numParameters; }

    virtual void setMaxBlockSize (int numSamples, bool reallocate) = 0;
    virtual int getMaxBlockSize() const { return maxBlockSize; }
    virtual void allocateBuffers (int numSamples, bool reallocate) = 0;

    virtual void setTempo (float bpm) { tempo.store (bpm, std::memory_order_relaxed); }
    virtual float getTempo() const { return tempo.load (std::memory_order_relaxed); }

    virtual void prepare() = 0;

    // Whether every memory the signal passes through holds a number; a model
    // without such memories always does.
    virtual bool hasFiniteState() const { return true; }

protected:
    float* parameterValues = nullptr; // allocated and freed by the derived model
    int numParameters = 0;
    int maxBlockSize = 0;
    // Written by the audio thread; a parameter change on another thread may read it.
    std::atomic<float> tempo { 120.0f };
    float lastTempo = -1.0f; // tempo at the last tempo-synced rate computation
};
