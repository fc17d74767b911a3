#pragma once

#include "dsp/FreeRateCurve.h"
#include "dsp/ModelParameters.h"
#include "dsp/ModuleModel.h"
#include "dsp/OnePole.h"
#include "dsp/OnePoleHighpass.h"
#include "dsp/PhaserKernel.h"
#include "dsp/SmoothVolume.h"
#include "dsp/SyncDivisions.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>

/** The model's own dry/processed crossfade. */
enum class ModuleBypassState : int
{
    Off = 0,
    FadingIn = 1,
    On = 2,
    FadingOut = 3
};

/**
    Everything the three phaser models share: the nine parameters, the LFO rate,
    the coefficient range bookkeeping, the lifecycle, the per-block path with its
    own bypass crossfade and the stereo-layout broadcast.

    Model is the concrete phaser (it supplies the two cores, the coefficient
    range and, where it has them, the input high-pass and fixed stages);
    Oscillator is its LFO class and numSweptStages the number of stages the LFO
    sweeps, whose states live in allpassState.

    Threads (see docs/threading.md): setParameter and parameterChanged may
    come from another thread while a block runs. Depth is recomputed at once
    and published as one atomic pair. Changes that touch the LFO, the level
    ramp or the crossfade are noted in an atomic mask, together with the values
    they were asked for with, and carried out by the audio thread at the start
    of its next block (or by the next update), so those blocks keep a single
    writer; changes made between blocks give exactly the output of carrying
    each out at once, also when init undoes them before that block.
*/
template <class Model, class Oscillator, int numSweptStages>
class PhaserFrame : public ModuleModel
{
public:
    ~PhaserFrame() override { delete[] parameterValues; }

    //==============================================================================
    void setSampleRate (float newRate) override
    {
        sampleRate = newRate;
        lfo.setSampleRate (newRate);
        lfoSmoother.setSampleRate (newRate);
        if constexpr (Model::hasInputHighpass)
            self().inputHighpass.setSampleRate (newRate);
        outputHighpass.setSampleRate (newRate);
        levelSmoother.setSampleRate (newRate);
    }

    void reset() override
    {
        lfo.reset();
        lfoSmoother.reset();
        if constexpr (Model::hasInputHighpass)
            self().inputHighpass.reset();
        std::fill (std::begin (allpassState), std::end (allpassState), 0.0);
        self().resetFixedStages();
        outputHighpass.reset();
        feedbackStateR = 0.0;
        feedbackStateL = 0.0;
    }

    void init() override
    {
        lfo.init();
        lfoSmoother.init();
        if constexpr (Model::hasInputHighpass)
            self().inputHighpass.init();
        self().initFixedStages();
        outputHighpass.init();
        levelSmoother.reset();

        // A rate or level change still waiting for the next block was, as far
        // as the caller can tell, already carried out, and init has just undone
        // it: carrying it out now would restart the sweep or the gain.
        pendingChanges.fetch_and (~(std::uint32_t) (rateChange | levelRampChange), std::memory_order_relaxed);
        firstRampAfterInit.store (true, std::memory_order_relaxed);
    }

    void update() override
    {
        // Changes still waiting are carried out first, in case one of them is
        // the jump of the gain after init, which the ramp below starts from.
        if (const auto changes = pendingChanges.exchange (0, std::memory_order_acquire))
            applyChanges (changes);
        levelSmoother.setTargetGain (levelTarget.load (std::memory_order_relaxed));

        updateBypass();
        updateRate();
        lfoSmoother.update();
        if constexpr (Model::hasInputHighpass)
            self().inputHighpass.update();
        outputHighpass.update();
        levelSmoother.startRamp();
        self().updateCoefficientRange();
    }

    void prepare() override
    {
        // The bypass state is set outright here, whatever was asked for before.
        pendingChanges.fetch_and (~(std::uint32_t) (bypassOnRequest | bypassOffRequest), std::memory_order_relaxed);

        const bool on = onBypass.load (std::memory_order_relaxed);
        lastOnBypass = on;
        bypassState = on ? ModuleBypassState::On : ModuleBypassState::Off;
        wetGain = on ? 1.0f : 0.0f;
        dryGain = on ? 0.0f : 1.0f;

        setCutoffs();
        self().prepareFixedStages();
        setStereo (stereoOn.load (std::memory_order_relaxed));
        levelSmoother.setTargetGain (levelTarget.load (std::memory_order_relaxed));
        update();
        lfo.jumpToTarget();
    }

    /** One NaN or infinite sample reaching the model stays in the feedback
        and filter memories for good; the caller clears a model whose block
        left one there. Summed, since any NaN or infinity makes the sum one
        too, and memories fed by float samples stay far below where a sum of
        finite doubles could overflow. */
    bool hasFiniteState() const override
    {
        double sum = feedbackStateL + feedbackStateR + outputHighpass.stateL + outputHighpass.stateR
                   + lfoSmoother.stateL + lfoSmoother.stateR + self().fixedStageMemorySum();
        if constexpr (Model::hasInputHighpass)
            sum += self().inputHighpass.stateL + self().inputHighpass.stateR;
        for (const double s : allpassState)
            sum += s;
        return std::isfinite (sum);
    }

    //==============================================================================
    void processStereo (float* left, float* right, int numSamples) override
    {
        beginBlock (numSamples);

        switch (bypassState)
        {
            case ModuleBypassState::On:
                self().processStereoCore (left, right, numSamples);
                break;

            case ModuleBypassState::FadingIn:
            case ModuleBypassState::FadingOut:
                std::copy (left, left + std::max (numSamples, 0), dryBufferL.get());
                std::copy (right, right + std::max (numSamples, 0), dryBufferR.get());
                self().processStereoCore (left, right, numSamples);
                crossfade<2> ({ left, right }, numSamples);
                break;

            case ModuleBypassState::Off:
            default:
                break;
        }
    }

    void processMono (float* samples, int numSamples) override
    {
        beginBlock (numSamples);

        switch (bypassState)
        {
            case ModuleBypassState::On:
                self().processMonoCore (samples, numSamples);
                break;

            case ModuleBypassState::FadingIn:
            case ModuleBypassState::FadingOut:
                std::copy (samples, samples + std::max (numSamples, 0), dryBufferL.get());
                self().processMonoCore (samples, numSamples);
                crossfade<1> ({ samples, nullptr }, numSamples);
                break;

            case ModuleBypassState::Off:
            default:
                break;
        }
    }

    void process (float* first, float* second, int numSamples) override
    {
        const int n = std::max (numSamples, 0);

        if (numInputs == 1)
        {
            if (stereoOn.load (std::memory_order_relaxed))
            {
                std::copy (first, first + n, second);
                processStereo (first, second, numSamples);
            }
            else
            {
                processMono (first, numSamples);
                std::copy (first, first + n, second);
            }
        }
        else if (numInputs == 2)
        {
            processStereo (first, second, numSamples);
        }
    }

    //==============================================================================
    void setParameter (int index, float value) override
    {
        // Two threads may set the same parameter at once (a host's
        // automation and a program change), so the array entry is written
        // atomically; its float type stays for getParameters.
        if (index >= 0 && index < numParameters && parameterValues != nullptr)
            __atomic_store (&parameterValues[index], &value, __ATOMIC_RELAXED);

        switch (index)
        {
            case onBypassParameter:  onBypass.store (value > 0.5f, std::memory_order_relaxed); break;
            case rateParameter:      rate.store (value, std::memory_order_relaxed); break;
            case rateSyncParameter:  rateSync.store (value, std::memory_order_relaxed); break;
            case depthParameter:     depthScaled.store (value * 0.5f + 0.5f, std::memory_order_relaxed); break;
            case feedbackParameter:  feedback.store (value, std::memory_order_relaxed); break;
            case mixParameter:       mix.store (value, std::memory_order_relaxed); break;
            case levelParameter:
                levelTarget.store (value + value, std::memory_order_relaxed);
                requestChange (levelTargetChange);
                break;
            case stereoOnParameter:  setStereo (value > 0.5f); break;
            case syncOnParameter:    syncOn.store (value > 0.5f, std::memory_order_relaxed); break;
            default: break;
        }
    }

    void parameterChanged (int index) override
    {
        switch (index)
        {
            case onBypassParameter:  requestBypass(); break;
            case rateParameter:
            case rateSyncParameter:
            case syncOnParameter:    requestRate(); break;
            case depthParameter:     self().updateCoefficientRange(); break;
            case levelParameter:     requestLevelRamp(); break;
            default: break;
        }
    }

    float getDefaultValue (int index) const override
    {
        return ModelParameters::isValid (index) ? ModelParameters::table[index].defaultValue : 0.0f;
    }

    const char* getParameterName (int index) const override
    {
        return ModelParameters::isValid (index) ? ModelParameters::table[index].name : "";
    }

    //==============================================================================
    void setMaxBlockSize (int numSamples, bool reallocate) override
    {
        maxBlockSize = numSamples;
        allocateBuffers (numSamples, reallocate);
    }

    /** Sizes the dry buffers. Besides an explicit reallocation, the buffers are
        regrown whenever they hold fewer than numSamples floats, so a caller that
        asks for more without reallocating cannot make the crossfade overrun them. */
    void allocateBuffers (int numSamples, bool reallocate) override
    {
        const int n = std::max (numSamples, 0);

        if (reallocate || n > dryBufferCapacity || dryBufferL == nullptr)
        {
            dryBufferL.reset (new float[(size_t) n]);
            dryBufferR.reset (new float[(size_t) n]);
            dryBufferCapacity = n;
        }

        std::fill (dryBufferL.get(), dryBufferL.get() + n, 0.0f);
        std::fill (dryBufferR.get(), dryBufferR.get() + n, 0.0f);
    }

    //==============================================================================
    /** Starts the model's crossfade when OnBypass has changed since it was last followed. */
    void updateBypass()
    {
        const bool on = onBypass.load (std::memory_order_relaxed);

        if (lastOnBypass != on)
            startFade (on);
    }

    /** Sets the LFO's frequency from the free rate or from the synced division and the tempo. */
    void updateRate()
    {
        setLfoFrequency (rateFrequency());
    }

    /** The LFO frequency of a tempo-synced division: its period is c / 2 beats. */
    float syncDivisionFrequency (float rateSyncValue, float bpm)
    {
        constexpr int last = SyncDivisions::last;

        // Rounded in the default mode, so a product of exactly 8.5 goes to 8.
        const double index = std::nearbyint ((double) (rateSyncValue * (float) last));
        const float c = (index >= 0.0 && index <= (double) last) ? SyncDivisions::table[(int) index].beatMultiplier : 2.0f;

        return 1.0f / ((c * 0.5f) * (60.0f / bpm));
    }

    /** Sets the stereo sweep and the output layout, and announces a layout change. */
    void setStereo (bool on)
    {
        stereoOn.store (on, std::memory_order_relaxed);

        if (numInputs == 1)
            twoOutputs.store (on, std::memory_order_relaxed);

        const bool layout = twoOutputs.load (std::memory_order_relaxed);

        if (layout != announcedTwoOutputs.load (std::memory_order_relaxed))
        {
            // Built once: a StereoOn change may arrive on the audio thread.
            static const juce::String layoutMessage ("ModuleViewController arrangeModelInputsOutputs");
            sendActionMessage (layoutMessage);
            announcedTwoOutputs.store (layout, std::memory_order_relaxed);
        }
    }

    //==============================================================================
    /** The model's signal path over a block of both channels, in place; the
        stereo switch, read once, chooses the sweep for the whole block. */
    void processStereoCore (float* left, float* right, int numSamples)
    {
        if (stereoOn.load (std::memory_order_relaxed))
            self().runCore (PhaserKernel::StereoPath<true> { left, right }, numSamples);
        else
            self().runCore (PhaserKernel::StereoPath<false> { left, right }, numSamples);
    }

    /** The model's signal path over one channel, in place, with the left states only. */
    void processMonoCore (float* samples, int numSamples)
    {
        self().runCore (PhaserKernel::MonoPath { samples }, numSamples);
    }

    //==============================================================================
    // Read-only views for tests and diagnostics.
    float getCoefficientMin() const noexcept      { return coefficientMinAndRange.load().coefficientMin; }
    float getCoefficientRange() const noexcept    { return coefficientMinAndRange.load().coefficientRange; }
    float getCoefficientMax() const noexcept      { return coefficientMax.load(); }
    float getLevelTarget() const noexcept         { return levelTarget.load(); }
    ModuleBypassState getBypassState() const noexcept { return bypassState; }
    float getWetGain() const noexcept             { return wetGain; }
    float getDryGain() const noexcept             { return dryGain; }
    float getFadeStep() const noexcept            { return fadeStep; }
    int getDryBufferCapacity() const noexcept     { return dryBufferCapacity; }
    float getLfoFrequency() const noexcept        { return lfo.getFrequency(); }
    bool isStereoOn() const noexcept              { return stereoOn.load(); }
    bool hasTwoOutputs() const noexcept           { return twoOutputs.load(); }

    /** The highest LFO frequency updateRate hands on. */
    static constexpr float maxLfoFrequency = 1000.0f;

protected:
    explicit PhaserFrame (const char* modelName)
    {
        parameterValues = new float[numModelParameters] {};
        name = modelName;
        numParameters = numModelParameters;
        twoOutputs = false;
        announcedTwoOutputs = true;

        for (int i = 0; i < numModelParameters; ++i)
            setParameter (i, getDefaultValue (i));
    }

    /** The last steps of construction, which each model runs once its own
        members exist: the cutoffs prepare will set (until then the model
        passes its input through untouched), then reset and init. */
    void finishConstruction()
    {
        setCutoffs();
        reset();
        init();
    }

    //==============================================================================
    // Steps of the lifecycle that only a model with fixed stages fills in.
    void resetFixedStages() {}
    void initFixedStages() {}
    void prepareFixedStages() {}
    double fixedStageMemorySum() const { return 0.0; }

    /** Stores the range from the coefficients of its two ends, the larger one as the maximum. */
    void setCoefficientEnds (double fixedEnd, double depthEnd)
    {
        const bool fixedIsMax = fixedEnd > depthEnd;
        const float maxValue = (float) (fixedIsMax ? fixedEnd : depthEnd);
        const float minValue = (float) (fixedIsMax ? depthEnd : fixedEnd);

        coefficientMax.store (maxValue, std::memory_order_relaxed);
        coefficientMinAndRange.store ({ minValue, maxValue - minValue }, std::memory_order_relaxed);
    }

    //==============================================================================
    /** What one call of a core keeps in locals: the settings read once per
        block, the feedback memories and copies of the shared small blocks, all
        written back when the call ends. A core walks the block with
        forEachSample, reads its input, runs its stages with the coefficient it
        is handed and passes the dry and wet signals to write. */
    template <class Path>
    struct BlockRun
    {
        using Value = typename Path::Value;

        BlockRun (PhaserFrame& owner, Path channels) noexcept
            : frame (owner), path (channels),
              smoother (owner.lfoSmoother), outputFilter (owner.outputHighpass), gain (owner.levelSmoother)
        {
            const float m = owner.mix.load (std::memory_order_relaxed);
            dryWeight = (double) (1.0f - m);
            wetWeight = (double) m;
            feedbackAmount = (double) owner.feedback.load (std::memory_order_relaxed);
            sweep = owner.coefficientMinAndRange.load (std::memory_order_relaxed);

            const double memories[2] = { owner.feedbackStateL, owner.feedbackStateR };
            feedback = Path::load (memories);
        }

        ~BlockRun()
        {
            double memories[2] = { frame.feedbackStateL, frame.feedbackStateR };
            Path::store (memories, feedback);
            frame.feedbackStateL = memories[0];
            frame.feedbackStateR = memories[1];
        }

        BlockRun (const BlockRun&) = delete;
        BlockRun& operator= (const BlockRun&) = delete;

        Value read (int i) const noexcept        { return path.read (i); }
        Value feedbackInput() const noexcept     { return feedbackAmount * feedback; }

        /** Calls sample (i, c) for every sample of the block with its swept
            coefficient. The sweep does not depend on the audio, so it is
            computed a few samples ahead: every value comes from the same
            operations, and the CPU can work on the sweep of a later sample
            while the feedback of the current one settles. */
        template <class SampleFunction>
        __attribute__ ((always_inline)) void forEachSample (int numSamples, SampleFunction&& sample) noexcept
        {
            constexpr int lead = 8;   // a power of two
            Value ahead[lead];
            const int primed = std::min (lead, numSamples);

            for (int k = 0; k < primed; ++k)
                ahead[k] = Path::sweep (frame.lfo, smoother.block, sweep);

            for (int i = 0; i < numSamples; ++i)
            {
                const Value c = ahead[i & (lead - 1)];
                if (i + lead < numSamples)
                    ahead[i & (lead - 1)] = Path::sweep (frame.lfo, smoother.block, sweep);
                sample (i, c);
            }
        }

        /** Mixes, then the output high-pass and the level, then narrows to float. */
        void write (int i, Value dry, Value wet) noexcept
        {
            Value out = dry * dryWeight + wet * wetWeight;
            Path::run (outputFilter.block, out);
            Path::run (gain.block, out);
            path.write (i, out);
        }

        PhaserFrame& frame;
        Path path;
        PhaserKernel::LocalCopy<OnePole> smoother;
        PhaserKernel::LocalCopy<OnePoleHighpass> outputFilter;
        PhaserKernel::LocalCopy<SmoothVolume> gain;
        double dryWeight, wetWeight, feedbackAmount;
        SweepRange sweep;
        Value feedback;
    };

    //==============================================================================
    Oscillator lfo;
    OnePole lfoSmoother;
    double allpassState[4 * numSweptStages] {};
    SmoothVolume levelSmoother;
    OnePoleHighpass outputHighpass;

    // The parameter values: the constructor sets each from its default.
    std::atomic<bool> onBypass {};
    bool lastOnBypass = false;
    std::atomic<float> depthScaled {};
    std::atomic<SweepRange> coefficientMinAndRange { SweepRange {} };
    std::atomic<float> coefficientMax { 0.0f };
    std::atomic<float> rate {};
    std::atomic<float> rateSync {};
    std::atomic<bool> syncOn {};
    std::atomic<float> mix {};
    std::atomic<float> feedback {};
    std::atomic<float> levelTarget {};

    double feedbackStateL = 0.0;
    double feedbackStateR = 0.0;
    std::atomic<bool> stereoOn {};   // set from its default by the constructor
    std::atomic<bool> twoOutputs { false };
    std::atomic<bool> announcedTwoOutputs { true };

    std::unique_ptr<float[]> dryBufferL;
    std::unique_ptr<float[]> dryBufferR;
    int dryBufferCapacity = 0;
    ModuleBypassState bypassState = ModuleBypassState::Off;
    float fadeStep = 0.0f;
    float wetGain = 0.0f;
    float dryGain = 1.0f;

    static_assert (std::atomic<SweepRange>::is_always_lock_free, "the range pair must be one lock-free word");

private:
    enum PendingChange : std::uint32_t
    {
        bypassOnRequest   = 1u << 0,
        bypassOffRequest  = 1u << 1,
        rateChange        = 1u << 2,
        levelTargetChange = 1u << 3,
        levelRampChange   = 1u << 4
    };

    std::atomic<std::uint32_t> pendingChanges { 0 };
    std::atomic<bool> lastBypassRequest { true };
    std::atomic<float> requestedFrequency { 0.0f };

    // The level each waiting ramp aims at, taken when it was asked for. After
    // init the first ramp jumps straight to its target, and any later one
    // ramps on from there, so that first target is kept too.
    std::atomic<float> firstRampTarget { 0.0f };
    std::atomic<float> lastRampTarget { 0.0f };
    std::atomic<bool> firstRampAfterInit { true };

    Model& self() noexcept { return static_cast<Model&> (*this); }
    const Model& self() const noexcept { return static_cast<const Model&> (*this); }

    void requestChange (PendingChange change) noexcept
    {
        pendingChanges.fetch_or (change, std::memory_order_release);
    }

    /** What updateBypass would do for the value OnBypass has now, kept for the
        next block. Between two blocks the switch may be asked to go both ways:
        then a fade starts towards the value asked for last, as when each request
        is followed at once. */
    void requestBypass() noexcept
    {
        const bool on = onBypass.load (std::memory_order_relaxed);
        lastBypassRequest.store (on, std::memory_order_relaxed);
        requestChange (on ? bypassOnRequest : bypassOffRequest);
    }

    /** The LFO frequency of the rate settings as they are now, kept for the next block. */
    void requestRate() noexcept
    {
        requestedFrequency.store (rateFrequency(), std::memory_order_relaxed);
        requestChange (rateChange);
    }

    void requestLevelRamp() noexcept
    {
        const float target = levelTarget.load (std::memory_order_relaxed);
        if (firstRampAfterInit.exchange (false, std::memory_order_relaxed))
            firstRampTarget.store (target, std::memory_order_relaxed);
        lastRampTarget.store (target, std::memory_order_relaxed);
        requestChange (levelRampChange);
    }

    void setCutoffs()
    {
        if constexpr (Model::hasInputHighpass)
            self().inputHighpass.setCutoff (33.0f);
        outputHighpass.setCutoff (22.575f);
        lfoSmoother.setCutoff (200.0f);
    }

    /** The steps every block takes before its bypass state is looked at. */
    void beginBlock (int numSamples)
    {
        if (numSamples > maxBlockSize)
            setMaxBlockSize (numSamples, true);

        if (const auto changes = pendingChanges.exchange (0, std::memory_order_acquire))
            applyChanges (changes);

        // A NaN tempo counts as a change.
        const float bpm = tempo.load (std::memory_order_relaxed);
        if (syncOn.load (std::memory_order_relaxed) && ! (bpm == lastTempo))
        {
            lastTempo = bpm;
            updateRate();
        }
    }

    void applyChanges (std::uint32_t changes)
    {
        if ((changes & levelRampChange) != 0)
        {
            if (levelSmoother.jumpPending)
            {
                levelSmoother.setTargetGain (firstRampTarget.load (std::memory_order_relaxed));
                levelSmoother.startRamp();
            }
            levelSmoother.setTargetGain (lastRampTarget.load (std::memory_order_relaxed));
            levelSmoother.startRamp();
        }
        if ((changes & (levelTargetChange | levelRampChange)) != 0)
            levelSmoother.setTargetGain (levelTarget.load (std::memory_order_relaxed));
        if ((changes & rateChange) != 0)
            setLfoFrequency (requestedFrequency.load (std::memory_order_relaxed));

        // Some request differed from the value followed at the time.
        if ((changes & (lastOnBypass ? bypassOffRequest : bypassOnRequest)) != 0)
            startFade (lastBypassRequest.load (std::memory_order_relaxed));
    }

    /** Turns the crossfade towards on (processed) or off (dry) from the gains reached. */
    void startFade (bool on)
    {
        // At least one sample, so the step stays finite at absurdly low rates.
        const float length = sampleRate * 0.0045f;
        fadeStep = 1.0f / (float) (length >= 1.0f ? (int) std::min (length, 1.0e9f) : 1);
        bypassState = on ? ModuleBypassState::FadingIn : ModuleBypassState::FadingOut;
        lastOnBypass = on;
    }

    /** The LFO frequency of the current rate settings and tempo. */
    float rateFrequency()
    {
        float frequency;

        if (syncOn.load (std::memory_order_relaxed))
            frequency = syncDivisionFrequency (rateSync.load (std::memory_order_relaxed), tempo.load (std::memory_order_relaxed));
        else
            frequency = FreeRateCurve::hertz (rate.load (std::memory_order_relaxed));

        // The floor also catches a NaN (std::max keeps its first argument then);
        // the ceiling only matters for a nonsensical tempo such as infinity.
        return std::min (std::max (FreeRateCurve::floorHertz, frequency), maxLfoFrequency);
    }

    void setLfoFrequency (float frequency)
    {
        lfo.setFrequency (frequency);
        lfo.update();
    }

    /** Mixes the dry copies into the processed block while the gains move by
        fadeStep per sample; the state settles once the rising gain reaches 1. */
    template <int numChannels>
    void crossfade (std::array<float*, 2> channels, int numSamples)
    {
        const float* dry[2] = { dryBufferL.get(), dryBufferR.get() };
        const bool fadingIn = bypassState == ModuleBypassState::FadingIn;
        const float step = fadeStep;
        float wet = wetGain, dryG = dryGain;
        ModuleBypassState state = bypassState;

        for (int i = 0; i < numSamples; ++i)
        {
            for (int ch = 0; ch < numChannels; ++ch)
                channels[(size_t) ch][i] = dry[ch][i] * dryG + channels[(size_t) ch][i] * wet;

            if (fadingIn)
            {
                if (wet < 1.0f) { wet += step; dryG -= step; }
                else            { wet = 1.0f; dryG = 0.0f; state = ModuleBypassState::On; }
            }
            else
            {
                if (dryG < 1.0f) { dryG += step; wet -= step; }
                else             { dryG = 1.0f; wet = 0.0f; state = ModuleBypassState::Off; }
            }
        }

        wetGain = wet;
        dryGain = dryG;
        bypassState = state;

        // A later fade-in starts from clean filter, LFO and feedback memories.
        if (state == ModuleBypassState::Off)
            reset();
    }
};
