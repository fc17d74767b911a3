// The tests that show real popups run under an X server (xvfb-run). This
// binary is no JUCE standalone app, so Xlib's thread support and a forgiving
// error handler are set up here, during static initialisation, before JUCE
// first talks to X; without a display this does nothing.
#include "tools/host/QuietX11.h"

namespace
{
const bool quietened = (quietX11ForConsoleHost(), true);
}
