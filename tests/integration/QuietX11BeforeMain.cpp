// The plug-in under test runs its own copy of JUCE in this process; with a
// display present its message thread talks to X. Xlib's thread support and a
// forgiving error handler must be in place before anything touches X, so this
// runs during static initialisation, before main.
#include "tools/host/QuietX11.h"

namespace
{
const bool quietened = (quietX11ForConsoleHost(), true);
}
