#pragma once

// The host side of a plug-in's editor: an X window of ours that the plug-in
// opens its editor into (effEditOpen with the window as parent), the host's
// message loop that keeps it alive (effEditIdle and our own X events), real
// input through the XTest extension, and a screenshot of what the window shows.
//
// Needs a display (run under xvfb-run -a); available() says whether one was
// found. Input goes to the whole X server, so tests that use it must not run
// beside each other on the same display.
//
// Free of JUCE on purpose: Xlib's type names clash with JUCE's.
#include "VstPlugin.h"
#include "WaitUntil.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class VstEditorWindow
{
public:
    // The window is placed at (left, top) of the screen, so that two of them
    // can stand side by side.
    explicit VstEditorWindow (VstPlugin& plugin, int left = 0, int top = 0);
    ~VstEditorWindow();

    VstEditorWindow (const VstEditorWindow&) = delete;
    VstEditorWindow& operator= (const VstEditorWindow&) = delete;

    static bool available();

    // effEditGetRect, a window of that size, effEditOpen into it, then the
    // message loop until the editor has drawn all of it. Returns false (and
    // fails the test, saying why) if the plug-in gave no size or refused to
    // open, or if the window was never shown or never drawn.
    bool open();
    // The same up to effEditOpen, without a turn of the loop after it, as a
    // host that opens the editor and goes on with something else.
    bool openWithoutLoop();
    // effEditClose, then the window goes. Nothing happens if it is not open.
    void close();
    // The window goes, and the editor's inside it, while the editor is still
    // open, as some hosts do before they send effEditClose (close() then
    // sends it alone).
    void destroyHostWindow();
    // The host closed the effect with its editor open (effClose without
    // effEditClose): the window goes, and nothing more is sent.
    void effectClosed();
    bool isOpen() const { return opened; }
    // How many windows the plug-in still had inside ours right after the
    // last effEditClose, before the window went: 0 once the editor is gone.
    int windowsLeftAtClose() const { return leftAtClose; }

    // The editor's size as effEditGetRect gave it.
    int width() const { return w; }
    int height() const { return h; }

    // How many windows the plug-in keeps inside ours: its editor's.
    int childWindowCount() const;

    // Brings the host's window in front of all others, or behind them, as
    // its user would through the window manager (which sees the request).
    void raise();
    void lower();

    // Runs the host's message loop for about the given time.
    void pump (int milliseconds);
    // Runs it until ready() holds or the deadline passes; returns ready().
    template <typename Predicate>
    bool pumpUntil (Predicate ready, std::chrono::milliseconds deadline = testwait::generous)
    {
        return testwait::until (ready, [this] { pump (10); }, deadline);
    }

    // Real input through a connection of its own, at coordinates of the
    // host window it was made for. Each call returns once the X server has
    // passed the input on, so the host's next turn of the loop hands it to the
    // plug-in; whoever uses it lets the host's loop run in between.
    class Input
    {
    public:
        explicit Input (unsigned long window);
        ~Input();
        Input (const Input&) = delete;
        Input& operator= (const Input&) = delete;

        void moveTo (int x, int y);
        void button (bool down);
        // A press and a release where the pointer is, the button held for a
        // moment as a hand holds it: on a slow (sanitizer) build the popup
        // menu now and then took no notice of a press and release sent
        // back to back.
        void clickHere();
        void key (const char* keysymName);
        void character (char c);

    private:
        void* display = nullptr;
        unsigned long window;
    };

    // Input at editor coordinates, each step followed by a turn of the loop.
    void click (int x, int y);
    // The same without the turn of the loop after the release, which waits
    // on the plug-in's X connection for whatever the host calls next.
    void clickWithoutLoop (int x, int y);
    void doubleClick (int x, int y);
    void drag (int fromX, int fromY, int toX, int toY);
    void type (const std::string& text);
    void pressKey (const char* keysymName);

    // Input that makes the plug-in run a nested modal loop (a popup menu)
    // keeps the host inside its idle call until the loop ends, as in a real
    // host. This runs action on the host's thread while script sends further
    // input from a thread of its own, once the menu's window has appeared and
    // takes clicks; if the loop is still running after the script, that
    // thread presses Escape until it ends. The test fails if no menu appears.
    void withNestedLoop (const std::function<void()>& action, const std::function<void (Input&)>& script);

    // What the window shows now: width × height pixels, row by row, each
    // 0xRRGGBB.
    struct Screenshot
    {
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;

        static constexpr int tileSize = 24;
        // Where a region the plug-in never drew lies, or "" when there is
        // none: a tile of one flat colour at the window's background
        // (black). Tiles are judged one by one, so that a small unpainted
        // region is not drowned by a large correct remainder.
        std::string unpaintedTile() const;
    };
    Screenshot screenshot();
    // The same of any window, through the given connection (a Display*).
    static Screenshot screenshotOf (void* display, unsigned long window, int width, int height);

private:
    void drainEvents();
    // raise and lower: restacks and waits until the server shows the window there.
    void restack (bool toFront);

    VstPlugin& plugin;
    void* display = nullptr;
    unsigned long window = 0;
    int left, top;
    int w = 0, h = 0;
    bool opened = false;
    int leftAtClose = 0;
};
