/*
 * Wraps one VST2 plug-in for a console host. load instantiates the module's first plug-in type at
 * the given rate and block size, and attaches a play head that reads the host's tempo atomic.
 * Every other method dereferences instance, so it may be called only on a host that load returned.
 * process re-prepares the plug-in only when the block size changes, then feeds it the input block
 * by block, setting the play head's sample position first.
 */
#include "tools/host/PluginHost.h"

#include <pluginterfaces/vst2.x/aeffect.h>

#include <cmath>

class PluginHost::TempoPlayHead : public juce::AudioPlayHead
{
public:
    explicit TempoPlayHead (const std::atomic<double>& bpmSource) : bpm (bpmSource) {}

    // Always reports playing, at the start of the current block; the tempo is set only when the
    // atomic holds a positive value, so setTempo (0) reports none.
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setTimeInSamples (samplePosition);
        const double b = bpm.load();
        if (b > 0.0)
            info.setBpm (b);
        return info;
    }

    juce::int64 samplePosition = 0;

private:
    const std::atomic<double>& bpm;
};

juce::String fourCharCodeText (int code)
{
    juce::String text;
    // Bytes go most significant first and unprintable ones show as '?', so 0x41424300 gives 'ABC?'
    // (0x41424300).
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        const auto c = (char) ((code >> shift) & 0xff);
        text << (c >= 32 && c < 127 ? juce::String::charToString (c) : juce::String ("?"));
    }
    return "'" + text + "' (0x" + juce::String::toHexString ((juce::uint32) code).paddedLeft ('0', 8).toUpperCase() + ")";
}

std::unique_ptr<PluginHost> PluginHost::load (const juce::File& module, double rate, int blockSize, juce::String& error)
{
    if (! module.existsAsFile())
    {
        error = "no such file: " + module.getFullPathName();
        return nullptr;
    }

    std::unique_ptr<PluginHost> host (new PluginHost());
    host->sampleRate = rate;
    // The format manager takes ownership of format; the raw pointer is kept only to scan the file.
    auto* format = new juce::VSTPluginFormat();
    host->formats.addFormat (format);

    juce::OwnedArray<juce::PluginDescription> found;
    format->findAllTypesForFile (found, module.getFullPathName());
    if (found.isEmpty())
    {
        error = "not a loadable VST2 plug-in: " + module.getFullPathName();
        return nullptr;
    }

    host->description = *found.getFirst();
    host->instance = host->formats.createPluginInstance (host->description, rate, blockSize, error);
    if (host->instance == nullptr)
    {
        if (error.isEmpty())
            error = "the plug-in could not be instantiated";
        return nullptr;
    }

    host->playHead = std::make_unique<TempoPlayHead> (host->tempo);
    host->instance->setPlayHead (host->playHead.get());
    return host;
}

PluginHost::~PluginHost()
{
    // The instance goes here, before the members: playHead is declared after instance, so it would
    // otherwise be destroyed first while the plug-in still points at it.
    if (instance != nullptr)
    {
        instance->releaseResources();
        instance->setPlayHead (nullptr);
        instance.reset();
    }
}

void PluginHost::printDescription (std::ostream& out)
{
    auto& p = *instance;
    out << "file:       " << description.fileOrIdentifier << "\n"
        << "name:       " << description.descriptiveName << "\n"
        << "vendor:     " << description.manufacturerName << "\n"
        << "unique ID:  " << fourCharCodeText (description.uniqueId) << "\n"
        << "version:    " << versionText() << "\n"
        << "category:   " << description.category << "\n"
        << "channels:   " << p.getTotalNumInputChannels() << " in, " << p.getTotalNumOutputChannels() << " out\n"
        << "editor:     " << (p.hasEditor() ? "yes" : "no") << "\n"
        << "programs:   " << p.getNumPrograms() << " (current " << p.getCurrentProgram() << ")\n";
    for (int i = 0; i < p.getNumPrograms(); ++i)
        out << "  " << i << ": " << p.getProgramName (i) << "\n";

    const auto& params = p.getParameters();
    out << "parameters: " << params.size() << "\n";
    for (auto* param : params)
        out << "  " << param->getParameterIndex() << ": " << param->getName (64) << " = "
            << param->getCurrentValueAsText() << " (" << juce::String (param->getValue(), 5) << ")\n";
}

juce::String PluginHost::versionText() const
{
    // The effect record's version is what hosts store with a project; a
    // JUCE plug-in encodes it as 0xMMmmbb.
    struct EffectRecord : juce::ExtensionsVisitor
    {
        void visitVSTClient (const VSTClient& client) override { effect = client.getAEffectPtr(); }
        const AEffect* effect = nullptr;
    } record;
    instance->getExtensions (record);
    const auto* effect = record.effect;
    // Values below 0x10000 are not read as the packed form, and the scanned description's version
    // is shown instead; 0x010203 gives "1.2.3 (0x010203)".
    if (effect == nullptr || effect->version < 0x10000)
        return description.version;
    const int v = effect->version;
    return juce::String (v >> 16) + "." + juce::String ((v >> 8) & 0xff) + "." + juce::String (v & 0xff)
         + " (0x" + juce::String::toHexString (v).paddedLeft ('0', 6).toUpperCase() + ")";
}

bool PluginHost::setParameter (const juce::String& name, float value, juce::String& error)
{
    if (! std::isfinite (value) || value < 0.0f || value > 1.0f)
    {
        error = "parameter values are normalised, 0 to 1: " + juce::String (value);
        return false;
    }

    const auto& params = instance->getParameters();
    juce::AudioProcessorParameter* target = nullptr;
    // Names must match exactly; with duplicates the last match wins, since the loop does not stop.
    for (auto* param : params)
        if (param->getName (64) == name)
            target = param;
    // Only when no name matches is an all-digit name taken as a list position; a position out of
    // range gives null and the error below.
    if (target == nullptr && name.containsOnly ("0123456789") && name.isNotEmpty())
        target = params[name.getIntValue()];
    if (target == nullptr)
    {
        error = "no parameter named " + name;
        return false;
    }

    target->setValueNotifyingHost (value);
    return true;
}

bool PluginHost::selectProgram (int index, juce::String& error)
{
    if (index < 0 || index >= instance->getNumPrograms())
    {
        error = "no program " + juce::String (index) + " (the plug-in has " + juce::String (instance->getNumPrograms()) + ")";
        return false;
    }
    instance->setCurrentProgram (index);
    return true;
}

juce::AudioBuffer<float> PluginHost::process (const juce::AudioBuffer<float>& input, int blockSize)
{
    auto& p = *instance;
    blockSize = juce::jmax (1, blockSize);

    // Ask for the input's channel count in and stereo out, as a host's
    // insert would; a plug-in that refuses keeps its own layout.
    const int inChannels = juce::jlimit (1, 2, input.getNumChannels());
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::canonicalChannelSet (inChannels));
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    // The layout is asked for only with exactly one bus each way; its result is not checked, so
    // channel counts are read back from the plug-in.
    if (p.getBusCount (true) == 1 && p.getBusCount (false) == 1)
        p.setBusesLayout (layout);

    // preparedBlockSize starts at 0, so the first call always prepares; later calls with the same
    // block size skip prepareToPlay.
    if (blockSize != preparedBlockSize)
    {
        p.prepareToPlay (sampleRate, blockSize);
        preparedBlockSize = blockSize;
    }

    const int numIns = p.getTotalNumInputChannels();
    // The output is clamped to one or two channels; work has room for the plug-in's inputs and
    // outputs alike, since processBlock works in place.
    const int numOuts = juce::jmax (1, juce::jmin (2, p.getTotalNumOutputChannels()));
    const int length = input.getNumSamples();
    juce::AudioBuffer<float> work (juce::jmax (numIns, p.getTotalNumOutputChannels(), 1), blockSize);
    juce::AudioBuffer<float> output (numOuts, length);
    juce::MidiBuffer midi;

    for (int pos = 0; pos < length; pos += blockSize)
    {
        // The last block may be short: 1000 samples at block size 256 run as 256, 256, 256 and
        // 232.
        const int n = juce::jmin (blockSize, length - pos);
        work.setSize (work.getNumChannels(), n, false, false, true);
        work.clear();
        // Channels past the source's count repeat its last channel, so a mono input fills both
        // inputs of a stereo plug-in.
        for (int ch = 0; ch < juce::jmin (numIns, work.getNumChannels()); ++ch)
            work.copyFrom (ch, 0, input, juce::jmin (ch, input.getNumChannels() - 1), pos, n);

        playHead->samplePosition = pos;
        p.processBlock (work, midi);
        // Emptied after each block so MIDI the plug-in puts out is not fed back into the next
        // block.
        midi.clear();

        for (int ch = 0; ch < numOuts; ++ch)
            output.copyFrom (ch, pos, work, ch, 0, n);
    }
    return output;
}
