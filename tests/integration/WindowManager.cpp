#include "WindowManager.h"

#include "WaitUntil.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace
{
int ignoreErrors (Display*, XErrorEvent*)
{
    return 0;
}

// A window manager that follows the desktop conventions names a window of
// its own on the root window, and that window names itself; the window goes
// when the manager's connection closes.
Window supportingWindow (Display* d, Window of)
{
    const Atom check = XInternAtom (d, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window found = 0;
    if (XGetWindowProperty (d, of, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success
        && data != nullptr && type == XA_WINDOW && format == 32 && count == 1)
        found = (Window) *reinterpret_cast<unsigned long*> (data);
    if (data != nullptr)
        XFree (data);
    return found;
}

bool managed (Display* d)
{
    // The window named on the root may be stale (its manager gone): it must
    // still exist and name itself.
    const auto previous = XSetErrorHandler (ignoreErrors);
    const Window w = supportingWindow (d, DefaultRootWindow (d));
    const bool result = w != 0 && supportingWindow (d, w) == w;
    XSync (d, False);
    XSetErrorHandler (previous);
    return result;
}

template <typename Predicate>
bool waitFor (Predicate ready)
{
    return testwait::until (ready, [] { std::this_thread::sleep_for (std::chrono::milliseconds (20)); });
}

bool askDisplay (bool (*question) (Display*))
{
    Display* d = XOpenDisplay (nullptr);
    if (d == nullptr)
        return false;
    const bool answer = question (d);
    XCloseDisplay (d);
    return answer;
}
} // namespace

bool WindowManager::anyManaging()
{
    return askDisplay (managed);
}

WindowManager::WindowManager (const std::string& program)
{
    pid = fork();
    if (pid == 0)
    {
        // It must not outlive a test that crashes: the tests after it expect
        // a display without a window manager.
        prctl (PR_SET_PDEATHSIG, SIGTERM);
        const int null = open ("/dev/null", O_WRONLY);
        dup2 (null, 1);
        dup2 (null, 2);
        execlp (program.c_str(), program.c_str(), (char*) nullptr);
        _exit (127);
    }
    if (pid < 0)
    {
        pid = -1;
        return;
    }
    manages = waitFor ([this] {
        // A program that is not there, or not a window manager, ends.
        int status = 0;
        if (waitpid (pid, &status, WNOHANG) == pid)
        {
            pid = -1;
            return true;
        }
        return anyManaging();
    }) && pid != -1;
}

WindowManager::~WindowManager()
{
    if (pid == -1)
        return;
    kill (pid, SIGTERM);
    int status = 0;
    if (! waitFor ([this, &status] { return waitpid (pid, &status, WNOHANG) == pid; }))
    {
        kill (pid, SIGKILL);
        waitpid (pid, &status, 0);
    }
    // Its windows go once the server has seen the connection close.
    waitFor ([] { return ! anyManaging(); });
}
