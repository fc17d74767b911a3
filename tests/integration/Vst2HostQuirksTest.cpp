// What real hosts do to the plug-in that a well-behaved host does not: calls
// with null pointers, setup calls in an unusual order, values outside the
// parameter range and audio that goes bad. Each row drives the real module
// through its entry point and checks that the plug-in copes.
#include "AudioChecks.h"
#include "VstPlugin.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>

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

struct Quirk
{
    const char* name;
    void (*check)();
};

const Quirk quirks[] = {
    { "NullSpeakerArrangements", nullSpeakerArrangements },
    { "RateAndBlockSizeWhileResumed", rateAndBlockSizeWhileResumed },
    { "ParameterValuesOutOfRange", parameterValuesOutOfRange },
    { "NonFiniteInputSample", nonFiniteInputSample },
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
