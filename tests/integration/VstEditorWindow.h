#pragma once

// The host side of a plug-in's editor: an X window of ours that the plug-in
// opens its editor into (effEditOpen with the window as parent), the host's
// message loop that keeps it alive (effEditIdle and our own X events), real
// input through the XTest extension, and a screenshot of what the window shows.
//
// Needs a display (run under xvfb-run -a); available() says whether one was
// found. Input goes to the whole X server, so tests that use it must not run
// beside each other on the same display.
// Free of JUCE on purpose: Xlib's type names clash with JUCE's.
#include "VstPlugin.h"

#include <cstdint>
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
    // message loop until the editor has drawn. Returns false if the plug-in
    // gave no size or refused to open.
    bool open();
    // effEditClose, then the window goes. Nothing happens if it is not open.
    void close();
    bool isOpen() const { return opened; }

    // The editor's size as effEditGetRect gave it.
    int width() const { return w; }
    int height() const { return h; }

    // Runs the host's message loop for about the given time.
    void pump (int milliseconds);
    // Runs it until ready() holds or the time is up; returns ready().
    template <typename Predicate>
    bool pumpUntil (Predicate ready, int milliseconds = 3000)
    {
        for (int waited = 0; waited < milliseconds; waited += 10)
        {
            if (ready())
                return true;
            pump (10);
        }
        return ready();
    }

    // Real input at editor coordinates, each followed by a turn of the loop.
    void click (int x, int y);
    void doubleClick (int x, int y);
    void drag (int fromX, int fromY, int toX, int toY);
    void type (const std::string& text);
    void pressKey (const char* keysymName);

    // What the window shows now: width × height pixels, row by row, each
    // 0xRRGGBB.
    struct Screenshot
    {
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;
    };
    Screenshot screenshot();

private:
    void moveTo (int x, int y);
    void button (bool down);
    void drainEvents();

    VstPlugin& plugin;
    void* display = nullptr;
    unsigned long window = 0;
    int left, top;
    int w = 0, h = 0;
    bool opened = false;
};
