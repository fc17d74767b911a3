#include "VstEditorWindow.h"

#include "DisplayProbe.h"

// Before Xlib, whose macros (None, Bool, Status) clash with its names.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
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

void sleepMs (int milliseconds)
{
    std::this_thread::sleep_for (std::chrono::milliseconds (milliseconds));
}

// The viewable windows straight under the root that bypass the window
// manager: the framework shows its popup menus in such windows.
std::set<::Window> popupWindows (Display* d)
{
    std::set<::Window> found;
    ::Window root, parent, *children = nullptr;
    unsigned int count = 0;
    if (! XQueryTree (d, DefaultRootWindow (d), &root, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count; ++i)
    {
        XWindowAttributes attributes;
        if (XGetWindowAttributes (d, children[i], &attributes) && attributes.override_redirect
            && attributes.map_state == IsViewable)
            found.insert (children[i]);
    }
    if (children != nullptr)
        XFree (children);
    return found;
}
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
    if (! openWithoutLoop())
        return false;
    if (! pumpUntil ([this] { return childWindowCount() > 0 && screenshot().unpaintedTile().empty(); }))
    {
        ADD_FAILURE() << "the editor never drew all of its window: "
                      << (childWindowCount() == 0 ? std::string ("it made no window") : screenshot().unpaintedTile());
        close();
        return false;
    }
    return true;
}

bool VstEditorWindow::openWithoutLoop()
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
    // Mapped first (a window manager may take a while), so that the editor
    // is shown at once.
    const bool mapped = testwait::until ([d, this] {
        XWindowAttributes attributes;
        return XGetWindowAttributes (d, window, &attributes) && attributes.map_state == IsViewable;
    }, [] { sleepMs (5); });
    if (! mapped)
    {
        ADD_FAILURE() << "the host's window was never mapped";
        XDestroyWindow (d, window);
        XSync (d, False);
        window = 0;
        return false;
    }

    if (plugin.dispatch (effEditOpen, 0, 0, reinterpret_cast<void*> (window)) != 1)
    {
        ADD_FAILURE() << "the plug-in refused to open its editor";
        destroyHostWindow();
        return false;
    }
    opened = true;
    return true;
}

void VstEditorWindow::close()
{
    if (! opened)
        return;
    plugin.dispatch (effEditClose);
    leftAtClose = childWindowCount();
    opened = false;
    // A turn of the loop without idle calls, as between a host's close and
    // its window going.
    pump (50);
    destroyHostWindow();
}

void VstEditorWindow::destroyHostWindow()
{
    if (window == 0)
        return;
    auto* d = asDisplay (display);
    XDestroyWindow (d, window);
    XSync (d, False);
    window = 0;
}

void VstEditorWindow::effectClosed()
{
    opened = false;
    destroyHostWindow();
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
    if (! opened || window == 0)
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
    XSync (d, False);
}

void VstEditorWindow::Input::button (bool down)
{
    auto* d = asDisplay (display);
    XTestFakeButtonEvent (d, 1, down ? True : False, CurrentTime);
    XSync (d, False);
}

void VstEditorWindow::Input::clickHere()
{
    button (true);
    sleepMs (80);
    button (false);
}

void VstEditorWindow::Input::key (const char* keysymName)
{
    auto* d = asDisplay (display);
    const KeyCode code = XKeysymToKeycode (d, XStringToKeysym (keysymName));
    if (code == 0)
        return;
    XTestFakeKeyEvent (d, code, True, CurrentTime);
    XTestFakeKeyEvent (d, code, False, CurrentTime);
    XSync (d, False);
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
    XSync (d, False);
}

namespace
{
// Between the steps of a gesture: long enough for the plug-in to see each
// event on its own, as from a hand.
constexpr int stepMs = 30;
} // namespace

void VstEditorWindow::click (int x, int y)
{
    clickWithoutLoop (x, y);
    pump (100);
}

void VstEditorWindow::clickWithoutLoop (int x, int y)
{
    Input input (window);
    input.moveTo (x, y);
    pump (stepMs);
    input.button (true);
    pump (stepMs);
    input.button (false);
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
    const auto popupsBefore = popupWindows (asDisplay (display));
    std::atomic<bool> actionDone { false };
    bool menuAppeared = false, endedByScript = false;
    std::thread helper ([&] {
        Input input (window);
        Display* watch = XOpenDisplay (nullptr);
        if (watch == nullptr)
            return;
        const auto newPopup = [&] {
            for (auto w : popupWindows (watch))
                if (popupsBefore.count (w) == 0)
                    return true;
            return false;
        };
        testwait::until ([&] { return actionDone || newPopup(); }, [] { sleepMs (10); });
        menuAppeared = newPopup();
        XCloseDisplay (watch);
        if (menuAppeared)
        {
            // The menu takes no click until a quarter second after it was
            // made (so that the release of the click that opened it picks
            // nothing): time has to pass here, no condition shows it.
            sleepMs (300);
            script (input);
        }
        endedByScript = testwait::until ([&] { return actionDone.load(); }, [] { sleepMs (10); });
        for (int i = 0; i < 20 && ! actionDone; ++i)
        {
            input.key ("Escape");
            testwait::until ([&] { return actionDone.load(); }, [] { sleepMs (10); }, std::chrono::milliseconds (500));
        }
    });
    action();
    actionDone = true;
    helper.join();
    EXPECT_TRUE (menuAppeared) << "no menu appeared";
    EXPECT_TRUE (endedByScript) << "the menu's loop went on after the script; Escape was pressed to end it";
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

std::string VstEditorWindow::Screenshot::unpaintedTile() const
{
    if (pixels.empty())
        return "no picture";
    for (int ty = 0; ty < height; ty += tileSize)
        for (int tx = 0; tx < width; tx += tileSize)
        {
            bool allBlack = true;
            for (int y = ty; y < std::min (ty + tileSize, height) && allBlack; ++y)
                for (int x = tx; x < std::min (tx + tileSize, width) && allBlack; ++x)
                    allBlack = (pixels[(size_t) (y * width + x)] & 0xffffffu) == 0;
            if (allBlack)
                return "unpainted (black) tile at " + std::to_string (tx) + "," + std::to_string (ty);
        }
    return {};
}

VstEditorWindow::Screenshot VstEditorWindow::screenshot()
{
    if (! opened)
        return {};
    return screenshotOf (display, window, w, h);
}

namespace
{
// Where the window stands among the windows a window manager stacks (the
// viewable children of the root that do not bypass it): 0 at the bottom,
// count - 1 on top; -1 when it is not among them. Under a window manager
// that is the frame it put the window in.
struct StackPlace
{
    int index = -1, count = 0;
};

StackPlace stackPlace (Display* d, ::Window window)
{
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    ::Window topLevel = window;
    while (XQueryTree (d, topLevel, &root, &parent, &children, &count))
    {
        if (children != nullptr)
            XFree (children);
        if (parent == root || parent == 0)
            break;
        topLevel = parent;
    }
    StackPlace place;
    children = nullptr;
    if (! XQueryTree (d, root, &root, &parent, &children, &count))
        return place;
    for (unsigned int i = 0; i < count; ++i)
    {
        XWindowAttributes attributes;
        if (! XGetWindowAttributes (d, children[i], &attributes) || attributes.override_redirect
            || attributes.map_state != IsViewable)
            continue;
        if (children[i] == topLevel)
            place.index = place.count;
        ++place.count;
    }
    if (children != nullptr)
        XFree (children);
    return place;
}
} // namespace

void VstEditorWindow::raise()
{
    restack (true);
}

void VstEditorWindow::lower()
{
    restack (false);
}

void VstEditorWindow::restack (bool toFront)
{
    if (! opened)
        return;
    auto* d = asDisplay (display);
    if (toFront)
        XRaiseWindow (d, window);
    else
        XLowerWindow (d, window);
    XSync (d, False);
    EXPECT_TRUE (pumpUntil ([&] {
        const auto place = stackPlace (d, window);
        return place.index == (toFront ? place.count - 1 : 0);
    })) << (toFront ? "the window never came in front of the others" : "the window never went behind the others");
    // A turn of the loop for the focus changes that come with it.
    pump (100);
}
