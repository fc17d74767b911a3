#pragma once

#include <optional>

// The framework declares the VST2 types inside this namespace; declaring them
// the same way keeps the entry point we call through the same function type
// as the one it defines.
namespace Vst2
{
#include <pluginterfaces/vst2.x/aeffect.h>
}

// Stands between the host and the framework's VST2 dispatcher for one effect
// and mends two things the framework gets wrong with real hosts:
// - a speaker arrangement query or change with a null pointer is answered 0
//   without touching the pointers (hosts probe that way; the framework
//   writes through them);
// - a sample rate or block size that arrives while processing is resumed is
//   applied at once, by a suspend and resume on the calling thread (the
//   framework would only keep it for the next resume and go on processing
//   at the old rate);
// - before the editor is closed, the processor is asked to close the
//   editor's open panels (the framework would keep an editor with a modal
//   panel alive in the window the host destroys).
// Every other call, and every answer, passes through unchanged.
class Vst2DispatcherGuard
{
public:
    // Puts a guard in front of the effect's dispatcher; it goes away when the
    // host closes the effect.
    static void install (Vst2::AEffect& effect);

private:
    static Vst2::VstIntPtr dispatch (Vst2::AEffect* effect, int opcode, int index, Vst2::VstIntPtr value, void* ptr, float opt);
    static Vst2DispatcherGuard* find (const Vst2::AEffect* effect);

    // effMainsChanged, effSetSampleRate and effSetBlockSize.
    Vst2::VstIntPtr setUpProcessing (Vst2::AEffect* effect, int opcode, int index, Vst2::VstIntPtr value, void* ptr, float opt);

    bool resumed = false;
    // What was last passed on; unset until the host sends one.
    std::optional<float> sampleRate;
    std::optional<Vst2::VstIntPtr> blockSize;
};
