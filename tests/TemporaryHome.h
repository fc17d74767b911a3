#pragma once

// Points HOME (and the XDG folders under it) at a fresh temporary folder for
// the life of the test process, so nothing a test does can reach the real
// user's documents. Create it before any framework call.
#include <JuceHeader.h>

#include <cstdlib>
#include <string>

struct TemporaryHome
{
    TemporaryHome()
    {
        if (mkdtemp (path) == nullptr)
            return;
        setenv ("HOME", path, 1);
        setenv ("XDG_CONFIG_HOME", (std::string (path) + "/.config").c_str(), 1);
        setenv ("XDG_DATA_HOME", (std::string (path) + "/.local/share").c_str(), 1);
        made = true;
    }

    ~TemporaryHome()
    {
        if (made)
            juce::File (path).deleteRecursively();
    }

    char path[32] = "/tmp/lumetra-test-home-XXXXXX";
    bool made = false;
};
