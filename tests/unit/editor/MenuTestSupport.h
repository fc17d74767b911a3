#pragma once

// Helpers for the menu tests: a presenter that answers instead of a user,
// a readable description of a built menu, and preset trees in temporary
// folders (never below the real home).
#include "editor/MenuPresenter.h"
#include "FolderTestSupport.h"

#include <JuceHeader.h>

#include <functional>
#include <initializer_list>

namespace menutest
{
    // Stands in for the popup: remembers what was shown, runs `whileOpen` as
    // a timer would while a real menu is open, then answers `answer` (0 =
    // dismissed).
    struct FakeMenuPresenter : MenuPresenter
    {
        int show (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options) override
        {
            ++timesShown;
            shownMenu = menu;
            target = options.getTargetComponent();
            itemHeight = options.getStandardItemHeight();

            if (whileOpen)
                whileOpen();

            return answer;
        }

        int answer = 0;
        std::function<void()> whileOpen;

        int timesShown = 0;
        juce::PopupMenu shownMenu;
        juce::Component* target = nullptr;
        int itemHeight = 0;
    };

    // "[Sub>[x.lmtp#3] a.lmtp#4]": items as text#id, sub-menus as
    // name>[...]; "-off" marks a disabled entry, "+tick" a ticked one.
    inline juce::String describe (const juce::PopupMenu& menu)
    {
        juce::StringArray entries;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            auto entry = item.text;

            if (item.subMenu != nullptr)
                entry << ">" << describe (*item.subMenu);
            else
                entry << "#" << item.itemID;

            if (! item.isEnabled)
                entry << "-off";
            if (item.isTicked)
                entry << "+tick";

            entries.add (entry);
        }

        return "[" + entries.joinIntoString (" ") + "]";
    }

    // The user preset folder (named LumetraTZ4471) below temporary plug-in
    // roots, filled from relative paths ('/' separators; a trailing '/' makes
    // a folder).
    struct TempTree
    {
        explicit TempTree (std::initializer_list<const char*> entries = {})
        {
            root.createDirectory();

            for (auto* entry : entries)
                add (entry);
        }

        ~TempTree()
        {
            // Read-only folders made by a test would stop the clean-up.
            for (const auto& f : base.findChildFiles (juce::File::findDirectories, true, "*",
                                                      juce::File::FollowSymlinks::no))
                f.setReadOnly (false);
        }

        juce::File add (const juce::String& relativePath, const juce::String& content = "x")
        {
            const auto file = root.getChildFile (relativePath);

            if (relativePath.endsWithChar ('/'))
            {
                file.createDirectory();
            }
            else
            {
                file.getParentDirectory().createDirectory();
                file.replaceWithText (content);
            }

            return file;
        }

        juce::String path() const   { return root.getFullPathName(); }

        foldertest::TempRoots roots;
        const juce::File base { roots.root };
        const juce::File root { roots.folders.userPresetFolder() };
    };
}
