#include "editor/LookAndFeel_TarvinJ5.h"
#include "editor/TarvinFileBrowser.h"
#include "PanelTestSupport.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <map>

using namespace paneltest;

namespace
{
    // Counts OK without saving anything, as the save browser's override would.
    struct CountingBrowser : TarvinFileBrowser
    {
        using TarvinFileBrowser::TarvinFileBrowser;
        void okClicked() override { ++oks; TarvinFileBrowser::okClicked(); }
        int oks = 0;
    };

    struct BrowserInEditor : EditorStandIn
    {
        explicit BrowserInEditor (const juce::File& folder, const juce::String& wildcard = "*.lmtp", int mode = 5,
                                  int titleKind = TarvinFileBrowser::saveAsTitle)
            : panel ("savePresetBrowser_", "Save", folder, wildcard, mode, titleKind, 5)
        {
            addChildComponent (panel);
            panel.setBounds (0, 0, 325, 454);
        }

        juce::FileBrowserComponent& browser() { return *panel.getFileBrowser(); }
        juce::Button& ok()                    { return child<juce::Button> (panel, "OK"); }
        juce::Timer& timer()                  { return static_cast<juce::Timer&> (panel); }

        // The files the list shows once it has finished reading the folder.
        juce::StringArray listed()
        {
            auto& list = browser().getDisplayComponent()->directoryContentsList;
            EXPECT_TRUE (pumpUntil ([&] { return ! list.isStillLoading(); })) << "the folder is still being read";
            juce::StringArray names;
            for (int i = 0; i < list.getNumFiles(); ++i)
                names.add (list.getFile (i).getFileName());
            names.sort (false);
            return names;
        }

        ModalReset reset;
        CountingBrowser panel;
    };

    void makeFiles (const juce::File& folder, std::initializer_list<const char*> paths)
    {
        for (auto* path : paths)
        {
            auto f = folder.getChildFile (path);
            if (juce::String (path).endsWithChar ('/'))
                f.createDirectory();
            else
                f.create();
        }
    }
}

TEST (FileBrowserPanel, ModesAndFlags)
{
    using F = juce::FileBrowserComponent;
    const std::pair<int, int> modes[] { { 1, 5 }, { 2, 21 }, { 3, 29 }, { 4, 9 }, { 5, 134 }, { 0, 0 }, { 7, 0 } };

    for (auto [mode, flags] : modes)
        EXPECT_EQ (TarvinFileBrowser::flagsForMode (mode), flags) << "mode " << mode;

    EXPECT_EQ (TarvinFileBrowser::flagsForMode (5), F::saveMode | F::canSelectFiles | F::warnAboutOverwriting);

    TempFolder temp;
    TarvinFileBrowser empty ("b", "Save", temp.folder, "*.lmtp", 7, 1, 5);
    EXPECT_EQ (empty.getNumChildComponents(), 0);
    EXPECT_EQ (empty.getFileBrowser(), nullptr);
    empty.show();   // nothing to show: stays hidden, nothing becomes modal
    EXPECT_FALSE (empty.isVisible());
    EXPECT_EQ (modal(), nullptr);

    TarvinFileBrowser open ("b", "Load", temp.folder, "*.lmtp", 1, 2, 1);
    EXPECT_EQ (findChild (open, "New Folder"), nullptr);
    EXPECT_EQ (open.getNewFolderComponent(), nullptr);
    EXPECT_FALSE (open.getFileBrowser()->isSaveMode());
    open.newFolderClicked();   // no new-folder dialog in this mode
}

TEST (FileBrowserPanel, ChildrenInOrder)
{
    TempFolder temp;
    BrowserInEditor editor (temp.folder);
    auto& panel = editor.panel;

    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 325, 454));
    EXPECT_FALSE (panel.isVisible());
    EXPECT_TRUE (editor.browser().isSaveMode());
    EXPECT_EQ (editor.browser().getRoot(), temp.folder);

    struct Child { const char* name; juce::Rectangle<int> bounds; bool visible; };
    const Child children[] { { "titleText_", {}, true },
                             { "", { 12, 59, 300, 275 }, true },   // the framework's file browser
                             { "OK", { 179, 336, 132, 51 }, true },
                             { "CANCEL", { 179, 386, 132, 51 }, true },
                             { "New Folder", { 16, 336, 132, 51 }, true },
                             { "newFolderComponent_", { 0, 0, 325, 454 }, false } };
    ASSERT_EQ (panel.getNumChildComponents(), (int) std::size (children));
    EXPECT_EQ (panel.getChildComponent (1), &editor.browser());

    for (int i = 0; i < (int) std::size (children); ++i)
    {
        auto* c = panel.getChildComponent (i);
        SCOPED_TRACE (i);
        if (i != 1)
        {
            EXPECT_TRUE (c->getName() == children[i].name || c->getComponentID() == children[i].name);
        }
        if (i != 0 && i != 5)   // laid out by show()
        {
            EXPECT_EQ (c->getBounds(), children[i].bounds);
        }
        EXPECT_EQ (c->isVisible(), children[i].visible);
    }

    EXPECT_EQ (panel.getNewFolderComponent(), panel.getChildComponent (5));
    EXPECT_TRUE (child<juce::Label> (panel, "titleText_").getText().isEmpty());

    editor.panel.show();
    EXPECT_EQ (child (panel, "titleText_").getBounds(), juce::Rectangle<int> (0, 0, 300, 37));
    EXPECT_EQ (panel.getNewFolderComponent()->getBounds(), juce::Rectangle<int> (0, 0, 325, 454));
    EXPECT_EQ (editor.browser().findColour (juce::Label::textColourId).getARGB(), 0xffffffffu);
}

// The filter lists folders and .lmtp files in any letter case; a blank
// pattern lists every file.
TEST (FileBrowserPanel, ListedFiles)
{
    TempFolder temp;
    makeFiles (temp.folder, { "a.lmtp", "B.LMTP", "c.Lmtp", "d.txt", "e.lmtp.bak", "lmtp", "Sub/" });

    const std::pair<const char*, juce::StringArray> cases[] {
        { "*.lmtp", { "a.lmtp", "B.LMTP", "c.Lmtp", "Sub" } },
        { "", { "a.lmtp", "B.LMTP", "c.Lmtp", "d.txt", "e.lmtp.bak", "lmtp", "Sub" } },
        { "  ", { "a.lmtp", "B.LMTP", "c.Lmtp", "d.txt", "e.lmtp.bak", "lmtp", "Sub" } },
    };

    for (const auto& [wildcard, expected] : cases)
    {
        SCOPED_TRACE (juce::String ("wildcard \"") + wildcard + "\"");
        BrowserInEditor editor (temp.folder, wildcard);
        editor.panel.show();
        auto sorted = expected;
        sorted.sort (false);
        EXPECT_EQ (editor.listed(), sorted);
    }
}

// SAVE is enabled only for a name it can save to; the state is right as soon
// as the panel shows, and every show empties the name but keeps the folder.
TEST (FileBrowserPanel, SaveEnabledForValidNames)
{
    TempFolder temp;
    makeFiles (temp.folder, { "Bass/", "Old.lmtp" });
    BrowserInEditor editor (temp.folder);

    editor.panel.show();
    EXPECT_EQ (modal(), &editor.panel);
    EXPECT_TRUE (editor.timer().isTimerRunning());
    EXPECT_EQ (editor.timer().getTimerInterval(), 200);
    EXPECT_FALSE (editor.ok().isEnabled());
    EXPECT_NEAR (editor.ok().getAlpha(), 0.5f, 0.01f);
    ASSERT_NE (editor.panel.getFileNameBox(), nullptr);

    const std::pair<const char*, bool> names[] { { "", false }, { "Bass", false }, { "Lead", true },
                                                 { "Old.lmtp", true }, { "Bass/New", true } };

    for (auto [name, valid] : names)
    {
        SCOPED_TRACE (juce::String ("name \"") + name + "\"");
        editor.browser().setFileName (name);
        EXPECT_EQ (editor.panel.getFileNameBox()->getText(), name);
        editor.timer().timerCallback();
        EXPECT_EQ (editor.ok().isEnabled(), valid);
        EXPECT_NEAR (editor.ok().getAlpha(), valid ? 1.0f : 0.5f, 0.01f);
    }

    editor.browser().setRoot (temp.file ("Bass"));
    widgettest::centreClick (child<juce::Button> (editor.panel, "CANCEL"));
    EXPECT_FALSE (editor.panel.isVisible());
    EXPECT_EQ (modal(), nullptr);
    EXPECT_FALSE (editor.timer().isTimerRunning());
    EXPECT_EQ (editor.panel.oks, 0);

    editor.panel.show();
    EXPECT_EQ (editor.browser().getRoot(), temp.file ("Bass"));
    EXPECT_TRUE (editor.panel.getFileNameBox()->isEmpty());
    EXPECT_FALSE (editor.ok().isEnabled());
}

// Opening one file: OK only for a name of an existing file, never a folder.
TEST (FileBrowserPanel, OpenModeEnablesOkForExistingFiles)
{
    TempFolder temp;
    makeFiles (temp.folder, { "Bass/", "Old.lmtp" });
    BrowserInEditor editor (temp.folder, "*.lmtp", TarvinFileBrowser::openFile);
    editor.panel.show();

    const std::pair<const char*, bool> names[] { { "", false }, { "Bass", false }, { "Missing.lmtp", false },
                                                 { "Old.lmtp", true } };

    for (auto [name, valid] : names)
    {
        SCOPED_TRACE (juce::String ("name \"") + name + "\"");
        editor.browser().setFileName (name);
        editor.timer().timerCallback();
        EXPECT_EQ (editor.ok().isEnabled(), valid);
    }
}

// A double-click on a file and Return in the name box both click SAVE, which
// ignores them while disabled; a double-click on a folder opens it.
TEST (FileBrowserPanel, DoubleClickAndReturnClickSave)
{
    TempFolder temp;
    makeFiles (temp.folder, { "Bass/", "Old.lmtp" });
    BrowserInEditor editor (temp.folder);
    editor.panel.show();
    auto& box = *editor.panel.getFileNameBox();

    editor.panel.fileDoubleClicked (temp.file ("Old.lmtp"));   // SAVE still disabled
    EXPECT_TRUE (pumpPosted());
    EXPECT_EQ (editor.panel.oks, 0);

    editor.browser().setFileName ("Old.lmtp");
    editor.timer().timerCallback();
    editor.panel.fileDoubleClicked (temp.file ("Old.lmtp"));
    EXPECT_TRUE (pumpUntil ([&] { return editor.panel.oks == 1; }));
    EXPECT_FALSE (editor.panel.isVisible());

    editor.panel.show();
    editor.browser().setFileName ("Lead");
    editor.timer().timerCallback();
    box.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_TRUE (pumpUntil ([&] { return editor.panel.oks == 2; }));

    // Return on an empty name, the folder shown: no click.
    editor.panel.show();
    box.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_TRUE (pumpPosted());
    EXPECT_EQ (editor.panel.oks, 2);

    // A folder in the list is opened by the framework, not passed on as OK.
    editor.browser().getDisplayComponent()->directoryContentsList.refresh();
    editor.listed();
    editor.browser().fileDoubleClicked (temp.file ("Bass"));
    EXPECT_EQ (editor.browser().getRoot(), temp.file ("Bass"));
    EXPECT_TRUE (pumpPosted());
    EXPECT_EQ (editor.panel.oks, 2);
}

// NEW FOLDER opens the dialog over the browser; the folder it creates shows
// in the list and the browser is modal again. With the folder shown gone,
// NEW FOLDER does nothing.
TEST (FileBrowserPanel, NewFolderButton)
{
    TempFolder temp;
    BrowserInEditor editor (temp.folder);
    auto& dialog = *editor.panel.getNewFolderComponent();
    editor.panel.show();
    EXPECT_TRUE (dialog.getReturnsModalToParent());

    widgettest::centreClick (child<juce::Button> (editor.panel, "New Folder"));
    EXPECT_TRUE (dialog.isVisible());
    EXPECT_EQ (modal(), &dialog);

    child<juce::TextEditor> (dialog, "textEditor_").setText ("Pads");
    static_cast<juce::Timer&> (dialog).timerCallback();
    widgettest::centreClick (child<juce::Button> (dialog, "OK"));
    EXPECT_TRUE (temp.file ("Pads").isDirectory());
    EXPECT_FALSE (dialog.isVisible());
    EXPECT_EQ (modal(), &editor.panel);
    EXPECT_TRUE (pumpUntil ([&] { return editor.listed().contains ("Pads"); }));

    editor.browser().setRoot (temp.file ("Pads"));
    temp.file ("Pads").deleteRecursively();
    editor.panel.newFolderClicked();
    EXPECT_FALSE (dialog.isVisible());
    EXPECT_EQ (modal(), &editor.panel);
}

// The background's grey outline, and the title each title kind draws: the
// SAVE AS or the LOAD overlay in the title band (told apart by the width of
// the centred word), and nothing for any other kind.
TEST (FileBrowserPanel, Paint)
{
    struct Case { int titleKind; const char* title; };
    const Case cases[] { { 1, "SAVE AS" }, { 2, "LOAD" }, { 0, nullptr }, { 7, nullptr } };
    std::map<juce::String, int> leftOfTitle;

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("title kind " + juce::String (c.titleKind));
        TempFolder temp;
        BrowserInEditor editor (temp.folder, "*.lmtp", TarvinFileBrowser::saveFile, c.titleKind);
        for (auto* child : editor.panel.getChildren())
            child->setVisible (false);
        const auto canvas = widgettest::paint (editor.panel);

        for (auto corner : { juce::Point<int> (0, 0), { 324, 0 }, { 0, 453 }, { 324, 453 }, { 160, 0 } })
            EXPECT_EQ (canvas.getPixelAt (corner.x, corner.y).getARGB(), 0xff808080u) << corner.toString();

        // Light pixels: across the title band only, and where the word starts.
        int left = -1;
        auto lightIn = [&] (int top, int bottom)
        {
            int n = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = 40; x < 285; ++x)
                    if (canvas.getPixelAt (x, y).getBrightness() > 0.7f)
                    {
                        ++n;
                        left = left < 0 ? x : juce::jmin (left, x);
                    }
            return n;
        };
        EXPECT_EQ (lightIn (60, 80), 0);

        if (c.title == nullptr)
        {
            EXPECT_EQ (lightIn (20, 38), 0);
        }
        else
        {
            EXPECT_GT (lightIn (20, 38), 100);
            leftOfTitle[c.title] = left;
        }
    }

    EXPECT_GT (leftOfTitle["LOAD"], leftOfTitle["SAVE AS"] + 8) << "LOAD is the shorter word";
}

// The folder box shows the end of a long path, led by "...", so the folder a
// file goes into stays in view; a short path shows whole. The box keeps the
// full path as its text, which the browser reads when the user edits it.
TEST (FileBrowserPanel, FolderBoxShowsTheEndOfALongPath)
{
    LookAndFeel_TarvinJ5 lookAndFeel;
    TempFolder temp;
    const auto deep = temp.file ("A folder with a rather long name/And another long one below it/Deep Sub");
    ASSERT_TRUE (deep.createDirectory());

    for (const auto& shown : { deep, temp.folder.getParentDirectory() })
    {
        SCOPED_TRACE (shown.getFullPathName());
        BrowserInEditor editor (shown);
        editor.setLookAndFeel (&lookAndFeel);

        juce::ComboBox* box = nullptr;
        for (auto* c : editor.browser().getChildren())
            if (auto* b = dynamic_cast<juce::ComboBox*> (c))
                box = b;
        ASSERT_NE (box, nullptr);
        EXPECT_EQ (box->getText(), shown.getFullPathName());
        juce::Label* boxLabel = nullptr;
        for (auto* c : box->getChildren())
            if (auto* l = dynamic_cast<juce::Label*> (c))
                boxLabel = l;
        ASSERT_NE (boxLabel, nullptr);
        auto& label = *boxLabel;

        // What fits: the end of the path, as much of it as the box holds.
        const auto font = label.getFont();
        const auto width = label.getBorderSize().subtractedFrom (label.getLocalBounds()).getWidth();
        const auto shownText = LookAndFeel_TarvinJ5::elideAtStart (box->getText(), font, width);
        const bool fits = font.getStringWidthFloat (shown.getFullPathName()) <= (float) width;
        EXPECT_EQ (fits, shown != deep) << "the long path must not fit, the short one must";
        if (fits)
        {
            EXPECT_EQ (shownText, shown.getFullPathName());
        }
        else
        {
            EXPECT_TRUE (shownText.startsWith ("...")) << shownText;
            EXPECT_TRUE (shownText.endsWith ("/Deep Sub")) << shownText;
            EXPECT_LE (font.getStringWidthFloat (shownText), (float) width);
            const auto oneMore = "..." + shown.getFullPathName().getLastCharacters (shownText.length() - 2);
            EXPECT_GT (font.getStringWidthFloat (oneMore), (float) width) << "cut shorter than needed";
        }

        // What is painted is that text, as a plain label draws a text that fits.
        juce::LookAndFeel_V3 plain;
        juce::Label reference ({}, shownText);
        reference.setLookAndFeel (&plain);
        reference.setFont (font);
        reference.setBorderSize (label.getBorderSize());
        reference.setJustificationType (label.getJustificationType());
        for (auto id : { juce::Label::backgroundColourId, juce::Label::textColourId, juce::Label::outlineColourId })
            reference.setColour (id, label.findColour (id));
        reference.setSize (label.getWidth(), label.getHeight());

        const auto painted = widgettest::paint (label);
        const auto expected = widgettest::paint (reference);
        int differing = 0;
        for (int y = 0; y < painted.getHeight(); ++y)
            for (int x = 0; x < painted.getWidth(); ++x)
                differing += painted.getPixelAt (x, y) != expected.getPixelAt (x, y) ? 1 : 0;
        EXPECT_EQ (differing, 0);
        reference.setLookAndFeel (nullptr);
        editor.setLookAndFeel (nullptr);
    }
}
