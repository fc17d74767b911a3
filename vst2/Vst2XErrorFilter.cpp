#include "vst2/Vst2XErrorFilter.h"

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <JuceHeader.h>

#include "editor/QueuedXEventDispatcher.h"

#include <X11/Xproto.h>

namespace
{
using Handler = int (*) (::Display*, ::XErrorEvent*);

// Touched only on the thread that runs the framework's X calls.
int depth = 0;
Handler previous = nullptr;
::Display* ours = nullptr;
// Graphics contexts the server refused to make because their window was
// gone: the framework frees each later all the same, and that request comes
// back as BadGC. Kept across filters, as the context is freed in a later call.
int contextsNeverMade = 0;

// Rounds of handling events after a call: enough for what handling brings
// in turn (a reparent brings a geometry query, a configure an expose), while a
// window that keeps producing events cannot hold the host's call.
constexpr int handlingRounds = 4;

::Display* pluginDisplay()
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    return system != nullptr && system->isX11Available() ? system->getDisplay() : nullptr;
}

bool aboutGoneWindow (const ::XErrorEvent& error)
{
    if (error.error_code == BadWindow || error.error_code == BadDrawable)
    {
        if (error.request_code == X_CreateGC)
            ++contextsNeverMade;
        return true;
    }
    if (error.error_code == BadGC && error.request_code == X_FreeGC && contextsNeverMade > 0)
    {
        --contextsNeverMade;
        return true;
    }
    return false;
}

int filter (::Display* display, ::XErrorEvent* error)
{
    if (display == ours && aboutGoneWindow (*error))
        return 0;
    return previous != nullptr ? previous (display, error) : 0;
}

// Whether requests went out since the server last answered.
bool requestsOutstanding (::Display* display)
{
    return NextRequest (display) - 1 != LastKnownRequestProcessed (display);
}
} // namespace

Vst2XErrorFilter::Vst2XErrorFilter()
{
    if (depth++ > 0)
        return;
    ours = pluginDisplay();
    if (ours != nullptr)
        previous = juce::X11Symbols::getInstance()->xSetErrorHandler (filter);
}

Vst2XErrorFilter::~Vst2XErrorFilter()
{
    if (depth > 1 || ours == nullptr)
    {
        --depth;
        return;
    }

    // Synchronising reads the events that came meanwhile into Xlib's queue,
    // where the framework's loop, which waits for the connection to become
    // readable, would leave them until the next input arrives (the window's
    // destruction, say, when the geometry it would ask about is gone). They
    // are handled here, still under the filter, and what handling sends is
    // synchronised in turn.
    auto* x = juce::X11Symbols::getInstance();
    const bool onMessageThread = juce::MessageManager::existsAndIsCurrentThread();
    for (int round = 0;; ++round)
    {
        {
            juce::XWindowSystemUtilities::ScopedXLock lock;
            if (requestsOutstanding (ours))
                x->xSync (ours, False);
        }
        if (! onMessageThread || round == handlingRounds || ! QueuedXEventDispatcher::dispatchQueued())
            break;
    }
    --depth;

    // A host may have put in a handler of its own while the plug-in called
    // it back; that one stays.
    const auto current = x->xSetErrorHandler (previous);
    if (current != filter)
        x->xSetErrorHandler (current);
    previous = nullptr;
    ours = nullptr;
}

bool Vst2XErrorFilter::windowExists (unsigned long window)
{
    auto* display = pluginDisplay();
    if (display == nullptr)
        return true;
    const Vst2XErrorFilter gone;
    juce::XWindowSystemUtilities::ScopedXLock lock;
    ::XWindowAttributes attributes;
    return juce::X11Symbols::getInstance()->xGetWindowAttributes (display, (::Window) window, &attributes) != 0;
}
