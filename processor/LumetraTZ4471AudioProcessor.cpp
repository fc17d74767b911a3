#include "processor/LumetraTZ4471AudioProcessor.h"

#include "dsp/RampLength.h"
#include "editor/LumetraTZ4471AudioProcessorEditor.h"
#include "processor/PatchDocument.h"
#include "processor/PresetPath.h"
#include "processor/SanitisedParameter.h"
#include "processor/XmlSafety.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace
{
// Both ramps count as finished below this (bit pattern 0x26901D7D).
constexpr float rampEpsilon = 1e-15f;

// Highest host tempo handed to the models; anything above is a broken host.
constexpr double maxTempo = 1000.0;

void copySamples (float* dest, const float* source, int n)
{
    std::copy (source, source + n, dest);
}
} // namespace

//==============================================================================
LumetraTZ4471AudioProcessor::LumetraTZ4471AudioProcessor()
{
    // The framework's parameter classes, made to ignore or clamp what no
    // parameter should hold, whoever sets them.
    using Bool = SanitisedParameter<juce::AudioParameterBool>;
    using Choice = SanitisedParameter<juce::AudioParameterChoice>;
    using Float = SanitisedParameter<juce::AudioParameterFloat>;

    // Called in index order, so that the framework numbers the parameters as the table does.
    auto add = [this] (Parameters::Index index, auto*& member)
    {
        const auto& definition = Parameters::table[index];
        const juce::ParameterID id { definition.id, 1 };
        using Member = std::remove_pointer_t<std::remove_reference_t<decltype (member)>>;

        if constexpr (std::is_same_v<Member, juce::AudioParameterBool>)
        {
            jassert (definition.kind == Parameters::Kind::toggle);
            member = new Bool (id, definition.name, definition.defaultValue >= 0.5f);
        }
        else if constexpr (std::is_same_v<Member, juce::AudioParameterChoice>)
        {
            jassert (definition.kind == Parameters::Kind::choice);
            juce::StringArray choices;
            for (int i = 0; i < definition.numChoices; ++i)
                choices.add (definition.choiceLabel (i));
            member = new Choice (id, definition.name, choices, (int) definition.defaultValue);
        }
        else
        {
            static_assert (std::is_same_v<Member, juce::AudioParameterFloat>);
            jassert (definition.kind == Parameters::Kind::continuous);
            const auto& r = definition.range;
            member = new Float (id, definition.name, { r.start, r.end, r.interval }, definition.defaultValue);
        }

        addParameter (member);
        jassert (member->getParameterIndex() == index);
        parameterInfos_.add (new ParameterInfo (*member));
        member->addListener (this);
    };

    add (Parameters::onBypass, onBypassParam_);
    add (Parameters::phaserType, phaserTypeParam_);
    add (Parameters::rate, rateParam_);
    add (Parameters::rateSync, rateSyncParam_);
    add (Parameters::depth, depthParam_);
    add (Parameters::feedback, feedbackParam_);
    add (Parameters::mix, mixParam_);
    add (Parameters::level, levelParam_);
    add (Parameters::stereo, stereoParam_);
    add (Parameters::sync, syncParam_);
    jassert (getParameters().size() == Parameters::count);

    initialisePrograms();
}

LumetraTZ4471AudioProcessor::~LumetraTZ4471AudioProcessor() = default;

juce::AudioProcessorEditor* LumetraTZ4471AudioProcessor::createEditor()
{
    return new LumetraTZ4471AudioProcessorEditor (*this, EditorEnvironment::fromSystem());
}

juce::int32 LumetraTZ4471AudioProcessor::getAAXPluginIDForMainBusConfig (const juce::AudioChannelSet& in,
                                                                         const juce::AudioChannelSet& out,
                                                                         bool idForAudioSuite) const
{
    // Saved host sessions refer to the three usual layouts by these IDs. Every
    // other pair keeps the framework's own ID, which is unique per pair.
    const juce::int32 base = idForAudioSuite ? 0x6A796161 /* 'jyaa' */ : 0x6A636161 /* 'jcaa' */;
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();

    if (in == mono && out == mono)
        return base + 2;
    if (in == mono && out == stereo)
        return base + 1;
    if (in == stereo && out == stereo)
        return base;
    return juce::AudioProcessor::getAAXPluginIDForMainBusConfig (in, out, idForAudioSuite);
}

bool LumetraTZ4471AudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // A VST2 host cannot ask which layouts the effect takes: the framework
    // announces the widest one accepted, and hosts then wire that many
    // channels (every layout would mean 64 in and 64 out, of which only two
    // reach a stereo track). The effect works on one or two channels: a mono
    // or stereo input into stereo, or mono into mono. Other formats list each
    // accepted layout on its own, and their hosts' sessions name those, so
    // they keep every layout.
    if (wrapperType != wrapperType_VST)
        return juce::AudioProcessor::isBusesLayoutSupported (layouts);

    const auto in = layouts.getMainInputChannelSet();
    const auto out = layouts.getMainOutputChannelSet();
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    return (out == stereo && (in == mono || in == stereo)) || (in == mono && out == mono);
}

//==============================================================================
void LumetraTZ4471AudioProcessor::initialisePrograms()
{
    currentProgram_ = 0;
    auto& params = getParameters();

    for (auto& program : programs_)
    {
        program.activeChannel = 0;
        for (int slot = 0; slot < ProgramSlot::numChannels; ++slot)
        {
            program.presetPath[slot] = juce::String (ProductFacts::initPreset) + ProductFacts::presetExtension;
            for (int i = 0; i < parameterInfos_.size(); ++i)
            {
                const float v = parameterInfos_[i]->getNormalisedDefault();
                program.values[slot][i] = v;
                // Through the base class: setValue sets without notifying anyone.
                static_cast<juce::AudioProcessorParameter&> (*params[i]).setValue (v);
            }
        }
    }
}

juce::String LumetraTZ4471AudioProcessor::getParameterInfoName (int index) const
{
    if (index < 0 || index >= parameterInfos_.size())
        return {};
    return parameterInfos_[index]->name;
}

//==============================================================================
// Parameter routing

FxBase& LumetraTZ4471AudioProcessor::model (int index)
{
    switch (index)
    {
        case 1:  return phaser90_;
        case 2:  return phaser100_;
        default: return phaser45_;
    }
}

int LumetraTZ4471AudioProcessor::selectedModel() const
{
    return juce::jlimit (0, numModels - 1, phaserTypeParam_->getIndex());
}

float LumetraTZ4471AudioProcessor::modelValue (int parameterIndex) const
{
    // The models switch booleans on strictly above 0.5 while the parameter
    // reads "on" from 0.5, so booleans go over as exactly 0 or 1.
    auto& param = *getParameters()[parameterIndex];
    if (parameterInfos_[parameterIndex]->numSteps == 0)
        return static_cast<juce::AudioParameterBool&> (param).get() ? 1.0f : 0.0f;

    const float v = param.getValue();
    return std::isnan (v) ? 0.0f : juce::jlimit (0.0f, 1.0f, v);
}

void LumetraTZ4471AudioProcessor::parameterValueChanged (int parameterIndex, float newValue)
{
    // Listeners are told the value as it was sent; the parameter kept only
    // its sane form, and a NaN or an infinity changed nothing.
    const auto value = saneParameterValue (newValue);
    if (value && parameterIndex >= 0 && parameterIndex < parameterInfos_.size())
        handleParameterChange (parameterIndex, *value);
}

void LumetraTZ4471AudioProcessor::handleParameterChange (int index, float value)
{
    if (index < 0 || index >= parameterInfos_.size())
        return;

    auto& program = programs_[currentProgram_];
    program.values[program.activeChannel][index] = value;
    parametersChanged_ = true;

    if (Parameters::feedsModels (index))
    {
        const int target = Parameters::table[index].modelParameter;
        const float v = modelValue (index);
        phaser45_.setParameter (target, v);
        phaser90_.setParameter (target, v);
        phaser100_.setParameter (target, v);
    }

    updateTargetModel (index);
}

void LumetraTZ4471AudioProcessor::updateTargetModel (int index)
{
    if (! modelsInSync_ || (index != Parameters::phaserType && ! Parameters::feedsModels (index)))
        return;

    // Recomputing or restarting a model must not overlap a block in which the
    // audio thread runs that same model.
    const juce::ScopedLock sl (getCallbackLock());
    if (! modelsInSync_)
        return;

    if (index == Parameters::phaserType)
        startModelSwitch();
    else
        model (targetModel_).parameterChanged (Parameters::table[index].modelParameter);
}

void LumetraTZ4471AudioProcessor::startModelSwitch()
{
    if (! prepared_)
        return;

    const int m = selectedModel();
    if (m == targetModel_)
        return;

    if (switchInProgress_ && m == currentModel_)
    {
        // Back to the model that is still fading out: run the same crossfade
        // the other way from where it stands. Restarting that model would
        // wipe the state it is playing from.
        std::swap (currentModel_, targetModel_);
        switchRamp_ = 1.0f - switchRamp_;
        return;
    }

    targetModel_ = m;
    switchRamp_ = 1.0f;
    switchStep_ = -inverseFadeLength_;
    model (m).restart();
    model (m).prepare();
    switchInProgress_ = true;
}

void LumetraTZ4471AudioProcessor::syncModels (bool resetAll)
{
    const juce::ScopedLock sl (getCallbackLock());

    effectOn_ = onBypassParam_->get();
    bypassRampCount_ = fadeLength_;
    bypassStep_ = 0.0f;
    bypassGain_ = bypassTarget_ = effectOn_ ? 1.0f : 0.0f;

    switchInProgress_ = false;
    switchRamp_ = 0.0f;
    switchStep_ = 0.0f;
    currentModel_ = targetModel_ = selectedModel();

    for (int m = 0; m < numModels; ++m)
        if (resetAll || m == currentModel_)
            model (m).restart();

    for (int m = 0; m < numModels; ++m)
    {
        auto& fx = model (m);
        fx.setTempo (hostBpm_);
        // The processor's own ramp bypasses; the model's switch stays on.
        fx.setParameter (onBypassParameter, 1.0f);
        for (int k = 0; k < Parameters::count; ++k)
            if (Parameters::feedsModels (k))
                fx.setParameter (Parameters::table[k].modelParameter, modelValue (k));
    }

    for (int m = 0; m < numModels; ++m)
        if (resetAll || m == currentModel_)
            model (m).prepare();

    modelsInSync_ = true;
}

//==============================================================================
// Block processing

void LumetraTZ4471AudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    if (! std::isfinite (sampleRate) || sampleRate <= 0.0)
        sampleRate = 44100.0;
    if (samplesPerBlock < 1)
        samplesPerBlock = 512;

    const juce::ScopedLock sl (getCallbackLock());

    blockSize_ = samplesPerBlock;
    const bool grow = allocatedBlockSize_ < samplesPerBlock;
    if (grow)
        allocatedBlockSize_ = samplesPerBlock;

    for (auto* buffer : { &switchBufferL_, &switchBufferR_, &dryBufferL_, &dryBufferR_ })
    {
        if (grow)
            buffer->reset (new float[(size_t) blockSize_]);
        std::fill_n (buffer->get(), blockSize_, 0.0f);
    }

    fadeLength_ = rampLengthForSampleRate (sampleRate);
    bypassRampCount_ = fadeLength_;
    inverseFadeLength_ = 1.0f / (float) fadeLength_;

    for (int m = 0; m < numModels; ++m)
        model (m).setSampleRate ((float) sampleRate);
    for (int m = 0; m < numModels; ++m)
        model (m).setMaxBlockSize (blockSize_, grow);

    syncModels (true);
    prepared_ = true;
}

void LumetraTZ4471AudioProcessor::setModelTempo (float bpm)
{
    hostBpm_ = bpm;
    phaser45_.setTempo (bpm);
    phaser90_.setTempo (bpm);
    phaser100_.setTempo (bpm);
}

void LumetraTZ4471AudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const int bufferChannels = buffer.getNumChannels();
    if (bufferChannels == 0)
        return;

    juce::ScopedNoDenormals noDenormals;

    const int n = buffer.getNumSamples();
    const int ins = juce::jmin (getTotalNumInputChannels(), bufferChannels);
    const int outs = juce::jmin (getTotalNumOutputChannels(), bufferChannels);

    for (int ch = ins; ch < outs; ++ch)
        buffer.clear (ch, 0, n);

    if (! prepared_)
        return;

    if (isSuspended())
    {
        for (int ch = 0; ch < outs; ++ch)
            buffer.clear (ch, 0, n);
        return;
    }

    const bool stereoIn = ins > 1;
    const bool stereoOut = outs > 1;

    if (n > blockSize_)
    {
        // Never shorter than what prepareToPlay last sized for: a later
        // prepare that does not grow zeroes that many samples.
        blockSize_ = n;
        const int length = juce::jmax (n, allocatedBlockSize_);
        for (auto* array : { &dryBufferL_, &dryBufferR_, &switchBufferL_, &switchBufferR_ })
            array->reset (new float[(size_t) length]());
    }

    float* left = buffer.getWritePointer (0);
    float* right = stereoOut || stereoIn ? buffer.getWritePointer (1) : nullptr;

    if (stereoOut && ! stereoIn)
        copySamples (right, left, n);

    effectOn_ = onBypassParam_->get();

    if (! effectOn_ && bypassGain_ < rampEpsilon)
    {
        if (ins == 1)
            for (int ch = 1; ch < outs; ++ch)
                copySamples (buffer.getWritePointer (ch), left, n);

        if (switchInProgress_)
        {
            switchRamp_ = 0.0f;
            switchInProgress_ = false;
            currentModel_ = targetModel_;
        }
        return;
    }

    copySamples (dryBufferL_.get(), left, n);
    if (right != nullptr)
        copySamples (dryBufferR_.get(), right, n);

    if (auto* head = getPlayHead())
    {
        if (auto position = head->getPosition())
        {
            positionInfo_ = *position;
            if (auto bpm = positionInfo_.getBpm(); bpm.hasValue() && std::isfinite (*bpm) && *bpm > 0.0)
            {
                const float tempo = (float) juce::jmin (*bpm, maxTempo);
                if (tempo > 0.0f && tempo != hostBpm_)
                    setModelTempo (tempo);
            }
        }
    }

    const bool switching = switchInProgress_;
    const int target = targetModel_;
    if (switching)
    {
        copySamples (switchBufferL_.get(), left, n);
        if (stereoOut)
            copySamples (switchBufferR_.get(), right, n);
    }

    auto& playing = model (currentModel_);
    if (stereoOut)
        playing.processStereo (left, right, n);
    else
        playing.processMono (left, n);

    if (switching)
    {
        auto& next = model (target);
        float* switchL = switchBufferL_.get();
        float* switchR = switchBufferR_.get();
        if (stereoOut)
            next.processStereo (switchL, switchR, n);
        else
            next.processMono (switchL, n);

        float r = switchRamp_;
        for (int i = 0; i < n; ++i)
        {
            if (r > rampEpsilon)
                r = r + switchStep_;
            if (r <= rampEpsilon)
            {
                r = 0.0f;
                switchInProgress_ = false;
                currentModel_ = target;
            }
            left[i] = (1.0f - r) * switchL[i] + r * left[i];
            if (stereoOut)
                right[i] = (1.0f - r) * switchR[i] + r * right[i];
        }
        switchRamp_ = r;
    }

    // A NaN or an infinity from upstream would stay in a model's memories and
    // make every later block of it the same; such a model starts clean with
    // the next block instead.
    for (auto* ran : { &playing, switching ? &model (target) : nullptr })
        if (ran != nullptr && ! ran->hasFiniteState())
            ran->clear();

    const float t = effectOn_ ? 1.0f : 0.0f;
    if (bypassTarget_ != t)
    {
        bypassStep_ = (t - bypassGain_) * inverseFadeLength_;
        bypassRampCount_ = 0;
        bypassTarget_ = t;
    }

    const float* dryL = dryBufferL_.get();
    const float* dryR = dryBufferR_.get();
    float g = bypassGain_;
    for (int i = 0; i < n; ++i)
    {
        if (bypassRampCount_ < fadeLength_)
        {
            ++bypassRampCount_;
            g = g + bypassStep_;
            if (g > 1.0f)
                g = 1.0f;
            else if (g < rampEpsilon)
                g = 0.0f;
        }
        left[i] = (1.0f - g) * dryL[i] + g * left[i];
        if (stereoOut)
            right[i] = (1.0f - g) * dryR[i] + g * right[i];
    }
    bypassGain_ = g;

    if (! effectOn_ && bypassGain_ < rampEpsilon)
        model (currentModel_).clear();
}

//==============================================================================
// Programs and A/B slots

void LumetraTZ4471AudioProcessor::setCurrentProgram (int index)
{
    if (index < 0 || index >= numPrograms)
        return;

    // Automation arriving meanwhile on another thread takes no lock: it is
    // stored in whichever program is current at that moment.
    const juce::ScopedLock loading (loadLock_);
    currentProgram_ = index;
    pushCurrentSlotToParameters();
    // The editor looks at the A/B and preset flags only in a tick that takes
    // the parameters flag, so that one goes up last.
    abChanged_ = true;
    presetChanged_ = true;
    parametersChanged_ = true;
}

void LumetraTZ4471AudioProcessor::pushCurrentSlotToParameters()
{
    loadParameters ([this]
    {
        auto& params = getParameters();

        for (int i = 0; i < ProgramSlot::numValues; ++i)
        {
            // Read each entry just before it is set: the listener writes it back.
            const auto& program = programs_[currentProgram_];
            params[i]->setValueNotifyingHost (program.values[program.activeChannel][i]);
        }
    });
}

void LumetraTZ4471AudioProcessor::selectSlot (int slot)
{
    if (! juce::isPositiveAndBelow (slot, ProgramSlot::numChannels))
        return;

    // Under the lock from the slot change on: a load on another thread would
    // otherwise store the rest of its values into the newly active slot.
    const juce::ScopedLock loading (loadLock_);
    programs_[currentProgram_].activeChannel = slot;
    pushCurrentSlotToParameters();
}

int LumetraTZ4471AudioProcessor::getActiveSlot (int program) const
{
    return juce::isPositiveAndBelow (program, numPrograms) ? (int) programs_[program].activeChannel : 0;
}

void LumetraTZ4471AudioProcessor::loadParameters (const std::function<void()>& setParameters)
{
    const juce::ScopedLock loading (loadLock_);
    const SuspendedLoad load (*this);
    setParameters();
}

// Suspended, so no block runs while the values change, and out of sync, so
// the listener leaves the models to the one resynchronisation at the end (a
// model change thus switches without a crossfade). The count and the
// framework's flag change together under the callback lock, so that one load
// cannot resume between another's count and its suspend.
LumetraTZ4471AudioProcessor::SuspendedLoad::SuspendedLoad (LumetraTZ4471AudioProcessor& owner) : processor (owner)
{
    const juce::ScopedLock sl (processor.getCallbackLock());
    if (processor.suspendedLoads_++ == 0)
        processor.suspendProcessing (true);
    processor.modelsInSync_ = false;
}

LumetraTZ4471AudioProcessor::SuspendedLoad::~SuspendedLoad()
{
    const juce::ScopedLock sl (processor.getCallbackLock());
    if (--processor.suspendedLoads_ > 0)
        return;

    if (processor.prepared_)
        processor.syncModels (false);
    processor.suspendProcessing (false);
}

const juce::String LumetraTZ4471AudioProcessor::getProgramName (int index)
{
    if (index < 0 || index >= numPrograms)
        return {};

    const auto& program = programs_[index];
    return PresetPath::toFile (PresetPath::userPresetFolder(), program.presetPath[program.activeChannel])
        .getFileNameWithoutExtension();
}

void LumetraTZ4471AudioProcessor::changeProgramName (int, const juce::String&)
{
    // Program names always follow the preset paths.
}

void LumetraTZ4471AudioProcessor::setCurrentPresetPath (const juce::String& path)
{
    auto& program = programs_[currentProgram_];
    program.presetPath[program.activeChannel] = path;
}

juce::String LumetraTZ4471AudioProcessor::getCurrentPresetPath() const
{
    const auto& program = programs_[currentProgram_];
    return program.presetPath[program.activeChannel];
}

juce::String LumetraTZ4471AudioProcessor::getPresetPath (int channel) const
{
    if (channel < 0 || channel >= ProgramSlot::numChannels)
        return {};

    return programs_[currentProgram_].presetPath[channel];
}

void LumetraTZ4471AudioProcessor::copyChannel (int from, int to)
{
    if (! juce::isPositiveAndBelow (from, ProgramSlot::numChannels)
        || ! juce::isPositiveAndBelow (to, ProgramSlot::numChannels))
        return;

    auto& program = programs_[currentProgram_];

    for (int i = 0; i < ProgramSlot::numValues; ++i)
        program.values[to][i] = program.values[from][i];
}

//==============================================================================
// Patch documents

void LumetraTZ4471AudioProcessor::createPatchXml (juce::XmlElement& target, bool presetOnly)
{
    const PatchDocument document (parameterInfos_);

    if (presetOnly)
    {
        const auto& program = programs_[currentProgram_];
        document.writePreset (target, program, program.activeChannel);
    }
    else
    {
        document.writeWholeState (target, programs_, numPrograms, getCurrentProgram());
    }
}

void LumetraTZ4471AudioProcessor::createProgramXml (juce::XmlElement& target)
{
    PatchDocument (parameterInfos_).writeProgram (target, programs_[currentProgram_]);
}

void LumetraTZ4471AudioProcessor::readValuesIntoParameters (const juce::XmlElement* first)
{
    auto& params = getParameters();

    PatchDocument (parameterInfos_).readValues (first, [&params] (int index, float value)
    {
        if (juce::isPositiveAndBelow (index, params.size()))
            params[index]->setValueNotifyingHost (value);
    });
}

int LumetraTZ4471AudioProcessor::loadPatchXml (const juce::XmlElement* document, bool presetOnly)
{
    const juce::ScopedLock loading (loadLock_);

    if (! presetOnly)
    {
        // A whole state: no identifier or version check.
        if (PatchDocument::isPatch (document))
        {
            const auto selection = PatchDocument (parameterInfos_).readWholeState (*document, programs_, numPrograms);
            currentProgram_ = selection.program;
            programs_[selection.program].activeChannel = selection.slot;
            setCurrentProgram (selection.program);
        }

        return PresetLoadResult::wholeState;
    }

    const auto* properties = PatchDocument::findProperties (document);

    if (properties == nullptr)
        return PresetLoadResult::notAPreset;

    if (properties->getAttributeValue (0) != ProductFacts::identifier)
        return PresetLoadResult::otherProduct;

    loadParameters ([this, properties] { readValuesIntoParameters (properties->getFirstChildElement()); });

    return properties->getAttributeValue (2).getDoubleValue() > 1.0 ? PresetLoadResult::newerVersion
                                                                    : PresetLoadResult::applied;
}

int LumetraTZ4471AudioProcessor::loadPreset (const juce::XmlElement* document, const juce::String& path)
{
    // One hold for the values and the path: a program change on another
    // thread in between would give the path to the slot it brings up.
    const juce::ScopedLock loading (loadLock_);
    const int result = loadPatchXml (document, true);

    if (result == PresetLoadResult::applied || result == PresetLoadResult::newerVersion)
        setCurrentPresetPath (path);

    return result;
}

bool LumetraTZ4471AudioProcessor::loadProgramXml (const juce::XmlElement& document)
{
    if (! PatchDocument::isPatch (&document))
        return false;

    const juce::ScopedLock loading (loadLock_);
    PatchDocument (parameterInfos_).readProgram (document, programs_[currentProgram_]);
    setCurrentProgram (currentProgram_);
    return true;
}

bool LumetraTZ4471AudioProcessor::isPresetModified (const juce::XmlElement* document)
{
    const auto& program = programs_[currentProgram_];
    float values[ProgramSlot::numValues];
    std::copy (std::begin (program.values[program.activeChannel]), std::end (program.values[program.activeChannel]),
               values);
    return PatchDocument (parameterInfos_).isModified (document, values);
}

//==============================================================================
// Host state

void LumetraTZ4471AudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement document (ProductFacts::patchRootTag);
    createPatchXml (document, false);
    copyXmlToBinary (document, destData);
}

void LumetraTZ4471AudioProcessor::getCurrentProgramStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement document (ProductFacts::patchRootTag);
    createProgramXml (document);
    copyXmlToBinary (document, destData);
}

void LumetraTZ4471AudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const juce::ScopedLock loading (loadLock_);
    hostStateXml_ = XmlSafety::parseStateChunk (data, sizeInBytes);

    if (hostStateXml_ != nullptr)
        loadPatchXml (hostStateXml_.get(), false);
}

void LumetraTZ4471AudioProcessor::setCurrentProgramStateInformation (const void* data, int sizeInBytes)
{
    const juce::ScopedLock loading (loadLock_);
    hostStateXml_ = XmlSafety::parseStateChunk (data, sizeInBytes);

    if (hostStateXml_ != nullptr)
        loadProgramXml (*hostStateXml_);
}

//==============================================================================

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new LumetraTZ4471AudioProcessor();
}
