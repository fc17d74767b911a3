#pragma once

// Helpers for the panel tests: finding a panel's children by component name
// or ID (the panels need no test hooks), pumping the message loop, temporary
// folders, and a parent that stands for the editor.
#include "UniqueTempFolder.h"
#include <JuceHeader.h>

#include <gtest/gtest.h>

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

    inline void pump (int milliseconds)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    // Pumps until the condition holds or the time is up.
    template <typename Condition>
    bool pumpUntil (Condition condition, int timeoutMs = 5000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            pump (10);
        }

        return true;
    }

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
}
