#pragma once

#include "vst2/Vst2Effect.h"

#include <atomic>
#include <memory>
#include <vector>

// Stands between the host and the framework's VST2 process callbacks for one
// effect. The framework reads every channel pointer the host hands over and
// processes any frame count, so hosts that do less than it expects would
// crash it or make it allocate on the audio thread:
// - a null input array or input channel reads as silence;
// - a null output array or output channel is processed into scratch memory
//   and dropped (the framework would allocate a buffer for it);
// - a frame count below 1 processes nothing;
// - a block longer than the block size the host announced is processed in
//   pieces of that size (the framework's own buffers are only twice as long,
//   and the processor would grow its arrays on the audio thread).
// Every other call reaches the framework unchanged. No lock and no
// allocation while processing: the buffers are made when the host announces
// a block size.
class Vst2ProcessGuard
{
public:
    // Puts the guard in front of the effect's process callbacks; the guard
    // must live as long as the effect (the dispatcher guard owns it).
    explicit Vst2ProcessGuard (Vst2::AEffect& effect);
    ~Vst2ProcessGuard();

    Vst2ProcessGuard (const Vst2ProcessGuard&) = delete;
    Vst2ProcessGuard& operator= (const Vst2ProcessGuard&) = delete;

    // The block size the framework now prepares the processor for. Not on the
    // audio thread: it may allocate.
    void setBlockSize (int size);

private:
    template <typename Sample>
    struct Channels
    {
        Channels (int length, int numInputs, int numOutputs);
        std::vector<Sample> silence, scratch;
        // What the framework gets when the host's pointers cannot be passed on.
        std::vector<Sample*> inputs, outputs;
    };

    struct Buffers
    {
        Buffers (int length, int numInputs, int numOutputs);
        template <typename Sample>
        Channels<Sample>& get();

        const int length;
        Channels<float> singles;
        Channels<double> doubles;
    };

    struct DirectoryEntry;
    struct Directory
    {
        // When the module is unloaded: frees the entries no guard holds.
        ~Directory();
        std::atomic<DirectoryEntry*> head { nullptr };
    };
    static Directory directory;
    static Vst2ProcessGuard* find (const Vst2::AEffect* effect);
    static void processReplacing (Vst2::AEffect* effect, float** inputs, float** outputs, int frames);
    static void processDoubleReplacing (Vst2::AEffect* effect, double** inputs, double** outputs, int frames);

    template <typename Sample, typename Framework>
    static void dispatchProcess (Vst2::AEffect* effect, Sample** inputs, Sample** outputs, int frames, Framework framework);
    template <typename Sample, typename Framework>
    void process (Sample** inputs, Sample** outputs, int frames, Framework framework);

    Vst2::AEffect& effect;
    DirectoryEntry* entry = nullptr;

    // The longest piece handed to the framework, never longer than the
    // current buffers. Buffers that were replaced stay until the effect
    // closes: a block may still be using them.
    std::atomic<int> pieceLength;
    std::atomic<Buffers*> buffers { nullptr };
    std::vector<std::unique_ptr<Buffers>> allBuffers;
};
