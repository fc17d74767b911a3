#include "vst2/Vst2DispatcherGuard.h"

#include "processor/EditorCloseRequest.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

using namespace Vst2;

// Threads: see docs/threading.md.
namespace
{
// The framework answers every effect of the module through the same
// function, so the calls the guard leaves alone reach it without a lookup or
// a lock (hosts send some opcodes from their audio thread).
std::atomic<AEffectDispatcherProc> frameworkDispatcher { nullptr };

// Only the opcodes that set up processing, which hosts send outside the
// audio thread, look up an effect's guard here.
std::mutex guardsLock;
std::map<const AEffect*, std::unique_ptr<Vst2DispatcherGuard>> guards;
} // namespace

void Vst2DispatcherGuard::install (AEffect& effect)
{
    frameworkDispatcher.store (effect.dispatcher);
    {
        std::lock_guard<std::mutex> lock (guardsLock);
        guards[&effect].reset (new Vst2DispatcherGuard (effect));
    }
    effect.dispatcher = &Vst2DispatcherGuard::dispatch;
}

Vst2DispatcherGuard* Vst2DispatcherGuard::find (const AEffect* effect)
{
    std::lock_guard<std::mutex> lock (guardsLock);
    const auto it = guards.find (effect);
    return it != guards.end() ? it->second.get() : nullptr;
}

VstIntPtr Vst2DispatcherGuard::dispatch (AEffect* effect, int opcode, int index, VstIntPtr value, void* ptr, float opt)
{
    const auto framework = frameworkDispatcher.load();
    switch (opcode)
    {
        case effGetSpeakerArrangement:
        case effSetSpeakerArrangement:
            if (value == 0 || ptr == nullptr)
                return 0;
            break;

        case effMainsChanged:
        case effSetSampleRate:
        case effSetBlockSize:
            if (auto* guard = find (effect))
                return guard->setUpProcessing (effect, opcode, index, value, ptr, opt);
            break;

        case effEditClose:
            // The framework defers deleting an editor that has a panel
            // open (modal); the processor closes its panels first.
            framework (effect, effVendorSpecific, EditorCloseRequest::index, EditorCloseRequest::value, nullptr, 0.0f);
            break;

        case effClose:
        {
            // The framework deletes the effect while it answers.
            std::lock_guard<std::mutex> lock (guardsLock);
            guards.erase (effect);
            break;
        }

        default:
            break;
    }
    return framework (effect, opcode, index, value, ptr, opt);
}

VstIntPtr Vst2DispatcherGuard::setUpProcessing (AEffect* effect, int opcode, int index, VstIntPtr value, void* ptr, float opt)
{
    const auto framework = frameworkDispatcher.load();
    if (opcode == effSetSampleRate && opt < lowestSampleRate)
        opt = 0.0f;
    if (opcode == effSetBlockSize)
    {
        // The framework keeps the size as a 32-bit number.
        const auto size = (int32_t) value;
        if (size < 1)
            return 0;
        processGuard.setBlockSize (size);
    }

    const auto answer = framework (effect, opcode, index, value, ptr, opt);

    bool changed = false;
    if (opcode == effMainsChanged)
        resumed = value != 0;
    else if (opcode == effSetSampleRate)
    {
        changed = sampleRate != opt;
        sampleRate = opt;
    }
    else
    {
        changed = blockSize != value;
        blockSize = value;
    }

    // A host may repeat the rate or block size in effect while processing;
    // only a new one is worth the reset a resume brings.
    if (resumed && changed)
    {
        framework (effect, effMainsChanged, 0, 0, nullptr, 0.0f);
        framework (effect, effMainsChanged, 0, 1, nullptr, 0.0f);
    }
    return answer;
}
