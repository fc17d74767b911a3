#include "EditorTestSupport.h"
#include "WidgetTestSupport.h"
#include "DisplayProbe.h"
#include "MessageLoopWaits.h"

#include <functional>

using namespace editortest;

namespace
{
struct EditorLifetime : EditorFixture
{
    void pickOption (Editor& e, int item)
    {
        world.menus.answer = item;
        widgettest::centreClick (child (e, "fileButton_"));
    }
};
}

// The host may close the window while a panel is up: the editor goes with
// its modal panel, leaves no modal state behind, and a new editor works.
TEST_F (EditorLifetime, ClosedWhileAPanelIsShown)
{
    struct Row
    {
        const char* panel;
        std::function<void (Editor&)> show;
    };
    const Row rows[] {
        { "about panel", [] (Editor& e) { widgettest::centreClick (child (e, "aboutShowButton_")); } },
        { "alert", [this] (Editor& e) { pickOption (e, Editor::userManualItem); } },   // no manual installed
        { "save browser", [this] (Editor& e) { pickOption (e, Editor::savePresetAsItem); } },
        { "overwrite prompt", [this] (Editor& e)
          {
              writePreset (world.presetFolder(), "Init.lmtp", statetest::defaultValues());
              pickOption (e, Editor::savePresetItem);
          } },
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE (row.panel);
        row.show (openSettled());
        ASSERT_NE (juce::Component::getCurrentlyModalComponent(), nullptr);

        editor.reset();
        EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);

        auto& e = openSettled();
        widgettest::centreClick (child (e, "stereoSpreadButton_"));
        EXPECT_TRUE (processor.stereoParam_->get());
        *processor.stereoParam_ = false;
        editor.reset();
    }
}

// The host may also close the window while a popup menu of the editor is
// open: whatever the menu answers then reaches nothing of the deleted editor
// (a use after free shows under the address sanitizer).
TEST_F (EditorLifetime, ClosedWhileTheFileMenuOrPresetMenuIsOpen)
{
    writePreset (world.presetFolder(), "A.lmtp", statetest::distinctValues (1));

    for (const char* menuOwner : { "fileButton_", "presetMenu_" })
    {
        SCOPED_TRACE (menuOwner);
        auto& owner = child (openSettled(), menuOwner);
        world.menus.answer = juce::String (menuOwner) == "fileButton_" ? (int) Editor::websiteItem : 1;
        world.menus.whileOpen = [this] { editor.reset(); };
        const auto before = statetest::parameterValues (processor);

        // The preset menu opens on the press, the file button on the release.
        const auto centre = owner.getLocalBounds().getCentre().toFloat();
        juce::Component::SafePointer<juce::Component> watch (&owner);
        owner.mouseDown (widgettest::mouseEvent (owner, centre, centre));
        if (watch != nullptr)
            owner.mouseUp (widgettest::mouseEvent (owner, centre, centre, {}));

        EXPECT_EQ (editor, nullptr);
        EXPECT_EQ (statetest::parameterValues (processor), before);
        EXPECT_TRUE (world.shell.started.isEmpty());
        world.menus.whileOpen = nullptr;
    }
}

// The same with the real, synchronous popup (needs an X server: run under
// xvfb-run -a): the host closes the window from inside the menu's own loop.
TEST (EditorInWindow, ClosedWhileTheRealOptionsMenuIsOpen)
{
    if (! DisplayProbe::available())
        GTEST_SKIP() << "no display";

    TestWorld world;
    Processor processor;
    auto editor = std::make_unique<Editor> (processor, EditorEnvironment { world.roots.folders, nullptr, &world.shell });
    editor->addToDesktop (0);
    editor->setVisible (true);
    editor->toFront (true);
    // A popup closes at once unless a window of this process has the focus.
    ASSERT_TRUE (testwait::pumpUntil ([] { return juce::Process::isForegroundProcess(); }))
        << "the editor's window never took the focus";

    bool wasOpen = false;
    const auto menuOpen = [] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; };
    const testwait::WhenReady close (menuOpen, [&]
    {
        wasOpen = menuOpen();
        editor.reset();
    });
    widgettest::centreClick (child (*editor, "fileButton_"));

    EXPECT_TRUE (wasOpen);
    EXPECT_EQ (editor, nullptr);
    EXPECT_TRUE (world.shell.started.isEmpty());
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
}
