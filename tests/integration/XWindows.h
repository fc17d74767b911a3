#pragma once

// Top-level X windows of other programs, as a test sees them: found by
// title, looked at, and asked to close the way a window manager asks.
// Free of JUCE on purpose: Xlib's type names clash with JUCE's.
#include "VstEditorWindow.h"

#include <initializer_list>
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

// Atoms created on the display, as a window manager creates them when it
// starts, and kept: a connection stays open so that the server (which forgets
// them when its last client leaves) keeps them. Programs that look the atoms
// up only if they exist (the framework does) must start while one of these is
// alive to find them.
class KeptAtoms
{
public:
    explicit KeptAtoms (std::initializer_list<const char*> names);
    ~KeptAtoms();
    KeptAtoms (const KeptAtoms&) = delete;
    KeptAtoms& operator= (const KeptAtoms&) = delete;

private:
    void* display;
};

// Stands in for a window manager as far as closing goes: the atoms of the
// close protocol.
struct CloseProtocol : KeptAtoms
{
    CloseProtocol() : KeptAtoms ({ "WM_PROTOCOLS", "WM_DELETE_WINDOW" }) {}
};

// The window manager's atoms that any desktop has, on a display that never
// had a window manager. Without them the framework looks the atoms up, finds
// none and uses them all the same, and each use comes back as an X error.
struct DesktopAtoms : KeptAtoms
{
    DesktopAtoms() : KeptAtoms ({ "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "WM_STATE", "WM_CHANGE_STATE" }) {}
};

// Whether the window takes part in the close protocol (lists WM_DELETE_WINDOW
// in its WM_PROTOCOLS).
bool acceptsClose (unsigned long window);

// Sends WM_DELETE_WINDOW, as a window manager's close button does.
bool requestClose (unsigned long window);
} // namespace XWindows
