#pragma once

#include <JuceHeader.h>

#include "dsp/FxBase.h"

// Common base of the phaser models. The broadcaster carries the model's
// output-layout announcement; the aux members have no meaning in this system
// beyond their initial values.
class ModuleModel : public FxBase,
                    public juce::ActionBroadcaster
{
public:
    ModuleModel() { name = "ModuleModel"; }
    ~ModuleModel() override = default;

    void processStereo (float*, float*, int) override {}
    void processMono (float*, int) override {}

    virtual void setNumInputs (int n) { numInputs = n; }
    virtual int getNumInputs() const { return numInputs; }
    virtual void setNumOutputs (int n) { numOutputs = n; }
    virtual int getNumOutputs() const { return numOutputs; }

    virtual bool auxQuery() const { return false; }
    virtual void setAuxIntA (int value) { auxIntA = value; }
    virtual int getAuxIntA() const { return auxIntA; }
    virtual void setAuxIntB (int value) { auxIntB = value; }
    virtual int getAuxIntB() const { return auxIntB; }
    virtual bool isAuxFlagSet() const { return auxFlag; }
    virtual void setAuxFlag() { auxFlag = true; }
    virtual void clearAuxFlag() { auxFlag = false; }

    // One input: mono processing of first, then first copied into second.
    // Two inputs: stereo processing of both. Anything else: nothing.
    virtual void process (float* first, float* second, int numSamples);

protected:
    bool auxFlag = false;
    int auxIntA = 0;
    int auxIntB = 0;
    int numInputs = 1;
    int numOutputs = 1;
};
