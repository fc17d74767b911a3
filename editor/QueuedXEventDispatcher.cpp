// The framework declares its X layer only when asked before its headers'
// first inclusion, which the class's own header makes.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "editor/QueuedXEventDispatcher.h"

// Not part of the framework's module headers: it hands a file descriptor's
// readiness to the callback the framework's loop registered for it.
#include <juce_events/native/juce_linux_EventLoopInternal.h>

namespace
{
// Short enough that a key waits no longer than a user can notice; each tick
// only reads the queue's length, without a request to the server.
constexpr int checkIntervalMs = 10;
} // namespace

QueuedXEventDispatcher::QueuedXEventDispatcher()
{
    startTimer (checkIntervalMs);
}

QueuedXEventDispatcher::~QueuedXEventDispatcher()
{
    stopTimer();
}

bool QueuedXEventDispatcher::dispatchQueued()
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    if (system == nullptr || ! system->isX11Available())
        return false;

    auto* display = system->getDisplay();
    auto* x = juce::X11Symbols::getInstance();
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        if (x->xEventsQueued (display, QueuedAlready) == 0)
            return false;
    }
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (x->xConnectionNumber (display));
    return true;
}

void QueuedXEventDispatcher::timerCallback()
{
    dispatchQueued();
}
