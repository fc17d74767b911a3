#include "editor/MenuPresenter.h"
#include "editor/TarvinOptionMenuTree.h"
#include "MenuTestSupport.h"
#include "WidgetTestSupport.h"
#include "DisplayProbe.h"
#include "MessageLoopWaits.h"

#include <gtest/gtest.h>

#include <memory>

using namespace menutest;

namespace
{
    // A popup closes at once unless a window of this process has the focus.
    void showFocused (juce::Component& c)
    {
        c.setBounds (100, 100, 120, 24);
        c.addToDesktop (0);
        c.setVisible (true);
        c.setWantsKeyboardFocus (true);
        c.toFront (true);
        c.grabKeyboardFocus();
        EXPECT_TRUE (testwait::pumpUntil ([] { return juce::Process::isForegroundProcess(); }))
            << "the window never took the focus";
    }

    bool aMenuIsOpen()
    {
        return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0;
    }

TEST (MenuPresenterInWindow, ARealPopupDismissedReturnsNothing)
{
    if (! DisplayProbe::available())
        GTEST_SKIP() << "no display";

    juce::Label target ("target", "target");
    showFocused (target);

    juce::PopupMenu menu;
    menu.addItem (1, "one");
    menu.addItem (2, "two");

    bool wasOpen = false;
    const testwait::WhenReady dismiss (aMenuIsOpen, [&] { wasOpen = juce::PopupMenu::dismissAllActiveMenus(); });
    EXPECT_EQ (MenuPresenter::getDefault().show (menu, juce::PopupMenu::Options().withTargetComponent (&target)), 0);
    EXPECT_TRUE (wasOpen);
    EXPECT_EQ (MenuPresenter::getDefault().show (juce::PopupMenu(), {}), 0);    // nothing to show
}

TEST (MenuPresenterInWindow, DeletingTheLabelWhileTheRealPopupIsOpenIsSafe)
{
    if (! DisplayProbe::available())
        GTEST_SKIP() << "no display";

    TempTree files ({ "a.lmtp", "b.lmtp" });
    auto tree = std::make_unique<TarvinOptionMenuTree> ("presetMenu_");
    tree->setRootFolder (files.path());
    showFocused (*tree);
    int notifications = 0;
    tree->onTextChange = [&] { ++notifications; };

    // As a host closing the editor from inside the menu's loop.
    bool wasOpen = false;
    const testwait::WhenReady close (aMenuIsOpen, [&]
    {
        wasOpen = aMenuIsOpen();
        tree.reset();
    });
    auto* label = tree.get();
    label->mouseDown (widgettest::mouseEvent (*label, {}, {}));

    EXPECT_TRUE (wasOpen);
    EXPECT_EQ (tree, nullptr);
    EXPECT_EQ (notifications, 0);
}

} // namespace
