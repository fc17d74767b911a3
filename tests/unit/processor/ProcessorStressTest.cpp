// One thread automates every parameter while another processes blocks the way
// the wrappers do (under the callback lock, skipping suspended blocks). Run
// under ThreadSanitizer by the test script.

#include "tests/unit/processor/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

using namespace proctest;

TEST (ProcessorStress, AutomationWhileProcessing)
{
    Processor p;
    p.enableAllBuses();
    p.prepareToPlay (48000.0, 256);
    FakePlayHead head;
    head.bpm = 120.0;
    p.setPlayHead (&head);

    std::atomic<bool> done { false };
    std::atomic<int> changes { 0 };

    std::thread automation ([&]
    {
        std::mt19937 rng (1234);
        std::uniform_int_distribution<int> pick (0, 9);
        std::uniform_real_distribution<float> value (0.0f, 1.0f);
        while (! done)
        {
            const int index = pick (rng);
            // Bypass flips rarely, so the ramp gets to finish now and then
            // and the fully bypassed path runs too.
            if (index == 0 && rng() % 64 != 0)
                continue;
            setParam (p, index, value (rng));
            if (++changes % 64 == 0)
                std::this_thread::yield();
        }
    });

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
                process (p, b);
        }
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 256; ++i)
                finite = finite && std::isfinite (b.getSample (ch, i)) && std::abs (b.getSample (ch, i)) < 100.0f;
    }
    // Let the automation catch up at least a little on a slow machine.
    while (changes < 1000)
        std::this_thread::yield();
    done = true;
    automation.join();

    EXPECT_TRUE (finite);
    EXPECT_TRUE (p.modelsInSync_);
}
