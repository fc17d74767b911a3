#include "tools/host/QuietX11.h"

#include <cstdlib>
#include <dlfcn.h>

namespace
{
int ignoreXError (void*, void*)
{
    return 0;
}
} // namespace

void quietX11ForConsoleHost()
{
    const char* display = std::getenv ("DISPLAY");
    if (display == nullptr || *display == 0)
        return;

    // libX11 is loaded at run time (as JUCE does) so that the program needs no
    // X development files and runs where libX11 is missing.
    void* x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    if (x11 == nullptr)
        return;

    using InitThreads = int (*)();
    using ErrorHandler = int (*) (void*, void*);
    using SetErrorHandler = ErrorHandler (*) (ErrorHandler);

    if (auto initThreads = reinterpret_cast<InitThreads> (dlsym (x11, "XInitThreads")))
        initThreads();
    if (auto setHandler = reinterpret_cast<SetErrorHandler> (dlsym (x11, "XSetErrorHandler")))
        setHandler (ignoreXError);
}
