/*
 * Tells whether an X server answers: DISPLAY must be set and non-empty, and a connection to it
 * must open, then is closed at once.
 */
#include "DisplayProbe.h"

#include <cstdlib>

#include <X11/Xlib.h>

bool DisplayProbe::available()
{
    // The static initializer runs the probe on the first call only; later calls return that cached
    // answer.
    static const bool answers = [] {
        const char* name = std::getenv ("DISPLAY");
        if (name == nullptr || *name == 0)
            return false;
        Display* display = XOpenDisplay (nullptr);
        if (display == nullptr)
            return false;
        XCloseDisplay (display);
        return true;
    }();
    return answers;
}
