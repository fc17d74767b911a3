#include "editor/LiftedPanels.h"
#include "editor/ModalPanel.h"
#include "PanelTestSupport.h"
#include "SilentProcessor.h"

#include <gtest/gtest.h>

using namespace paneltest;

namespace
{
    // An editor with a panel and a second panel that can stand over the
    // first, handing the modal state over to it.
    struct Editor : juce::AudioProcessorEditor
    {
        Editor (juce::AudioProcessor& p, const juce::String& name) : juce::AudioProcessorEditor (p)
        {
            panel.setName (name + ".panel");
            nested.setName (name + ".nested");
            setSize (100, 100);
            addChildComponent (panel);
            panel.setBounds (getLocalBounds());
            panel.addChildComponent (nested);
            nested.setBounds (getLocalBounds());
        }

        juce::Component panel, nested;
    };

    // Who is modal, oldest first.
    std::string modalStack()
    {
        auto& manager = *juce::ModalComponentManager::getInstance();
        juce::StringArray names;
        for (int i = manager.getNumModalComponents(); --i >= 0;)
            names.add (manager.getModalComponent (i)->getName());
        return names.joinIntoString (" ").toStdString();
    }
}

// Two editors with panels up (one with a panel over its first, which handed
// the modal state over) and a menu-like component of the framework's own:
// lifting takes the editors' panels off the modal stack, the kept editor's
// excepted, and puts back those still shown, in their order, once done or
// once the event is over.
TEST (LiftedPanels, TakesEditorPanelsOffTheStackAndPutsThemBackInOrder)
{
    struct Case
    {
        const char* what;
        bool keepA;
        bool later;
        // While lifted: B's editor goes, or A's nested panel is closed.
        bool deleteB, closeNestedA;
        const char* whileLifted;
        const char* afterwards;
    };
    const Case cases[] = {
        { "all lifted and put back", false, false, false, false, "menu", "menu A.nested B.panel" },
        { "A's kept", true, false, false, false, "A.nested menu", "A.nested menu B.panel" },
        { "put back after the event", false, true, false, false, "menu", "menu A.nested B.panel" },
        { "B's editor deleted meanwhile", false, false, true, false, "menu", "menu A.nested" },
        // Closing it handed the modal state back to A's first panel.
        { "A's nested panel closed meanwhile", false, false, false, true, "menu", "menu A.panel B.panel" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ModalReset reset;
        SilentProcessor processorA, processorB;
        Editor a (processorA, "A");
        auto b = std::make_unique<Editor> (processorB, "B");
        juce::Component menu ("menu");

        ModalPanel::showModal (a.panel, false);
        ModalPanel::showModal (a.nested, true);
        ModalPanel::showModal (b->panel, false);
        menu.enterModalState (false, nullptr, false);
        ASSERT_EQ (modalStack(), "A.nested B.panel menu");

        {
            LiftedPanels lifted (c.keepA ? &a : nullptr);
            EXPECT_EQ (modalStack(), c.whileLifted);

            if (c.deleteB)
                b.reset();
            if (c.closeNestedA)
                ModalPanel::hideModal (a.nested, true);
            if (c.later)
            {
                lifted.restoreLater();
                EXPECT_EQ (modalStack(), c.whileLifted);
            }
        }
        if (c.later)
        {
            EXPECT_EQ (modalStack(), c.whileLifted);
            pump (1);
        }

        EXPECT_EQ (modalStack(), c.afterwards);
        menu.exitModalState (0);
    }
}
