#include "EditorTestSupport.h"

#include "editor/ProductLinks.h"
#include "editor/TarvinAlertComponent.h"

using namespace editortest;

namespace
{
struct EditorOptionsMenu : EditorFixture
{
    // A click on FILE with the fake menu answering `item`.
    void pick (int item)
    {
        world.menus.answer = item;
        widgettest::centreClick (child (*editor, "fileButton_"));
    }
};
} // namespace

// FILE opens the five items under the button; dismissing it does nothing.
TEST_F (EditorOptionsMenu, ShowsItsItemsUnderTheFileButton)
{
    auto& e = openSettled();
    pick (0);

    EXPECT_EQ (world.menus.timesShown, 1);
    EXPECT_EQ (menutest::describe (world.menus.shownMenu),
               "[Save Preset#1 Save Preset As...#2 #0 Go to Preset Folder...#3 #0 User Manual#4 #0 Tarvin Website#5]");
    EXPECT_EQ (world.menus.target, &child (e, "fileButton_"));
    EXPECT_EQ (world.menus.itemHeight, 20);

    EXPECT_TRUE (world.shell.started.isEmpty());
    EXPECT_FALSE (world.presetFolder().exists());
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
    EXPECT_TRUE (host.changes.empty());
}

// The preset folder opens only when it exists; the website always.
TEST_F (EditorOptionsMenu, OpensTheFolderAndTheWebsite)
{
    openSettled();

    pick (Editor::presetFolderItem);
    EXPECT_TRUE (world.shell.started.isEmpty());
    EXPECT_FALSE (world.presetFolder().exists());

    world.presetFolder().createDirectory();
    pick (Editor::presetFolderItem);
    pick (Editor::websiteItem);
    EXPECT_EQ (world.shell.started.joinIntoString ("|"),
               world.presetFolder().getFullPathName() + "|" + ProductLinks::website);
}

// "User Manual" opens the installed manual, or names the expected file in an
// error alert with one OK button when it is not there.
TEST_F (EditorOptionsMenu, UserManualOpensOrExplains)
{
    auto& e = openSettled();
    auto& alert = child<TarvinAlertComponent> (e, "alert_");
    const auto manual = world.roots.folders.manualFile();

    pick (Editor::userManualItem);
    EXPECT_TRUE (world.shell.started.isEmpty());
    EXPECT_TRUE (alert.isCurrentlyModal());
    EXPECT_EQ (alert.getIcon(), (int) TarvinAlertComponent::errorIcon);
    EXPECT_EQ (alert.getMessage(), "User manual on: \"" + manual.getFullPathName() + "\" is not available.");
    EXPECT_FALSE (child (alert, "CANCEL").isVisible());
    alert.hide();

    manual.create();
    pick (Editor::userManualItem);
    EXPECT_EQ (world.shell.started, juce::StringArray (manual.getFullPathName()));
    EXPECT_FALSE (alert.isVisible());
}
