#pragma once

// A console program that hosts a JUCE plug-in is not a JUCE standalone app,
// so JUCE neither calls XInitThreads nor installs its X error handlers. When a
// display is present (e.g. under Xvfb) the plug-in's JUCE then talks to X from
// its own message thread, and Xlib's default error handler terminates the
// process on the first harmless error (JUCE's atom look-ups raise BadAtom).
// Call this first thing in main(), before any Xlib call: it enables Xlib's
// thread support and installs a handler that ignores errors. Without libX11
// or without a display it does nothing.
void quietX11ForConsoleHost();
