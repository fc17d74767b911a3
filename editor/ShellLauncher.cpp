#include "editor/ShellLauncher.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

std::atomic<ShellLauncher*> ShellLauncher::replacement { nullptr };

namespace
{
// The opener's full path from PATH, resolved before forking (the child may
// only make async-signal-safe calls, which a PATH search is not).
std::string findOpener()
{
    const char* path = std::getenv ("PATH");
    juce::StringArray folders;
    folders.addTokens (path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin", ":", "");
    for (const auto& folder : folders)
    {
        if (! juce::File::isAbsolutePath (folder))
            continue;
        const auto candidate = juce::File (folder).getChildFile ("xdg-open").getFullPathName().toStdString();
        if (::access (candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

bool isWebAddress (const juce::String& address)
{
    const auto lower = address.toLowerCase();
    if (! (lower.startsWith ("https://") || lower.startsWith ("http://")))
        return false;
    // One argument with nothing the opener or a browser could take apart.
    for (auto c : address)
        if (c <= ' ' || c == 0x7f)
            return false;
    return address.fromFirstOccurrenceOf ("://", false, false).isNotEmpty();
}
} // namespace

bool ShellLauncher::openFolder (const juce::File& folder)
{
    return folder.isDirectory() && start (folder.getFullPathName());
}

bool ShellLauncher::openDocument (const juce::File& document)
{
    return document.existsAsFile() && start (document.getFullPathName());
}

bool ShellLauncher::openWebAddress (const juce::String& address)
{
    return isWebAddress (address) && start (address);
}

ShellLauncher& ShellLauncher::current()
{
    static ShellLauncher desktopOpener;
    auto* replaced = replacement.load();
    return replaced != nullptr ? *replaced : desktopOpener;
}

ShellLauncher::ScopedReplacement::ScopedReplacement (ShellLauncher& launcher)
    : previous (replacement.exchange (&launcher))
{
}

ShellLauncher::ScopedReplacement::~ScopedReplacement()
{
    replacement.store (previous);
}

bool ShellLauncher::start (const juce::String& target)
{
    const auto opener = findOpener();
    if (opener.empty())
        return false;

    // Everything the children use is built here, before fork.
    std::string argument = target.toStdString();
    std::vector<char*> argv { const_cast<char*> (opener.c_str()), argument.data(), nullptr };

    const pid_t intermediate = ::fork();
    if (intermediate < 0)
        return false;

    if (intermediate == 0)
    {
        const pid_t openerProcess = ::fork();
        if (openerProcess == 0)
        {
            // The viewer must not hold on to the host's audio devices, sockets
            // and files, nor write into its terminal.
            const int devNull = ::open ("/dev/null", O_RDWR);
            if (devNull >= 0)
            {
                ::dup2 (devNull, STDIN_FILENO);
                ::dup2 (devNull, STDOUT_FILENO);
            }
            ::close_range (3, ~0u, 0);
            ::setsid();
            ::execve (argv[0], argv.data(), environ);
            ::_exit (127);
        }
        ::_exit (openerProcess < 0 ? 1 : 0);
    }

    int status = 0;
    pid_t waited;
    do
        waited = ::waitpid (intermediate, &status, 0);
    while (waited < 0 && errno == EINTR);

    // ECHILD: the host reaps its children itself (or ignores SIGCHLD), and
    // the intermediate process is gone either way.
    if (waited < 0)
        return errno == ECHILD;
    return WIFEXITED (status) && WEXITSTATUS (status) == 0;
}
