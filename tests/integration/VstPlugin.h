#pragma once

// A minimal VST2 host for the tests: it dlopens the built plug-in module,
// calls its real entry point with its own host callback, and drives the
// plug-in through the effect record and the dispatcher, as a DAW would.
#include <pluginterfaces/vst2.x/aeffect.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class VstPlugin
{
public:
    // The module stays loaded for the life of the test process: JUCE keeps
    // threads and singletons that must not be unmapped under it.
    static void* module (std::string* error = nullptr);

    // Calls VSTPluginMain. hostVersion is what the host answers to the
    // plug-in's version query; effect() is null if the plug-in refused.
    explicit VstPlugin (intptr_t hostVersion = 2400);
    ~VstPlugin();

    VstPlugin (const VstPlugin&) = delete;
    VstPlugin& operator= (const VstPlugin&) = delete;

    AEffect* effect() const { return fx; }
    intptr_t dispatch (int opcode, int index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f);

    // Text a string opcode writes (effGetProgramNameIndexed, effGetParamName...).
    std::string text (int opcode, int index = 0);

    float getParameter (int index);
    void setParameter (int index, float value);
    int currentProgram();
    void setProgram (int index);

    std::vector<char> getChunk (bool programOnly);
    void setChunk (const std::vector<char>& chunk, bool programOnly);

    // effSetSampleRate, effSetBlockSize, effMainsChanged(1): what a host does
    // before it starts processing. stop() is effMainsChanged(0).
    void start (double sampleRate, int maxBlockSize);
    void stop();

    // Runs n samples through processReplacing. in holds one vector per input
    // channel the caller wants to feed (the rest of the plug-in's inputs are
    // silent); returns the first numOutputs outputs.
    std::vector<std::vector<float>> process (const std::vector<std::vector<float>>& in, int n, int numOutputs = 2);

    // What the host reports through its time info; bpm <= 0 reports no tempo.
    void setHostTempo (double bpm);

    // Parameter changes the plug-in reported to the host (audioMasterAutomate).
    struct Automation
    {
        int index;
        float value;
    };
    std::vector<Automation> automations;

    // Every call the plug-in made to the host callback, in order, with the
    // thread it came on and whether it came while the host was in idle()
    // (that is, from within the host's message loop).
    struct Callback
    {
        int opcode;
        std::thread::id thread;
        bool duringIdle;
    };
    std::vector<Callback> callbacks() const;
    void clearCallbacks();
    // Runs on each call the plug-in makes to the host callback from within
    // idle(), after it is recorded, as a host does its own work in answer.
    std::function<void (int opcode)> duringIdle;

    // One turn of the host's message loop: effEditIdle, as hosts send it
    // from their GUI thread while the plug-in's window is open.
    void idle();

private:
    static intptr_t hostCallback (AEffect*, int opcode, int index, intptr_t value, void* ptr, float opt);
    intptr_t answer (int opcode, int index, intptr_t value, void* ptr, float opt);

    AEffect* fx = nullptr;
    intptr_t versionAnswer;
    bool running = false;
    double rate = 44100.0;
    VstTimeInfo timeInfo {};
    std::vector<std::vector<float>> inputs, outputs;
    mutable std::mutex callbackLock;
    std::vector<Callback> calls;
    std::thread::id idleThread;
};
