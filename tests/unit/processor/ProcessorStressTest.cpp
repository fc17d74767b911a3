// Threads that automate parameters, switch programs and slots and save and
// restore state while another processes blocks the way the wrappers do (under
// the callback lock, skipping suspended blocks). Run under ThreadSanitizer by
// the test script.

#include "tests/unit/processor/ProcessorTestSupport.h"
#include "tests/unit/processor/StateTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <random>
#include <thread>
#include <tuple>

using namespace proctest;

namespace
{
struct ProcessorStress : ::testing::Test
{
    Processor p;
    FakePlayHead head;
    std::atomic<bool> done { false };
    std::atomic<int> changes { 0 };
    int processed = 0;

    void SetUp() override
    {
        p.enableAllBuses();
        p.prepareToPlay (48000.0, 256);
        head.bpm = 120.0;
        p.setPlayHead (&head);
    }

    // Random parameter changes until done; oneBadIn > 0 makes that share of
    // them a NaN or a value outside 0..1.
    std::thread automate (unsigned seed, int oneBadIn)
    {
        return std::thread ([this, seed, oneBadIn]
        {
            std::mt19937 rng (seed);
            std::uniform_int_distribution<int> pick (0, 9);
            std::uniform_real_distribution<float> value (0.0f, 1.0f);
            const float bad[] = { std::numeric_limits<float>::quiet_NaN(), -0.25f, 1.25f };
            while (! done)
            {
                const int index = pick (rng);
                // Bypass flips rarely, so the ramp gets to finish now and then
                // and the fully bypassed path runs too.
                if (index == 0 && rng() % 64 != 0)
                    continue;
                const bool sendBad = oneBadIn > 0 && rng() % (unsigned) oneBadIn == 0;
                setParam (p, index, sendBad ? bad[rng() % 3] : value (rng));
                if (++changes % 64 == 0)
                    std::this_thread::yield();
            }
        });
    }

    // 3000 blocks with a changing tempo; false once a sample is not a
    // finite, reasonable one.
    bool processBlocks()
    {
        bool finite = true;
        long position = 0;
        for (int blockIndex = 0; blockIndex < 3000 && finite; ++blockIndex)
        {
            head.bpm = 100.0 + blockIndex % 50;
            auto b = makeSignal (2, 256, position);
            position += 256;
            {
                const juce::ScopedLock sl (p.getCallbackLock());
                if (! p.isSuspended())
                {
                    process (p, b);
                    ++processed;
                }
            }
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 256; ++i)
                    finite = finite && std::isfinite (b.getSample (ch, i)) && std::abs (b.getSample (ch, i)) < 100.0f;
        }
        return finite;
    }
};
} // namespace

TEST_F (ProcessorStress, AutomationWhileProcessing)
{
    auto automation = automate (1234, 0);

    const bool finite = processBlocks();
    // Let the automation catch up at least a little on a slow machine.
    while (changes < 1000)
        std::this_thread::yield();
    done = true;
    automation.join();

    EXPECT_TRUE (finite);
    EXPECT_TRUE (p.modelsInSync_);
}

// Every parameter change writes the program store while another thread
// selects programs and slots, copies slots and saves and restores both kinds
// of state; none of it may race, and the blocks go on.
TEST_F (ProcessorStress, ProgramsAndStateWhileAutomatingAndProcessing)
{
    std::atomic<int> programActions { 0 };
    auto automation = automate (99, 32);

    std::thread programs ([&]
    {
        std::mt19937 rng (7);
        juce::MemoryBlock wholeState, programState;
        p.getStateInformation (wholeState);
        p.getCurrentProgramStateInformation (programState);

        while (! done)
        {
            switch (rng() % 7)
            {
                case 0: p.setCurrentProgram ((int) (rng() % Processor::numPrograms)); break;
                case 1: p.selectSlot ((int) (rng() % 2)); break;
                case 2: p.copyChannel ((int) (rng() % 2), (int) (rng() % 2)); break;
                case 3: p.getStateInformation (wholeState); break;
                case 4: p.setStateInformation (wholeState.getData(), (int) wholeState.getSize()); break;
                case 5: p.getCurrentProgramStateInformation (programState); break;
                default: p.setCurrentProgramStateInformation (programState.getData(), (int) programState.getSize()); break;
            }
            ++programActions;
        }
    });

    const bool finite = processBlocks();
    while (changes < 1000 || programActions < 200)
        std::this_thread::yield();
    done = true;
    automation.join();
    programs.join();

    EXPECT_TRUE (finite);
    EXPECT_GT (processed, 0);
    EXPECT_TRUE (p.modelsInSync_);
    for (int i = 0; i < ProgramSlot::numValues; ++i)
    {
        const float v = p.getParameters()[i]->getValue();
        EXPECT_TRUE (v >= 0.0f && v <= 1.0f) << i;
    }
}

// The editor names the current slot's preset and loads presets and slots on
// one thread, the host switches programs and restores state on another and
// reads program names and saves state on a third, while blocks go on: the
// preset paths must not race, and every name read is one that was set.
TEST_F (ProcessorStress, PresetPathsWhileTheHostReadsNamesAndState)
{
    const juce::StringArray names { "Init", "Name 0", "Name 1", "Name 2" };
    juce::XmlElement preset (ProductFacts::patchRootTag);
    p.createPatchXml (preset, true);
    p.setCurrentPresetPath ("Folder\\Name 2.lmtp");
    juce::MemoryBlock wholeState;
    p.getStateInformation (wholeState);

    std::atomic<int> editorActions { 0 }, hostWrites { 0 }, hostReads { 0 };
    std::atomic<bool> unknownName { false };

    std::thread editor ([&]
    {
        std::mt19937 rng (11);
        while (! done)
        {
            switch (rng() % 3)
            {
                case 0: p.setCurrentPresetPath ("Folder\\Name " + juce::String ((int) (rng() % 3)) + ".lmtp"); break;
                case 1: p.loadPreset (&preset, "Folder\\Name 1.lmtp"); break;
                default: p.selectSlot ((int) (rng() % 2)); break;
            }
            ++editorActions;
        }
    });

    std::thread hostWriter ([&]
    {
        std::mt19937 rng (12);
        while (! done)
        {
            if (rng() % 8 == 0)
                p.setStateInformation (wholeState.getData(), (int) wholeState.getSize());
            else
                p.setCurrentProgram ((int) (rng() % Processor::numPrograms));
            ++hostWrites;
        }
    });

    std::thread hostReader ([&]
    {
        juce::MemoryBlock state;
        while (! done)
        {
            for (int i = 0; i < Processor::numPrograms; ++i)
                if (! names.contains (p.getProgramName (i)))
                    unknownName = true;
            p.getStateInformation (state);
            ++hostReads;
        }
    });

    const bool finite = processBlocks();
    while (editorActions < 200 || hostWrites < 200 || hostReads < 50)
        std::this_thread::yield();
    done = true;
    editor.join();
    hostWriter.join();
    hostReader.join();

    EXPECT_TRUE (finite);
    EXPECT_FALSE (unknownName);
    EXPECT_TRUE (p.modelsInSync_);
    EXPECT_FALSE (p.isSuspended());
}

// Loads from the editor and the host on their own threads: A/B switches and
// preset loads on one, program selections, pushes of the current slot and
// restored states on two more. A fourth reads what a host reads (the state,
// the program names) and the parameters while it holds the load lock: it
// must then always find the plug-in between two loads, never inside one, and
// no load may set a value until it lets go. The loads use two sets of values
// that differ in every value, each with a preset path of its own, so a slot
// holding some values or the path of the other set shows.
TEST_F (ProcessorStress, LoadsTakeTurnsWithAThreadHoldingTheLoadLock)
{
    using statetest::Values;
    constexpr int loadsPerThread = 1500;
    const juce::String paths[2] { "Set 0.lmtp", "Set 1.lmtp" };

    // Each set as a load leaves it: written as a preset and read back. The
    // two differ in every value.
    const Values written[2] { { 1.0f, 0.0f, 0.2f, 3.0f / 18.0f, 0.3f, 0.4f, 0.6f, 0.7f, 0.0f, 1.0f },
                              { 0.0f, 1.0f, 0.8f, 15.0f / 18.0f, 0.9f, 0.1f, 0.2f, 0.35f, 1.0f, 0.0f } };
    Values sets[2];
    std::unique_ptr<juce::XmlElement> presets[2];
    for (int k = 0; k < 2; ++k)
    {
        Processor source, reader;
        statetest::setSlot (source, 0, 0, written[k], paths[k]);
        source.setCurrentProgram (0);
        presets[k] = std::make_unique<juce::XmlElement> (ProductFacts::patchRootTag);
        source.createPatchXml (*presets[k], true);
        ASSERT_EQ (reader.loadPreset (presets[k].get(), paths[k]), PresetLoadResult::applied);
        sets[k] = statetest::slotValues (reader, 0, 0);
    }

    const auto setOf = [&sets] (const Values& values)
    {
        for (int k = 0; k < 2; ++k)
        {
            bool same = true;
            for (size_t i = 0; i < values.size(); ++i)
                same = same && std::abs (values[i] - sets[k][i]) < 1e-4f;
            if (same)
                return k;
        }
        return -1;
    };

    // Two whole states, each slot holding one of the sets, with different
    // sets, active slots and current programs.
    juce::MemoryBlock states[2];
    for (int c = 0; c < 2; ++c)
    {
        Processor source;
        for (int program = 0; program < Processor::numPrograms; ++program)
        {
            for (int slot = 0; slot < 2; ++slot)
            {
                const int k = (program + slot + c) % 2;
                statetest::setSlot (source, program, slot, sets[k], paths[k]);
            }
            source.programs_[program].activeChannel = (program + c) % 2;
        }
        source.setCurrentProgram (c == 0 ? 3 : 8);
        source.getStateInformation (states[c]);
    }

    // The host hears of every value a load sets.
    struct Notifications : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++count; }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        std::atomic<int> count { 0 };
    } heard;

    // What a host thread holding the load lock reads, with a glance at what
    // a load changes as it takes the lock and again as it lets go.
    const auto glance = [&]
    {
        const int program = p.getCurrentProgram();
        return std::make_tuple (program, p.getActiveSlot (program), p.getCurrentPresetPath(),
                                statetest::parameterValues (p), heard.count.load(),
                                p.isSuspended() || ! p.modelsInSync_);
    };
    struct Reading
    {
        juce::MemoryBlock state;
        juce::StringArray names;
        Values parameters;
        bool loadUnderWay, changedMeanwhile;
    };
    const auto read = [&]
    {
        Reading r;
        const juce::ScopedLock holding (Access::loadLock (p));
        const auto first = glance();
        p.getStateInformation (r.state);
        for (int i = 0; i < Processor::numPrograms; ++i)
            r.names.add (p.getProgramName (i));
        r.parameters = statetest::parameterValues (p);
        r.loadUnderWay = std::get<5> (first);
        r.changedMeanwhile = glance() != first;
        return r;
    };

    // What is wrong with a reading; empty when no load was under way or
    // changed anything during it, every slot holds one set with its path, the
    // names are those of the state's active slots and the parameters show
    // the current slot.
    const auto fault = [&] (Processor& restored, const Reading& r) -> juce::String
    {
        if (r.loadUnderWay)
            return "a load was under way while the load lock was held";
        if (r.changedMeanwhile)
            return "a load set values or changed the program, the slot or the path while the load lock was held";
        restored.setStateInformation (r.state.getData(), (int) r.state.getSize());
        for (int program = 0; program < Processor::numPrograms; ++program)
        {
            const auto where = "program " + juce::String (program);
            for (int slot = 0; slot < 2; ++slot)
            {
                const int k = setOf (statetest::slotValues (restored, program, slot));
                if (k < 0)
                    return where + " slot " + juce::String (slot) + " holds values of both sets";
                if (restored.programs_[program].presetPath[slot] != paths[k])
                    return where + " slot " + juce::String (slot) + " holds set " + juce::String (k)
                           + " under the path " + restored.programs_[program].presetPath[slot].get();
            }
            if (r.names[program] != restored.getProgramName (program))
                return where + " is named " + r.names[program] + ", its state's slot "
                       + restored.getProgramName (program);
        }
        const int current = restored.getCurrentProgram();
        const int shown = setOf (statetest::slotValues (restored, current, restored.programs_[current].activeChannel));
        if (setOf (r.parameters) != shown)
            return "the parameters show set " + juce::String (setOf (r.parameters)) + ", the current slot set "
                   + juce::String (shown);
        return {};
    };

    p.setStateInformation (states[0].getData(), (int) states[0].getSize());
    // Before the threads start: the framework reads its listener list without a lock.
    p.addListener (&heard);
    std::atomic<int> loading { 3 };

    std::thread editor ([&]
    {
        std::mt19937 rng (21);
        for (int i = 0; i < loadsPerThread; ++i)
        {
            const int k = (int) (rng() % 2);
            if (rng() % 2 == 0)
                p.selectSlot (k);
            else
                p.loadPreset (presets[k].get(), paths[k]);
        }
        --loading;
    });

    const auto host = [&] (unsigned seed)
    {
        return std::thread ([&, seed]
        {
            std::mt19937 rng (seed);
            for (int i = 0; i < loadsPerThread; ++i)
            {
                // A restored state writes over every slot, and so over a
                // slot left wrong before it is read: one in six.
                const auto action = rng() % 6;
                if (action < 3)
                {
                    p.setCurrentProgram ((int) (rng() % Processor::numPrograms));
                }
                else if (action < 5)
                {
                    p.pushCurrentSlotToParameters();
                }
                else
                {
                    const auto& state = states[rng() % 2];
                    p.setStateInformation (state.getData(), (int) state.getSize());
                }
            }
            --loading;
        });
    };
    auto host1 = host (22);
    auto host2 = host (23);

    int readings = 0;
    juce::String firstFault;
    std::thread reader ([&]
    {
        Processor restored;
        while (loading > 0 && firstFault.isEmpty())
        {
            firstFault = fault (restored, read());
            ++readings;
        }
    });

    editor.join();
    host1.join();
    host2.join();
    reader.join();

    EXPECT_TRUE (firstFault.isEmpty()) << firstFault << ", reading " << readings;
    Processor restored;
    const auto faultAtTheEnd = fault (restored, read());
    EXPECT_TRUE (faultAtTheEnd.isEmpty()) << faultAtTheEnd << ", at the end";
    p.removeListener (&heard);
}
