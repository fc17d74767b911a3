/*
 * Tests a folder-tree option menu. A fixture fills a temporary folder with the given entries and
 * points the tree at it with a wildcard. It routes the popup through a fake presenter whose preset
 * answer stands for the user's pick, and it counts onTextChange calls. The table-driven cases
 * check several behaviours: menu layout and post-order numbering, matching the current item only
 * by its exact relative path, and wrap-around stepping. They also cover empty or missing roots,
 * when a pick notifies, picks that outlive a rescan, deleting the label mid-menu, symlink loops,
 * the depth cap and the backslash relative form.
 */
#include "editor/TarvinOptionMenuTree.h"
#include "MenuTestSupport.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>
#include <vector>

using namespace menutest;

namespace
{
    // Paths are relative to the temporary root; readme.txt fails the default wildcard and never
    // appears, and post-order numbering gives z=1, y=2, x=3, a=4, B=5, which the later tests use
    // as ids.
    const std::vector<juce::String> exampleTree {
        "a.lmtp", "B.lmtp", "Alpha/z.lmtp", "Sub/x.lmtp", "Sub/Deep/y.lmtp", "Sub/readme.txt"
    };

    // A tree label over a temporary folder, its popup answered by a fake.
    struct TreeUnderTest
    {
        explicit TreeUnderTest (const std::vector<juce::String>& entries, const juce::String& wildcard = "*.lmtp")
        {
            for (const auto& entry : entries)
                files.add (entry);

            tree.setRootFolder (files.path());
            tree.setWildcard (wildcard);
            tree.setMenuPresenter (presenter);
            // Records the label text at the moment of notification as well as the count, so a test
            // can check the owner already sees the new name.
            tree.onTextChange = [this]
            {
                ++notifications;
                textSeenByOwner = tree.getText();
            };
        }

        void click()   { tree.mouseDown (widgettest::mouseEvent (tree, {}, {})); }

        // The fake returns the preset answer as the chosen id; 0 acts as a dismissal, as the
        // "dismissed" step shows, leaving selection and notifications unchanged.
        void pick (int itemId)
        {
            presenter.answer = itemId;
            click();
        }

        // The root menu as the last rescan builds it.
        juce::String menu()
        {
            // Opening and dismissing captures the menu the presenter was given without changing
            // the current item.
            pick (0);
            return describe (presenter.shownMenu);
        }

        juce::StringArray names() const
        {
            juce::StringArray result;
            // Ids start at 1 but getItemName takes a zero-based index, so index i names id i+1;
            // for exampleTree the next id is 6, indexes 0..4 give z y x a B, and names carry no
            // extension.
            for (int i = 0; i < tree.getNextItemId() - 1; ++i)
                result.add (tree.getItemName (i));
            return result;
        }

        TempTree files;
        FakeMenuPresenter presenter;
        TarvinOptionMenuTree tree { "presetMenu_" };
        int notifications = 0;
        juce::String textSeenByOwner;
    };

    // Creates a POSIX symbolic link holding the target text as given, so "." or ".." resolve
    // against the link's own folder; false on failure lets callers ASSERT.
    bool makeLink (const juce::File& link, const char* target)
    {
        return ::symlink (target, link.getFullPathName().toRawUTF8()) == 0;
    }

TEST (OptionMenuTree, MenuListsFoldersFirstAndNumbersFilesInPostOrder)
{
    struct Case
    {
        const char* what;
        std::vector<juce::String> entries;
        const char* wildcard;
        bool subFolders;
        const char* menu;
        const char* names;
    };

    // Notation: "Name>[...]" is a submenu, "#n" an item id, "-off" a disabled folder; ids are
    // given deepest-first in post order with folders before files, sorted naturally without regard
    // to case, so p2 precedes p10 and P1 precedes both.
    const Case cases[] = {
        { "example tree", exampleTree, "*.lmtp", true,
          "[Alpha>[z.lmtp#1] Sub>[Deep>[y.lmtp#2] x.lmtp#3] a.lmtp#4 B.lmtp#5]", "z y x a B" },
        { "flat: the root's own files only", exampleTree, "*.lmtp", false,
          "[a.lmtp#1 B.lmtp#2]", "a B" },
        { "files only: natural order, extension in any case, hidden files listed",
          { "p10.lmtp", "p2.lmtp", "P1.lmtp", "x.LMTP", ".hidden.lmtp", "notes.txt" }, "*.lmtp", true,
          "[.hidden.lmtp#1 P1.lmtp#2 p2.lmtp#3 p10.lmtp#4 x.LMTP#5]", ".hidden P1 p2 p10 x" },
        { "folders without a matching file are disabled unless a deeper one has one",
          { "Empty/", "Only/notes.txt", "Outer/Inner/p.lmtp", "q.lmtp" }, "*.lmtp", true,
          "[Empty>[]-off Only>[]-off Outer>[Inner>[p.lmtp#1]] q.lmtp#2]", "p q" },
        { "hidden folders are listed like any other",
          { ".cache/h.lmtp", "Visible/v.lmtp", "r.lmtp" }, "*.lmtp", true,
          "[.cache>[h.lmtp#1] Visible>[v.lmtp#2] r.lmtp#3]", "h v r" },
        { "several patterns", { "a.lmtp", "b.txt", "c.wav" }, "*.wav; *.LMTP", true,
          "[a.lmtp#1 c.wav#2]", "a c" },
        { "empty tree", {}, "*.lmtp", true, "[]", "" },
    };

    for (const auto& c : cases)
    {
        TreeUnderTest t (c.entries, c.wildcard);
        t.tree.setShowSubFolders (c.subFolders);

        EXPECT_EQ (t.menu(), juce::String (c.menu)) << c.what;
        EXPECT_EQ (t.names().joinIntoString (" "), juce::String (c.names)) << c.what;
        EXPECT_EQ (t.presenter.target, &t.tree) << c.what;
        // A fresh tree per case shows that the presenter always receives the tree itself as target
        // and an item height of 20.
        EXPECT_EQ (t.presenter.itemHeight, 20) << c.what;

        const int numItems = t.tree.getNextItemId() - 1;
        // One past the last index and a negative index both yield empty strings instead of
        // failing.
        EXPECT_EQ (t.tree.getItemName (numItems), "") << c.what;
        EXPECT_EQ (t.tree.getItemPath (-1), "") << c.what;
        if (numItems > 0)
        {
            // Root files are numbered after every folder, so in each case here the last id is a
            // file directly in the root.
            EXPECT_EQ (juce::File (t.tree.getItemPath (numItems - 1)).getParentDirectory(), t.files.root) << c.what;
        }
    }
}

TEST (OptionMenuTree, CurrentItemIsFoundOnlyByItsExactPath)
{
    TreeUnderTest t (exampleTree);
    const auto x = t.files.root.getChildFile ("Sub/x.lmtp").getFullPathName();

    struct Case { juce::String path; const char* label; int index; const char* stored; };
    // index -1 marks a miss, which keeps the 5 selected before; stored nullptr means the path is
    // kept exactly as given. Forward slashes are stored as backslashes, a different letter case
    // misses, and an absolute path under the root finds x yet is stored unchanged.
    const Case cases[] = {
        { "Sub/x.lmtp",       "x",             3,  "Sub\\x.lmtp" },
        { "Sub\\x.lmtp",      "x",             3,  "Sub\\x.lmtp" },
        { x,                  "x",             3,  nullptr },
        { "sub\\X.lmtp",      "X",             -1, "sub\\X.lmtp" },
        { "",                 "LumetraTZ4471", -1, "" },
        { "/abs/q.lmtp",      "q",             -1, "/abs/q.lmtp" },
        { "Sub\\gone.lmtp",   "gone",          -1, "Sub\\gone.lmtp" },
        { "~Home/t.lmtp",     "t",             -1, "~Home\\t.lmtp" },  // '~' starts a name, not a home
    };

    for (const auto& c : cases)
    {
        t.tree.selectItem (5);                  // a known index that a miss keeps
        t.tree.setCurrentItem (c.path);

        EXPECT_EQ (t.tree.getText(), juce::String (c.label)) << c.path;
        EXPECT_EQ (t.tree.getCurrentIndex(), c.index < 0 ? 5 : c.index) << c.path;
        EXPECT_EQ (t.tree.getCurrentItem(), c.stored != nullptr ? juce::String (c.stored) : c.path) << c.path;
        // The menu ticks x only when the lookup found it, so a miss leaves no tick even though
        // index 5 is kept.
        EXPECT_EQ (t.menu().contains ("x.lmtp#3+tick"), c.index == 3) << c.path;
    }

    // setCurrentItem never notifies the owner, whether it hits or misses.
    EXPECT_EQ (t.notifications, 0);
}

TEST (OptionMenuTree, SteppersWrapAroundTheNumberingOfTheLastScan)
{
    // from 0 means nothing selected after clearing the current item; stepping wraps at both ends,
    // e.g. next from 5 gives 1 and previous from 0 or 1 gives 5.
    struct Case { int from; bool next; int to; const char* label; const char* item; };
    const Case cases[] = {
        { 0, true,  1, "z", "Alpha\\z.lmtp" },      // none
        { 0, false, 5, "B", "B.lmtp" },
        { 1, true,  2, "y", "Sub\\Deep\\y.lmtp" },
        { 1, false, 5, "B", "B.lmtp" },
        { 2, true,  3, "x", "Sub\\x.lmtp" },
        { 2, false, 1, "z", "Alpha\\z.lmtp" },
        { 3, true,  4, "a", "a.lmtp" },
        { 3, false, 2, "y", "Sub\\Deep\\y.lmtp" },
        { 4, true,  5, "B", "B.lmtp" },
        { 4, false, 3, "x", "Sub\\x.lmtp" },
        { 5, true,  1, "z", "Alpha\\z.lmtp" },
        { 5, false, 4, "a", "a.lmtp" },
    };

    for (const auto& c : cases)
    {
        TreeUnderTest t (exampleTree);
        t.tree.setCurrentItem ("");
        if (c.from > 0)
            t.tree.selectItem (c.from);

        c.next ? t.tree.selectNextItem() : t.tree.selectPreviousItem();

        EXPECT_EQ (t.tree.getCurrentIndex(), c.to) << c.from << (c.next ? " next" : " previous");
        EXPECT_EQ (t.tree.getText(), juce::String (c.label)) << c.from;
        EXPECT_EQ (t.tree.getCurrentItem(), juce::String (c.item)) << c.from;
        // Steppers change label, index and stored item but never notify.
        EXPECT_EQ (t.notifications, 0);
    }
}

TEST (OptionMenuTree, AnEmptyOrMissingTreeIgnoresSteppersSelectionAndClicks)
{
    for (const bool missingRoot : { false, true })
    {
        // "Empty/" yields a folder with no matching file, so the scan numbers nothing, exactly as
        // a missing root does.
        TreeUnderTest t ({ "Empty/" });
        if (missingRoot)
            t.tree.setRootFolder (t.files.root.getChildFile ("nowhere").getFullPathName());

        t.tree.setCurrentItem ("Lead.lmtp");
        t.tree.selectNextItem();
        t.tree.selectPreviousItem();
        t.tree.selectItem (1);
        t.pick (1);

        EXPECT_EQ (t.tree.getText(), "Lead") << missingRoot;
        EXPECT_EQ (t.tree.getCurrentIndex(), 0) << missingRoot;
        EXPECT_EQ (t.tree.getCurrentItem(), "Lead.lmtp") << missingRoot;
        // With no items the next id stays 1, and every stepper, selection and pick is ignored; the
        // label keeps "Lead", the stored name without its extension.
        EXPECT_EQ (t.tree.getNextItemId(), 1) << missingRoot;
        EXPECT_EQ (t.notifications, 0) << missingRoot;
    }
}

TEST (OptionMenuTree, APickNotifiesWhenItDiffersFromTheCurrentItemOrFromTheLabel)
{
    TreeUnderTest t (exampleTree);
    t.tree.setCurrentItem ("B.lmtp");

    // notifications is the running total after the step, not a per-step count.
    struct Step { const char* what; std::function<void()> act; int notifications; const char* label; const char* item; };
    const Step steps[] = {
        { "first pick of a",    [&] { t.pick (4); },  1, "a", "a.lmtp" },
        { "a again",            [&] { t.pick (4); },  1, "a", "a.lmtp" },
        { "dismissed",          [&] { t.pick (0); },  1, "a", "a.lmtp" },
        { "a after stepping",   [&] { t.tree.selectNextItem(); t.pick (4); }, 2, "a", "a.lmtp" },
        { "B as the owner shows it", [&] { t.tree.setCurrentItem ("B.lmtp"); t.pick (5); }, 2, "B", "B.lmtp" },
        { "x in a sub-folder",  [&] { t.pick (3); },  3, "x", "Sub\\x.lmtp" },
        { "an id beyond the menu", [&] { t.pick (6); }, 3, "x", "Sub\\x.lmtp" },
    };

    for (const auto& step : steps)
    {
        step.act();
        EXPECT_EQ (t.notifications, step.notifications) << step.what;
        EXPECT_EQ (t.tree.getText(), juce::String (step.label)) << step.what;
        EXPECT_EQ (t.tree.getCurrentItem(), juce::String (step.item)) << step.what;
    }

    // The owner hears of a new pick once the label shows it, so that it can
    // still decorate the name.
    EXPECT_EQ (t.textSeenByOwner, "x");
    // After the last valid pick, x's id 3 is the current index.
    EXPECT_EQ (t.tree.getCurrentIndex(), 3);
}

TEST (OptionMenuTree, APickMeansTheFileTheMenuShowedEvenWhenTheTreeChangedMeanwhile)
{
    TreeUnderTest t (exampleTree);
    t.tree.setCurrentItem ("B.lmtp");

    // As the refresh timer would: the tree loses Alpha and is rescanned while
    // the menu is open, so id 4 now names B instead of a.
    t.presenter.whileOpen = [&]
    {
        // Removing Alpha drops z, so the rescan renumbers y=1, x=2, a=3, B=4 while the menu is
        // still open.
        t.files.root.getChildFile ("Alpha").deleteRecursively();
        t.tree.setCurrentItem ("B.lmtp");
    };
    juce::String itemSeenByOwner;
    t.tree.onTextChange = [&] { itemSeenByOwner = t.tree.getCurrentItem(); };
    t.pick (4);

    // The pick of id 4 still resolves to a.lmtp, the file the menu showed, and the owner sees it
    // when notified.
    EXPECT_EQ (itemSeenByOwner, "a.lmtp");
    EXPECT_EQ (t.tree.getCurrentItem(), "a.lmtp");
    EXPECT_EQ (t.tree.getText(), "a");
    EXPECT_EQ (t.tree.getCurrentIndex(), 3);     // a's id in the new numbering

    t.presenter.whileOpen = nullptr;
    t.tree.selectNextItem();
    // From a's new index 3, next gives 4, which is now B.
    EXPECT_EQ (t.tree.getCurrentItem(), "B.lmtp");
}

TEST (OptionMenuTree, DeletingTheLabelWhileItsMenuIsOpenIsSafe)
{
    TempTree files ({ "a.lmtp" });
    FakeMenuPresenter presenter;
    auto tree = std::make_unique<TarvinOptionMenuTree> ("presetMenu_");
    tree->setRootFolder (files.path());
    tree->setMenuPresenter (presenter);
    int notifications = 0;
    tree->onTextChange = [&] { ++notifications; };

    presenter.answer = 1;
    // Destroys the label from inside the presenter call, before the answer of 1 comes back; the
    // raw pointer keeps mouseDown callable.
    presenter.whileOpen = [&] { tree.reset(); };
    auto* label = tree.get();
    label->mouseDown (widgettest::mouseEvent (*label, {}, {}));

    EXPECT_EQ (tree, nullptr);
    // The answer that arrives after destruction produces no notification.
    EXPECT_EQ (notifications, 0);
}

TEST (OptionMenuTree, LinkLoopsAreWalkedOnceAndEveryRealFileListedOnce)
{
    TreeUnderTest t ({ "a.lmtp", "Sub/b.lmtp", "Sub/Deeper/d.lmtp", "Real/c.lmtp" });
    // Shared lies in the temporary base, outside the scanned root.
    const auto shared = t.files.base.getChildFile ("Shared");
    shared.getChildFile ("s.lmtp").create();

    ASSERT_TRUE (makeLink (t.files.root.getChildFile ("loop"), "."));
    ASSERT_TRUE (makeLink (t.files.root.getChildFile ("Sub/up1"), ".."));
    ASSERT_TRUE (makeLink (t.files.root.getChildFile ("Sub/up2"), ".."));
    ASSERT_TRUE (makeLink (t.files.root.getChildFile ("Alias"), "Real"));         // sorts before its target
    ASSERT_TRUE (makeLink (t.files.root.getChildFile ("Fav"), "Sub/Deeper"));     // a folder further down
    // A folder outside the tree is listed where its link is; its own link
    // back into the tree is not followed.
    ASSERT_TRUE (makeLink (t.files.root.getChildFile ("Shared"), shared.getFullPathName().toRawUTF8()));
    // Links from the outside folder back to the root; the expected menu shows it is not followed.
    ASSERT_TRUE (makeLink (shared.getChildFile ("home"), t.files.path().toRawUTF8()));

    // loop, up1 and up2 add nothing, Alias and Fav are absent while Real and Deeper are listed
    // once, and Shared appears where its link is.
    EXPECT_EQ (t.menu(), "[Real>[c.lmtp#1] Shared>[s.lmtp#2] Sub>[Deeper>[d.lmtp#3] b.lmtp#4] a.lmtp#5]");
    EXPECT_EQ (t.names().joinIntoString (" "), "c s d b a");
}

TEST (OptionMenuTree, FoldersBelowTheDepthCapAreNotListed)
{
    TreeUnderTest t ({ "top.lmtp" });
    auto folder = t.files.root;

    // Builds a chain d1, d2, ... maxFolderDepth+3 deep, each folder holding one file, so three
    // levels lie past the cap.
    for (int depth = 1; depth <= TarvinOptionMenuTree::maxFolderDepth + 3; ++depth)
    {
        folder = folder.getChildFile ("d" + juce::String (depth));
        folder.getChildFile ("f" + juce::String (depth) + ".lmtp").create();
    }

    // Reads the tree again now that the chain exists.
    t.tree.setCurrentItem ("");

    // Deepest first: the first id is the file at the cap.
    EXPECT_EQ (t.tree.getNextItemId(), TarvinOptionMenuTree::maxFolderDepth + 2);
    EXPECT_EQ (t.tree.getItemName (0), "f" + juce::String (TarvinOptionMenuTree::maxFolderDepth));
    EXPECT_EQ (t.tree.getItemName (TarvinOptionMenuTree::maxFolderDepth), "top");
}

TEST (OptionMenuTree, TheRelativeFormStripsTheRootOnlyAsAPrefix)
{
    // A sub-folder whose path repeats the root's own full path below it.
    TreeUnderTest t ({});
    // The root's full path starts with '/', so this builds a relative path like copy/<root
    // path>/x.lmtp that contains the root path below a sub-folder.
    const auto relativePath = "copy" + t.files.path() + "/x.lmtp";
    t.files.add (relativePath);
    const auto expected = relativePath.replaceCharacter ('/', '\\');

    t.tree.setCurrentItem ("");
    t.tree.selectItem (1);
    EXPECT_EQ (t.tree.getCurrentItem(), expected);

    t.tree.setCurrentItem ("");
    t.pick (1);
    EXPECT_EQ (t.tree.getCurrentItem(), expected);

    t.tree.setCurrentItem (expected);
    // selectItem, a pick and setCurrentItem all agree on the same backslash form and on id 1.
    EXPECT_EQ (t.tree.getCurrentIndex(), 1);
}

} // namespace
