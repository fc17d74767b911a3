#pragma once

// A temporary pair of plug-in roots (documents and common data) for tests of
// the settings file, the factory presets and the preset panels, with small
// helpers to lay out and list file trees.
#include "UniqueTempFolder.h"
#include "editor/PluginFolders.h"

#include <csignal>
#include <sys/resource.h>

namespace foldertest
{
    // tmp/<unique>/Documents and tmp/<unique>/opt, removed again afterwards.
    struct TempRoots
    {
        juce::File root = makeUniqueTempFolder ("lumetra-folders-");
        PluginFolders folders { root.getChildFile ("Documents"), root.getChildFile ("opt") };

        TempRoots() { root.createDirectory(); }
        ~TempRoots() { root.deleteRecursively(); }
        TempRoots (const TempRoots&) = delete;
        TempRoots& operator= (const TempRoots&) = delete;
    };

    // Writes each "relative/path" => text below folder, creating sub-folders.
    inline void writeTree (const juce::File& folder, std::initializer_list<std::pair<const char*, const char*>> files)
    {
        for (const auto& [path, text] : files)
        {
            const auto file = folder.getChildFile (path);
            file.getParentDirectory().createDirectory();
            file.replaceWithText (text);
        }
    }

    // Every file below folder as "relative/path=text", sorted, joined by "; ".
    inline juce::String describeTree (const juce::File& folder)
    {
        juce::StringArray entries;
        for (const auto& file : folder.findChildFiles (juce::File::findFiles, true))
            entries.add (file.getRelativePathFrom (folder) + "=" + file.loadFileAsString());
        entries.sort (false);
        return entries.joinIntoString ("; ");
    }

    // For its lifetime, no file of this process may grow beyond a few bytes:
    // writes are cut short as on a full disk (root is no exception).
    struct DiskNearlyFull
    {
        DiskNearlyFull()
        {
            getrlimit (RLIMIT_FSIZE, &saved);
            previousHandler = std::signal (SIGXFSZ, SIG_IGN);
            auto tiny = saved;
            tiny.rlim_cur = 16;
            setrlimit (RLIMIT_FSIZE, &tiny);
        }

        ~DiskNearlyFull()
        {
            setrlimit (RLIMIT_FSIZE, &saved);
            std::signal (SIGXFSZ, previousHandler);
        }

        DiskNearlyFull (const DiskNearlyFull&) = delete;
        DiskNearlyFull& operator= (const DiskNearlyFull&) = delete;

        rlimit saved {};
        void (*previousHandler) (int) = nullptr;
    };
}
