#pragma once

// Remembers how the real home's plug-in folders look (found through the
// password database, whatever HOME says) and tells whether that changed, so
// a test run fails when code reached the real user's documents behind the
// tests' back. Create it before HOME is pointed elsewhere.
#include "processor/ProductFacts.h"

#include <cstdio>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

class RealHomeGuard
{
public:
    RealHomeGuard() : paths (watchedPaths()), states (currentStates (paths)) {}

    // Prints what changed; true when nothing did.
    bool unchanged() const
    {
        const auto now = currentStates (paths);
        bool same = true;
        for (size_t i = 0; i < paths.size(); ++i)
            if (now[i] != states[i])
            {
                std::fprintf (stderr, "The tests changed %s in the real home (%s -> %s)\n", paths[i].c_str(),
                              states[i].c_str(), now[i].c_str());
                same = false;
            }
        return same;
    }

private:
    // The maker's folder in Documents and what the plug-in keeps in it. A folder's time
    // changes when an entry is added to it or removed from it.
    static std::vector<std::string> watchedPaths()
    {
        const passwd* user = getpwuid (getuid());
        if (user == nullptr || user->pw_dir == nullptr)
            return {};

        namespace F = ProductFacts;
        const std::string maker = std::string (user->pw_dir) + "/Documents/" + F::maker;
        const std::string presets = maker + "/" + F::presetsFolder, settings = maker + "/" + F::settingsFolder;
        return { maker, presets, presets + "/" + F::productName, settings, settings + "/" + F::settingsFile };
    }

    // For each path: "missing", or its modification time.
    static std::vector<std::string> currentStates (const std::vector<std::string>& watched)
    {
        std::vector<std::string> result;
        for (const auto& path : watched)
        {
            struct stat info {};
            result.push_back (stat (path.c_str(), &info) != 0
                                  ? std::string ("missing")
                                  : std::to_string (info.st_mtim.tv_sec) + "." + std::to_string (info.st_mtim.tv_nsec));
        }
        return result;
    }

    std::vector<std::string> paths;
    std::vector<std::string> states;
};
