// The plug-in under test runs its own copy of JUCE in this process; with a
// display present its message thread talks to X. Xlib's thread support and a
// forgiving error handler must be in place before anything touches X, so this
// runs during static initialisation, before main. The handler also logs what
// arrives, so that tests can tell that the plug-in caused no X error.
#include "XErrorLog.h"

#include "tools/host/QuietX11.h"

#include <cstdlib>

namespace
{
const bool quietened = [] {
    quietX11ForConsoleHost();
    if (const char* display = std::getenv ("DISPLAY"); display != nullptr && *display != 0)
        XErrorLog::install();
    return true;
}();
} // namespace
