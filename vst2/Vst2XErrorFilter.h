#pragma once

// While one lives, X errors on the plug-in's own connection to the X server
// about windows or drawables that no longer exist are dropped (and the
// BadGC of freeing a graphics context the server refused to make for such a
// window); every other error goes on to the handler that was in place.
//
// Xlib hands each error to one process-wide handler, the host's: Xlib's
// default one ends the process, and so do some toolkits'. When a host
// destroys its window before it closes the editor (the editor's window goes
// with it), the framework goes on handling the events of the editor's
// window, painting into it, and at last destroying it, and each of those
// requests comes back as an error the host would die of.
//
// Only on the thread the framework's X calls run on (the host's editor
// thread); filters may nest. On leaving, the connection is synchronised, so
// that every error from what was done meanwhile has arrived, and on the
// message thread the events that synchronising read are handled before the
// filter goes. The handler that was in place is put back, unless the host
// put in another meanwhile.
class Vst2XErrorFilter
{
public:
    Vst2XErrorFilter();
    ~Vst2XErrorFilter();

    Vst2XErrorFilter (const Vst2XErrorFilter&) = delete;
    Vst2XErrorFilter& operator= (const Vst2XErrorFilter&) = delete;

    // Whether the window exists: one round trip to the server, without an
    // error reaching the host. True where the plug-in has no X connection,
    // so that the framework answers as it would.
    static bool windowExists (unsigned long window);
};
