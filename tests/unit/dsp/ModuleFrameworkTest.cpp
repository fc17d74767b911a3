/*
 * Tests the module base classes through small probe subclasses. LifecycleProbe logs which virtual
 * hooks the base calls, and in what order. ProbeModel gives mono and stereo processing distinct
 * arithmetic, so the path ModuleModel::process takes shows in the output buffers. ProbeModel's
 * parameter array is one float longer than declared, so any out-of-range read shows. A destruction
 * counter checks that deleting through either base pointer reaches the derived destructor.
 */
#include "dsp/FxModuleBase.h"
#include "dsp/ModuleBase.h"
#include "dsp/ModuleModel.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{
// Records the order of the lifecycle calls that reach the derived class.
struct LifecycleProbe : DspBase
{
    // Each hook appends its name, so restart() should leave exactly "reset;init;".
    std::string calls;
    void reset() override { calls += "reset;"; }
    void init() override { calls += "init;"; }
};

// A minimal model: mono processing doubles each sample, stereo adds 1 to the
// left and 2 to the right, so the routing of ModuleModel::process shows.
struct ProbeModel : ModuleModel
{
    // destructions is optional; when given, it counts how many times the destructor ran.
    explicit ProbeModel (int* destructions = nullptr) : destructionCount (destructions)
    {
        name = "ProbeModel";
        // One float more than the model declares, so that a read past the
        // declared count shows.
        parameterValues = new float[4] { 0.25f, 0.5f, 0.75f, 0.9f };
        numParameters = 3;
    }

    ~ProbeModel() override
    {
        delete[] parameterValues;
        if (destructionCount != nullptr)
            ++*destructionCount;
    }

    void processStereo (float* left, float* right, int numSamples) override
    {
        for (int i = 0; i < numSamples; ++i)
        {
            left[i] += 1.0f;
            right[i] += 2.0f;
        }
    }

    void processMono (float* samples, int numSamples) override
    {
        for (int i = 0; i < numSamples; ++i)
            samples[i] *= 2.0f;
    }

    void setParameter (int, float) override {}
    void parameterChanged (int) override {}
    float getDefaultValue (int) const override { return 0.0f; }
    const char* getParameterName (int) const override { return ""; }
    void setMaxBlockSize (int, bool) override {}
    void allocateBuffers (int, bool) override {}
    void prepare() override {}

    // Leaves a model without a parameter array; reads must then give 0 and a null array.
    void clearParameterArray()
    {
        delete[] parameterValues;
        parameterValues = nullptr;
    }

    int* destructionCount;
};

} // namespace

// Expects restart() to call reset then init through the virtual hooks, and clear() to call reset
// alone.
TEST (ModuleFramework, RestartResetsThenInitsAndClearResetsThroughTheDerivedClass)
{
    LifecycleProbe probe;
    DspBase& base = probe;

    base.restart();
    EXPECT_EQ (probe.calls, "reset;init;");

    probe.calls.clear();
    base.clear();
    EXPECT_EQ (probe.calls, "reset;");
}

TEST (ModuleFramework, NameTagsFollowTheConstructorChain)
{
    struct UnnamedBlock : DspBase
    {
        // A null name must read back from getName() as "".
        UnnamedBlock() { name = nullptr; }
    };

    EXPECT_STREQ (DspBase().getName(), "DspBase");
    EXPECT_STREQ (ModuleBase().getName(), "ModuleBase");
    EXPECT_STREQ (FxModuleBase().getName(), "FxModuleBase");
    EXPECT_STREQ (UnnamedBlock().getName(), "");

    ProbeModel model;
    EXPECT_STREQ (model.getName(), "ProbeModel");
}

TEST (ModuleFramework, ModelDefaults)
{
    ProbeModel model;
    EXPECT_EQ (model.getMaxBlockSize(), 0);
    EXPECT_FLOAT_EQ (model.getTempo(), 120.0f);
    EXPECT_EQ (model.getNumInputs(), 1);
    EXPECT_EQ (model.getNumOutputs(), 1);
    EXPECT_FLOAT_EQ (model.getSampleRate(), 44100.0f);
}

TEST (ModuleFramework, GetParameterReadsOnlyInsideTheArray)
{
    ProbeModel model;
    FxBase& fx = model;

    EXPECT_EQ (fx.getNumParameters(), 3);
    EXPECT_FLOAT_EQ (fx.getParameter (0), 0.25f);
    EXPECT_FLOAT_EQ (fx.getParameter (2), 0.75f);
    EXPECT_EQ (fx.getParameters()[1], 0.5f);

    // Index 3 lies inside the allocation but past numParameters, and must still read 0.
    for (int outside : { -1, 3, 1000000, std::numeric_limits<int>::min() })
        EXPECT_EQ (fx.getParameter (outside), 0.0f) << "index " << outside;

    model.clearParameterArray();
    EXPECT_EQ (fx.getParameter (0), 0.0f);
    EXPECT_EQ (fx.getParameters(), nullptr);
}

TEST (ModuleFramework, ProcessRoutesByNumberOfInputs)
{
    struct Case
    {
        int numInputs;
        std::vector<float> first, second;
    };
    // One input doubles {1,2,3} to {2,4,6} and copies it into second. Two inputs add 1 and 2,
    // giving {2,3,4} and {12,22,32}. Three or zero inputs run neither routine and leave both
    // buffers unchanged.
    const Case cases[] = {
        { 1, { 2.0f, 4.0f, 6.0f }, { 2.0f, 4.0f, 6.0f } },   // mono, then copied
        { 2, { 2.0f, 3.0f, 4.0f }, { 12.0f, 22.0f, 32.0f } }, // stereo
        { 3, { 1.0f, 2.0f, 3.0f }, { 10.0f, 20.0f, 30.0f } }, // untouched
        { 0, { 1.0f, 2.0f, 3.0f }, { 10.0f, 20.0f, 30.0f } },
    };

    for (const auto& c : cases)
    {
        ProbeModel model;
        model.setNumInputs (c.numInputs);
        std::vector<float> first { 1.0f, 2.0f, 3.0f }, second { 10.0f, 20.0f, 30.0f };
        model.process (first.data(), second.data(), 3);
        EXPECT_EQ (first, c.first) << "inputs " << c.numInputs;
        EXPECT_EQ (second, c.second) << "inputs " << c.numInputs;
    }
}

TEST (ModuleFramework, DeletingThroughTheBroadcasterRunsTheWholeDestructor)
{
    int destructions = 0;
    // Deleting through the juce::ActionBroadcaster pointer must reach ProbeModel's destructor, so
    // the count becomes 1.
    juce::ActionBroadcaster* broadcaster = new ProbeModel (&destructions);
    delete broadcaster; // the parameter array is freed too: LeakSanitizer checks it
    EXPECT_EQ (destructions, 1);

    FxBase* fx = new ProbeModel (&destructions);
    delete fx;
    EXPECT_EQ (destructions, 2);
}
