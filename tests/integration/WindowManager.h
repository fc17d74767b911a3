#pragma once

// A window manager on the test's display, started by a test and stopped
// again when the test is done, so that the editor meets the focus changes a
// real desktop makes on every click. Only one may run on a display at a
// time, and the other window tests expect none: keep it inside one test.
//
// Free of JUCE on purpose: Xlib's type names clash with JUCE's.
#include <string>
#include <sys/types.h>

class WindowManager
{
public:
    // Starts program (looked up on PATH, its output thrown away) and waits
    // until it manages the screen.
    explicit WindowManager (const std::string& program);
    // Stops it and waits until it and its windows have gone.
    ~WindowManager();

    WindowManager (const WindowManager&) = delete;
    WindowManager& operator= (const WindowManager&) = delete;

    // Whether it started and took over the screen.
    bool managing() const { return manages; }

    // Whether some window manager manages the display now.
    static bool anyManaging();

private:
    pid_t pid = -1;
    bool manages = false;
};

// For tests that need the bare display, to start a window manager of their
// own on or to meet none.
#define SKIP_WITH_A_WINDOW_MANAGER_RUNNING()                                     \
    if (! WindowManager::anyManaging()) {}                                       \
    else GTEST_SKIP() << "needs a display without a window manager"
