#pragma once

#include <JuceHeader.h>

// The framework's message loop handles X events when the connection becomes
// readable. A round trip the framework makes meanwhile (asking where the
// mouse is, looking for a paint's completion) reads the events that arrived
// before its answer into Xlib's queue, where they wait for the next input to
// make the connection readable again: the Return that picks a menu item, the
// last key the user types, would wait until the mouse moves. While one of
// these lives, a timer hands such events to the framework's X callback.
class QueuedXEventDispatcher final : private juce::Timer
{
public:
    QueuedXEventDispatcher();
    ~QueuedXEventDispatcher() override;

    // Hands the events already in Xlib's queue, if there are any, to the
    // framework's X callback, which handles them all; answers whether there
    // were any. Message thread only.
    static bool dispatchQueued();

private:
    void timerCallback() override;
};
