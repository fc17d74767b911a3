#include "vst2/Vst2DispatcherGuard.h"

#include "editor/LiftedPanels.h"
#include "vst2/Vst2XErrorFilter.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

// The framework's headers (which LiftedPanels brings in) declare an AEffect
// of their own outside the Vst2 namespace, so VST2 names keep theirs here.

// Threads: see docs/threading.md.
namespace
{
// The framework answers every effect of the module through the same
// function, so the calls the guard leaves alone reach it without a lookup or
// a lock (hosts send some opcodes from their audio thread).
std::atomic<Vst2::AEffectDispatcherProc> frameworkDispatcher { nullptr };

// Only the opcodes that set up processing, which hosts send outside the
// audio thread, look up an effect's guard here.
std::mutex guardsLock;
std::map<const Vst2::AEffect*, std::unique_ptr<Vst2DispatcherGuard>> guards;
} // namespace

void Vst2DispatcherGuard::install (Vst2::AEffect& effect)
{
    frameworkDispatcher.store (effect.dispatcher);
    {
        std::lock_guard<std::mutex> lock (guardsLock);
        guards[&effect].reset (new Vst2DispatcherGuard (effect));
    }
    effect.dispatcher = &Vst2DispatcherGuard::dispatch;
}

Vst2DispatcherGuard* Vst2DispatcherGuard::find (const Vst2::AEffect* effect)
{
    std::lock_guard<std::mutex> lock (guardsLock);
    const auto it = guards.find (effect);
    return it != guards.end() ? it->second.get() : nullptr;
}

Vst2::VstIntPtr Vst2DispatcherGuard::dispatch (Vst2::AEffect* effect, int opcode, int index, Vst2::VstIntPtr value, void* ptr, float opt)
{
    const auto framework = frameworkDispatcher.load();
    switch (opcode)
    {
        case Vst2::effGetSpeakerArrangement:
        case Vst2::effSetSpeakerArrangement:
            if (value == 0 || ptr == nullptr)
                return 0;
            break;

        case Vst2::effMainsChanged:
        case Vst2::effSetSampleRate:
        case Vst2::effSetBlockSize:
            if (auto* guard = find (effect))
                return guard->setUpProcessing (effect, opcode, index, value, ptr, opt);
            break;

        case Vst2::effEditGetRect:
            if (ptr == nullptr)
                return 0;
            break;

        case Vst2::effEditIdle:
            return idleEditor (effect, opcode, index, value, ptr, opt);

        case Vst2::effEditOpen:
            // The framework would show the editor in a window of its own, or
            // try to, and still answer 1.
            if (ptr == nullptr || ! Vst2XErrorFilter::windowExists ((unsigned long) ptr))
                return 0;
            return changeEditor (effect, opcode, index, value, ptr, opt);

        case Vst2::effEditClose:
            return changeEditor (effect, opcode, index, value, ptr, opt);

        case Vst2::effClose:
        {
            // Closing the effect, the framework deletes an open editor
            // without holding its share of the host-driven message loop; with
            // the last editor gone, the framework's own message thread starts
            // and paints the editor's window while it is being deleted.
            // Closed as the host's effEditClose closes it, the editor is gone
            // before that thread starts.
            if (juce::MessageManager::existsAndIsCurrentThread())
                changeEditor (effect, Vst2::effEditClose, 0, 0, nullptr, 0.0f);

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

Vst2::VstIntPtr Vst2DispatcherGuard::changeEditor (Vst2::AEffect* effect, int opcode, int index, Vst2::VstIntPtr value, void* ptr, float opt)
{
    const auto framework = frameworkDispatcher.load();
    // Off the message thread, the framework leaves the editor alone.
    if (! juce::MessageManager::existsAndIsCurrentThread())
        return framework (effect, opcode, index, value, ptr, opt);

    // The host may have destroyed its window, and the editor's with it,
    // before it closes the editor.
    const Vst2XErrorFilter goneWindows;
    // The framework deletes the old editor at once only when nothing in the
    // process is modal: otherwise it ends whatever modal component is in
    // front, another instance's panel too, and deletes the editor on a
    // later tick, in a window the host has destroyed by then. The panels of
    // this effect's own editor go with it; the others come back.
    const LiftedPanels lifted;
    return framework (effect, opcode, index, value, ptr, opt);
}

Vst2::VstIntPtr Vst2DispatcherGuard::idleEditor (Vst2::AEffect* effect, int opcode, int index, Vst2::VstIntPtr value, void* ptr, float opt)
{
    const auto framework = frameworkDispatcher.load();
    // Off the message thread no editor is open in the process, so no window
    // can have gone from under one; and the framework's own message thread,
    // which runs meanwhile, would race a filter put in from here.
    if (! juce::MessageManager::existsAndIsCurrentThread())
        return framework (effect, opcode, index, value, ptr, opt);

    // The host may have destroyed its window, and the editor's with it, and
    // go on calling for a while before it closes the editor: the framework
    // still handles the events of the editor's window and paints into it.
    // The filter also handles the events its closing synchronisation reads,
    // which would otherwise wait for the next input (a key typed into the
    // editor would reach it only with the one after).
    const Vst2XErrorFilter goneWindows;
    return framework (effect, opcode, index, value, ptr, opt);
}

Vst2::VstIntPtr Vst2DispatcherGuard::setUpProcessing (Vst2::AEffect* effect, int opcode, int index, Vst2::VstIntPtr value, void* ptr, float opt)
{
    const auto framework = frameworkDispatcher.load();
    if (opcode == Vst2::effSetSampleRate && opt < lowestSampleRate)
        opt = 0.0f;
    if (opcode == Vst2::effSetBlockSize)
    {
        // The framework keeps the size as a 32-bit number.
        const auto size = (int32_t) value;
        if (size < 1)
            return 0;
        processGuard.setBlockSize (size);
    }

    const auto answer = framework (effect, opcode, index, value, ptr, opt);

    bool changed = false;
    if (opcode == Vst2::effMainsChanged)
        resumed = value != 0;
    else if (opcode == Vst2::effSetSampleRate)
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
        framework (effect, Vst2::effMainsChanged, 0, 0, nullptr, 0.0f);
        framework (effect, Vst2::effMainsChanged, 0, 1, nullptr, 0.0f);
    }
    return answer;
}
