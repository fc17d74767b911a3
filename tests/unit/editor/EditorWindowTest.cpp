#include "EditorTestSupport.h"

#include "editor/LookAndFeel_TarvinJ5.h"
#include "editor/PluginSettings.h"
#include "editor/Tarvin2StateButton.h"
#include "editor/TarvinAlertComponent.h"
#include "editor/Tarvin2StateKickButton.h"
#include "editor/Tarvin4StateButton3PDT.h"
#include "editor/TarvinKnob.h"
#include "editor/TarvinModDelayFreq20HzMaxLog10Knob.h"
#include "editor/TarvinModDelaySyncKnob.h"
#include "editor/TarvinOverwriteComponent.h"
#include "editor/TarvinPresetBrowser.h"
#include "editor/TarvinPresetMenu.h"
#include "editor/TarvinSplashScreen.h"
#include "editor/TarvinVerticalSwitchJ5.h"

#include <typeindex>

using namespace editortest;

namespace
{
// One row per child in z-order (creation order): what it is, where, whether
// it shows, and the frame of its strip it shows for a default processor
// (`defaultFrame`) and for the processor of `nonDefaultState` (`stateFrame`);
// -1 draws nothing.
struct ChildRow
{
    const char* name;
    std::type_index type;
    juce::Rectangle<int> bounds;
    bool visibleByDefault;
    const char* strip;
    int stripSize;
    int frames;
    int defaultFrame;
    int stateFrame;
};

#define STRIP(name) LumetraArt::name##_png, LumetraArt::name##_pngSize

const ChildRow childRows[] {
    { "fileButton_", typeid (Tarvin2StateKickButton), { 6, 3, 58, 26 }, true, STRIP (file_button), 2, 0, 0 },
    { "presetDecButton_", typeid (Tarvin2StateKickButton), { 263, 3, 29, 26 }, true, STRIP (preset_prev), 2, 0, 0 },
    { "presetIncButton_", typeid (Tarvin2StateKickButton), { 292, 3, 29, 26 }, true, STRIP (preset_next), 2, 0, 0 },
    { "presetMenu_", typeid (TarvinPresetMenu), { 67, 3, 192, 26 }, true, nullptr, 0, 0, 0, 0 },
    { "abButton_", typeid (Tarvin2StateButton), { 92, 35, 62, 23 }, true, STRIP (ab_switch), 2, 0, 1 },
    { "abCopyButton_", typeid (Tarvin2StateKickButton), { 163, 30, 75, 25 }, true, nullptr, 0, 2, 0, 0 },
    { "bypassButton_", typeid (Tarvin4StateButton3PDT), { 222, 354, 90, 99 }, true, STRIP (footswitch), 4, 2, 0 },
    { "stereoSpreadButton_", typeid (Tarvin2StateButton), { 263, 62, 54, 22 }, true, STRIP (stereo_button), 2, 0, 1 },
    { "syncButton_", typeid (Tarvin2StateButton), { 7, 62, 54, 22 }, true, STRIP (sync_button), 2, 0, 1 },
    { "typeKnob_", typeid (TarvinVerticalSwitchJ5), { 106, 137, 48, 80 }, true, STRIP (model_switch), 3, 0, 2 },
    { "type1ShortcutButton_", typeid (Tarvin2StateKickButton), { 160, 135, 65, 10 }, true, nullptr, 0, 1, -1, -1 },
    { "type2ShortcutButton_", typeid (Tarvin2StateKickButton), { 160, 153, 71, 10 }, true, nullptr, 0, 1, -1, -1 },
    { "type3ShortcutButton_", typeid (Tarvin2StateKickButton), { 160, 172, 73, 10 }, true, nullptr, 0, 1, -1, -1 },
    { "rateKnob_", typeid (TarvinModDelayFreq20HzMaxLog10Knob), { 14, 126, 73, 72 }, true, STRIP (knob_rate), 101, 50, 10 },
    { "rateSyncKnob_", typeid (TarvinModDelaySyncKnob), { 14, 126, 73, 72 }, false, STRIP (knob_rate_sync), 19, 9, 18 },
    { "depthKnob_", typeid (TarvinKnob), { 33, 228, 73, 72 }, true, STRIP (knob_depth), 101, 50, 25 },
    { "feedbackKnob_", typeid (TarvinKnob), { 134, 207, 56, 54 }, true, STRIP (knob_feedback), 101, 50, 75 },
    { "mixKnob_", typeid (TarvinKnob), { 219, 228, 73, 72 }, true, STRIP (knob_mix), 101, 50, 100 },
    { "levelKnob_", typeid (TarvinKnob), { 237, 126, 73, 72 }, true, STRIP (knob_level), 101, 50, 0 },
    { "aboutShowButton_", typeid (Tarvin2StateKickButton), { 15, 383, 109, 58 }, true, nullptr, 0, 1, -1, -1 },
    { "aboutContainer_", typeid (TarvinSplashScreen), { 0, 0, 325, 455 }, false, STRIP (about), 1, 0, 0 },
    { "savePresetBrowser_", typeid (TarvinPresetBrowser), { 0, 0, 325, 454 }, false, nullptr, 0, 0, 0, 0 },
    { "overwritePresetComponent_", typeid (TarvinOverwriteComponent), { 0, 0, 325, 454 }, false, nullptr, 0, 0, 0, 0 },
    { "alert_", typeid (TarvinAlertComponent), { 0, 0, 325, 454 }, false, nullptr, 0, 0, 0, 0 },
};

#undef STRIP

// Program 5, slot B active, sync on, the third model, the effect switched off
// and stereo on; slot A holds the defaults.
void nonDefaultState (Processor& p)
{
    statetest::setSlot (p, 5, 1, { 0.0f, 1.0f, 0.1f, 1.0f, 0.25f, 0.75f, 1.0f, 0.0f, 1.0f, 1.0f }, "Bass\\Deep.lmtp");
    p.programs_[5].activeChannel = 1;
    p.setCurrentProgram (5);
    statetest::clearFlags (p);
}

void expectChildren (Editor& editor, bool stateOfNonDefault)
{
    ASSERT_EQ ((size_t) editor.getNumChildComponents(), std::size (childRows));

    for (size_t i = 0; i < std::size (childRows); ++i)
    {
        const auto& row = childRows[i];
        SCOPED_TRACE (row.name);
        auto& c = *editor.getChildComponent ((int) i);

        EXPECT_EQ (c.getName(), row.name);
        EXPECT_EQ (std::type_index (typeid (c)), row.type);
        EXPECT_EQ (c.getBounds(), row.bounds);

        bool visible = row.visibleByDefault;
        if (stateOfNonDefault && (c.getName() == "rateKnob_" || c.getName() == "rateSyncKnob_"))
            visible = ! visible;
        EXPECT_EQ (c.isVisible(), visible);

        const int frame = stateOfNonDefault ? row.stateFrame : row.defaultFrame;
        if (row.strip != nullptr)
        {
            EXPECT_EQ (shownFrame (c, embedded (row.strip, row.stripSize), row.frames), frame);
        }
        else if (frame < 0)
        {
            EXPECT_TRUE (isBlank (render (c)));
        }
    }

    // The preset name, in black; neither preset is in the (empty) preset folder.
    auto& presetMenu = child<juce::Label> (editor, "presetMenu_");
    EXPECT_EQ (presetMenu.getText(), stateOfNonDefault ? "Deep*" : "Init*");
    EXPECT_EQ (presetMenu.findColour (juce::Label::textColourId).getARGB(), 0xff000000u);

    // The copy button shows the strip that copies from the active slot.
    auto& copy = child (editor, "abCopyButton_");
    const auto aToB = embedded (LumetraArt::copy_a_to_b_png, LumetraArt::copy_a_to_b_pngSize);
    const auto bToA = embedded (LumetraArt::copy_b_to_a_png, LumetraArt::copy_b_to_a_pngSize);
    EXPECT_LT (frameDifference (render (copy), stateOfNonDefault ? bToA : aToB, 2, 0), 1.0);
    EXPECT_GT (frameDifference (render (copy), stateOfNonDefault ? aToB : bToA, 2, 0), 1.0);
}

using EditorWindow = EditorFixture;
} // namespace

TEST_F (EditorWindow, IsAFixedPanelPaintedWithTheBackground)
{
    auto& e = open();
    EXPECT_EQ (e.getWidth(), 325);
    EXPECT_EQ (e.getHeight(), 454);
    EXPECT_FALSE (e.isResizable());
    EXPECT_EQ (e.getTimerInterval(), 50);

    juce::Image canvas (juce::Image::ARGB, 325, 454, true);
    {
        juce::Graphics g (canvas);
        e.paint (g);
    }
    const auto background = embedded (LumetraArt::background_png, LumetraArt::background_pngSize);
    EXPECT_LT (frameDifference (canvas, background, 1, 0), 0.01);

    auto& type = child<TarvinVerticalSwitchJ5> (e, "typeKnob_");
    EXPECT_EQ (type.getDragLength(), 45.0);
    EXPECT_EQ (type.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_FALSE (child<TarvinAlertComponent> (e, "alert_").getReturnsModalToParent());
    EXPECT_FALSE (child<TarvinAlertComponent> (e, "overwritePresetComponent_").getReturnsModalToParent());
}

// The children in z-order with their classes, bounds and visibility, each
// showing the processor's state from the start, before any refresh, for the
// defaults and for a program in slot B with sync on and the third model; a
// refresh shows the same.
TEST_F (EditorWindow, ChildrenShowTheProcessorsState)
{
    {
        SCOPED_TRACE ("defaults");
        expectChildren (open(), false);
        tick();
        expectChildren (*editor, false);
    }

    editor.reset();
    nonDefaultState (processor);
    {
        SCOPED_TRACE ("program 5, slot B, sync, Multi Phase");
        expectChildren (open(), true);
        tick();
        expectChildren (*editor, true);
    }
}

// Opening the window sends nothing to the host and raises all three flags,
// so that the first tick refreshes everything.
TEST_F (EditorWindow, OpeningSendsNothingAndAsksForAFullRefresh)
{
    nonDefaultState (processor);
    host.clear();
    open();
    EXPECT_TRUE (host.changes.empty());
    EXPECT_EQ (host.gestures, 0);
    EXPECT_TRUE (statetest::allFlags (processor));
    const auto parameters = statetest::parameterValues (processor);
    const auto slot = statetest::slotValues (processor, 5, 1);
    for (size_t i = 0; i < parameters.size(); ++i)
        EXPECT_NEAR (parameters[i], slot[i], 1e-5f) << i;
}

TEST_F (EditorWindow, KnobsReturnToTheirValueOnDoubleClick)
{
    struct Row { const char* name; double value; };
    const Row rows[] { { "rateKnob_", 0.2 }, { "rateSyncKnob_", 3.0 / 18.0 }, { "depthKnob_", 0.2 },
                       { "feedbackKnob_", 0.5 }, { "mixKnob_", 0.5 }, { "levelKnob_", 0.5 } };

    auto& e = open();
    for (auto& row : rows)
    {
        auto& knob = child<juce::Slider> (e, row.name);
        EXPECT_TRUE (knob.isDoubleClickReturnEnabled()) << row.name;
        EXPECT_NEAR (knob.getDoubleClickReturnValue(), row.value, 1e-6) << row.name;
    }
}

// The default look-and-feel is the editor's while an editor is open. With two
// editors open, closing either leaves the other's look-and-feel the default;
// closing the last restores the framework's.
TEST (EditorLookAndFeel, LastOpenEditorKeepsTheDefault)
{
    for (bool closeFirstOpened : { true, false })
    {
        SCOPED_TRACE (closeFirstOpened ? "first opened closes first" : "last opened closes first");
        TestWorld world;
        Processor p1, p2;
        auto e1 = std::make_unique<Editor> (p1, world.environment());
        auto* afterFirst = &juce::LookAndFeel::getDefaultLookAndFeel();
        EXPECT_NE (dynamic_cast<LookAndFeel_TarvinJ5*> (afterFirst), nullptr);

        auto e2 = std::make_unique<Editor> (p2, world.environment());
        auto* afterSecond = &juce::LookAndFeel::getDefaultLookAndFeel();
        EXPECT_NE (afterSecond, afterFirst);

        if (closeFirstOpened)
        {
            e1.reset();
            EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), afterSecond);
            EXPECT_EQ (&e2->getLookAndFeel(), afterSecond);
        }
        else
        {
            e2.reset();
            EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), afterFirst);
            EXPECT_EQ (&e1->getLookAndFeel(), afterFirst);
        }

        e1.reset();
        e2.reset();
        EXPECT_EQ (dynamic_cast<LookAndFeel_TarvinJ5*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
    }
}

// The first opening copies the first factory set, so the preset menu already
// lists it; every closing writes the settings file, and an opening after a
// recorded copy leaves the user's folder alone.
TEST_F (EditorWindow, InstallsFactoryPresetsOnceAndWritesSettingsAtClose)
{
    const auto factory = world.roots.folders.factorySet (false);
    writePreset (factory, "Init.lmtp", statetest::defaultValues());
    writePreset (factory, "Sub/X.lmtp", statetest::distinctValues (2));
    const auto settings = world.roots.folders.settingsFile();
    const auto userX = world.presetFolder().getChildFile ("Sub").getChildFile ("X.lmtp");

    openSettled();
    EXPECT_TRUE (userX.existsAsFile());
    EXPECT_EQ (child<juce::Label> (*editor, "presetMenu_").getText(), "Init");
    editor.reset();
    EXPECT_TRUE (PluginSettings::readV100Copied (settings));

    userX.deleteFile();
    settings.deleteFile();
    PluginSettings::writeV100Copied (settings, true);
    open();
    EXPECT_FALSE (userX.existsAsFile());

    settings.deleteFile();
    editor.reset();
    EXPECT_TRUE (settings.existsAsFile());
    EXPECT_TRUE (PluginSettings::readV100Copied (settings));
}
