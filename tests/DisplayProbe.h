#pragma once

// Whether the tests can open real windows: DISPLAY names an X server and it
// answers. Tests that need windows skip without one (run them under
// xvfb-run -a); left to run, they would wait for events that never come.
//
// Free of JUCE on purpose: the X-level test helpers use it too, and Xlib's
// type names clash with JUCE's.
class DisplayProbe
{
public:
    // Probed once; the answer holds for the whole run.
    static bool available();
};
