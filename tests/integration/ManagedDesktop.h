#pragma once

// A desktop as users have one: the window manager already managing the
// display, or else openbox, started for the test and stopped with it. On a
// display without a window manager the framework looks up the manager's
// atoms, finds none and uses them all the same, and each use comes back as an
// X error; tests that count the plug-in's X errors run on a desktop.
//
// Free of JUCE on purpose: Xlib's type names clash with JUCE's.
#include "WindowManager.h"

#include <optional>

class ManagedDesktop
{
public:
    ManagedDesktop()
    {
        if (WindowManager::anyManaging())
            return;
        own.emplace ("openbox");
        ready = own->managing();
    }

    // Whether a window manager manages the display.
    bool managed() const { return ready; }

private:
    std::optional<WindowManager> own;
    bool ready = true;
};

#define SKIP_WITHOUT_A_DESKTOP(desktop)                                          \
    if ((desktop).managed()) {}                                                  \
    else GTEST_SKIP() << "openbox did not start (tools/install-deps.sh installs it)"
