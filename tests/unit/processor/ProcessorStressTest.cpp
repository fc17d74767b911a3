// Threads that automate parameters, switch programs and slots and save and
// restore state while another processes blocks the way the wrappers do (under
// the callback lock, skipping suspended blocks). Run under ThreadSanitizer by
// the test script.

#include "tests/unit/processor/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <random>
#include <thread>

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
                case 1:
                    p.programs_[p.getCurrentProgram()].activeChannel = (int) (rng() % 2);
                    p.pushCurrentSlotToParameters();
                    break;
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
                case 1: p.loadPatchXml (&preset, true); break;
                default:
                    p.programs_[p.getCurrentProgram()].activeChannel = (int) (rng() % 2);
                    p.pushCurrentSlotToParameters();
                    break;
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
