#include "VstEditorWindow.h"

#include <chrono>
#include <cstdlib>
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
    const char* name = std::getenv ("DISPLAY");
    if (name == nullptr || *name == 0)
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

void VstEditorWindow::moveTo (int x, int y)
{
    auto* d = asDisplay (display);
    int rootX = 0, rootY = 0;
    ::Window child;
    XTranslateCoordinates (d, window, DefaultRootWindow (d), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent (d, DefaultScreen (d), rootX, rootY, CurrentTime);
    XFlush (d);
    pump (30);
}

void VstEditorWindow::button (bool down)
{
    auto* d = asDisplay (display);
    XTestFakeButtonEvent (d, 1, down ? True : False, CurrentTime);
    XFlush (d);
    pump (30);
}

void VstEditorWindow::click (int x, int y)
{
    moveTo (x, y);
    button (true);
    button (false);
    pump (100);
}

void VstEditorWindow::doubleClick (int x, int y)
{
    moveTo (x, y);
    for (int i = 0; i < 2; ++i)
    {
        auto* d = asDisplay (display);
        XTestFakeButtonEvent (d, 1, True, CurrentTime);
        XTestFakeButtonEvent (d, 1, False, CurrentTime);
        XFlush (d);
        pump (20);
    }
    pump (100);
}

void VstEditorWindow::drag (int fromX, int fromY, int toX, int toY)
{
    moveTo (fromX, fromY);
    button (true);
    // In steps, as a hand moves, so that the editor sees intermediate drags.
    constexpr int steps = 10;
    for (int i = 1; i <= steps; ++i)
        moveTo (fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
    button (false);
    pump (100);
}

void VstEditorWindow::pressKey (const char* keysymName)
{
    auto* d = asDisplay (display);
    const KeyCode code = XKeysymToKeycode (d, XStringToKeysym (keysymName));
    if (code == 0)
        return;
    XTestFakeKeyEvent (d, code, True, CurrentTime);
    XTestFakeKeyEvent (d, code, False, CurrentTime);
    XFlush (d);
    pump (30);
}

void VstEditorWindow::type (const std::string& text)
{
    auto* d = asDisplay (display);
    const KeyCode shift = XKeysymToKeycode (d, XK_Shift_L);
    for (char c : text)
    {
        const KeySym sym = c == ' ' ? XK_space : c == '-' ? XK_minus : c == '_' ? XK_underscore : (KeySym) (unsigned char) c;
        const KeyCode code = XKeysymToKeycode (d, sym);
        if (code == 0)
            continue;
        // Upper case and '_' sit on the shifted level of the default map.
        const bool shifted = XkbKeycodeToKeysym (d, code, 0, 0) != sym;
        if (shifted)
            XTestFakeKeyEvent (d, shift, True, CurrentTime);
        XTestFakeKeyEvent (d, code, True, CurrentTime);
        XTestFakeKeyEvent (d, code, False, CurrentTime);
        if (shifted)
            XTestFakeKeyEvent (d, shift, False, CurrentTime);
        XFlush (d);
        pump (20);
    }
    pump (50);
}

VstEditorWindow::Screenshot VstEditorWindow::screenshot()
{
    Screenshot result;
    if (! opened)
        return result;

    auto* d = asDisplay (display);
    XSync (d, False);
    XImage* shot = XGetImage (d, window, 0, 0, (unsigned) w, (unsigned) h, AllPlanes, ZPixmap);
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
