// The project's host program (lumetra_host) run as a separate process on the
// built plug-in, as a user would run it.
#include "AudioChecks.h"
#include "EditorScreenshot.h"
#include "WaitUntil.h"
#include "XWindows.h"

#include "processor/ProductFacts.h"

#include <JuceHeader.h>
#include <gtest/gtest.h>

#include <cstring>

namespace
{
struct RunResult
{
    int exitCode = -1;
    juce::String output;
};

// prefix goes before the program (env and its options, for one).
RunResult runHost (juce::StringArray args, const juce::StringArray& prefix = {})
{
    args.insert (0, LUMETRA_HOST_PROGRAM);
    for (int i = prefix.size(); --i >= 0;)
        args.insert (0, prefix[i]);
    juce::ChildProcess process;
    RunResult result;
    if (! process.start (args, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return result;
    result.output = process.readAllProcessOutput();
    if (! process.waitForProcessToFinish (60000))
    {
        process.kill();
        return result;
    }
    result.exitCode = (int) process.getExitCode();
    return result;
}

juce::File tempDir()
{
    auto dir = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("lumetra-host-test");
    dir.createDirectory();
    return dir;
}

struct Wav
{
    double sampleRate = 0.0;
    juce::AudioBuffer<float> audio;
};

bool readWav (const juce::File& file, Wav& wav)
{
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatReader> reader (format.createReaderFor (file.createInputStream().release(), true));
    if (reader == nullptr)
        return false;
    wav.sampleRate = reader->sampleRate;
    wav.audio.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    return reader->read (&wav.audio, 0, wav.audio.getNumSamples(), 0, true, true);
}

bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, int bits = 24)
{
    file.deleteFile();
    juce::WavAudioFormat format;
    std::unique_ptr<juce::OutputStream> stream (file.createOutputStream());
    if (stream == nullptr)
        return false;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        format.createWriterFor (stream.get(), sampleRate, (unsigned int) juce::jmax (1, audio.getNumChannels()), bits, {}, 0));
    if (writer == nullptr)
        return false;
    stream.release();
    return writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

std::vector<float> channel (const juce::AudioBuffer<float>& b, int ch)
{
    return std::vector<float> (b.getReadPointer (ch), b.getReadPointer (ch) + b.getNumSamples());
}
} // namespace

TEST (HostProgram, PrintsThePluginsIdentity)
{
    const auto r = runHost ({ LUMETRA_VST2_MODULE });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    EXPECT_TRUE (r.output.contains ("name:       " + juce::String (ProductFacts::displayName))) << r.output;
    EXPECT_TRUE (r.output.contains ("vendor:     " + juce::String (ProductFacts::maker))) << r.output;
    EXPECT_TRUE (r.output.contains ("unique ID:  'Ttz4' (0x54747A34)")) << r.output;
    EXPECT_TRUE (r.output.contains ("version:    " + juce::String (ProductFacts::version) + " (0x"
                                    + juce::String::toHexString (JucePlugin_VersionCode).paddedLeft ('0', 6) + ")")) << r.output;
    EXPECT_TRUE (r.output.contains ("editor:     yes")) << r.output;
}

TEST (HostProgram, RendersTheDemoToAStereoWav)
{
    const auto out = tempDir().getChildFile ("demo.wav");
    out.deleteFile();
    const auto r = runHost ({ LUMETRA_VST2_MODULE, "--demo", "--out", out.getFullPathName(), "--quiet" });
    ASSERT_EQ (r.exitCode, 0) << r.output;

    Wav wav;
    ASSERT_TRUE (readWav (out, wav));
    EXPECT_EQ (wav.sampleRate, 44100.0);
    ASSERT_EQ (wav.audio.getNumChannels(), 2);
    EXPECT_EQ (wav.audio.getNumSamples(), 4 * 44100);
    for (int ch = 0; ch < 2; ++ch)
    {
        const auto v = channel (wav.audio, ch);
        EXPECT_TRUE (AudioChecks::allFinite (v));
        // Both halves carry sound: the chord and the noise bursts.
        EXPECT_GT (AudioChecks::rms (std::vector<float> (v.begin(), v.begin() + 2 * 44100)), 0.01);
        EXPECT_GT (AudioChecks::rms (std::vector<float> (v.begin() + 2 * 44100, v.end())), 0.01);
    }
}

TEST (HostProgram, ProcessesAWavFileAtItsOwnRate)
{
    // A mono 48 kHz file: the output keeps the rate and length, in stereo.
    const auto in = tempDir().getChildFile ("in.wav");
    const auto out = tempDir().getChildFile ("out.wav");
    out.deleteFile();
    {
        juce::AudioBuffer<float> sine (1, 48000);
        const auto s = AudioChecks::sine (330.0, 48000.0, 48000);
        sine.copyFrom (0, 0, s.data(), (int) s.size());
        ASSERT_TRUE (writeWav (in, sine, 48000.0));
    }

    const auto r = runHost ({ LUMETRA_VST2_MODULE, "--in", in.getFullPathName(), "--out", out.getFullPathName(),
                              "--block", "333", "--bpm", "90", "--quiet" });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    EXPECT_TRUE (r.output.contains ("finite yes")) << r.output;

    Wav wav;
    ASSERT_TRUE (readWav (out, wav));
    EXPECT_EQ (wav.sampleRate, 48000.0);
    EXPECT_EQ (wav.audio.getNumSamples(), 48000);
    ASSERT_EQ (wav.audio.getNumChannels(), 2);
    // The mono input feeds both sides of the stereo effect.
    for (int ch = 0; ch < 2; ++ch)
        EXPECT_GT (AudioChecks::rms (channel (wav.audio, ch), 8192), 0.05) << "channel " << ch;
}

// A WAV header can promise more audio than its file holds (a recording cut
// short): the host processes what is there instead of the promised length.
TEST (HostProgram, ReadsOnlyTheAudioAWavFileHolds)
{
    const auto in = tempDir().getChildFile ("cut-short.wav");
    juce::AudioBuffer<float> audio (2, 100);
    audio.clear();
    ASSERT_TRUE (writeWav (in, audio, 44100.0, 16));

    // The data chunk's size, the four bytes after its name, now says ten
    // million stereo frames.
    juce::MemoryBlock bytes;
    ASSERT_TRUE (in.loadFileAsData (bytes));
    int at = -1;
    for (size_t i = 0; i + 8 <= bytes.getSize() && at < 0; ++i)
        if (std::memcmp (static_cast<const char*> (bytes.getData()) + i, "data", 4) == 0)
            at = (int) i + 4;
    ASSERT_GE (at, 0);
    const juce::uint32 promised = juce::ByteOrder::swapIfBigEndian ((juce::uint32) 10000000 * 4);
    bytes.copyFrom (&promised, at, 4);
    ASSERT_TRUE (in.replaceWithData (bytes.getData(), bytes.getSize()));

    const auto r = runHost ({ LUMETRA_VST2_MODULE, "--in", in.getFullPathName(), "--quiet" });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    const auto processed = r.output.fromFirstOccurrenceOf ("processed:", false, false).trim().getLargeIntValue();
    EXPECT_GE (processed, 100) << r.output;
    EXPECT_LE (processed, (juce::int64) bytes.getSize() / 4) << r.output;
}

TEST (HostProgram, RejectsBadInvocationsWithAMessage)
{
    struct Case
    {
        juce::StringArray args;
        int exitCode;
        const char* message;
    };
    // A WAV file without samples, and an empty folder, which an --out naming
    // it must leave in place.
    const auto noAudio = tempDir().getChildFile ("no-audio.wav");
    const auto folder = tempDir().getChildFile ("out-folder");
    ASSERT_TRUE (writeWav (noAudio, {}, 44100.0));
    folder.deleteRecursively();
    ASSERT_TRUE (folder.createDirectory());
    const Case cases[] = {
        { {}, 2, "the first argument is the plug-in file" },
        { { "/nonexistent/Plugin.so" }, 1, "no such file" },
        { { LUMETRA_HOST_PROGRAM }, 1, "not a loadable VST2 plug-in" },
        { { LUMETRA_VST2_MODULE, "--signal", "whistle" }, 2, "unknown signal" },
        { { LUMETRA_VST2_MODULE, "--signal", "noise", "--param", "noSuchParameter=0.5" }, 1, "no parameter named" },
        { { LUMETRA_VST2_MODULE, "--signal", "noise", "--param", "0=1.5" }, 1, "normalised" },
        { { LUMETRA_VST2_MODULE, "--param", "rate" }, 2, "NAME=VALUE" },
        { { LUMETRA_VST2_MODULE, "--block", "0" }, 2, "bad or incomplete option" },
        { { LUMETRA_VST2_MODULE, "--program", "9999" }, 1, "no program 9999" },
        { { LUMETRA_VST2_MODULE, "--out", "x.wav" }, 1, "--out needs" },
        { { LUMETRA_VST2_MODULE, "--in", "/nonexistent/in.wav" }, 1, "cannot read WAV file /nonexistent/in.wav: no such file" },
        { { LUMETRA_VST2_MODULE, "--in", noAudio.getFullPathName() }, 1, "unsupported length" },
        { { LUMETRA_VST2_MODULE, "--signal", "noise", "--out", folder.getFullPathName() }, 1, "--out names a folder" },
        { { LUMETRA_VST2_MODULE, "--signal", "noise", "--seconds", "3600", "--rate", "768000" }, 2, "too long" },
        { { LUMETRA_VST2_MODULE, "--signal", "noise", "--channels", "1.5" }, 2, "bad or incomplete option" },
    };
    for (const auto& c : cases)
    {
        const auto r = runHost (c.args);
        EXPECT_EQ (r.exitCode, c.exitCode) << c.args.joinIntoString (" ") << "\n" << r.output;
        EXPECT_TRUE (r.output.contains (c.message)) << c.args.joinIntoString (" ") << "\n" << r.output;
    }
    EXPECT_TRUE (folder.isDirectory());
}

TEST (HostProgram, AppliesTheProgramAndParametersGivenOnTheCommandLine)
{
    const auto out = tempDir().getChildFile ("silenced.wav");
    out.deleteFile();
    const auto r = runHost ({ LUMETRA_VST2_MODULE, "--program", "11", "--param", "level=0", "--param", "4=0.75",
                              "--signal", "noise", "--seconds", "1", "--out", out.getFullPathName() });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    EXPECT_TRUE (r.output.contains ("programs:   12 (current 11)")) << r.output;
    EXPECT_TRUE (r.output.contains ("  7: level = 0.00000")) << r.output;
    EXPECT_TRUE (r.output.contains ("  4: depth = 0.75000")) << r.output;

    // Level 0 silences the effect once its gain ramp has run.
    Wav wav;
    ASSERT_TRUE (readWav (out, wav));
    for (int ch = 0; ch < wav.audio.getNumChannels(); ++ch)
    {
        const auto v = channel (wav.audio, ch);
        EXPECT_LT (AudioChecks::peak (std::vector<float> (v.begin() + 22050, v.end())), 1.0e-4f) << "channel " << ch;
    }
}

// --editor shows the plug-in's editor in a window and keeps running until the
// window is closed; without a display it says so instead of failing later.
TEST (HostProgram, EditorOptionWantsADisplay)
{
    const auto r = runHost ({ LUMETRA_VST2_MODULE, "--quiet", "--editor" }, { "env", "-u", "DISPLAY" });
    EXPECT_EQ (r.exitCode, 1);
    EXPECT_TRUE (r.output.contains ("--editor needs a display")) << r.output;
}

TEST (HostProgramInWindow, EditorOptionShowsTheEditorUntilTheWindowIsClosed)
{
    if (! VstEditorWindow::available())
        GTEST_SKIP() << "needs an X display (run under xvfb-run -a)";

    // The window bears the plug-in's name as the host lists it. A virtual
    // display that resets while the host starts (it does when its last client
    // leaves) takes the close protocol's atoms with it, and the host's window
    // then cannot take part: such a start is tried again.
    // A sanitized host reports the framework's own leak when it ends.
    const juce::String lsan = juce::SystemStats::getEnvironmentVariable ("LSAN_OPTIONS", {});
    setenv ("LSAN_OPTIONS", (lsan + (lsan.isEmpty() ? "" : ":") + "suppressions=" LUMETRA_LSAN_HOST_EDITOR).toRawUTF8(), 1);

    juce::ChildProcess process;
    unsigned long window = 0;
    for (int attempt = 0; attempt < 3 && window == 0; ++attempt)
    {
        const XWindows::CloseProtocol closeProtocol;
        ASSERT_TRUE (process.start (juce::StringArray { LUMETRA_HOST_PROGRAM, LUMETRA_VST2_MODULE, "--quiet", "--editor" },
                                    juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));
        testwait::until ([&] { return ! process.isRunning() || (window = XWindows::findByTitle ("LumetraTZ4471")) != 0; },
                         [] { juce::Thread::sleep (20); });
        if (window == 0)
        {
            process.kill();
            FAIL() << "no editor window; the host said: " << process.readAllProcessOutput();
        }
        if (! XWindows::acceptsClose (window))
        {
            process.kill();
            process.waitForProcessToFinish (5000);
            window = 0;
        }
    }
    ASSERT_NE (window, 0u) << "the host's window never took part in the close protocol";

    // Once it has drawn, nothing of the window is left unpainted.
    testwait::until ([&] { return XWindows::screenshot (window).unpaintedTile().empty(); }, [] { juce::Thread::sleep (20); });
    const auto raw = XWindows::screenshot (window);
    const auto shot = EditorScreenshot::toImage (raw);
    EditorScreenshot::writeArtefact (shot, "host-editor-screenshot.png");
    EXPECT_GT (shot.getWidth(), 100);
    EXPECT_EQ (raw.unpaintedTile(), "");
    EXPECT_TRUE (process.isRunning());

    ASSERT_TRUE (XWindows::requestClose (window));
    const bool finished = process.waitForProcessToFinish (20000);
    if (! finished)
        process.kill();
    ASSERT_TRUE (finished);
    EXPECT_EQ (process.getExitCode(), 0u) << process.readAllProcessOutput();
    setenv ("LSAN_OPTIONS", lsan.toRawUTF8(), 1);
}
