#pragma once

// Helpers for the panel tests: finding a panel's children by component name
// or ID (the panels need no test hooks), pumping the message loop, temporary
// folders, and a parent that stands for the editor.
#include "MessageLoopWaits.h"
#include "UniqueTempFolder.h"
#include <JuceHeader.h>

#include <gtest/gtest.h>

#include <memory>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace paneltest
{
    template <typename T = juce::Component>
    T* findChild (juce::Component& parent, const juce::String& nameOrId)
    {
        for (auto* child : parent.getChildren())
            if (child->getName() == nameOrId || child->getComponentID() == nameOrId)
                if (auto* typed = dynamic_cast<T*> (child))
                    return typed;

        return nullptr;
    }

    template <typename T = juce::Component>
    T& child (juce::Component& parent, const juce::String& nameOrId)
    {
        auto* found = findChild<T> (parent, nameOrId);

        if (found == nullptr)
            throw std::runtime_error (("no child " + nameOrId + " in " + parent.getName()).toStdString());

        return *found;
    }

    using testwait::pump;
    using testwait::pumpPosted;
    using testwait::pumpUntil;

    inline juce::Component* modal() { return juce::Component::getCurrentlyModalComponent(); }
    inline int numModal()           { return juce::ModalComponentManager::getInstance()->getNumModalComponents(); }

    // Ends every modal state a failed test may have left behind, so the next
    // test starts clean.
    struct ModalReset
    {
        ~ModalReset()
        {
            while (auto* m = modal())
                m->exitModalState (0);
            pump (1);
        }
    };

    // A fresh folder inside a fresh parent of its own under the system
    // temporary folder, both removed afterwards. The parent is private so that
    // a test can check nothing appeared beside the folder while other tests
    // create their own folders in the temporary folder at the same time.
    struct TempFolder
    {
        TempFolder() { folder.createDirectory(); }
        ~TempFolder()
        {
            parent.setReadOnly (false, true);
            parent.deleteRecursively();
        }

        juce::File file (const juce::String& relative) const { return folder.getChildFile (relative); }

        juce::File parent = makeUniqueTempFolder ("lumetra-panels-");
        juce::File folder = parent.getChildFile ("folder");
    };

    // Stands for the editor: an editor-sized component with one control that
    // the panels cover.
    struct EditorStandIn : juce::Component
    {
        EditorStandIn()
        {
            setSize (325, 454);
            addAndMakeVisible (control);
            control.setBounds (15, 383, 109, 58);
            control.onClick = [this] { ++clicks; };
        }

        juce::TextButton control { "control" };
        int clicks = 0;
    };

    // Makes a folder refuse new entries for as long as it lives: without
    // write permission, and (as root ignores permissions) immutable where the
    // file system allows it.
    struct ReadOnlyFolder
    {
        explicit ReadOnlyFolder (const juce::File& f) : folder (f)
        {
            folder.setReadOnly (true);
            if (geteuid() == 0)
                immutable = setImmutable (true);

            auto probe = folder.getChildFile ("probe");
            effective = ! probe.createDirectory().wasOk();
            probe.deleteRecursively();
        }

        ~ReadOnlyFolder()
        {
            if (immutable)
                setImmutable (false);
            folder.setReadOnly (false);
        }

        bool setImmutable (bool on)
        {
            const int fd = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY);
            if (fd < 0)
                return false;
            int flags = 0;
            bool done = ioctl (fd, FS_IOC_GETFLAGS, &flags) == 0;
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = done && ioctl (fd, FS_IOC_SETFLAGS, &flags) == 0;
            ::close (fd);
            return done;
        }

        juce::File folder;
        bool immutable = false, effective = false;
    };
}
