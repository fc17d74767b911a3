/*
 * Hosts a VST2 plug-in from a shared module. The constructor resolves the entry point, hands it
 * the static hostCallback, and registers the returned effect record so that later calls from the
 * plug-in reach this object. Every call from the plug-in goes through hostCallback to answer,
 * which records it under callbackLock and answers version, time and sample-rate queries. The other
 * methods forward to the effect's dispatcher or its function pointers. The destructor stops
 * processing, sends effClose and only then unregisters, so calls made during close still find
 * their host.
 */
#include "VstPlugin.h"

#include <cstring>
#include <dlfcn.h>
#include <map>
#include <mutex>

namespace
{
// The plug-in calls the host before the effect record exists (with a null
// effect) and afterwards with its record; the host object is found by either.
std::mutex registryLock;
// Maps each opened effect record to its host object. Entries are added and erased under
// registryLock.
std::map<AEffect*, VstPlugin*> registry;
// The host whose entry point is running. It answers calls whose effect is not yet in registry,
// such as those with a null effect.
VstPlugin* constructing = nullptr;

using EntryPoint = AEffect* (*) (audioMasterCallback);
} // namespace

// The static initialiser runs once, and C++ makes that initialisation thread-safe. A failed load
// is never retried, and error always receives the dlerror text from that first attempt, which is
// empty if the load succeeded. RTLD_NOW resolves every symbol at load, so an unresolved symbol
// fails here rather than on its first call.
void* VstPlugin::module (std::string* error)
{
    static std::string loadError;
    static void* handle = [] {
        void* h = dlopen (LUMETRA_VST2_MODULE, RTLD_NOW | RTLD_LOCAL);
        if (h == nullptr)
            loadError = dlerror();
        return h;
    }();
    if (error != nullptr)
        *error = loadError;
    return handle;
}

// If the module or VSTPluginMain is missing, fx stays null and the object does nothing; effect()
// reports that.
VstPlugin::VstPlugin (intptr_t hostVersion) : versionAnswer (hostVersion)
{
    void* handle = module();
    if (handle == nullptr)
        return;
    auto entry = reinterpret_cast<EntryPoint> (dlsym (handle, "VSTPluginMain"));
    if (entry == nullptr)
        return;

    {
        std::lock_guard<std::mutex> lock (registryLock);
        // Set before the entry point runs, because the plug-in may call the host from inside
        // VSTPluginMain.
        constructing = this;
    }
    fx = entry (reinterpret_cast<audioMasterCallback> (&VstPlugin::hostCallback));
    std::lock_guard<std::mutex> lock (registryLock);
    // Clearing constructing and registering fx happen under one lock, so a callback from another
    // thread finds either this object or the entry, never neither.
    constructing = nullptr;
    if (fx != nullptr)
    {
        registry[fx] = this;
        // effOpen is sent after registration so that the callbacks it triggers are found by their
        // effect.
        fx->dispatcher (fx, effOpen, 0, 0, nullptr, 0.0f);
    }
}

VstPlugin::~VstPlugin()
{
    if (fx == nullptr)
        return;
    stop();
    fx->dispatcher (fx, effClose, 0, 0, nullptr, 0.0f);
    std::lock_guard<std::mutex> lock (registryLock);
    registry.erase (fx);
}

// An effect missing from registry (including null) falls back to constructing; with neither, the
// answer is 0.
intptr_t VstPlugin::hostCallback (AEffect* effect, int opcode, int index, intptr_t value, void* ptr, float opt)
{
    VstPlugin* host = nullptr;
    {
        std::lock_guard<std::mutex> lock (registryLock);
        auto it = registry.find (effect);
        host = it != registry.end() ? it->second : constructing;
    }
    return host != nullptr ? host->answer (opcode, index, value, ptr, opt) : 0;
}

// Each call is recorded with its thread before it is answered. duringIdle runs after the lock is
// released, so it can call callbacks() or clearCallbacks() without blocking on callbackLock.
intptr_t VstPlugin::answer (int opcode, int index, intptr_t, void*, float opt)
{
    bool inIdle = false;
    {
        std::lock_guard<std::mutex> lock (callbackLock);
        const auto thread = std::this_thread::get_id();
        inIdle = thread == idleThread;
        calls.push_back ({ opcode, thread, inIdle });
    }
    if (inIdle && duringIdle)
        duringIdle (opcode);

    switch (opcode)
    {
        case audioMasterVersion:
            return versionAnswer;
        case audioMasterAutomate:
            automations.push_back ({ index, opt });
            return 0;
        // The plug-in gets a pointer to this object's own timeInfo, which stays valid while the
        // object lives; the sample rate is refreshed on every query.
        case audioMasterGetTime:
            timeInfo.sampleRate = rate;
            return reinterpret_cast<intptr_t> (&timeInfo);
        case audioMasterGetSampleRate:
            // Truncated to an integer, e.g. 44100.0 answers 44100.
            return (intptr_t) rate;
        case audioMasterGetCurrentProcessLevel:
            return 0;
        default:
            return 0;
    }
}

// Returns a copy taken under the lock, so the caller can read it while the plug-in keeps calling.
std::vector<VstPlugin::Callback> VstPlugin::callbacks() const
{
    std::lock_guard<std::mutex> lock (callbackLock);
    return calls;
}

void VstPlugin::clearCallbacks()
{
    std::lock_guard<std::mutex> lock (callbackLock);
    calls.clear();
}

// While effEditIdle runs, idleThread names this thread, so callbacks made on it are flagged
// duringIdle; afterwards it holds the default id, which matches no thread.
void VstPlugin::idle()
{
    {
        std::lock_guard<std::mutex> lock (callbackLock);
        idleThread = std::this_thread::get_id();
    }
    dispatch (effEditIdle);
    std::lock_guard<std::mutex> lock (callbackLock);
    idleThread = {};
}

// fx must be non-null; nothing here checks it.
intptr_t VstPlugin::dispatch (int opcode, int index, intptr_t value, void* ptr, float opt)
{
    return fx->dispatcher (fx, opcode, index, value, ptr, opt);
}

// The buffer starts zeroed, and its last byte is forced to 0. An unterminated write therefore
// still yields at most 511 characters.
std::string VstPlugin::text (int opcode, int index)
{
    char buffer[512] = {};
    dispatch (opcode, index, 0, buffer, 0.0f);
    buffer[sizeof (buffer) - 1] = 0;
    return buffer;
}

float VstPlugin::getParameter (int index)
{
    return fx->getParameter (fx, index);
}

void VstPlugin::setParameter (int index, float value)
{
    fx->setParameter (fx, index, value);
}

int VstPlugin::currentProgram()
{
    return (int) dispatch (effGetProgram);
}

void VstPlugin::setProgram (int index)
{
    dispatch (effSetProgram, 0, index);
}

// The data stays owned by the plug-in and is copied out at once. An index of 1 asks for the
// current program only. A null pointer, or a size of zero or less, gives an empty vector.
std::vector<char> VstPlugin::getChunk (bool programOnly)
{
    void* data = nullptr;
    const auto size = dispatch (effGetChunk, programOnly ? 1 : 0, 0, &data);
    if (data == nullptr || size <= 0)
        return {};
    const auto* bytes = static_cast<const char*> (data);
    return std::vector<char> (bytes, bytes + size);
}

void VstPlugin::setChunk (const std::vector<char>& chunk, bool programOnly)
{
    std::vector<char> copy (chunk); // the plug-in may not keep a pointer into the caller's data
    dispatch (effSetChunk, programOnly ? 1 : 0, (intptr_t) copy.size(), copy.data());
}

// stop() comes first, so restarting with a new rate switches the mains off before reconfiguring.
void VstPlugin::start (double sampleRate, int maxBlockSize)
{
    stop();
    rate = sampleRate;
    dispatch (effSetSampleRate, 0, 0, nullptr, (float) sampleRate);
    dispatch (effSetBlockSize, 0, maxBlockSize);
    dispatch (effMainsChanged, 0, 1);
    running = true;
}

// effMainsChanged(0) is sent only when running, so a second stop() sends nothing.
void VstPlugin::stop()
{
    if (running)
        dispatch (effMainsChanged, 0, 0);
    running = false;
}

std::vector<std::vector<float>> VstPlugin::process (const std::vector<std::vector<float>>& in, int n, int numOutputs)
{
    // A host hands over one pointer per declared input and output.
    inputs.resize ((size_t) std::max (fx->numInputs, 1));
    // At least one buffer each, even for a plug-in that declares no inputs or outputs, so the
    // pointer arrays are never empty.
    outputs.resize ((size_t) std::max (fx->numOutputs, 1));
    std::vector<float*> inPtrs, outPtrs;
    for (size_t ch = 0; ch < inputs.size(); ++ch)
    {
        // Each input is zero-filled to n and then receives up to n samples from the caller. For
        // example, with 64 samples in one channel, n = 128 and two plug-in inputs, samples 64 to
        // 127 of channel 0 and all of channel 1 are silent.
        inputs[ch].assign ((size_t) n, 0.0f);
        if (ch < in.size())
            std::memcpy (inputs[ch].data(), in[ch].data(), sizeof (float) * (size_t) std::min<size_t> ((size_t) n, in[ch].size()));
        inPtrs.push_back (inputs[ch].data());
    }
    for (auto& out : outputs)
    {
        out.assign ((size_t) n, 12345.0f); // garbage the plug-in must overwrite
        outPtrs.push_back (out.data());
    }

    fx->processReplacing (fx, inPtrs.data(), outPtrs.data(), n);
    // Advances the reported position, so the next time query reports the sample after this block.
    timeInfo.samplePos += n;

    // Returns copies of the first min(numOutputs, buffers) outputs; asking for 2 from a plug-in
    // with one output yields one.
    return std::vector<std::vector<float>> (outputs.begin(), outputs.begin() + std::min<size_t> ((size_t) numOutputs, outputs.size()));
}

void VstPlugin::setHostTempo (double bpm)
{
    // A zero or negative bpm gives tempo 0 without kVstTempoValid. The transport is always
    // reported as playing, in 4/4.
    timeInfo.tempo = bpm > 0.0 ? bpm : 0.0;
    timeInfo.timeSigNumerator = 4;
    timeInfo.timeSigDenominator = 4;
    timeInfo.flags = kVstTransportPlaying | (bpm > 0.0 ? kVstTempoValid : 0);
}
