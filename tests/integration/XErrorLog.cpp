/*
 * Collects every X error in one process-wide list guarded by a mutex. Either handler records the
 * error code, request, resource and Xlib's text for the code, then returns 0 so that Xlib carries
 * on. count and since read the list; since formats the entries from a mark onwards.
 */
#include "XErrorLog.h"

#include <cstdio>
#include <mutex>
#include <vector>

#include <X11/Xlib.h>

namespace
{
struct Entry
{
    int code, request;
    unsigned long resource;
    // XGetErrorText truncates to fit these 64 bytes.
    char text[64];
};

std::mutex lock;
std::vector<Entry> entries;

int logError (Display* display, XErrorEvent* error)
{
    Entry entry { error->error_code, error->request_code, error->resourceid, {} };
    // The text is fetched before the mutex is taken.
    XGetErrorText (display, error->error_code, entry.text, sizeof (entry.text));
    std::lock_guard<std::mutex> guard (lock);
    entries.push_back (entry);
    return 0;
}

// A distinct function, so its address differs from logError's and anotherInPlace can tell the two
// apart.
int logErrorToo (Display* display, XErrorEvent* error)
{
    return logError (display, error);
}
} // namespace

void XErrorLog::install()
{
    XSetErrorHandler (logError);
}

void XErrorLog::installAnother()
{
    XSetErrorHandler (logErrorToo);
}

bool XErrorLog::anotherInPlace()
{
    // Xlib reports the current handler only by replacing it, so it is put back at once.
    const auto current = XSetErrorHandler (logErrorToo);
    XSetErrorHandler (current);
    return current == logErrorToo;
}

std::size_t XErrorLog::count()
{
    std::lock_guard<std::mutex> guard (lock);
    return entries.size();
}

std::string XErrorLog::since (std::size_t mark)
{
    std::lock_guard<std::mutex> guard (lock);
    std::string text;
    for (std::size_t i = mark; i < entries.size(); ++i)
    {
        char line[160];
        // snprintf truncates a line longer than 159 characters; a mark at or past the end gives
        // "".
        std::snprintf (line, sizeof (line), "%s on request %d for 0x%lx\n", entries[i].text, entries[i].request, entries[i].resource);
        text += line;
    }
    return text;
}
