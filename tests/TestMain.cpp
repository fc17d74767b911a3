// Test main: every test runs with a message manager (JUCE's broadcasters and
// components need one) and with HOME pointing at a fresh temporary folder, so
// nothing a test does can reach the real user's documents. As a second line
// of defence the run fails when the real home's plug-in folders changed while
// it ran (code that asks the system for a folder behind the tests' back).
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// What the real home's plug-in folders look like: for each path, whether it
// exists and when it was last modified (a folder's time changes when an
// entry is added to it or removed from it).
struct RealHomeSnapshot
{
    std::vector<std::string> paths;
    std::vector<std::string> states;

    static RealHomeSnapshot take()
    {
        RealHomeSnapshot snapshot;
        const passwd* user = getpwuid (getuid());
        if (user == nullptr || user->pw_dir == nullptr)
            return snapshot;

        const std::string tarvin = std::string (user->pw_dir) + "/Documents/Tarvin";
        snapshot.paths = { tarvin, tarvin + "/Presets", tarvin + "/Presets/LumetraTZ4471",
                           tarvin + "/Settings", tarvin + "/Settings/LumetraTZ4471.setting" };

        for (const auto& path : snapshot.paths)
        {
            struct stat info {};
            snapshot.states.push_back (stat (path.c_str(), &info) != 0
                                           ? std::string ("missing")
                                           : std::to_string (info.st_mtim.tv_sec) + "." + std::to_string (info.st_mtim.tv_nsec));
        }
        return snapshot;
    }

    // Prints what changed; true when nothing did.
    bool reportChangesSince (const RealHomeSnapshot& before) const
    {
        bool same = true;
        for (size_t i = 0; i < paths.size() && i < before.states.size(); ++i)
            if (states[i] != before.states[i])
            {
                std::fprintf (stderr, "The tests changed %s in the real home (%s -> %s)\n", paths[i].c_str(),
                              before.states[i].c_str(), states[i].c_str());
                same = false;
            }
        return same;
    }
};
} // namespace

int main (int argc, char** argv)
{
    const auto realHomeBefore = RealHomeSnapshot::take();

    char templ[] = "/tmp/lumetra-test-home-XXXXXX";
    const char* home = mkdtemp (templ);
    if (home == nullptr)
        return 2;
    setenv ("HOME", home, 1);
    setenv ("XDG_CONFIG_HOME", (std::string (home) + "/.config").c_str(), 1);
    setenv ("XDG_DATA_HOME", (std::string (home) + "/.local/share").c_str(), 1);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;

        const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
        if (! documents.isAChildOf (juce::File (home)))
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
    juce::File (home).deleteRecursively();

    if (! RealHomeSnapshot::take().reportChangesSince (realHomeBefore) && result == 0)
        result = 1;

    return result;
}
