#pragma once

// The AAX stand-in as a host sees it: the library opened with dlopen and its
// seven entry points looked up by name.
#include "aax/LumetraAax.h"

#include <string>

struct AaxLibrary
{
    LumetraAaxStartupProc startup = nullptr;
    LumetraAaxShutdownProc shutdown = nullptr;
    LumetraAaxGetSDKVersionProc getSDKVersion = nullptr;
    LumetraAaxRegisterPluginProc registerPlugin = nullptr;
    LumetraAaxRegisterComponentProc registerComponent = nullptr;
    LumetraAaxGetClassFactoryProc getClassFactory = nullptr;
    LumetraAaxCanUnloadNowProc canUnloadNow = nullptr;

    // Loaded once and kept for the life of the process. Null with error set
    // when the library or one of its entry points is missing.
    static const AaxLibrary* get (std::string* error = nullptr);

    // A new effect from the class factory, or null.
    LumetraAaxEffect* createEffect() const;
};

// A fresh effect initialised for sampleRate and the given formats, destroyed
// with the object.
class AaxEffect
{
public:
    AaxEffect (double sampleRate = 44100.0, uint32_t in = LUMETRA_AAX_FORMAT_STEREO, uint32_t out = LUMETRA_AAX_FORMAT_STEREO);
    ~AaxEffect();
    AaxEffect (const AaxEffect&) = delete;
    AaxEffect& operator= (const AaxEffect&) = delete;

    LumetraAaxEffect* get() const { return fx; }
    const LumetraAaxEffectInterface& operator()() const { return *fx->functions; }
    LumetraAaxResult initResult = -1;

    double parameter (const char* id) const;
    LumetraAaxResult set (const char* id, double value) const;
    int changes() const;
    std::string chunk() const;

private:
    LumetraAaxEffect* fx = nullptr;
};
