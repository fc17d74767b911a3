#include "VstEditorWindow.h"

#include "DisplayProbe.h"

#include <atomic>
#include <chrono>
#include <thread>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>

namespace
{
Display* asDisplay (void* d)
{
    return static_cast<Display*> (d);
}

// A host's editor loop runs at a few tens of hertz.
constexpr int loopPeriodMs = 10;
} // namespace

VstEditorWindow::VstEditorWindow (VstPlugin& p, int x, int y) : plugin (p), left (x), top (y)
{
    if (available())
        display = XOpenDisplay (nullptr);
}

VstEditorWindow::~VstEditorWindow()
{
    close();
    if (display != nullptr)
        XCloseDisplay (asDisplay (display));
}

bool VstEditorWindow::available()
{
    if (! DisplayProbe::available())
        return false;
    // Probing once answers for the whole run.
    static const bool reachable = [] {
        Display* d = XOpenDisplay (nullptr);
        if (d == nullptr)
            return false;
        int event, error, major, minor;
        const bool xtest = XTestQueryExtension (d, &event, &error, &major, &minor);
        XCloseDisplay (d);
        return xtest;
    }();
    return reachable;
}

bool VstEditorWindow::open()
{
    if (display == nullptr || opened || plugin.effect() == nullptr)
        return false;

    ERect* rect = nullptr;
    plugin.dispatch (effEditGetRect, 0, 0, &rect);
    if (rect == nullptr)
        return false;
    w = rect->right - rect->left;
    h = rect->bottom - rect->top;
    if (w <= 0 || h <= 0)
        return false;

    auto* d = asDisplay (display);
    const int screen = DefaultScreen (d);
    window = XCreateSimpleWindow (d, RootWindow (d, screen), left, top, (unsigned) w, (unsigned) h, 0,
                                  BlackPixel (d, screen), BlackPixel (d, screen));
    XStoreName (d, window, "LumetraTZ4471 test host");
    // Asks window managers to keep the place the test chose, as a host that
    // remembers its window positions does: two windows placed by the manager
    // may land on top of each other, and clicks meant for one reach the other.
    XSizeHints hints {};
    hints.flags = USPosition | PPosition;
    hints.x = left;
    hints.y = top;
    XSetWMNormalHints (d, window, &hints);
    XSelectInput (d, window, StructureNotifyMask | ExposureMask);
    XMapWindow (d, window);
    XSync (d, False);
    // Wait until the server has mapped it, so the editor is shown at once.
    for (int i = 0; i < 200; ++i)
    {
        XWindowAttributes attributes;
        if (XGetWindowAttributes (d, window, &attributes) && attributes.map_state == IsViewable)
            break;
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }

    plugin.dispatch (effEditOpen, 0, 0, reinterpret_cast<void*> (window));
    opened = true;
    pump (300);
    return true;
}

void VstEditorWindow::close()
{
    if (! opened)
        return;
    plugin.dispatch (effEditClose);
    leftAtClose = childWindowCount();
    opened = false;
    pump (50);
    auto* d = asDisplay (display);
    XDestroyWindow (d, window);
    XSync (d, False);
    window = 0;
}

void VstEditorWindow::drainEvents()
{
    auto* d = asDisplay (display);
    while (XPending (d) > 0)
    {
        XEvent event;
        XNextEvent (d, &event);
    }
}

void VstEditorWindow::pump (int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (milliseconds);
    do
    {
        // Hosts send idle calls only while the editor is open; otherwise the
        // plug-in's own message thread runs.
        if (opened)
            plugin.idle();
        if (display != nullptr)
            drainEvents();
        std::this_thread::sleep_for (std::chrono::milliseconds (loopPeriodMs));
    } while (std::chrono::steady_clock::now() < end);
}

int VstEditorWindow::childWindowCount() const
{
    if (! opened)
        return 0;
    auto* d = asDisplay (display);
    ::Window root, parent, *children = nullptr;
    unsigned int count = 0;
    XSync (d, False);
    if (! XQueryTree (d, window, &root, &parent, &children, &count))
        return 0;
    if (children != nullptr)
        XFree (children);
    return (int) count;
}

VstEditorWindow::Input::Input (unsigned long w) : window (w)
{
    display = XOpenDisplay (nullptr);
}

VstEditorWindow::Input::~Input()
{
    if (display != nullptr)
        XCloseDisplay (asDisplay (display));
}

void VstEditorWindow::Input::moveTo (int x, int y)
{
    auto* d = asDisplay (display);
    int rootX = 0, rootY = 0;
    ::Window child;
    XTranslateCoordinates (d, window, DefaultRootWindow (d), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent (d, DefaultScreen (d), rootX, rootY, CurrentTime);
    XFlush (d);
}

void VstEditorWindow::Input::button (bool down)
{
    auto* d = asDisplay (display);
    XTestFakeButtonEvent (d, 1, down ? True : False, CurrentTime);
    XFlush (d);
}

void VstEditorWindow::Input::key (const char* keysymName)
{
    auto* d = asDisplay (display);
    const KeyCode code = XKeysymToKeycode (d, XStringToKeysym (keysymName));
    if (code == 0)
        return;
    XTestFakeKeyEvent (d, code, True, CurrentTime);
    XTestFakeKeyEvent (d, code, False, CurrentTime);
    XFlush (d);
}

void VstEditorWindow::Input::character (char c)
{
    auto* d = asDisplay (display);
    const KeySym sym = c == ' ' ? XK_space : c == '-' ? XK_minus : c == '_' ? XK_underscore : (KeySym) (unsigned char) c;
    const KeyCode code = XKeysymToKeycode (d, sym);
    if (code == 0)
        return;
    // Upper case and '_' sit on the shifted level of the key map.
    const bool shifted = XkbKeycodeToKeysym (d, code, 0, 0) != sym;
    const KeyCode shift = XKeysymToKeycode (d, XK_Shift_L);
    if (shifted)
        XTestFakeKeyEvent (d, shift, True, CurrentTime);
    XTestFakeKeyEvent (d, code, True, CurrentTime);
    XTestFakeKeyEvent (d, code, False, CurrentTime);
    if (shifted)
        XTestFakeKeyEvent (d, shift, False, CurrentTime);
    XFlush (d);
}

namespace
{
// Between the steps of a gesture: long enough for the plug-in to see each
// event on its own, as from a hand.
constexpr int stepMs = 30;
} // namespace

void VstEditorWindow::click (int x, int y)
{
    Input input (window);
    input.moveTo (x, y);
    pump (stepMs);
    input.button (true);
    pump (stepMs);
    input.button (false);
    pump (100);
}

void VstEditorWindow::doubleClick (int x, int y)
{
    Input input (window);
    input.moveTo (x, y);
    pump (stepMs);
    for (int i = 0; i < 2; ++i)
    {
        input.button (true);
        pump (10);
        input.button (false);
        pump (20);
    }
    pump (100);
}

void VstEditorWindow::drag (int fromX, int fromY, int toX, int toY)
{
    Input input (window);
    input.moveTo (fromX, fromY);
    pump (stepMs);
    input.button (true);
    pump (stepMs);
    // In steps, as a hand moves, so that the editor sees intermediate drags.
    constexpr int steps = 10;
    for (int i = 1; i <= steps; ++i)
    {
        input.moveTo (fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
        pump (stepMs);
    }
    input.button (false);
    pump (100);
}

void VstEditorWindow::pressKey (const char* keysymName)
{
    Input input (window);
    input.key (keysymName);
    pump (stepMs);
}

void VstEditorWindow::type (const std::string& text)
{
    Input input (window);
    for (char c : text)
    {
        input.character (c);
        pump (20);
    }
    pump (50);
}

void VstEditorWindow::withNestedLoop (const std::function<void()>& action, const std::function<void (Input&)>& script)
{
    std::atomic<bool> actionDone { false };
    std::thread helper ([this, &script, &actionDone] {
        Input input (window);
        std::this_thread::sleep_for (std::chrono::milliseconds (300));
        script (input);
        for (int i = 0; i < 20 && ! actionDone; ++i)
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (500));
            if (! actionDone)
                input.key ("Escape");
        }
    });
    action();
    actionDone = true;
    helper.join();
    pump (100);
}

VstEditorWindow::Screenshot VstEditorWindow::screenshotOf (void* d, unsigned long window, int w, int h)
{
    Screenshot result;
    auto* dpy = asDisplay (d);
    XSync (dpy, False);
    XImage* shot = XGetImage (dpy, window, 0, 0, (unsigned) w, (unsigned) h, AllPlanes, ZPixmap);
    if (shot == nullptr)
        return result;

    const auto channel = [] (unsigned long pixel, unsigned long mask) -> uint32_t {
        if (mask == 0)
            return 0;
        int shift = 0;
        while (((mask >> shift) & 1) == 0)
            ++shift;
        const unsigned long max = mask >> shift;
        return (uint32_t) (((pixel & mask) >> shift) * 255 / max);
    };
    result.width = w;
    result.height = h;
    result.pixels.reserve ((size_t) w * (size_t) h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const auto pixel = XGetPixel (shot, x, y);
            result.pixels.push_back ((channel (pixel, shot->red_mask) << 16) | (channel (pixel, shot->green_mask) << 8)
                                     | channel (pixel, shot->blue_mask));
        }
    XDestroyImage (shot);
    return result;
}

VstEditorWindow::Screenshot VstEditorWindow::screenshot()
{
    if (! opened)
        return {};
    return screenshotOf (display, window, w, h);
}

void VstEditorWindow::raise()
{
    if (! opened)
        return;
    XRaiseWindow (asDisplay (display), window);
    XSync (asDisplay (display), False);
    pump (100);
}

void VstEditorWindow::lower()
{
    if (! opened)
        return;
    XLowerWindow (asDisplay (display), window);
    XSync (asDisplay (display), False);
    pump (100);
}
