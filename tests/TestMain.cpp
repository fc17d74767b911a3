// Test main: every test runs with a message manager (JUCE's broadcasters and
// components need one) and with HOME pointing at a fresh temporary folder, so
// nothing a test does can reach the real user's documents.
#include "TemporaryHome.h"

#include <JuceHeader.h>
#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    TemporaryHome home;
    if (! home.made)
        return 2;

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        ::testing::InitGoogleTest (&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
