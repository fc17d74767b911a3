// The seven entry points of the AAX stand-in.
#include "aax/AaxDescription.h"
#include "aax/AaxEffectInstance.h"
#include "aax/AaxProcessors.h"
#include "aax/LumetraAax.h"
#include "processor/ProductFacts.h"

#include <JuceHeader.h>

#include <cstring>
#include <mutex>

namespace
{
// The host calls the entry points from its main thread, but nothing stops it
// from calling them from several; one lock keeps the start count and the
// description consistent.
std::mutex entryLock;
// Startup calls may nest: JUCE starts on the first call and shuts down only when this count
// returns to zero.
int startCount = 0;
// Pointers handed to the host point into this object; it is freed at the final shutdown.
std::unique_ptr<AaxDescription> description;

LumetraAaxResult createEffect (LumetraAaxEffect** effect)
{
    if (effect == nullptr)
        return LUMETRA_AAX_ERROR_NULL_ARGUMENT;
    *effect = nullptr;
    {
        std::lock_guard<std::mutex> lock (entryLock);
        // Instances can be made only between startup and the final shutdown.
        if (startCount == 0)
            return LUMETRA_AAX_ERROR_NOT_STARTED;
    }
    // A factory that makes no processor is reported as unsupported, and *effect stays null.
    auto* instance = AaxEffectInstance::create();
    if (instance == nullptr)
        return LUMETRA_AAX_ERROR_UNSUPPORTED;
    *effect = instance->handle();
    return LUMETRA_AAX_OK;
}

// ACFGetClassFactory hands this out as an opaque pointer, and the host creates instances through
// it.
LumetraAaxEffectFactory effectFactory { createEffect };

// Builds the description if there is none yet; the caller holds entryLock.
LumetraAaxResult describe()
{
    if (startCount == 0)
        return LUMETRA_AAX_ERROR_NOT_STARTED;
    // Builds every time it is called, so ACFRegisterPlugin always replaces the description, while
    // ACFRegisterComponent calls this only when there is none.
    auto d = AaxDescription::build();
    if (d == nullptr)
        return LUMETRA_AAX_ERROR_UNSUPPORTED;
    // The old description is freed only after a new one has been built, so a failed build keeps
    // the previous one.
    description = std::move (d);
    return LUMETRA_AAX_OK;
}
} // namespace

extern "C" {

LUMETRA_AAX_EXPORT LumetraAaxResult ACFStartup (void*)
{
    std::lock_guard<std::mutex> lock (entryLock);
    // Post-increment, so JUCE is initialised only when the count goes from zero to one.
    if (startCount++ == 0)
        juce::initialiseJuce_GUI();
    return LUMETRA_AAX_OK;
}

LUMETRA_AAX_EXPORT LumetraAaxResult ACFShutdown (void*)
{
    std::lock_guard<std::mutex> lock (entryLock);
    if (startCount == 0)
        return LUMETRA_AAX_ERROR_NOT_STARTED;
    // Shutting JUCE down under a live processor would pull its message
    // manager away from under it.
    if (startCount == 1 && (AaxEffectInstance::numAlive() > 0 || AaxProcessors::numAlive() > 0))
        return LUMETRA_AAX_ERROR_BUSY;
    // Only the final shutdown is refused while instances or processors are alive; earlier nested
    // shutdowns only decrement the count.
    if (--startCount == 0)
    {
        // Every description pointer handed out becomes invalid here.
        description.reset();
        juce::shutdownJuce_GUI();
    }
    return LUMETRA_AAX_OK;
}

LUMETRA_AAX_EXPORT LumetraAaxResult ACFGetSDKVersion (uint64_t* version)
{
    if (version == nullptr)
        return LUMETRA_AAX_ERROR_NULL_ARGUMENT;
    *version = LUMETRA_AAX_SDK_VERSION;
    return LUMETRA_AAX_OK;
}

LUMETRA_AAX_EXPORT LumetraAaxResult ACFRegisterPlugin (void*, const LumetraAaxEffectDescription** out)
{
    if (out == nullptr)
        return LUMETRA_AAX_ERROR_NULL_ARGUMENT;
    *out = nullptr;
    std::lock_guard<std::mutex> lock (entryLock);
    const auto result = describe();
    if (result == LUMETRA_AAX_OK)
        *out = &description->get();
    return result;
}

LUMETRA_AAX_EXPORT LumetraAaxResult ACFRegisterComponent (void*, uint32_t index, const LumetraAaxComponentDescription** out)
{
    if (out == nullptr)
        return LUMETRA_AAX_ERROR_NULL_ARGUMENT;
    *out = nullptr;
    std::lock_guard<std::mutex> lock (entryLock);
    // Serves components from the existing description without rebuilding it, so indices match what
    // the last ACFRegisterPlugin returned.
    if (description == nullptr)
        if (const auto result = describe(); result != LUMETRA_AAX_OK)
            return result;
    const auto& d = description->get();
    if (index >= d.numComponents)
        return LUMETRA_AAX_ERROR_OUT_OF_RANGE;
    *out = &d.components[index];
    return LUMETRA_AAX_OK;
}

LUMETRA_AAX_EXPORT LumetraAaxResult ACFGetClassFactory (void*, const char* classId, const char* interfaceId, void** factory)
{
    if (factory == nullptr)
        return LUMETRA_AAX_ERROR_NULL_ARGUMENT;
    *factory = nullptr;
    if (classId == nullptr || interfaceId == nullptr)
        return LUMETRA_AAX_ERROR_NULL_ARGUMENT;
    // Only the product identifier together with the one factory interface string is recognised.
    if (std::strcmp (classId, ProductFacts::identifier) != 0
        || std::strcmp (interfaceId, LUMETRA_AAX_EFFECT_FACTORY_INTERFACE) != 0)
        return LUMETRA_AAX_ERROR_UNKNOWN_ID;
    *factory = &effectFactory;
    return LUMETRA_AAX_OK;
}

LUMETRA_AAX_EXPORT LumetraAaxResult ACFCanUnloadNow (void*)
{
    // Checks live processors only and takes no lock, so an instance or a description build still
    // holding a processor keeps this busy.
    return AaxProcessors::numAlive() == 0 ? LUMETRA_AAX_OK : LUMETRA_AAX_ERROR_BUSY;
}

} // extern "C"
