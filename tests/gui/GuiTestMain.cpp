// Main of the tests that need real windows (run under xvfb-run). The
// framework installs its own X error handler only in a standalone
// application, so this main registers an application factory, which it never
// calls: without a window manager, Xlib's default handler would end the
// process at the first missing window-manager atom.
#include "TemporaryHome.h"

#include <JuceHeader.h>
#include <gtest/gtest.h>

namespace
{
    juce::JUCEApplicationBase* noApplication() { return nullptr; }
}

int main (int argc, char** argv)
{
    TemporaryHome home;
    if (! home.made)
        return 2;

    juce::JUCEApplicationBase::createInstance = &noApplication;

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        ::testing::InitGoogleTest (&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
