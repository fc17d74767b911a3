/*
 * Routes the effect's process callbacks through a guard found in a lock-free list, so an audio
 * thread reaches an effect's guard without a lock. The constructor records the framework's process
 * functions, claims or pushes a directory entry, publishes the effect pointer, and only then
 * installs its own callbacks; the destructor clears the entry and frees it for reuse.
 * setBlockSize, off the audio thread, grows the buffers before it raises the piece length. process
 * passes a fitting block with every pointer present straight through, and otherwise substitutes
 * silence or scratch channels and cuts the block into pieces.
 */
#include "vst2/Vst2ProcessGuard.h"

#include <algorithm>

using namespace Vst2;

// Hosts call the process callbacks on their audio threads, so a guard is
// found here without a lock. Entries are only added while the module is
// loaded; a guard that goes away leaves its entry to the next one, so no
// entry is freed while a block may be looking through the list.
struct Vst2ProcessGuard::DirectoryEntry
{
    // The effect is stored last with release, so a reader that matches it with acquire also sees
    // the guard pointer.
    std::atomic<const AEffect*> effect { nullptr };
    std::atomic<Vst2ProcessGuard*> guard { nullptr };
    std::atomic<bool> taken { false };
    DirectoryEntry* next = nullptr;
};

Vst2ProcessGuard::Directory Vst2ProcessGuard::directory;

// Entries a guard still holds are not freed, as that guard's destructor still writes to its entry.
Vst2ProcessGuard::Directory::~Directory()
{
    for (auto* d = head.exchange (nullptr); d != nullptr;)
    {
        auto* next = d->next;
        if (! d->taken.load())
            delete d;
        d = next;
    }
}

namespace
{
// The framework processes every effect of the module through the same two
// functions.
std::atomic<AEffectProcessProc> frameworkReplacing { nullptr };
std::atomic<AEffectProcessDoubleProc> frameworkDoubleReplacing { nullptr };

// Until the host sets a block size the framework prepares for this many
// samples.
constexpr int frameworkBlockSize = 1024;

template <typename Sample>
bool allChannelsPresent (Sample* const* channels, int numChannels)
{
    // A null array fails; with zero channels any non-null array passes, since all_of over an empty
    // range is true.
    return channels != nullptr && std::all_of (channels, channels + numChannels, [] (const Sample* c) { return c != nullptr; });
}
} // namespace

template <typename Sample>
Vst2ProcessGuard::Channels<Sample>::Channels (int length, int numInputs, int numOutputs)
    : silence ((size_t) length), scratch ((size_t) length * (size_t) numOutputs), inputs ((size_t) numInputs), outputs ((size_t) numOutputs)
{
}

Vst2ProcessGuard::Buffers::Buffers (int size, int numInputs, int numOutputs)
    : length (size), singles (size, numInputs, numOutputs), doubles (size, numInputs, numOutputs)
{
}

template <>
Vst2ProcessGuard::Channels<float>& Vst2ProcessGuard::Buffers::get<float>()
{
    return singles;
}

template <>
Vst2ProcessGuard::Channels<double>& Vst2ProcessGuard::Buffers::get<double>()
{
    return doubles;
}

// Buffers for frameworkBlockSize exist from the start, so blocks before any setBlockSize still
// have 1024 samples of silence and scratch.
Vst2ProcessGuard::Vst2ProcessGuard (AEffect& e) : effect (e), pieceLength (frameworkBlockSize)
{
    allBuffers.emplace_back (new Buffers (frameworkBlockSize, effect.numInputs, effect.numOutputs));
    buffers.store (allBuffers.back().get());

    frameworkReplacing.store (effect.processReplacing);
    frameworkDoubleReplacing.store (effect.processDoubleReplacing);

    // A released entry is reused first; the compare-exchange from false to true lets only one
    // guard claim it.
    for (auto* d = directory.head.load(); d != nullptr && entry == nullptr; d = d->next)
    {
        bool taken = false;
        if (d->taken.compare_exchange_strong (taken, true))
            entry = d;
    }
    if (entry == nullptr)
    {
        entry = new DirectoryEntry();
        entry->taken.store (true);
        entry->next = directory.head.load();
        // On failure compare_exchange_weak reloads entry->next with the current head, so the push
        // retries against it.
        while (! directory.head.compare_exchange_weak (entry->next, entry))
        {
        }
    }
    entry->guard.store (this);
    entry->effect.store (&effect, std::memory_order_release);

    // Swapped in only after the entry is published, so find matches this guard from the first
    // block.
    effect.processReplacing = &Vst2ProcessGuard::processReplacing;
    effect.processDoubleReplacing = &Vst2ProcessGuard::processDoubleReplacing;
}

Vst2ProcessGuard::~Vst2ProcessGuard()
{
    // The effect is cleared before taken is released, so find stops matching before another guard
    // can claim the entry.
    entry->effect.store (nullptr);
    entry->guard.store (nullptr);
    entry->taken.store (false, std::memory_order_release);
}

void Vst2ProcessGuard::setBlockSize (int size)
{
    if (size < 1)
        return;
    auto* current = buffers.load();
    // Buffers only grow: 2048 then 512 keeps the 2048-sample buffers and lowers only the piece
    // length to 512.
    if (size > current->length)
    {
        allBuffers.emplace_back (new Buffers (size, effect.numInputs, effect.numOutputs));
        buffers.store (allBuffers.back().get(), std::memory_order_release);
    }
    // After the buffers: a block that sees the new length sees buffers as long.
    pieceLength.store (size, std::memory_order_release);
}

Vst2ProcessGuard* Vst2ProcessGuard::find (const AEffect* effect)
{
    for (auto* d = directory.head.load (std::memory_order_acquire); d != nullptr; d = d->next)
        if (d->effect.load (std::memory_order_acquire) == effect)
            return d->guard.load();
    return nullptr;
}

void Vst2ProcessGuard::processReplacing (AEffect* effect, float** inputs, float** outputs, int frames)
{
    dispatchProcess (effect, inputs, outputs, frames, frameworkReplacing.load());
}

void Vst2ProcessGuard::processDoubleReplacing (AEffect* effect, double** inputs, double** outputs, int frames)
{
    dispatchProcess (effect, inputs, outputs, frames, frameworkDoubleReplacing.load());
}

template <typename Sample, typename Framework>
void Vst2ProcessGuard::dispatchProcess (AEffect* effect, Sample** inputs, Sample** outputs, int frames, Framework framework)
{
    if (auto* guard = find (effect))
        guard->process (inputs, outputs, frames, framework);
    else
        framework (effect, inputs, outputs, frames);
}

template <typename Sample, typename Framework>
void Vst2ProcessGuard::process (Sample** inputs, Sample** outputs, int frames, Framework framework)
{
    if (frames < 1)
        return;

    const int piece = pieceLength.load (std::memory_order_acquire);
    auto& b = *buffers.load (std::memory_order_acquire);
    const int numInputs = effect.numInputs;
    const int numOutputs = effect.numOutputs;

    if (frames <= piece && allChannelsPresent (inputs, numInputs) && allChannelsPresent (outputs, numOutputs))
    {
        framework (&effect, inputs, outputs, frames);
        return;
    }

    auto& c = b.get<Sample>();
    // For 2500 frames with a piece of 1024, the framework gets 1024, 1024 and 452 frames at
    // offsets 0, 1024 and 2048.
    for (int done = 0; done < frames; done += piece)
    {
        for (int ch = 0; ch < numInputs; ++ch)
            c.inputs[(size_t) ch] = inputs != nullptr && inputs[ch] != nullptr ? inputs[ch] + done : c.silence.data();
        for (int ch = 0; ch < numOutputs; ++ch)
            c.outputs[(size_t) ch] = outputs != nullptr && outputs[ch] != nullptr ? outputs[ch] + done
                                                                                    : c.scratch.data() + (size_t) ch * (size_t) b.length;
        framework (&effect, c.inputs.data(), c.outputs.data(), std::min (piece, frames - done));
    }
}
