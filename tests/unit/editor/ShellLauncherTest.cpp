#include "editor/ShellLauncher.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <sys/wait.h>

namespace
{
// Records what would have been opened instead of starting anything.
struct RecordingLauncher : ShellLauncher
{
    bool start (const juce::String& target) override
    {
        started.add (target);
        return true;
    }

    juce::StringArray started;
};

struct TempFolder
{
    TempFolder() { folder.createDirectory(); }
    ~TempFolder() { folder.deleteRecursively(); }
    juce::File folder = juce::File::createTempFile ("launcher");
};

// Puts PATH to one folder for the life of the object.
struct ScopedPath
{
    explicit ScopedPath (const juce::File& folder)
    {
        if (const char* old = std::getenv ("PATH"))
            previous = old;
        setenv ("PATH", folder.getFullPathName().toRawUTF8(), 1);
    }
    ~ScopedPath() { setenv ("PATH", previous.toRawUTF8(), 1); }
    juce::String previous;
};
} // namespace

// Only a target that is what the call names reaches the opener, unchanged and
// as one argument; anything else starts nothing and reports failure.
TEST (ShellLauncher, PassesOnOnlyTargetsOfTheNamedKind)
{
    TempFolder temp;
    const auto folder = temp.folder.getChildFile ("Presets folder");
    const auto document = temp.folder.getChildFile ("LumetraTZ4471 Manual.pdf");
    ASSERT_TRUE (folder.createDirectory());
    ASSERT_TRUE (document.replaceWithText ("%PDF-1.4"));
    const auto missing = temp.folder.getChildFile ("missing");

    enum Kind { folderKind, documentKind, webKind };
    struct Case
    {
        const char* what;
        Kind kind;
        juce::String target;
        bool opens;
    };
    const Case cases[] = {
        { "existing folder", folderKind, folder.getFullPathName(), true },
        { "missing folder", folderKind, missing.getFullPathName(), false },
        { "a file as folder", folderKind, document.getFullPathName(), false },
        { "existing document", documentKind, document.getFullPathName(), true },
        { "missing document", documentKind, missing.getFullPathName(), false },
        { "a folder as document", documentKind, folder.getFullPathName(), false },
        { "https address", webKind, "https://www.tarvin-audio.example/", true },
        { "http address", webKind, "HTTP://www.tarvin-audio.example/manual?x=1&y=2", true },
        { "empty address", webKind, "", false },
        { "scheme alone", webKind, "https://", false },
        { "file address", webKind, "file:///etc/passwd", false },
        { "script address", webKind, "javascript:alert(1)", false },
        { "option-like address", webKind, "--help", false },
        { "address with a space", webKind, "https://example.org/a b", false },
        { "address with a line break", webKind, "https://example.org/\nrm", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        RecordingLauncher launcher;
        bool opened = false;
        switch (c.kind)
        {
            case folderKind:   opened = launcher.openFolder (juce::File (c.target)); break;
            case documentKind: opened = launcher.openDocument (juce::File (c.target)); break;
            case webKind:      opened = launcher.openWebAddress (c.target); break;
        }
        EXPECT_EQ (opened, c.opens);
        if (c.opens)
            EXPECT_EQ (launcher.started, juce::StringArray (c.target));
        else
            EXPECT_TRUE (launcher.started.isEmpty());
    }
}

// Replacements nest and give the previous launcher back when they end.
TEST (ShellLauncher, ReplacementLastsForItsScope)
{
    auto* before = &ShellLauncher::current();
    RecordingLauncher outer, inner;
    {
        ShellLauncher::ScopedReplacement useOuter (outer);
        EXPECT_EQ (&ShellLauncher::current(), &outer);
        {
            ShellLauncher::ScopedReplacement useInner (inner);
            EXPECT_EQ (&ShellLauncher::current(), &inner);
            EXPECT_TRUE (ShellLauncher::current().openWebAddress ("https://example.org/"));
        }
        EXPECT_EQ (&ShellLauncher::current(), &outer);
    }
    EXPECT_EQ (&ShellLauncher::current(), before);
    EXPECT_TRUE (outer.started.isEmpty());
    EXPECT_EQ (inner.started, juce::StringArray ("https://example.org/"));
}

// The real start, with a stand-in opener on PATH that writes down its
// arguments: a path full of shell syntax arrives as one literal argument, the
// document (an executable script) is never run, and once the call returns no
// child of ours is left, running or as a zombie.
TEST (ShellLauncher, StartsTheOpenerWithoutAShellAndLeavesNoChild)
{
    TempFolder temp;
    const auto bin = temp.folder.getChildFile ("bin");
    ASSERT_TRUE (bin.createDirectory());
    const auto record = temp.folder.getChildFile ("arguments.txt");
    const auto opener = bin.getChildFile ("xdg-open");
    ASSERT_TRUE (opener.replaceWithText ("#!/bin/sh\nPATH=/usr/bin:/bin\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                                         + record.getFullPathName() + ".part\"\nmv \""
                                         + record.getFullPathName() + ".part\" \"" + record.getFullPathName() + "\"\n",
                                         false, false, "\n"));
    ASSERT_TRUE (opener.setExecutePermission (true));

    const auto ran = temp.folder.getChildFile ("document ran");
    const auto document = temp.folder.getChildFile ("it's a \"test\"; touch x $(id) `id` & | *.pdf");
    ASSERT_TRUE (document.replaceWithText ("#!/bin/sh\ntouch \"" + ran.getFullPathName() + "\"\n", false, false, "\n"));
    ASSERT_TRUE (document.setExecutePermission (true));

    ShellLauncher launcher;
    {
        ScopedPath path (bin);
        ASSERT_TRUE (launcher.openDocument (document));
    }

    int status = 0;
    errno = 0;
    EXPECT_EQ (waitpid (-1, &status, WNOHANG), -1);
    EXPECT_EQ (errno, ECHILD);

    ASSERT_TRUE (testwait::until ([&] { return record.existsAsFile(); }, [] { juce::Thread::sleep (10); }))
        << "the opener never ran";
    EXPECT_EQ (record.loadFileAsString(), document.getFullPathName() + "\n");
    EXPECT_FALSE (ran.exists());
}

// Without an opener on PATH nothing starts and the call says so.
TEST (ShellLauncher, ReportsAMissingOpener)
{
    TempFolder temp;
    ShellLauncher launcher;
    ScopedPath path (temp.folder);
    EXPECT_FALSE (launcher.openFolder (temp.folder));
}
