#include "editor/TarvinNewFolderComponent.h"
#include "PanelTestSupport.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace paneltest;

namespace
{
    // The save browser's part in the new-folder dialog: a modal parent with
    // a file browser that shows the temporary folder.
    struct BrowserStandIn : EditorStandIn
    {
        explicit BrowserStandIn (const juce::File& folder)
            : browser (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles,
                       folder, nullptr, nullptr)
        {
            addAndMakeVisible (browser);
            browser.setBounds (12, 59, 300, 275);
            addChildComponent (panel);
            panel.setReturnsModalToParent (true);
            panel.setBounds (0, 0, 325, 454);
            enterModalState (true, nullptr, false);
        }

        void open (const juce::String& name)
        {
            panel.show();
            box().setText (name);
            static_cast<juce::Timer&> (panel).timerCallback();
        }

        juce::TextEditor& box()             { return child<juce::TextEditor> (panel, "textEditor_"); }
        juce::Button& ok()                  { return child<juce::Button> (panel, "OK"); }
        TarvinAlertComponent& alert()       { return child<TarvinAlertComponent> (panel, "alertComponent_"); }

        // Compared by name: the list's own File objects read a leading '~'
        // as a home folder, but the name it shows is the folder's.
        bool listed (const juce::String& name)
        {
            return pumpUntil ([&]
            {
                auto& list = browser.getDisplayComponent()->directoryContentsList;
                juce::DirectoryContentsList::FileInfo info;
                if (list.isStillLoading())
                    return false;
                for (int i = 0; i < list.getNumFiles(); ++i)
                    if (list.getFileInfo (i, info) && info.filename == name && info.isDirectory)
                        return true;
                return false;
            });
        }

        ModalReset reset;
        juce::FileBrowserComponent browser;
        TarvinNewFolderComponent panel { "newFolderComponent_", &browser, "Please enter the name of the new folder:" };
    };

    juce::StringArray namesIn (const juce::File& folder)
    {
        juce::StringArray names;
        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*",
                                                                juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles))
            names.add (entry.getFile().getFileName());
        names.sort (false);
        return names;
    }

}

TEST (NewFolderPanel, Construction)
{
    TempFolder temp;
    BrowserStandIn editor (temp.folder);
    auto& panel = editor.panel;

    EXPECT_EQ (panel.getName(), "newFolderComponent_");
    EXPECT_EQ (panel.getWidth(), 325);
    EXPECT_EQ (panel.getHeight(), 454);
    EXPECT_FALSE (panel.isVisible());

    struct Child { const char* name; juce::Rectangle<int> bounds; bool visible; };
    const Child children[] { { "titleText_", { 0, 169, 325, 60 }, true },
                             { "textEditor_", { 23, 229, 280, 24 }, true },
                             { "OK", { 16, 307, 132, 51 }, true },
                             { "CANCEL", { 179, 307, 132, 51 }, true },
                             { "alertComponent_", { 0, 0, 325, 454 }, false } };
    ASSERT_EQ (panel.getNumChildComponents(), (int) std::size (children));

    for (int i = 0; i < (int) std::size (children); ++i)
    {
        auto* c = panel.getChildComponent (i);
        SCOPED_TRACE (children[i].name);
        EXPECT_TRUE (c->getName() == children[i].name || c->getComponentID() == children[i].name);
        EXPECT_EQ (c->getBounds(), children[i].bounds);
        EXPECT_EQ (c->isVisible(), children[i].visible);
    }

    EXPECT_EQ (child<juce::Label> (panel, "titleText_").getText(), "Please enter the name of the new folder:");
    EXPECT_FALSE (editor.box().isMultiLine());
    EXPECT_EQ (editor.box().getPasswordCharacter(), 0);
    EXPECT_TRUE (editor.alert().getReturnsModalToParent());
}

// What OK does with each name, in a real temporary folder: which folder is
// created, which alert appears, and who is modal afterwards.
TEST (NewFolderPanel, CreateFolderTable)
{
    struct Case { const char* typed; const char* created; const char* alert; };
    const Case cases[] {
        { "Sub", "Sub", nullptr },
        { "a/b?", "ab", nullptr },
        { "~x", "~x", nullptr },                     // a leading '~' is part of the name
        { "~root", "~root", nullptr },
        { "~", "~", nullptr },
        { "   ", "   ", nullptr },                   // blanks are a name, created as typed
        { "Existing", nullptr, TarvinNewFolderComponent::existsMessage },
        { "file.txt", nullptr, TarvinNewFolderComponent::existsMessage },
        { ".", nullptr, TarvinNewFolderComponent::existsMessage },
        { "..", nullptr, TarvinNewFolderComponent::existsMessage },
        { ":::", nullptr, TarvinNewFolderComponent::failedMessage },   // nothing left after cleaning
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("typed \"") + c.typed + "\"");
        TempFolder temp;
        const auto shown = temp.file ("Shown");   // its parent is ours too, for ".."
        shown.getChildFile ("Existing").createDirectory();
        shown.getChildFile ("file.txt").replaceWithText ("x");
        const auto before = namesIn (shown);

        BrowserStandIn editor (shown);
        editor.open (c.typed);
        ASSERT_EQ (modal(), &editor.panel);
        ASSERT_TRUE (editor.ok().isEnabled());
        widgettest::centreClick (editor.ok());

        if (c.created != nullptr)
        {
            EXPECT_TRUE (juce::File (shown.getFullPathName() + "/" + c.created).isDirectory());
            auto expected = before;
            expected.add (c.created);
            expected.sort (false);
            EXPECT_EQ (namesIn (shown), expected);
            EXPECT_TRUE (editor.listed (c.created));
            EXPECT_FALSE (editor.panel.isVisible());
            EXPECT_FALSE (editor.alert().isVisible());
            EXPECT_EQ (modal(), &editor);
        }
        else
        {
            EXPECT_EQ (namesIn (shown), before);
            EXPECT_EQ (namesIn (temp.folder), juce::StringArray ("Shown"));
            EXPECT_TRUE (editor.alert().isVisible());
            EXPECT_EQ (editor.alert().getMessage(), c.alert);
            EXPECT_EQ (editor.alert().getIcon(), TarvinAlertComponent::warningIcon);
            EXPECT_FALSE (child<juce::Button> (editor.alert(), "CANCEL").isVisible());
            EXPECT_EQ (modal(), &editor.alert());

            // The alert's OK gives the dialog back its modal state, name kept.
            widgettest::centreClick (child<juce::Button> (editor.alert(), "OK"));
            EXPECT_EQ (modal(), &editor.panel);
            EXPECT_TRUE (editor.panel.isVisible());
            EXPECT_EQ (editor.box().getText(), c.typed);

            // Closed and opened again, it starts from an empty name.
            widgettest::centreClick (child<juce::Button> (editor.panel, "CANCEL"));
            EXPECT_EQ (modal(), &editor);
            editor.panel.show();
            EXPECT_TRUE (editor.box().isEmpty());
            EXPECT_FALSE (editor.ok().isEnabled());
        }
    }
}

// A folder the system will not create gives "couldn't create" with the cause
// it reports; "Try different name." only where another name helps: a name of
// more bytes than the file system takes (128 two-byte characters, the most the
// name cleaning leaves), the shown folder replaced by a file after the dialog
// opened, and a read-only folder (last: a file system that ignores it skips).
TEST (NewFolderPanel, CreationFailureShowsTheAlertWithItsCause)
{
    enum class Fault { nameTooLong, replacedByAFile, readOnly };
    struct Case { Fault fault; juce::String typed; const char* message; };
    const Case cases[] = {
        { Fault::nameTooLong, juce::String::repeatedString (juce::CharPointer_UTF8 ("\xc3\xa9"), 200),
          "Couldn't create the folder! Try different name.\n\nThe name is longer than the file system allows." },
        { Fault::replacedByAFile, "Sub", "Couldn't create the folder!\n\nA file is in the way where the path needs a folder." },
        { Fault::readOnly, "Sub", "Couldn't create the folder!\n\nThe folder is read-only." },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.fault);
        TempFolder temp;
        auto shown = temp.file ("Shown");
        shown.createDirectory();
        BrowserStandIn editor (shown);
        editor.open (c.typed);

        std::unique_ptr<ReadOnlyFolder> lock;
        if (c.fault == Fault::readOnly)
        {
            lock = std::make_unique<ReadOnlyFolder> (shown);
            if (! lock->effective)
                GTEST_SKIP() << "the file system lets this user write to a read-only folder";
        }
        else if (c.fault == Fault::replacedByAFile)
        {
            shown.deleteRecursively();
            shown.replaceWithText ("not a folder");
        }

        widgettest::centreClick (editor.ok());
        EXPECT_EQ (shown.isDirectory() ? shown.getNumberOfChildFiles (juce::File::findFilesAndDirectories) : 0, 0);
        EXPECT_TRUE (editor.alert().isVisible());
        EXPECT_EQ (editor.alert().getMessage(), c.message);
        EXPECT_EQ (editor.alert().getIcon(), TarvinAlertComponent::warningIcon);
        EXPECT_EQ (modal(), &editor.alert());
    }
}

// OK follows the name box; CANCEL, Escape and a successful OK close the
// dialog, hand the modal state back and stop the timer; Return acts as OK
// once OK is enabled; reopening shows an empty name.
TEST (NewFolderPanel, ButtonsKeysAndTimer)
{
    TempFolder temp;
    BrowserStandIn editor (temp.folder);
    auto& panel = editor.panel;
    auto& timer = static_cast<juce::Timer&> (panel);

    panel.show();
    EXPECT_TRUE (timer.isTimerRunning());
    EXPECT_EQ (timer.getTimerInterval(), 200);

    for (auto [text, enabled] : { std::pair { "", false }, { "x", true }, { " ", true }, { "", false } })
    {
        SCOPED_TRACE (juce::String ("\"") + text + "\"");
        editor.box().setText (text);
        timer.timerCallback();
        EXPECT_EQ (editor.ok().isEnabled(), enabled);
        EXPECT_NEAR (editor.ok().getAlpha(), enabled ? 1.0f : 0.5f, 0.01f);
    }

    // Return with an empty name: the disabled OK ignores it.
    editor.box().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_TRUE (pumpPosted());
    EXPECT_EQ (namesIn (temp.folder).size(), 0);
    EXPECT_EQ (modal(), &panel);

    editor.box().setText ("Pads");
    timer.timerCallback();
    editor.box().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_TRUE (pumpUntil ([&] { return temp.file ("Pads").isDirectory(); }));
    EXPECT_FALSE (panel.isVisible());
    EXPECT_FALSE (timer.isTimerRunning());
    EXPECT_EQ (modal(), &editor);

    panel.show();
    EXPECT_TRUE (editor.box().isEmpty());
    EXPECT_FALSE (editor.ok().isEnabled());
    editor.box().setText ("Other");
    editor.box().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_TRUE (pumpUntil ([&] { return ! panel.isVisible(); }));
    EXPECT_FALSE (timer.isTimerRunning());
    EXPECT_FALSE (temp.file ("Other").exists());
    EXPECT_EQ (modal(), &editor);

    panel.show();
    EXPECT_TRUE (editor.box().isEmpty());
    widgettest::centreClick (child<juce::Button> (panel, "CANCEL"));
    EXPECT_FALSE (panel.isVisible());
    EXPECT_EQ (modal(), &editor);
}
