// One thread keeps changing Depth, Rate, Level, the synced rate and the
// bypass switch while another processes and sets the tempo:
// the output must stay finite and bounded. Built under ThreadSanitizer, the
// same run also shows that no field is shared without synchronisation.

#include "PhaserTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

using namespace phasertest;

namespace
{
    template <class Model>
    void hammerWhileProcessing (float sampleRate)
    {
        auto parameters = defaultParameters();
        parameters[feedbackParameter] = 1.0f;
        parameters[mixParameter] = 1.0f;
        parameters[stereoOnParameter] = 1.0f;
        Model model;
        prepareModel (model, sampleRate, 512, parameters);

        std::atomic<bool> done { false };
        std::atomic<int> changes { 0 };

        std::thread automation ([&] {
            std::mt19937 random (1234);
            std::uniform_real_distribution<float> unit (0.0f, 1.0f);
            for (int i = 0; ! done.load(); ++i)
            {
                // Depth swings between its extremes, so a torn range would
                // push the coefficient past 1 within a block.
                changeParameter (model, depthParameter, (i & 1) != 0 ? 1.0f : 0.0f);
                changeParameter (model, rateParameter, unit (random));
                changeParameter (model, levelParameter, unit (random));
                // The synced rate reads the tempo the audio thread sets.
                changeParameter (model, syncOnParameter, (i & 2) != 0 ? 1.0f : 0.0f);
                changeParameter (model, rateSyncParameter, unit (random));
                changeParameter (model, onBypassParameter, (i & 4) != 0 ? 0.0f : 1.0f);
                changes.fetch_add (1);
            }
        });

        const auto input = noise (512, 99);
        bool finite = true;
        float loudest = 0.0f;
        for (int block = 0; block < 400 || changes.load() < 100; ++block)
        {
            auto left = input, right = input;
            model.setTempo (90.0f + (float) (block % 7) * 10.0f);
            model.processStereo (left.data(), right.data(), 512);
            finite = finite && allFinite (left) && allFinite (right);
            loudest = std::max ({ loudest, peak (left), peak (right) });
            if (block > 100000)
                break;
        }

        done = true;
        automation.join();

        EXPECT_TRUE (finite);
        EXPECT_LT (loudest, 10.0f);
        EXPECT_GE (changes.load(), 100);
    }
}

TEST (PhaserModelStress, ConcurrentChangesKeepEveryModelFinite)
{
    juce::ScopedNoDenormals noDenormals;

    for (float sampleRate : { 44100.0f, 192000.0f })
    {
        SCOPED_TRACE (sampleRate);
        hammerWhileProcessing<Phaser45> (sampleRate);
        hammerWhileProcessing<Phaser90> (sampleRate);
        hammerWhileProcessing<Phaser100> (sampleRate);
    }
}
