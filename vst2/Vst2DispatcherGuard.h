#pragma once

#include "vst2/Vst2Effect.h"
#include "vst2/Vst2ProcessGuard.h"

#include <optional>

// Stands between the host and the framework's VST2 dispatcher for one effect
// and mends what the framework gets wrong with real hosts:
// - a speaker arrangement query or change with a null pointer is answered 0
//   without touching the pointers (hosts probe that way; the framework
//   writes through them);
// - a sample rate or block size that arrives while processing is resumed is
//   applied at once, by a suspend and resume on the calling thread (the
//   framework would only keep it for the next resume and go on processing
//   at the old rate);
// - a sample rate below lowestSampleRate is passed on as 0, which the
//   processor replaces with its default rate (the phaser models run away
//   below it), and a block size below 1 is not passed on at all (the
//   framework would size its buffers for it);
// - while an editor is opened, closed or closed with its effect, every
//   editor's panels are lifted off the framework's process-wide modal stack
//   and put back afterwards, so that the framework deletes the old editor at
//   once and leaves other instances' panels as they were; X errors about
//   windows the host already destroyed are kept from the host meanwhile
//   (see changeEditor);
// - such errors are kept from the host during effEditIdle as well: a host
//   may destroy its window and go on calling for a while before it closes
//   the editor;
// - an effect closed with its editor still open has its editor closed first,
//   as effEditClose closes it;
// - effEditGetRect with a null pointer, and effEditOpen with no parent
//   window or one that does not exist, are answered 0 and change nothing.
// It also owns the effect's process guard. Every other call, and every
// answer, passes through unchanged.
class Vst2DispatcherGuard
{
public:
    // Measured with every model at the ends of every parameter, on noise,
    // sines and a square at half the rate: down to 5.5 kHz the output peaks
    // as at the usual rates; at 5 kHz and below the feedback loops ring up to
    // many times that, and at 3 kHz and below 1.6 kHz the output becomes
    // infinite. 6 kHz keeps a margin.
    static constexpr float lowestSampleRate = 6000.0f;

    // Puts a guard in front of the effect's dispatcher; it goes away when the
    // host closes the effect.
    static void install (Vst2::AEffect& effect);

private:
    static Vst2::VstIntPtr dispatch (Vst2::AEffect* effect, int opcode, int index, Vst2::VstIntPtr value, void* ptr, float opt);
    explicit Vst2DispatcherGuard (Vst2::AEffect& effect) : processGuard (effect) {}
    static Vst2DispatcherGuard* find (const Vst2::AEffect* effect);

    // effEditOpen and effEditClose, on the host's editor thread.
    static Vst2::VstIntPtr changeEditor (Vst2::AEffect* effect, int opcode, int index, Vst2::VstIntPtr value, void* ptr, float opt);

    // effEditIdle: passed on inside an X error filter on the message thread.
    static Vst2::VstIntPtr idleEditor (Vst2::AEffect* effect, int opcode, int index, Vst2::VstIntPtr value, void* ptr, float opt);

    // effMainsChanged, effSetSampleRate and effSetBlockSize.
    Vst2::VstIntPtr setUpProcessing (Vst2::AEffect* effect, int opcode, int index, Vst2::VstIntPtr value, void* ptr, float opt);

    bool resumed = false;
    // What was last passed on; unset until the host sends one.
    std::optional<float> sampleRate;
    std::optional<Vst2::VstIntPtr> blockSize;
    Vst2ProcessGuard processGuard;
};
