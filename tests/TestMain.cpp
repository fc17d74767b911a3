// Test main: every test runs with a message manager (JUCE's broadcasters and
// components need one) and with HOME pointing at a fresh temporary folder, so
// nothing a test does can reach the real user's documents; the run fails if
// the real home's plug-in folders changed all the same. Nor can a test open a
// browser or viewer on the desktop: the editor's launcher starts nothing
// unless a test puts its own in place.
#include "RealHomeGuard.h"
#include "TemporaryHome.h"
#include "editor/ShellLauncher.h"

#include <JuceHeader.h>
#include <gtest/gtest.h>

namespace
{
struct LauncherThatStartsNothing : ShellLauncher
{
    bool start (const juce::String&) override { return false; }
};
} // namespace

int main (int argc, char** argv)
{
    const RealHomeGuard realHome;

    int result = 0;
    {
        TemporaryHome home;
        if (! home.made)
            return 2;

        LauncherThatStartsNothing noLauncher;
        ShellLauncher::ScopedReplacement startNothing (noLauncher);

        juce::ScopedJuceInitialiser_GUI juce;

        // Everything below asks the framework for the documents folder.
        const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
        if (! documents.isAChildOf (juce::File (home.path)))
        {
            std::fprintf (stderr, "The documents folder %s is outside the temporary home\n",
                          documents.getFullPathName().toRawUTF8());
            result = 2;
        }
        else
        {
            ::testing::InitGoogleTest (&argc, argv);
            result = RUN_ALL_TESTS();
        }
    }

    if (! realHome.unchanged() && result == 0)
        result = 1;

    return result;
}
