#pragma once

#include <JuceHeader.h>

#include <atomic>

// Opens a folder in the system's file browser, a document in its viewer or a
// web address in the browser, through the desktop's opener (xdg-open).
//
// The framework's own way (File::startAsProcess) runs the path through
// /bin/sh and executes a file that carries an execute bit, which files copied
// from other systems often do; a web address with shell characters would be
// run as a command. Here the opener gets the target as its one argument, no
// shell is involved, and a target is only passed on once it is what the call
// says it is: an existing folder, an existing regular file, an http(s) address.
//
// The editor takes the process-wide launcher from current(); tests put a
// launcher of their own in its place with ScopedReplacement and override
// start(), so that nothing is started.
class ShellLauncher
{
public:
    virtual ~ShellLauncher() = default;

    // Each returns false without starting anything when the target is not
    // what the call names, and otherwise what start() returns.
    bool openFolder (const juce::File& folder);
    bool openDocument (const juce::File& document);
    bool openWebAddress (const juce::String& address);

    // The launcher in use: the desktop opener unless a replacement is in place.
    static ShellLauncher& current();

    // Puts a launcher in place of the current one for its own lifetime.
    class ScopedReplacement
    {
    public:
        explicit ScopedReplacement (ShellLauncher& replacement);
        ~ScopedReplacement();
        ScopedReplacement (const ScopedReplacement&) = delete;
        ScopedReplacement& operator= (const ScopedReplacement&) = delete;

    private:
        ShellLauncher* previous;
    };

protected:
    // Starts the opener with target as its only argument and returns whether
    // it could be started. The opener runs in a grandchild process whose
    // parent leaves at once: only that short-lived parent is waited for, so the
    // message thread never waits on the viewer, and the opener, adopted by
    // init, never stays behind as a zombie of the host.
    virtual bool start (const juce::String& target);

private:
    static std::atomic<ShellLauncher*> replacement;
};
