#include "EditorTestSupport.h"

#include "editor/ProductLinks.h"
#include "editor/TarvinAlertComponent.h"

using namespace editortest;

namespace
{
// A preset tree numbered sub-folders first: "Dual\B.lmtp" (1), "A.lmtp" (2),
// "C.lmtp" (3), each with values of its own.
struct EditorPresets : EditorFixture
{
    void SetUp() override
    {
        for (auto& [path, seed] : { std::pair { "Dual/B.lmtp", 3 }, { "A.lmtp", 4 }, { "C.lmtp", 5 } })
            writePreset (world.presetFolder(), path, statetest::distinctValues (seed));
    }

    // The parameters hold the values of the preset written with this seed.
    void expectValuesOf (int seed)
    {
        const auto expected = statetest::distinctValues (seed);
        const auto actual = statetest::parameterValues (processor);
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR (actual[i], expected[i], 1e-5f) << i;
    }

    juce::String shownName() { return child<juce::Label> (*editor, "presetMenu_").getText(); }
};
} // namespace

// The arrows step through the tree with wrap-around and load each preset:
// the slot stores its path, the values arrive, the refresh is asked for and
// the host hears of it, without gestures.
TEST_F (EditorPresets, ArrowsStepAndLoad)
{
    struct Step
    {
        const char* button;
        const char* path;
        int seed;
    };
    const Step steps[] { { "presetIncButton_", "C.lmtp", 5 }, { "presetIncButton_", "Dual\\B.lmtp", 3 },
                         { "presetDecButton_", "C.lmtp", 5 }, { "presetDecButton_", "A.lmtp", 4 },
                         { "presetDecButton_", "Dual\\B.lmtp", 3 }, { "presetDecButton_", "C.lmtp", 5 } };

    processor.setCurrentPresetPath ("A.lmtp");
    auto& e = openSettled();

    for (auto& step : steps)
    {
        SCOPED_TRACE (juce::String (step.button) + " to " + step.path);
        statetest::clearFlags (processor);
        host.clear();

        widgettest::centreClick (child (e, step.button));

        EXPECT_EQ (processor.getCurrentPresetPath(), step.path);
        expectValuesOf (step.seed);
        EXPECT_TRUE (processor.presetChanged_);
        EXPECT_TRUE (processor.parametersChanged_);
        EXPECT_EQ (host.gestures, 0);
        EXPECT_GE (host.displayUpdates, 1);

        tick();
        EXPECT_EQ (shownName(), juce::File::createFileWithoutCheckingPath (juce::String (step.path).replaceCharacter ('\\', '/'))
                                    .getFileNameWithoutExtension());
    }
}

// A pick in the popup loads the picked preset through the same steps.
TEST_F (EditorPresets, PickInTheMenuLoads)
{
    processor.setCurrentPresetPath ("A.lmtp");
    auto& e = openSettled();
    world.menus.answer = 1;

    widgettest::centreClick (child (e, "presetMenu_"));

    EXPECT_EQ (world.menus.timesShown, 1);
    EXPECT_EQ (world.menus.itemHeight, 20);
    EXPECT_EQ (processor.getCurrentPresetPath(), "Dual\\B.lmtp");
    expectValuesOf (3);
    EXPECT_TRUE (processor.presetChanged_);
}

// A preset that cannot be applied (gone since the last scan, or none at all
// in the folder) still becomes the slot's preset; nothing is applied, the
// refresh is asked for and marks its name.
TEST_F (EditorPresets, AMissingPresetIsStoredButNotApplied)
{
    processor.setCurrentPresetPath ("C.lmtp");
    openSettled();
    world.presetFolder().getChildFile ("Dual").deleteRecursively();

    for (const char* what : { "gone since the scan", "empty folder" })
    {
        SCOPED_TRACE (what);
        const auto before = statetest::parameterValues (processor);
        statetest::clearFlags (processor);

        widgettest::centreClick (child (*editor, "presetIncButton_"));

        EXPECT_EQ (processor.getCurrentPresetPath(), "Dual\\B.lmtp");
        EXPECT_EQ (statetest::parameterValues (processor), before);
        EXPECT_TRUE (processor.presetChanged_);
        EXPECT_TRUE (processor.parametersChanged_);
        tick();
        EXPECT_EQ (shownName(), "B*");

        // Reopened on an empty folder: next has nowhere to go.
        world.presetFolder().deleteRecursively();
        editor.reset();
        openSettled();
    }
}

// After a preset change the menu is read again in the tick that handles it
// and in the two ticks after, then left alone; a parameter change alone marks
// the name without reading the file.
TEST_F (EditorPresets, PresetChangeIsRefreshedFourTimes)
{
    statetest::setSlot (processor, 6, 0, statetest::distinctValues (4), "A.lmtp");
    openSettled();
    const auto fileA = world.presetFolder().getChildFile ("A.lmtp");

    processor.setCurrentProgram (6);
    tick();                                   // refreshes 1 and 2
    EXPECT_EQ (shownName(), "A");

    writePreset (world.presetFolder(), "A.lmtp", statetest::distinctValues (9));
    tick();                                   // refresh 3
    EXPECT_EQ (shownName(), "A*");

    writePreset (world.presetFolder(), "A.lmtp", statetest::distinctValues (4));
    tick();                                   // refresh 4: plain name again
    EXPECT_EQ (shownName(), "A");

    writePreset (world.presetFolder(), "A.lmtp", statetest::distinctValues (9));
    tick();                                   // no fifth refresh
    tick();
    EXPECT_EQ (shownName(), "A");
    EXPECT_TRUE (fileA.existsAsFile());

    // The host sets a value equal to the preset's: still marked.
    processor.getParameters()[4]->setValueNotifyingHost (processor.getParameters()[4]->getValue());
    tick();
    EXPECT_EQ (shownName(), "A*");
}

// Restoring the host's state shows the restored program's preset, unmarked
// when the values are the file's.
TEST_F (EditorPresets, RestoredStateShowsItsPreset)
{
    Processor source;
    statetest::setSlot (source, 2, 1, statetest::distinctValues (3), "Dual\\B.lmtp");
    source.programs_[2].activeChannel = 1;
    source.setCurrentProgram (2);
    juce::MemoryBlock state;
    source.getStateInformation (state);

    openSettled();
    EXPECT_EQ (shownName(), "Init*");

    processor.setStateInformation (state.getData(), (int) state.getSize());
    tick();
    EXPECT_EQ (shownName(), "B");
    EXPECT_TRUE (child<juce::Button> (*editor, "abButton_").getToggleState());
}

// A preset written by a newer version is applied and then named in a warning
// with one OK button; any other result shows nothing.
TEST_F (EditorPresets, NewerVersionIsAppliedWithAWarning)
{
    writePreset (world.presetFolder(), "Dual/B.lmtp", statetest::distinctValues (3), "2.0");
    processor.setCurrentPresetPath ("A.lmtp");
    auto& e = openSettled();
    auto& alert = child<TarvinAlertComponent> (e, "alert_");

    widgettest::centreClick (child (e, "presetIncButton_"));   // C: this version's
    EXPECT_FALSE (alert.isVisible());

    widgettest::centreClick (child (e, "presetIncButton_"));   // Dual\B: a newer version's
    expectValuesOf (3);
    EXPECT_TRUE (alert.isVisible());
    EXPECT_TRUE (alert.isCurrentlyModal());
    EXPECT_EQ (alert.getIcon(), (int) TarvinAlertComponent::warningIcon);
    EXPECT_EQ (alert.getMessage(),
               "\"Dual\\B.lmtp\"\nwas made using a newer version of Lumetra TZ4471.\n"
               "To use this preset correctly, please install the newest version from: "
               + juce::String (ProductLinks::downloadsPage));
    EXPECT_TRUE (child (alert, "OK").isVisible());
    EXPECT_FALSE (child (alert, "CANCEL").isVisible());
    alert.hide();
}
