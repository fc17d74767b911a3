// What real hosts do to the plug-in that a well-behaved host does not: calls
// with null pointers, setup calls in an unusual order, values outside the
// parameter range and audio that goes bad. Each row drives the real module
// through its entry point and checks that the plug-in copes.
#include "AudioChecks.h"
#include "ManagedDesktop.h"
#include "VstEditorWindow.h"
#include "VstPlugin.h"
#include "WindowManager.h"
#include "XErrorLog.h"
#include "XWindows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <thread>

namespace
{
constexpr int numParameters = 10;
constexpr int phaserTypeIndex = 1;
const float phaserModels[] = { 0.0f, 0.5f, 1.0f };

std::vector<float> noise (int n, unsigned seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> uniform (-0.5f, 0.5f);
    std::vector<float> v ((size_t) n);
    for (auto& x : v)
        x = uniform (random);
    return v;
}

// Equal sample for sample; otherwise says where they part.
::testing::AssertionResult sameSamples (const std::vector<float>& a, const std::vector<float>& b)
{
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << a.size() << " samples against " << b.size();
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return ::testing::AssertionFailure() << "sample " << i << ": " << a[i] << " against " << b[i];
    return ::testing::AssertionSuccess();
}

using HostCall = std::function<void (VstPlugin&)>;

// The plug-in's output (left) for a host that sends the setup calls, then
// processes a second of stereo noise at 48 kHz in blocks of 512 and sends
// the midway calls half way through. The host's own answers are the same
// whatever it sends, so only the calls differ.
std::vector<float> renderAfter (const std::vector<HostCall>& setup, const std::vector<HostCall>& midway = {})
{
    VstPlugin plugin;
    if (plugin.effect() == nullptr)
        return {};
    for (const auto& call : setup)
        call (plugin);

    const int n = 48000;
    const auto left = noise (n, 1), right = noise (n, 2);
    std::vector<float> out;
    for (int start = 0; start < n; start += 512)
    {
        if (start == 512 * 47)
            for (const auto& call : midway)
                call (plugin);
        const int len = std::min (512, n - start);
        const std::vector<float> l (left.begin() + start, left.begin() + start + len);
        const std::vector<float> r (right.begin() + start, right.begin() + start + len);
        const auto o = plugin.process ({ l, r }, len);
        out.insert (out.end(), o[0].begin(), o[0].end());
    }
    plugin.dispatch (effMainsChanged, 0, 0);
    return out;
}

HostCall setRate (float rate)
{
    return [rate] (VstPlugin& p) { p.dispatch (effSetSampleRate, 0, 0, nullptr, rate); };
}
HostCall setBlockSize (int size)
{
    return [size] (VstPlugin& p) { p.dispatch (effSetBlockSize, 0, size); };
}
HostCall resume()
{
    return [] (VstPlugin& p) { p.dispatch (effMainsChanged, 0, 1); };
}

void nullSpeakerArrangements()
{
    VstPlugin plugin;
    ASSERT_NE (plugin.effect(), nullptr);
    VstSpeakerArrangement stereo {};
    stereo.type = kSpeakerArrStereo;
    stereo.numChannels = 2;
    VstSpeakerArrangement* in = nullptr;
    VstSpeakerArrangement* out = nullptr;

    struct Call
    {
        const char* what;
        int opcode;
        intptr_t value;
        void* ptr;
    };
    const Call calls[] = {
        { "get, both null", effGetSpeakerArrangement, 0, nullptr },
        { "get, input null", effGetSpeakerArrangement, 0, &out },
        { "get, output null", effGetSpeakerArrangement, (intptr_t) &in, nullptr },
        { "set, both null", effSetSpeakerArrangement, 0, nullptr },
        { "set, input null", effSetSpeakerArrangement, 0, &stereo },
        { "set, output null", effSetSpeakerArrangement, (intptr_t) &stereo, nullptr },
    };
    for (const auto& call : calls)
    {
        EXPECT_EQ (plugin.dispatch (call.opcode, 0, call.value, call.ptr), 0) << call.what;
        EXPECT_EQ (in, nullptr) << call.what;
        EXPECT_EQ (out, nullptr) << call.what;
    }

    // With both pointers the framework answers as before.
    ASSERT_EQ (plugin.dispatch (effGetSpeakerArrangement, 0, (intptr_t) &in, &out), 1);
    ASSERT_TRUE (in != nullptr && out != nullptr);
    EXPECT_EQ (in->numChannels, 2);
    EXPECT_EQ (out->numChannels, 2);

    // And the plug-in still plays.
    plugin.start (44100.0, 512);
    const auto o = plugin.process ({ noise (512, 3), noise (512, 4) }, 512);
    EXPECT_TRUE (AudioChecks::allFinite (o[0]));
    EXPECT_GT (AudioChecks::rms (o[0]), 0.01);
}

void rateAndBlockSizeWhileResumed()
{
    // Audacity's order: a rate, resume, then the track's rate and the block
    // size while resumed, then audio.
    const auto audacity = renderAfter ({ setRate (44100.0f), resume(), setRate (48000.0f), setBlockSize (512) });
    const auto setFirst = renderAfter ({ setRate (48000.0f), setBlockSize (512), resume() });
    const auto oldRate = renderAfter ({ setRate (44100.0f), setBlockSize (512), resume() });
    ASSERT_EQ (audacity.size(), 48000u);
    ASSERT_TRUE (AudioChecks::allFinite (setFirst));
    // The rate matters to the sound, so equal samples mean the new rate
    // was in effect from the first block on.
    ASSERT_FALSE (sameSamples (setFirst, oldRate));
    EXPECT_TRUE (sameSamples (audacity, setFirst));

    // The rate and block size in effect, sent again while playing, change
    // nothing: no reset in the middle of the sound.
    const auto repeated = renderAfter ({ setRate (48000.0f), setBlockSize (512), resume() }, { setRate (48000.0f), setBlockSize (512) });
    EXPECT_TRUE (sameSamples (repeated, setFirst));
}

void lowSampleRates()
{
    // A rate too low for the phaser models counts as no rate at all, the same
    // before and while processing: the plug-in plays at its default rate.
    const auto noRate = renderAfter ({ setRate (0.0f), setBlockSize (512), resume() });
    const auto noRateWhilePlaying = renderAfter ({ setRate (48000.0f), setBlockSize (512), resume() }, { setRate (0.0f) });
    for (float rate : { 1.0f, 100.0f, 1000.0f })
    {
        EXPECT_TRUE (sameSamples (renderAfter ({ setRate (rate), setBlockSize (512), resume() }), noRate)) << rate << " Hz";
        EXPECT_TRUE (sameSamples (renderAfter ({ setRate (48000.0f), setBlockSize (512), resume() }, { setRate (rate) }), noRateWhilePlaying))
            << rate << " Hz while processing";
    }
    // 8 kHz is a rate of its own.
    EXPECT_FALSE (sameSamples (renderAfter ({ setRate (8000.0f), setBlockSize (512), resume() }), noRate));

    // Every model at its widest sweep and strongest feedback, where a rate
    // the models cannot take runs away soonest (at 3 kHz the feedback rings
    // up without end). At every rate the output peaks within twice its peak
    // at 48 kHz, each model's first rate; the usual rates stay well inside.
    float usualPeak = 0.0f;
    for (float model : phaserModels)
        for (float rate : { 48000.0f, 1.0f, 100.0f, 1000.0f, 3000.0f, 8000.0f })
            for (bool whileProcessing : { false, true })
            {
                SCOPED_TRACE ("model " + std::to_string (model) + ", " + std::to_string (rate) + " Hz"
                              + (whileProcessing ? " while processing" : ""));
                VstPlugin plugin;
                ASSERT_NE (plugin.effect(), nullptr);
                plugin.setParameter (phaserTypeIndex, model);
                for (int index : { 2, 4, 5, 6 }) // rate, depth, feedback, mix
                    plugin.setParameter (index, 1.0f);
                plugin.start (whileProcessing ? 48000.0 : (double) rate, 512);
                float peak = 0.0f;
                for (unsigned block = 0; block < 40; ++block)
                {
                    if (whileProcessing && block == 4)
                        setRate (rate) (plugin);
                    const auto out = plugin.process ({ noise (512, 2 * block), noise (512, 2 * block + 1) }, 512);
                    for (size_t ch = 0; ch < out.size(); ++ch)
                    {
                        ASSERT_TRUE (AudioChecks::allFinite (out[ch])) << "block " << block << ", channel " << ch;
                        EXPECT_GT (AudioChecks::rms (out[ch]), 0.01) << "block " << block << ", channel " << ch;
                        peak = std::max (peak, AudioChecks::peak (out[ch]));
                    }
                }
                if (rate == 48000.0f && ! whileProcessing)
                    usualPeak = peak;
                EXPECT_LE (peak, 2.0f * usualPeak);
            }
}

void parameterValuesOutOfRange()
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Bad
    {
        const char* what;
        float value;
        bool keepsPrevious; // else clamped to the nearer end of 0..1
    };
    const Bad values[] = { { "NaN", nan, true }, { "inf", inf, true }, { "-inf", -inf, true },
                           { "-1", -1.0f, false }, { "2", 2.0f, false } };

    // Each bad value arrives on a parameter at either end of its range, the
    // values every kind of parameter (switch, choice, knob) holds exactly, so
    // that keeping the old value and clamping are told apart.
    for (const auto& bad : values)
        for (float before : { 0.0f, 1.0f })
            for (int index = 0; index < numParameters; ++index)
            {
                SCOPED_TRACE (std::string (bad.what) + " on parameter " + std::to_string (index) + " at " + std::to_string (before));
                VstPlugin plugin;
                ASSERT_NE (plugin.effect(), nullptr);
                plugin.setParameter (index, before);
                ASSERT_EQ (plugin.getParameter (index), before);
                plugin.setParameter (index, bad.value);
                const float reported = plugin.getParameter (index);
                EXPECT_EQ (reported, bad.keepsPrevious ? before : (bad.value < 0.0f ? 0.0f : 1.0f));

                // The program store holds what the host is told...
                plugin.setProgram (1);
                plugin.setProgram (0);
                EXPECT_EQ (plugin.getParameter (index), reported) << "after reselecting the program";

                // ...and so does the saved state.
                VstPlugin reloaded;
                ASSERT_NE (reloaded.effect(), nullptr);
                reloaded.setChunk (plugin.getChunk (false), false);
                EXPECT_EQ (reloaded.getParameter (index), reported) << "after reloading the state";
            }
}

void nonFiniteInputSample()
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float model : phaserModels)
        for (float bad : { nan, inf, -inf })
        {
            SCOPED_TRACE ("model " + std::to_string (model) + ", input " + std::to_string (bad));
            VstPlugin plugin;
            ASSERT_NE (plugin.effect(), nullptr);
            plugin.setParameter (phaserTypeIndex, model);
            plugin.start (44100.0, 512);
            const auto tone = AudioChecks::sine (440.0, 44100.0, 512 * 8);
            auto block = [&] (int b) { return std::vector<float> (tone.begin() + b * 512, tone.begin() + (b + 1) * 512); };

            for (int b = 0; b < 4; ++b)
                plugin.process ({ block (b), block (b) }, 512);
            auto spoilt = block (4);
            spoilt[100] = bad;
            plugin.process ({ spoilt, block (4) }, 512);

            // The block after the bad sample is sound again, on both sides.
            for (int b = 5; b < 8; ++b)
            {
                const auto out = plugin.process ({ block (b), block (b) }, 512);
                for (size_t ch = 0; ch < out.size(); ++ch)
                {
                    ASSERT_TRUE (AudioChecks::allFinite (out[ch])) << "block " << b << ", channel " << ch;
                    EXPECT_GT (AudioChecks::rms (out[ch]), 0.01) << "block " << b << ", channel " << ch;
                }
            }
        }
}

// A process call as a host might make it: pointers left null, a frame count
// below 1, or more frames than the block size it announced.
struct OddCall
{
    const char* what;
    bool nullInputs = false;
    int nullInput = -1;
    bool nullOutputs = false;
    int nullOutput = -1;
    int frames = 512;
    int announced = 512;
};

template <typename Sample>
using ProcessCallback = void (*) (AEffect*, Sample**, Sample**, int);

template <typename Sample>
ProcessCallback<Sample> processCallback (AEffect* fx);
template <>
ProcessCallback<float> processCallback<float> (AEffect* fx)
{
    return fx->processReplacing;
}
template <>
ProcessCallback<double> processCallback<double> (AEffect* fx)
{
    return fx->processDoubleReplacing;
}

// The framework asks the host for its transport position once for every
// block it processes, so this counts the blocks the processor got.
size_t blocksProcessed (const VstPlugin& plugin)
{
    const auto calls = plugin.callbacks();
    return (size_t) std::count_if (calls.begin(), calls.end(), [] (const VstPlugin::Callback& c) { return c.opcode == audioMasterGetTime; });
}

// Stereo noise through the plug-in, block `index` of a run. As made, the
// call is the odd one; otherwise it is what a careful host would do to the
// same end: silence for a missing input, outputs it then ignores, no call
// for no frames, and blocks of the announced size. The outputs the odd call
// has no pointer for are left as they were.
template <typename Sample>
std::vector<std::vector<Sample>> processOnce (VstPlugin& plugin, const OddCall& call, unsigned index, bool asMade)
{
    const int length = std::max (call.frames, 512);
    std::vector<std::vector<Sample>> in, out;
    for (unsigned ch = 0; ch < 2; ++ch)
    {
        const auto signal = noise (length, 2 * index + ch);
        in.emplace_back (signal.begin(), signal.end());
        out.emplace_back ((size_t) length, Sample (12345)); // garbage the plug-in must overwrite
    }
    const auto process = processCallback<Sample> (plugin.effect());
    if (asMade)
    {
        Sample* inputs[] = { in[0].data(), in[1].data() };
        Sample* outputs[] = { out[0].data(), out[1].data() };
        if (call.nullInput >= 0)
            inputs[call.nullInput] = nullptr;
        if (call.nullOutput >= 0)
            outputs[call.nullOutput] = nullptr;
        process (plugin.effect(), call.nullInputs ? nullptr : inputs, call.nullOutputs ? nullptr : outputs, call.frames);
        if (call.nullOutputs)
            out.clear();
        else if (call.nullOutput >= 0)
            out[(size_t) call.nullOutput].clear();
        return out;
    }

    for (int ch = 0; ch < 2; ++ch)
        if (call.nullInputs || call.nullInput == ch)
            std::fill (in[(size_t) ch].begin(), in[(size_t) ch].end(), Sample (0));
    for (int done = 0; done < call.frames; done += call.announced)
    {
        Sample* inputs[] = { in[0].data() + done, in[1].data() + done };
        Sample* outputs[] = { out[0].data() + done, out[1].data() + done };
        process (plugin.effect(), inputs, outputs, std::min (call.announced, call.frames - done));
    }
    return out;
}

template <typename Sample>
void oddProcessCalls()
{
    const OddCall calls[] = {
        { "null input array", true },
        { "input 1 null", false, 1 },
        { "input 0 null", false, 0 },
        { "null output array", false, -1, true },
        { "output 1 null", false, -1, false, 1 },
        { "0 frames", false, -1, false, -1, 0 },
        { "-1 frames", false, -1, false, -1, -1 },
        { "4.5 times the announced block size", false, -1, false, -1, 2304 },
        { "one frame more than announced", false, -1, false, -1, 513 },
        // Longer than the 1024 samples the plug-in prepares for before a
        // host announces a block size.
        { "input 0 and output 1 null in announced blocks of 4096", false, 0, false, 1, 4096, 4096 },
    };
    for (const auto& call : calls)
    {
        SCOPED_TRACE (call.what);
        // The same run in two instances, one with the odd call in the
        // middle, one with its careful counterpart.
        VstPlugin odd, careful;
        ASSERT_TRUE (odd.effect() != nullptr && careful.effect() != nullptr);
        odd.start (44100.0, call.announced);
        careful.start (44100.0, call.announced);
        const OddCall ordinary { "ordinary", false, -1, false, -1, 512, call.announced };
        for (unsigned block = 0; block < 6; ++block)
        {
            const auto& thisCall = block == 3 ? call : ordinary;
            odd.clearCallbacks();
            careful.clearCallbacks();
            const auto got = processOnce<Sample> (odd, thisCall, block, true);
            const auto expected = processOnce<Sample> (careful, thisCall, block, false);
            // A block longer than announced would reach the processor, which
            // grows its arrays for it on the audio thread; the samples would
            // be the same.
            EXPECT_EQ (blocksProcessed (odd), blocksProcessed (careful)) << "block " << block;
            for (size_t ch = 0; ch < got.size(); ++ch)
            {
                if (got[ch].empty())
                    continue;
                std::vector<float> g (got[ch].begin(), got[ch].end()), e (expected[ch].begin(), expected[ch].end());
                ASSERT_TRUE (AudioChecks::allFinite (g)) << "block " << block << ", channel " << ch;
                EXPECT_TRUE (sameSamples (g, e)) << "block " << block << ", channel " << ch;
                if (block > 3)
                    EXPECT_GT (AudioChecks::rms (g), 0.01) << "block " << block << ", channel " << ch;
            }
        }
    }
}

struct Quirk
{
    const char* name;
    void (*check)();
};

const Quirk quirks[] = {
    { "NullSpeakerArrangements", nullSpeakerArrangements },
    { "RateAndBlockSizeWhileResumed", rateAndBlockSizeWhileResumed },
    { "LowSampleRates", lowSampleRates },
    { "ParameterValuesOutOfRange", parameterValuesOutOfRange },
    { "NonFiniteInputSample", nonFiniteInputSample },
    { "OddProcessCalls", oddProcessCalls<float> },
    { "OddDoubleProcessCalls", oddProcessCalls<double> },
};

void PrintTo (const Quirk& quirk, std::ostream* out)
{
    *out << quirk.name;
}

class Vst2HostQuirk : public ::testing::TestWithParam<Quirk>
{
};
} // namespace

TEST_P (Vst2HostQuirk, PluginCopes)
{
    GetParam().check();
}

INSTANTIATE_TEST_SUITE_P (RealHosts, Vst2HostQuirk, ::testing::ValuesIn (quirks),
                          [] (const ::testing::TestParamInfo<Quirk>& info) { return std::string (info.param.name); });

// Editor calls as some hosts send them: a size query with nowhere to write
// the size, an editor opened into no window or into one that is gone, and a
// close after the host destroyed its window (and the editor's with it). None
// may crash, show a window of its own or cause an X error (each would end a
// host with Xlib's default handler), and the editor opens as usual after it.
TEST (Vst2HostEditorQuirksInWindow, PluginCopes)
{
    if (! VstEditorWindow::available())
        GTEST_SKIP() << "needs an X display (run under xvfb-run -a)";
    const ManagedDesktop desktop;
    SKIP_WITHOUT_A_DESKTOP (desktop);

    struct Case
    {
        const char* what;
        std::function<void (VstPlugin&)> call;
    };
    const Case cases[] = {
        { "effEditGetRect with a null pointer", [] (VstPlugin& plugin) {
              EXPECT_EQ (plugin.dispatch (effEditGetRect, 0, 0, nullptr), 0);
          } },
        { "effEditOpen without a parent window", [] (VstPlugin& plugin) {
              EXPECT_EQ (plugin.dispatch (effEditOpen, 0, 0, nullptr), 0);
              plugin.dispatch (effEditClose);
          } },
        { "effEditOpen into a window that is gone", [] (VstPlugin& plugin) {
              const auto gone = XWindows::destroyedWindow();
              ASSERT_NE (gone, 0u);
              EXPECT_EQ (plugin.dispatch (effEditOpen, 0, 0, reinterpret_cast<void*> (gone)), 0);
              plugin.dispatch (effEditClose);
          } },
        { "the host's window destroyed before effEditClose", [] (VstPlugin& plugin) {
              VstEditorWindow window (plugin);
              ASSERT_TRUE (window.open());
              window.destroyHostWindow();
              window.close();
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        VstPlugin plugin;
        ASSERT_TRUE (plugin.effect() != nullptr);
        plugin.start (48000.0, 512);
        const int windowsBefore = XWindows::viewableTopLevelCount();
        const auto errorsBefore = XErrorLog::count();

        c.call (plugin);
        // A few turns of the host's loop, as after any call.
        for (int turn = 0; turn < 5; ++turn)
            plugin.idle();
        EXPECT_EQ (XWindows::viewableTopLevelCount(), windowsBefore);

        VstEditorWindow window (plugin);
        ASSERT_TRUE (window.open());
        window.close();
        EXPECT_EQ (window.windowsLeftAtClose(), 0);
        EXPECT_EQ (XErrorLog::since (errorsBefore), "");
    }
}

namespace
{
// A host that destroys its window while the editor is open and sends
// effEditClose only later, its loop going on in between, as some hosts do
// (and hosts that show the editor from another process may).
struct WindowGone
{
    const char* name;
    // On a desktop (the display's window manager, or else openbox); else on
    // a bare display that has the window manager's atoms, as any desktop
    // has, so that only what the plug-in does itself is counted.
    bool managed;
    // The host changes every parameter before each idle call once its
    // window is gone.
    bool automates;
    // Another instance's editor stays open beside it, and gets its idle
    // calls too.
    bool besideAnother = false;
};

void PrintTo (const WindowGone& row, std::ostream* out)
{
    *out << row.name;
}

class Vst2HostWindowGoneInWindow : public ::testing::TestWithParam<WindowGone>
{
};

// Open, destroy, idle, close, the window going right after effEditOpen in
// every other cycle and once the editor has been shown a while in the rest.
// Before idle calls kept the editor's X errors from the host, every run of
// each row failed (10 of 10), with errors in every cycle, except on the bare
// display without automation, where only the cycles whose window went right
// after effEditOpen brought them.
constexpr int windowGoneCycles = 6;
} // namespace

// From the moment the host's window is gone until effEditClose, nothing the
// plug-in does reaches the host as an X error: not the framework handling the
// events of the editor's window that went with it, nor the editor repainting
// the values the host automates into it. Afterwards the editor opens into a
// new window as usual and shows the values the host set meanwhile, as a
// second instance with those values shows them.
TEST_P (Vst2HostWindowGoneInWindow, NoXErrorReachesTheHostBeforeEffEditClose)
{
    if (! VstEditorWindow::available())
        GTEST_SKIP() << "needs an X display (run under xvfb-run -a)";
    const auto& row = GetParam();
    std::optional<ManagedDesktop> desktop;
    std::optional<XWindows::DesktopAtoms> atoms;
    if (row.managed)
    {
        desktop.emplace();
        SKIP_WITHOUT_A_DESKTOP (*desktop);
    }
    else
    {
        SKIP_WITH_A_WINDOW_MANAGER_RUNNING();
        atoms.emplace();
    }

    VstPlugin plugin;
    ASSERT_NE (plugin.effect(), nullptr);
    plugin.start (48000.0, 512);
    const int numParameters = plugin.effect()->numParams;
    int step = 0;
    const auto automate = [&] {
        ++step;
        for (int index = 0; index < numParameters; ++index)
            plugin.setParameter (index, std::fmod (0.137f * (float) step + 0.1f * (float) index, 1.0f));
    };
    // A session's values, away from the defaults.
    automate();

    std::optional<VstPlugin> other;
    std::optional<VstEditorWindow> otherWindow;
    if (row.besideAnother)
    {
        other.emplace();
        ASSERT_NE (other->effect(), nullptr);
        otherWindow.emplace (*other, 400, 0);
        ASSERT_TRUE (otherWindow->open());
    }

    const auto errorsBefore = XErrorLog::count();
    for (int cycle = 0; cycle < windowGoneCycles; ++cycle)
    {
        SCOPED_TRACE ("cycle " + std::to_string (cycle));
        VstEditorWindow window (plugin);
        // The window goes right after effEditOpen, or once the editor has
        // been shown for a while.
        if (cycle % 2 == 0)
        {
            ASSERT_TRUE (window.openWithoutLoop());
        }
        else
        {
            ASSERT_TRUE (window.open());
            window.pump (400);
        }
        window.destroyHostWindow();
        // Half a second of the host's loop at 50 Hz.
        for (int turn = 0; turn < 25; ++turn)
        {
            if (row.automates)
                automate();
            // Hosts ask for the editor's size as they lay out their window.
            ERect* rect = nullptr;
            plugin.dispatch (effEditGetRect, 0, 0, &rect);
            EXPECT_NE (rect, nullptr);
            plugin.idle();
            if (other)
                other->idle();
            std::this_thread::sleep_for (std::chrono::milliseconds (20));
        }
        window.close();
    }
    EXPECT_EQ (XErrorLog::since (errorsBefore), "");
    if (otherWindow)
    {
        EXPECT_EQ (otherWindow->screenshot().unpaintedTile(), "") << "the other editor stopped drawing";
        otherWindow->close();
        EXPECT_EQ (otherWindow->windowsLeftAtClose(), 0);
    }

    VstPlugin reference;
    ASSERT_NE (reference.effect(), nullptr);
    for (int index = 0; index < numParameters; ++index)
        reference.setParameter (index, plugin.getParameter (index));
    VstEditorWindow referenceWindow (reference);
    ASSERT_TRUE (referenceWindow.open());
    const auto expected = referenceWindow.screenshot();
    referenceWindow.close();

    VstEditorWindow window (plugin);
    ASSERT_TRUE (window.open());
    EXPECT_TRUE (window.pumpUntil ([&] { return window.screenshot().pixels == expected.pixels; }))
        << "the editor does not show what another instance with the same values shows";
    window.close();
    EXPECT_EQ (window.windowsLeftAtClose(), 0);
    EXPECT_EQ (XErrorLog::since (errorsBefore), "");
}

INSTANTIATE_TEST_SUITE_P (
    Hosts, Vst2HostWindowGoneInWindow,
    ::testing::Values (WindowGone { "BareIdle", false, false }, WindowGone { "BareAutomation", false, true },
                       WindowGone { "DesktopIdle", true, false }, WindowGone { "DesktopAutomation", true, true },
                       WindowGone { "DesktopBesideAnotherEditor", true, true, true }),
    [] (const ::testing::TestParamInfo<WindowGone>& info) { return std::string (info.param.name); });
