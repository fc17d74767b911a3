#pragma once

// Top-level X windows of other programs, as a test sees them: found by
// title, looked at, and asked to close the way a window manager asks.
// Free of JUCE on purpose: Xlib's type names clash with JUCE's.
#include "VstEditorWindow.h"

#include <string>

namespace XWindows
{
// The first top-level window on screen whose title is title, or 0.
unsigned long findByTitle (const std::string& title);

// How many windows straight under the root are on screen.
int viewableTopLevelCount();

// The id of a window that existed and was destroyed: one no longer there.
unsigned long destroyedWindow();

// What the window shows now (empty when it cannot be read).
VstEditorWindow::Screenshot screenshot (unsigned long window);

// Stands in for a window manager as far as closing goes: creates the atoms
// of the close protocol on the display, as a window manager does when it
// starts, and keeps a connection open so that the server (which forgets
// them when its last client leaves) keeps them. Programs that look the
// atoms up only if they exist (the framework does) must start while one of
// these is alive to take part in the protocol.
class CloseProtocol
{
public:
    CloseProtocol();
    ~CloseProtocol();
    CloseProtocol (const CloseProtocol&) = delete;
    CloseProtocol& operator= (const CloseProtocol&) = delete;

private:
    void* display;
};

// Whether the window takes part in the close protocol (lists WM_DELETE_WINDOW
// in its WM_PROTOCOLS).
bool acceptsClose (unsigned long window);

// Sends WM_DELETE_WINDOW, as a window manager's close button does.
bool requestClose (unsigned long window);
} // namespace XWindows
