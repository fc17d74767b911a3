// lumetra_host: a small VST2 host for trying the plug-in from the command
// line. It prints the plug-in's description and, given a WAV file or a
// generated signal, runs it through the plug-in and writes the result; with
// --editor it shows the plug-in's editor in a window.
#include <JuceHeader.h>

#include "tools/host/PluginHost.h"
#include "tools/host/QuietX11.h"
#include "tools/host/TestSignals.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <vector>

namespace
{
const char* const usage =
    "usage: lumetra_host PLUGIN.so [options]\n"
    "  --in FILE.wav        process this WAV file\n"
    "  --signal KIND        process a generated signal: chord, bursts, noise, square, silence, demo\n"
    "  --demo               the demo signal (a chord, then noise bursts; 4 s at 44.1 kHz stereo)\n"
    "  --seconds S          length of a generated signal (default 4)\n"
    "  --rate HZ            sample rate of a generated signal (default 44100)\n"
    "  --channels N         channels of a generated signal, 1 or 2 (default 2)\n"
    "  --block N            samples per processing call (default 512)\n"
    "  --program N          select program N before processing\n"
    "  --param NAME=VALUE   set a parameter, by name or index, to a normalised value 0..1\n"
    "                       (repeatable; applied after --program)\n"
    "  --bpm BPM            tempo reported to the plug-in through the host's time info\n"
    "  --out FILE.wav       write the processed audio (32-bit float WAV)\n"
    "  --quiet              do not print the plug-in's description\n"
    "  --editor             then show the plug-in's editor in a window until it is closed\n"
    "                       (needs a display)\n"
    "Without --in, --signal or --demo the program only prints the description.\n";

// The most samples per channel the program holds in memory, read or
// generated: two such buffers (input and output) of two channels take 16 GB.
constexpr juce::int64 maxSamples = (juce::int64) 1 << 30;

struct Options
{
    juce::File plugin;
    juce::File inFile;
    juce::File outFile;
    juce::String signal;
    double seconds = 4.0;
    double sampleRate = 44100.0;
    int channels = 2;
    int blockSize = 512;
    int program = -1;
    double bpm = 0.0;
    bool quiet = false;
    bool editor = false;
    std::vector<std::pair<juce::String, float>> params;
};

bool parseNumber (const juce::String& text, double& out)
{
    const auto t = text.trim();
    if (t.isEmpty() || ! t.containsOnly ("0123456789.-+eE"))
        return false;
    out = t.getDoubleValue();
    return std::isfinite (out);
}

// Returns an error text, empty on success.
juce::String parse (const juce::StringArray& args, Options& o)
{
    if (args.isEmpty() || args[0].startsWith ("-"))
        return "the first argument is the plug-in file";
    o.plugin = juce::File::getCurrentWorkingDirectory().getChildFile (args[0]);

    for (int i = 1; i < args.size(); ++i)
    {
        const auto& a = args[i];
        auto value = [&] (juce::String& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        auto number = [&] (double& out, double lo, double hi) {
            juce::String text;
            return value (text) && parseNumber (text, out) && out >= lo && out <= hi;
        };
        // A count given as 1.5 is a typing error, not a request for 1.
        auto whole = [&] (double& out, double lo, double hi) {
            return number (out, lo, hi) && out == std::floor (out);
        };
        juce::String text;
        double d = 0.0;

        if (a == "--in" && value (text))
            o.inFile = juce::File::getCurrentWorkingDirectory().getChildFile (text);
        else if (a == "--out" && value (text))
            o.outFile = juce::File::getCurrentWorkingDirectory().getChildFile (text);
        else if (a == "--signal" && value (text))
        {
            if (! TestSignals::isKnownKind (text))
                return "unknown signal '" + text + "'; one of: " + TestSignals::kindNames().joinIntoString (", ");
            o.signal = text;
        }
        else if (a == "--demo")
        {
            o.signal = "demo";
            o.seconds = 4.0;
            o.sampleRate = 44100.0;
            o.channels = 2;
        }
        else if (a == "--seconds" && number (d, 0.001, 3600.0))
            o.seconds = d;
        else if (a == "--rate" && number (d, 8000.0, 768000.0))
            o.sampleRate = d;
        else if (a == "--channels" && whole (d, 1.0, 2.0))
            o.channels = (int) d;
        else if (a == "--block" && whole (d, 1.0, 65536.0))
            o.blockSize = (int) d;
        else if (a == "--program" && whole (d, 0.0, 1.0e6))
            o.program = (int) d;
        else if (a == "--bpm" && number (d, 1.0, 1000.0))
            o.bpm = d;
        else if (a == "--param" && value (text))
        {
            const auto name = text.upToFirstOccurrenceOf ("=", false, false).trim();
            if (! text.contains ("=") || name.isEmpty() || ! parseNumber (text.fromFirstOccurrenceOf ("=", false, false), d))
                return "--param wants NAME=VALUE, got '" + text + "'";
            o.params.emplace_back (name, (float) d);
        }
        else if (a == "--quiet")
            o.quiet = true;
        else if (a == "--editor")
            o.editor = true;
        else
            return "bad or incomplete option '" + a + "'";
    }
    if (o.inFile != juce::File() && o.signal.isNotEmpty())
        return "give either --in or --signal/--demo, not both";
    if (o.signal.isNotEmpty() && std::round (o.seconds * o.sampleRate) > (double) maxSamples)
        return "the signal is too long: at most " + juce::String (maxSamples) + " samples (--seconds times --rate)";
    return {};
}

bool readWav (const juce::File& file, juce::AudioBuffer<float>& buffer, double& sampleRate, juce::String& error)
{
    error = "cannot read WAV file " + file.getFullPathName();
    std::unique_ptr<juce::InputStream> stream (file.createInputStream());
    if (stream == nullptr)
    {
        if (! file.exists())
            error << ": no such file";
        return false;
    }
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (stream.release(), true));
    if (reader == nullptr)
        return false;
    error.clear();

    // A header can promise more audio than the file holds (a recording cut
    // short, or a damaged file): read only what is there.
    auto length = reader->lengthInSamples;
    const auto bytesPerFrame = (juce::int64) reader->numChannels * reader->bitsPerSample / 8;
    if (bytesPerFrame > 0)
        length = juce::jmin (length, file.getSize() / bytesPerFrame);
    if (length <= 0 || length > maxSamples)
    {
        error = "unsupported length in " + file.getFullPathName();
        return false;
    }
    buffer.setSize ((int) juce::jlimit (1u, 2u, reader->numChannels), (int) length);
    reader->read (&buffer, 0, buffer.getNumSamples(), 0, true, buffer.getNumChannels() > 1);
    sampleRate = reader->sampleRate;
    return true;
}

bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& buffer, double sampleRate, juce::String& error)
{
    error = "cannot write " + file.getFullPathName();
    file.getParentDirectory().createDirectory();
    // The stream appends to what is there, so an old file goes first; a
    // device or pipe (/dev/null) is written to as it is, never removed.
    std::error_code ignored;
    if (std::filesystem::is_regular_file (file.getFullPathName().toStdString(), ignored))
        file.deleteFile();
    std::unique_ptr<juce::FileOutputStream> stream (file.createOutputStream());
    if (stream == nullptr || stream->failedToOpen())
        return false;
    juce::WavAudioFormat wav;
    auto& written = *stream;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), sampleRate, (unsigned int) buffer.getNumChannels(), 32, {}, 0));
    if (writer == nullptr)
        return false;
    stream.release(); // the writer owns it now
    if (! writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples()))
        return false;
    // A full disk can show only when the last buffered bytes go out: the
    // writer's flush sends them (its header rewrite fails harmlessly on a
    // pipe, so only the stream's own state counts).
    writer->flush();
    if (written.getStatus().failed())
        return false;
    error.clear();
    return true;
}

void printSummary (const juce::AudioBuffer<float>& out, double sampleRate)
{
    bool finite = true;
    double sumSquares = 0.0;
    float peak = 0.0f;
    for (int ch = 0; ch < out.getNumChannels(); ++ch)
        for (int i = 0; i < out.getNumSamples(); ++i)
        {
            const float v = out.getSample (ch, i);
            if (! std::isfinite (v))
            {
                finite = false;
                continue;
            }
            peak = juce::jmax (peak, std::abs (v));
            sumSquares += (double) v * v;
        }
    const double count = juce::jmax (1, out.getNumChannels() * out.getNumSamples());
    std::cout << "processed:  " << out.getNumSamples() << " samples, " << out.getNumChannels() << " channels at "
              << sampleRate << " Hz; peak " << peak << ", rms " << std::sqrt (sumSquares / count)
              << ", finite " << (finite ? "yes" : "no") << "\n";
}

// The plug-in's editor in a window of its own; closing the window ends the
// message loop that showEditor runs.
class EditorWindow : public juce::DocumentWindow
{
public:
    // Put on the desktop only once it is set up: the framework replaces a
    // window on the desktop when its title bar changes, and tools that look
    // for the window by its title could pick the one about to go.
    EditorWindow (const juce::String& title, juce::AudioProcessorEditor* editor)
        : juce::DocumentWindow (title, juce::Colours::black, juce::DocumentWindow::closeButton, false)
    {
        setUsingNativeTitleBar (true);
        setContentOwned (editor, true);
        setResizable (false, false);
        centreWithSize (getWidth(), getHeight());
        addToDesktop();
        setVisible (true);
    }

    void closeButtonPressed() override { juce::MessageManager::getInstance()->stopDispatchLoop(); }
};

int showEditor (PluginHost& host)
{
    const char* display = std::getenv ("DISPLAY");
    if (display == nullptr || *display == 0)
    {
        std::cerr << "lumetra_host: --editor needs a display (DISPLAY is not set)\n";
        return 1;
    }
    auto* editor = host.getInstance().createEditorIfNeeded();
    if (editor == nullptr)
    {
        std::cerr << "lumetra_host: the plug-in opened no editor\n";
        return 1;
    }
    EditorWindow window (host.getDescription().name, editor);
    juce::MessageManager::getInstance()->runDispatchLoop();
    return 0;
}

int run (const Options& o)
{
    juce::AudioBuffer<float> input;
    double sampleRate = o.sampleRate;
    juce::String error;
    // Said before any work is done; writing would otherwise remove an empty
    // folder to put the file in its place.
    if (o.outFile.isDirectory())
    {
        std::cerr << "lumetra_host: --out names a folder: " << o.outFile.getFullPathName() << "\n";
        return 1;
    }
    if (o.inFile != juce::File() && ! readWav (o.inFile, input, sampleRate, error))
    {
        std::cerr << "lumetra_host: " << error << "\n";
        return 1;
    }
    if (o.signal.isNotEmpty())
        input = TestSignals::generate (o.signal, sampleRate, o.seconds, o.channels);
    const bool processing = input.getNumSamples() > 0;

    auto host = PluginHost::load (o.plugin, sampleRate, o.blockSize, error);
    if (host == nullptr)
    {
        std::cerr << "lumetra_host: " << error << "\n";
        return 1;
    }

    if (o.program >= 0 && ! host->selectProgram (o.program, error))
    {
        std::cerr << "lumetra_host: " << error << "\n";
        return 1;
    }
    for (const auto& [name, value] : o.params)
        if (! host->setParameter (name, value, error))
        {
            std::cerr << "lumetra_host: " << error << "\n";
            return 1;
        }
    host->setTempo (o.bpm);

    if (! o.quiet)
        host->printDescription (std::cout);

    if (processing)
    {
        const auto output = host->process (input, o.blockSize);
        printSummary (output, sampleRate);
        if (o.outFile != juce::File())
        {
            if (! writeWav (o.outFile, output, sampleRate, error))
            {
                std::cerr << "lumetra_host: " << error << "\n";
                return 1;
            }
            std::cout << "written:    " << o.outFile.getFullPathName() << "\n";
        }
    }
    else if (o.outFile != juce::File())
    {
        std::cerr << "lumetra_host: --out needs --in, --signal or --demo\n";
        return 1;
    }
    return o.editor ? showEditor (*host) : 0;
}
} // namespace

int main (int argc, char** argv)
{
    quietX11ForConsoleHost();

    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::CharPointer_UTF8 (argv[i]));
    if (args.contains ("--help") || args.contains ("-h"))
    {
        std::cout << usage;
        return 0;
    }

    Options options;
    if (const auto error = parse (args, options); error.isNotEmpty())
    {
        std::cerr << "lumetra_host: " << error << "\n" << usage;
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    return run (options);
}
