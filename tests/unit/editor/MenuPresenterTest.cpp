// The key test below speaks to the framework's X connection. Xlib's macros
// (None among them) would break the test framework's headers: they come
// first.
#include <gtest/gtest.h>

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "editor/MenuPresenter.h"
#include "editor/TarvinOptionMenuTree.h"
#include "MenuTestSupport.h"
#include "WidgetTestSupport.h"
#include "DisplayProbe.h"
#include "MessageLoopWaits.h"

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

    // A menu of two items, shown from a focused label.
    struct TwoItemMenu
    {
        TwoItemMenu()
        {
            showFocused (target);
            menu.addItem (1, "one");
            menu.addItem (2, "two");
        }

        int show() { return MenuPresenter::getDefault().show (menu, juce::PopupMenu::Options().withTargetComponent (&target)); }

        juce::Label target { "target", "target" };
        juce::PopupMenu menu;
    };

    bool aMenuIsOpen()
    {
        return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0;
    }

    // Key presses the server sends the open menu's window, read into Xlib's
    // queue by a round trip before the framework's loop looks at the
    // connection again, as happens when a key comes while the framework
    // asks the server where the mouse is. Afterwards the connection is quiet.
    void sendKeysAndSynchronise (const std::vector<KeySym>& keys)
    {
        auto* menu = juce::Component::getCurrentlyModalComponent();
        ASSERT_NE (menu, nullptr);
        ASSERT_NE (menu->getPeer(), nullptr);
        const auto window = (::Window) (juce::pointer_sized_uint) menu->getPeer()->getNativeHandle();

        auto* display = juce::XWindowSystem::getInstance()->getDisplay();
        auto* x = juce::X11Symbols::getInstance();
        // Xlib's KeyPress, whose name the framework takes back for its class.
        constexpr int xKeyPress = 2;
        juce::XWindowSystemUtilities::ScopedXLock lock;
        for (auto key : keys)
        {
            ::XEvent event {};
            event.xkey.type = xKeyPress;
            event.xkey.display = display;
            event.xkey.window = window;
            event.xkey.root = x->xRootWindow (display, x->xDefaultScreen (display));
            event.xkey.time = CurrentTime;
            event.xkey.same_screen = True;
            event.xkey.keycode = x->xKeysymToKeycode (display, key);
            x->xSendEvent (display, window, False, NoEventMask, &event);
        }
        x->xSync (display, False);
    }

TEST (MenuPresenterInWindow, ARealPopupDismissedReturnsNothing)
{
    if (! DisplayProbe::available())
        GTEST_SKIP() << "no display";

    TwoItemMenu menu;
    bool wasOpen = false;
    const testwait::WhenReady dismiss (aMenuIsOpen, [&] { wasOpen = juce::PopupMenu::dismissAllActiveMenus(); });
    EXPECT_EQ (menu.show(), 0);
    EXPECT_TRUE (wasOpen);
    EXPECT_EQ (MenuPresenter::getDefault().show (juce::PopupMenu(), {}), 0);    // nothing to show
}

// The menu's loop runs inside the framework, which handles X events when the
// connection becomes readable; keys a round trip has already read stay
// unread there until the next input, and the last key a user types has
// none after it.
TEST (MenuPresenterInWindow, KeysAlreadyReadFromTheConnectionReachTheMenu)
{
    if (! DisplayProbe::available())
        GTEST_SKIP() << "no display";

    TwoItemMenu menu;
    // The keys go once the menu has had a few turns of its loop to settle:
    // events its first paints still bring would wake the loop and hide the
    // keys' wait.
    int turnsOpen = 0;
    const auto settled = [&] { return aMenuIsOpen() && ++turnsOpen > 10; };
    bool sent = false, dismissed = false;
    const testwait::WhenReady press (settled, [&]
    {
        sent = aMenuIsOpen();
        if (sent)
            sendKeysAndSynchronise ({ XK_Down, XK_Down, XK_Return });
    });
    // Ends the menu should the keys never reach it, so that the test ends.
    const testwait::WhenReady giveUp ([] { return false; }, [&] { dismissed = juce::PopupMenu::dismissAllActiveMenus(); });
    const int picked = menu.show();
    EXPECT_TRUE (sent) << "the menu never opened";
    EXPECT_FALSE (dismissed) << "the keys never reached the menu";
    EXPECT_EQ (picked, 2);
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
