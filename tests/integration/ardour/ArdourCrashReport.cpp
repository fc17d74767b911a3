// Preloaded into Ardour's processes by the Ardour tests: when a process dies
// of a fatal signal, it first writes which thread died and that thread's
// call stack to stderr, so that a test can tell a crash of Ardour's own from
// one in the plug-in. The signal then takes its usual course.
#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace
{
const int fatalSignals[] = { SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT };

// Only async-signal-safe calls from here on: write, prctl, and backtrace
// once its library is loaded (see installCrashReport).
void writeText (const char* text)
{
    (void) ! write (STDERR_FILENO, text, std::strlen (text));
}

void writeNumber (int n)
{
    char digits[12] = {};
    int i = (int) sizeof (digits) - 1;
    do
        digits[--i] = (char) ('0' + n % 10);
    while ((n /= 10) > 0 && i > 0);
    writeText (digits + i);
}

void reportCrash (int signal)
{
    char thread[17] = {};
    prctl (PR_GET_NAME, thread);
    writeText ("\nCRASH REPORT signal ");
    writeNumber (signal);
    writeText (" in thread \"");
    writeText (thread);
    writeText ("\"\n");
    void* frames[64];
    backtrace_symbols_fd (frames, backtrace (frames, 64), STDERR_FILENO);
    writeText ("CRASH REPORT END\n");
    // The handler is reset: the signal, raised again or repeated by the
    // faulting instruction, ends the process as it would have.
    raise (signal);
}

__attribute__ ((constructor)) void installCrashReport()
{
    // The first backtrace loads the unwinder, which must not happen inside
    // the signal handler.
    void* frame;
    backtrace (&frame, 1);

    struct sigaction action {};
    action.sa_handler = reportCrash;
    action.sa_flags = SA_RESETHAND;
    sigemptyset (&action.sa_mask);
    for (int s : fatalSignals)
        sigaction (s, &action, nullptr);
}
} // namespace
