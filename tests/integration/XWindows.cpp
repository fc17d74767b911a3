/*
 * Inspects and pokes other programs' X windows. Each query opens its own display connection
 * through Connection, which closes when the call returns. search looks for a title among the
 * root's children and then one level further down, into window-manager frames, accepting only
 * mapped windows. KeptAtoms instead holds its connection for its whole life, so the atoms it
 * interns survive between tests.
 */
#include "XWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
// One connection per call: the tests call these from their own thread only
// now and then.
struct Connection
{
    // display is null when no X server is reachable, and every caller checks for that.
    Connection() : display (XOpenDisplay (nullptr)) {}
    ~Connection()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }
    Display* display;
};

// Returns "" when the window has no WM_NAME. The length comes from nitems, not from a terminating
// NUL.
std::string titleOf (Display* d, Window w)
{
    XTextProperty property;
    if (XGetWMName (d, w, &property) == 0 || property.value == nullptr)
        return {};
    std::string title (reinterpret_cast<const char*> (property.value), property.nitems);
    XFree (property.value);
    return title;
}

// A program may make a window and replace it before showing one (the
// framework does when a window's title bar changes), so only a window on
// screen counts as the one a user would see.
bool isViewable (Display* d, Window w)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes (d, w, &attributes) && attributes.map_state == IsViewable;
}

// All children are checked before any of them is descended into, so a match nearer the root wins.
// With depth 1 from the root, the search covers top-level windows and their direct children. A
// failed XQueryTree gives 0.
Window search (Display* d, Window parent, const std::string& title, int depth)
{
    Window root, up, *children = nullptr;
    unsigned int count = 0;
    if (! XQueryTree (d, parent, &root, &up, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i)
        if (titleOf (d, children[i]) == title && isViewable (d, children[i]))
            found = children[i];
    // A window manager puts a frame around each window.
    for (unsigned int i = 0; i < count && found == 0 && depth > 0; ++i)
        found = search (d, children[i], title, depth - 1);
    if (children != nullptr)
        XFree (children);
    return found;
}
} // namespace

unsigned long XWindows::findByTitle (const std::string& title)
{
    Connection c;
    return c.display != nullptr ? search (c.display, DefaultRootWindow (c.display), title, 1) : 0;
}

int XWindows::viewableTopLevelCount()
{
    Connection c;
    if (c.display == nullptr)
        return 0;
    Window root, up, *children = nullptr;
    unsigned int count = 0;
    if (! XQueryTree (c.display, DefaultRootWindow (c.display), &root, &up, &children, &count))
        return 0;
    int viewable = 0;
    // Windows that are unmapped, or whose attributes cannot be read, are not counted.
    for (unsigned int i = 0; i < count; ++i)
        viewable += isViewable (c.display, children[i]) ? 1 : 0;
    if (children != nullptr)
        XFree (children);
    return viewable;
}

unsigned long XWindows::destroyedWindow()
{
    Connection c;
    if (c.display == nullptr)
        return 0;
    // XSync waits until the server has handled the destroy, so the returned id is already gone
    // when the call returns.
    const Window w = XCreateSimpleWindow (c.display, DefaultRootWindow (c.display), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow (c.display, w);
    XSync (c.display, False);
    return w;
}

VstEditorWindow::Screenshot XWindows::screenshot (unsigned long window)
{
    Connection c;
    XWindowAttributes attributes;
    // An unreadable window, such as one already destroyed, gives an empty screenshot.
    if (c.display == nullptr || ! XGetWindowAttributes (c.display, window, &attributes))
        return {};
    return VstEditorWindow::screenshotOf (c.display, window, attributes.width, attributes.height);
}

// Passing False creates any atom that does not exist yet. XSync makes sure the server holds them
// all before the constructor returns.
XWindows::KeptAtoms::KeptAtoms (std::initializer_list<const char*> names) : display (XOpenDisplay (nullptr))
{
    if (auto* d = static_cast<Display*> (display))
    {
        for (const char* name : names)
            XInternAtom (d, name, False);
        XSync (d, False);
    }
}

XWindows::KeptAtoms::~KeptAtoms()
{
    if (display != nullptr)
        XCloseDisplay (static_cast<Display*> (display));
}

bool XWindows::acceptsClose (unsigned long window)
{
    Connection c;
    if (c.display == nullptr)
        return false;
    // True only looks the atom up. If it was never created, no window can list it, and the answer
    // is false without creating it.
    const Atom deleteWindow = XInternAtom (c.display, "WM_DELETE_WINDOW", True);
    Atom* protocols = nullptr;
    int count = 0;
    bool found = false;
    if (deleteWindow != None && XGetWMProtocols (c.display, window, &protocols, &count))
    {
        // protocols is freed only when XGetWMProtocols succeeded and allocated it.
        for (int i = 0; i < count; ++i)
            found = found || protocols[i] == deleteWindow;
        XFree (protocols);
    }
    return found;
}

bool XWindows::requestClose (unsigned long window)
{
    Connection c;
    if (c.display == nullptr)
        return false;
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom (c.display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // Per the close protocol, l[0] carries the protocol atom and l[1] a timestamp.
    event.xclient.data.l[0] = (long) XInternAtom (c.display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask, X delivers the event to the client that created the window. A true
    // result means only that the request was sent, not that the window closed.
    const bool sent = XSendEvent (c.display, window, False, NoEventMask, &event) != 0;
    XSync (c.display, False);
    return sent;
}
