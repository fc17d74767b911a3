/*
 * Opens the AAX module once with dlopen, looks its seven entry points up by name, and wraps one
 * effect in AaxEffect. get keeps both the library pointer and the load error in function statics,
 * so a failed load is reported again on every call and never retried. createEffect gets the
 * effect-factory interface from the class factory and has it make an effect. AaxEffect initialises
 * that effect when built and uninitialises and destroys it when destroyed; its accessors use fx
 * directly, so callers check get() first.
 */
#include "AaxLibrary.h"

#include "processor/ProductFacts.h"

#include <dlfcn.h>

const AaxLibrary* AaxLibrary::get (std::string* error)
{
    static std::string loadError;
    // The lambda runs once, on the first call, and its result, null included, is what every later
    // call returns.
    static const AaxLibrary* library = []() -> const AaxLibrary* {
        // RTLD_NOW binds all of the module's symbols at once, so an unresolved dependency fails
        // here and not at some later call.
        void* handle = dlopen (LUMETRA_AAX_MODULE, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
        {
            loadError = dlerror();
            return nullptr;
        }
        // Static, so the pointer handed out stays valid for the life of the process.
        static AaxLibrary lib;
        auto find = [&] (auto& fn, const char* name) {
            // The cast takes the member's own function-pointer type from the reference, so one
            // lambda serves every entry point.
            fn = reinterpret_cast<std::remove_reference_t<decltype (fn)>> (dlsym (handle, name));
            if (fn == nullptr)
                loadError += std::string ("missing ") + name + "; ";
        };
        find (lib.startup, "ACFStartup");
        find (lib.shutdown, "ACFShutdown");
        find (lib.getSDKVersion, "ACFGetSDKVersion");
        find (lib.registerPlugin, "ACFRegisterPlugin");
        find (lib.registerComponent, "ACFRegisterComponent");
        find (lib.getClassFactory, "ACFGetClassFactory");
        find (lib.canUnloadNow, "ACFCanUnloadNow");
        // One missing entry point makes the whole library null; the error then names each missing
        // one as "missing name; ".
        return loadError.empty() ? &lib : nullptr;
    }();
    if (error != nullptr)
        *error = loadError;
    return library;
}

LumetraAaxEffect* AaxLibrary::createEffect() const
{
    void* factory = nullptr;
    if (getClassFactory (nullptr, ProductFacts::identifier, LUMETRA_AAX_EFFECT_FACTORY_INTERFACE, &factory) != LUMETRA_AAX_OK)
        return nullptr;
    LumetraAaxEffect* effect = nullptr;
    if (static_cast<LumetraAaxEffectFactory*> (factory)->createEffect (&effect) != LUMETRA_AAX_OK)
        return nullptr;
    return effect;
}

AaxEffect::AaxEffect (double sampleRate, uint32_t in, uint32_t out)
{
    if (const auto* lib = AaxLibrary::get())
        fx = lib->createEffect();
    // With no library or no effect, initResult keeps its default of -1.
    if (fx != nullptr)
        initResult = fx->functions->initialise (fx, sampleRate, in, out);
}

AaxEffect::~AaxEffect()
{
    if (fx != nullptr)
    {
        fx->functions->uninitialise (fx);
        fx->functions->destroy (fx);
    }
}

double AaxEffect::parameter (const char* id) const
{
    double v = -1.0;
    fx->functions->getParameter (fx, id, &v);
    return v;
}

LumetraAaxResult AaxEffect::set (const char* id, double value) const
{
    return fx->functions->setParameter (fx, id, value);
}

int AaxEffect::changes() const
{
    int32_t n = -1;
    fx->functions->getNumberOfChanges (fx, &n);
    return n;
}

std::string AaxEffect::chunk() const
{
    uint32_t size = 0;
    // The size is asked for first and a buffer of exactly that size filled next; if either call
    // fails, the result is an empty string.
    if (fx->functions->getChunkSize (fx, LUMETRA_AAX_CHUNK_ID, &size) != LUMETRA_AAX_OK)
        return {};
    std::string data (size, '\0');
    if (fx->functions->getChunk (fx, LUMETRA_AAX_CHUNK_ID, data.data(), size) != LUMETRA_AAX_OK)
        return {};
    return data;
}
