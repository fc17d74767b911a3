/*
 * Wraps one JUCE processor as a C effect object, where a static table of lambdas turns each
 * interface call into a member call on the instance recovered from the handle. The constructor
 * installs the play head and listener and lists the processor's parameters followed by the added
 * master bypass. initialise sets the bus layout and prepares the processor, and process copies the
 * host's channels through a scratch buffer. The chunk calls save and restore processor state,
 * parameter changes from either side feed one change counter, and an atomic counts live instances
 * for ACFShutdown.
 */
#include "aax/AaxEffectInstance.h"

#include "aax/AaxChannelFormats.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// The constructor increments this and the destructor decrements it; ACFShutdown reads it through
// numAlive.
std::atomic<int> instancesAlive { 0 };

// The processor block size the AAX wrapper prepares with before the host has
// said anything about its buffers.
constexpr int initialBlockSize = 1024;

AaxEffectInstance* self (LumetraAaxEffect* e)
{
    // The handle given out is the privately inherited LumetraAaxEffect base, so the cast back
    // recovers the instance.
    return AaxEffectInstance::fromHandle (e);
}

// The entries follow the struct's field order and must stay aligned with
// LumetraAaxEffectInterface; destroy deletes the instance.
const LumetraAaxEffectInterface functionTable {
    [] (LumetraAaxEffect* e, double rate, uint32_t in, uint32_t out) { return self (e)->initialise (rate, in, out); },
    [] (LumetraAaxEffect* e) { return self (e)->uninitialise(); },
    [] (LumetraAaxEffect* e, uint32_t* count) { return self (e)->getNumParameters (count); },
    [] (LumetraAaxEffect* e, uint32_t index, LumetraAaxParameterInfo* info) { return self (e)->getParameterInfo (index, info); },
    [] (LumetraAaxEffect* e, const char* id, double value) { return self (e)->setParameter (id, value); },
    [] (LumetraAaxEffect* e, const char* id, double* value) { return self (e)->getParameter (id, value); },
    [] (LumetraAaxEffect* e, int32_t* count) { return self (e)->getNumberOfChanges (count); },
    [] (LumetraAaxEffect* e, uint32_t index, uint32_t* id) { return self (e)->getChunkIdFromIndex (index, id); },
    [] (LumetraAaxEffect* e, uint32_t id, uint32_t* size) { return self (e)->getChunkSize (id, size); },
    [] (LumetraAaxEffect* e, uint32_t id, void* data, uint32_t size) { return self (e)->getChunk (id, data, size); },
    [] (LumetraAaxEffect* e, uint32_t id, const void* data, uint32_t size) { return self (e)->setChunk (id, data, size); },
    [] (LumetraAaxEffect* e, double bpm) { return self (e)->setHostTempo (bpm); },
    [] (LumetraAaxEffect* e, const float* const* in, float* const* out, int32_t n) { return self (e)->process (in, out, n); },
    [] (LumetraAaxEffect* e) { delete self (e); },
};
} // namespace

juce::Optional<juce::AudioPlayHead::PositionInfo> AaxEffectInstance::PlayHead::getPosition() const
{
    PositionInfo info;
    // The play head always reports playing, at the count of samples processed so far.
    info.setIsPlaying (true);
    info.setTimeInSamples (samplePosition.load());
    const double b = bpm.load();
    // A tempo of 0 leaves bpm unset, which is how setHostTempo(0) reports no tempo.
    if (b > 0.0)
        info.setBpm (b);
    return info;
}

AaxEffectInstance* AaxEffectInstance::create()
{
    auto processor = AaxProcessors::create();
    return processor != nullptr ? new AaxEffectInstance (std::move (processor)) : nullptr;
}

AaxEffectInstance* AaxEffectInstance::fromHandle (LumetraAaxEffect* handle)
{
    return static_cast<AaxEffectInstance*> (handle);
}

int AaxEffectInstance::numAlive()
{
    return instancesAlive.load();
}

AaxEffectInstance::AaxEffectInstance (AaxProcessors::Pointer p) : processor (std::move (p))
{
    // Fills the function-table pointer in the base, which the host reads through the handle.
    functions = &functionTable;
    ++instancesAlive;

    processor->setPlayHead (&playHead);
    processor->addListener (this);

    // Parameters by ID, as hosts address them, then the master bypass.
    for (auto* param : processor->getParameters())
    {
        // The index serves as the ID for a parameter that has no paramID.
        juce::String id = juce::String (param->getParameterIndex());
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (param))
            id = withId->paramID;
        // getName(31) keeps names within the interface's 31 characters, and the owned strings back
        // the c_str pointers that getParameterInfo hands out.
        parameters.push_back ({ param, id.toStdString(), param->getName (31).toStdString() });
    }
    // The bypass comes last and is not one of the processor's parameters, so its changes never
    // reach audioProcessorParameterChanged.
    parameters.push_back ({ &masterBypass, LUMETRA_AAX_MASTER_BYPASS_ID, masterBypass.getName (31).toStdString() });
}

AaxEffectInstance::~AaxEffectInstance()
{
    // The listener and play head are detached before release, so the processor no longer calls
    // back into an instance being destroyed.
    processor->removeListener (this);
    processor->setPlayHead (nullptr);
    if (initialised)
        processor->releaseResources();
    processor.reset();
    --instancesAlive;
}

void AaxEffectInstance::prepare (int blockSize)
{
    // Both block sizes reset here so that process can tell later blocks apart; scratch is sized
    // for the wider side and keeps at least one channel, so mono in and stereo out gives two, and
    // zero in and zero out still gives one.
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
    preparedBlockSize = lastBlockSize = blockSize;
    scratch.setSize (juce::jmax (1, numInputs, numOutputs), blockSize, false, true, false);
}

LumetraAaxResult AaxEffectInstance::initialise (double rate, uint32_t inputFormat, uint32_t outputFormat)
{
    // NaN, infinity, zero and negative rates are refused before any layout change.
    if (! std::isfinite (rate) || rate <= 0.0)
        return LUMETRA_AAX_ERROR_INVALID_VALUE;
    if (! AaxChannelFormats::isValid (inputFormat) || ! AaxChannelFormats::isValid (outputFormat))
        return LUMETRA_AAX_ERROR_OUT_OF_RANGE;

    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (AaxChannelFormats::toChannelSet (inputFormat));
    layout.outputBuses.add (AaxChannelFormats::toChannelSet (outputFormat));
    // A refusal returns before the rate, channel counts or prepared state change.
    if (! processor->checkBusesLayoutSupported (layout) || ! processor->setBusesLayout (layout))
        return LUMETRA_AAX_ERROR_UNSUPPORTED;

    sampleRate = rate;
    // The counts are read after the layout is set, and process reads exactly this many host
    // channel pointers.
    numInputs = processor->getTotalNumInputChannels();
    numOutputs = processor->getTotalNumOutputChannels();
    // Always prepares for 1024 samples; process prepares again when a longer block arrives.
    prepare (initialBlockSize);
    initialised = true;
    return LUMETRA_AAX_OK;
}

LumetraAaxResult AaxEffectInstance::uninitialise()
{
    // Resources are released only when the instance was initialised, so a second call only reports
    // OK.
    if (initialised)
        processor->releaseResources();
    initialised = false;
    return LUMETRA_AAX_OK;
}

LumetraAaxResult AaxEffectInstance::getNumParameters (uint32_t* count) const
{
    if (count == nullptr)
        return LUMETRA_AAX_ERROR_NULL_ARGUMENT;
    *count = (uint32_t) parameters.size();
    return LUMETRA_AAX_OK;
}

LumetraAaxResult AaxEffectInstance::getParameterInfo (uint32_t index, LumetraAaxParameterInfo* info) const
{
    if (info == nullptr)
        return LUMETRA_AAX_ERROR_NULL_ARGUMENT;
    if (index >= parameters.size())
        return LUMETRA_AAX_ERROR_OUT_OF_RANGE;

    const auto& p = parameters[index];
    info->id = p.id.c_str();
    info->name = p.name.c_str();
    info->defaultValue = p.parameter->getDefaultValue();
    info->numSteps = p.parameter->getNumSteps();
    // A boolean parameter counts as discrete even when isDiscrete returns false.
    info->isDiscrete = p.parameter->isDiscrete() || p.parameter->isBoolean() ? 1 : 0;
    return LUMETRA_AAX_OK;
}

const AaxEffectInstance::Parameter* AaxEffectInstance::findParameter (const char* id) const
{
    if (id == nullptr)
        return nullptr;
    // A linear search on exact ID match, in which the first of any equal IDs wins.
    for (const auto& p : parameters)
        if (p.id == id)
            return &p;
    return nullptr;
}

LumetraAaxResult AaxEffectInstance::setParameter (const char* id, double value)
{
    const auto* p = findParameter (id);
    if (p == nullptr)
        return id == nullptr ? LUMETRA_AAX_ERROR_NULL_ARGUMENT : LUMETRA_AAX_ERROR_UNKNOWN_ID;
    // A NaN would pass the framework's range clamp and reach the models.
    if (! std::isfinite (value))
        return LUMETRA_AAX_ERROR_INVALID_VALUE;

    // Values out of range are clamped rather than refused, so 1.7 becomes 1.0 and -0.2 becomes
    // 0.0.
    const auto newValue = (float) juce::jlimit (0.0, 1.0, value);
    // The comparison happens after clamping and conversion to float, so a value that rounds to the
    // current one counts no change.
    if (newValue == p->parameter->getValue())
        return LUMETRA_AAX_OK;

    p->parameter->setValue (newValue);
    if (p->parameter == &masterBypass)
        ++changes; // not one of the processor's, so no processor listener counts it
    else
        p->parameter->sendValueChangedMessageToListeners (newValue);
    return LUMETRA_AAX_OK;
}

LumetraAaxResult AaxEffectInstance::getParameter (const char* id, double* value) const
{
    if (value == nullptr)
        return LUMETRA_AAX_ERROR_NULL_ARGUMENT;
    const auto* p = findParameter (id);
    if (p == nullptr)
        return id == nullptr ? LUMETRA_AAX_ERROR_NULL_ARGUMENT : LUMETRA_AAX_ERROR_UNKNOWN_ID;
    *value = p->parameter->getValue();
    return LUMETRA_AAX_OK;
}

LumetraAaxResult AaxEffectInstance::getNumberOfChanges (int32_t* count) const
{
    if (count == nullptr)
        return LUMETRA_AAX_ERROR_NULL_ARGUMENT;
    *count = changes.load();
    return LUMETRA_AAX_OK;
}

void AaxEffectInstance::audioProcessorParameterChanged (juce::AudioProcessor*, int, float)
{
    // Counts every notification, whether it comes through setParameter or from the processor
    // itself.
    ++changes;
}

LumetraAaxResult AaxEffectInstance::getChunkIdFromIndex (uint32_t index, uint32_t* chunkId) const
{
    if (chunkId == nullptr)
        return LUMETRA_AAX_ERROR_NULL_ARGUMENT;
    // There is exactly one chunk, at index 0.
    if (index != 0)
        return LUMETRA_AAX_ERROR_OUT_OF_RANGE;
    *chunkId = LUMETRA_AAX_CHUNK_ID;
    return LUMETRA_AAX_OK;
}

LumetraAaxResult AaxEffectInstance::getChunkSize (uint32_t chunkId, uint32_t* size)
{
    if (size == nullptr)
        return LUMETRA_AAX_ERROR_NULL_ARGUMENT;
    if (chunkId != LUMETRA_AAX_CHUNK_ID)
        return LUMETRA_AAX_ERROR_UNKNOWN_ID;
    // The state is taken here and handed out by getChunk, as hosts ask for
    // the size first and then for the data.
    chunk.reset();
    // The state is kept in chunk for the following getChunk call.
    processor->getStateInformation (chunk);
    *size = (uint32_t) chunk.getSize();
    return LUMETRA_AAX_OK;
}

LumetraAaxResult AaxEffectInstance::getChunk (uint32_t chunkId, void* data, uint32_t size)
{
    if (data == nullptr)
        return LUMETRA_AAX_ERROR_NULL_ARGUMENT;
    if (chunkId != LUMETRA_AAX_CHUNK_ID)
        return LUMETRA_AAX_ERROR_UNKNOWN_ID;
    // When no getChunkSize came first, the state is taken now, and the host's size must still
    // match it exactly.
    if (chunk.isEmpty())
        processor->getStateInformation (chunk);
    if (size != chunk.getSize())
        return LUMETRA_AAX_ERROR_SIZE;
    std::memcpy (data, chunk.getData(), size);
    // The snapshot is cleared only after a successful copy, so the next call takes fresh state;
    // after a size mismatch it is kept.
    chunk.reset();
    return LUMETRA_AAX_OK;
}

LumetraAaxResult AaxEffectInstance::setChunk (uint32_t chunkId, const void* data, uint32_t size)
{
    if (chunkId != LUMETRA_AAX_CHUNK_ID)
        return LUMETRA_AAX_ERROR_UNKNOWN_ID;
    // A null pointer with size 0 is accepted and passes an empty state to the processor.
    if (data == nullptr && size > 0)
        return LUMETRA_AAX_ERROR_NULL_ARGUMENT;
    // setStateInformation takes an int, so a size above INT_MAX is refused rather than turned
    // negative.
    if (size > (uint32_t) std::numeric_limits<int>::max())
        return LUMETRA_AAX_ERROR_SIZE;
    processor->setStateInformation (data, (int) size);
    return LUMETRA_AAX_OK;
}

LumetraAaxResult AaxEffectInstance::setHostTempo (double bpm)
{
    // Infinity passes this check and is stored, and zero is allowed.
    if (std::isnan (bpm) || bpm < 0.0)
        return LUMETRA_AAX_ERROR_INVALID_VALUE;
    playHead.bpm = bpm;
    return LUMETRA_AAX_OK;
}

LumetraAaxResult AaxEffectInstance::process (const float* const* inputs, float* const* outputs, int32_t numSamples)
{
    if (! initialised)
        return LUMETRA_AAX_ERROR_NOT_INITIALISED;
    if (numSamples < 0)
        return LUMETRA_AAX_ERROR_INVALID_VALUE;
    // Pointer arrays are required only for a side that has channels, so a zero-input layout may
    // pass null inputs.
    if ((numInputs > 0 && inputs == nullptr) || (numOutputs > 0 && outputs == nullptr))
        return LUMETRA_AAX_ERROR_NULL_ARGUMENT;
    for (int ch = 0; ch < numInputs; ++ch)
        if (inputs[ch] == nullptr)
            return LUMETRA_AAX_ERROR_NULL_ARGUMENT;
    for (int ch = 0; ch < numOutputs; ++ch)
        if (outputs[ch] == nullptr)
            return LUMETRA_AAX_ERROR_NULL_ARGUMENT;
    // An empty block returns before the lock is taken and leaves the sample position unchanged.
    if (numSamples == 0)
        return LUMETRA_AAX_OK;

    // The processor's callback lock is held for the rest of the block.
    const juce::ScopedLock lock (processor->getCallbackLock());

    if (processor->isSuspended())
    {
        // A suspended processor yields silence on every output, and the play head does not
        // advance.
        for (int ch = 0; ch < numOutputs; ++ch)
            juce::FloatVectorOperations::clear (outputs[ch], numSamples);
        return LUMETRA_AAX_OK;
    }

    // A longer block prepares again and resizes scratch, while a shorter one only updates the
    // block size. For example, with 1024 prepared, a 512 block sets 512, and a later 1024 block
    // sets 1024 again without preparing.
    if (numSamples > preparedBlockSize)
        prepare (numSamples);
    else if (numSamples != lastBlockSize)
    {
        lastBlockSize = numSamples;
        processor->setRateAndBufferSizeDetails (sampleRate, numSamples);
    }

    // Wraps scratch's channels without copying them, limited to numSamples.
    juce::AudioBuffer<float> buffer (scratch.getArrayOfWritePointers(), scratch.getNumChannels(), numSamples);
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
    {
        if (ch < numInputs)
            buffer.copyFrom (ch, 0, inputs[ch], numSamples);
        else
            buffer.clear (ch, 0, numSamples);
    }

    // With master bypass on, processBlockBypassed runs, so the processor supplies its own bypassed
    // output.
    if (masterBypass.get())
        processor->processBlockBypassed (buffer, midi);
    else
        processor->processBlock (buffer, midi);
    // Any MIDI the processor produced is discarded, so the next block starts with an empty buffer.
    midi.clear();

    for (int ch = 0; ch < numOutputs; ++ch)
        juce::FloatVectorOperations::copy (outputs[ch], buffer.getReadPointer (ch), numSamples);
    // The position advances only for blocks that were actually processed.
    playHead.samplePosition += numSamples;
    return LUMETRA_AAX_OK;
}
