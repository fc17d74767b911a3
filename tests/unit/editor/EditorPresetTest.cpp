#include "EditorTestSupport.h"

#include "editor/ProductLinks.h"
#include "editor/TarvinAlertComponent.h"

#include <functional>
#include <unistd.h>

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

// A preset whose file is missing (gone since the last scan, or none at all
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

namespace
{
// What "B.lmtp" holds in the load table below.
enum class PresetFile { good, newer, foreign, randomBytes, otherDocument, noReadPermission };

struct LoadCase
{
    const char* what;
    PresetFile file;
    bool applied;
    int icon;                // 0: no alert
    const char* reason;      // the alert's text after the file's quoted path
};

const juce::String newerVersionReason =
    "was made using a newer version of Lumetra TZ4471.\n"
    "To use this preset correctly, please install the newest version from: "
    + juce::String (ProductLinks::downloadsPage);

const LoadCase loadCases[] {
    { "a preset of this version",     PresetFile::good,             true,  0, "" },
    { "a preset of a newer version",  PresetFile::newer,            true,  TarvinAlertComponent::warningIcon, "" },
    { "another product's preset",     PresetFile::foreign,          false, TarvinAlertComponent::errorIcon,
      "is a preset of another product." },
    { "random bytes",                 PresetFile::randomBytes,      false, TarvinAlertComponent::errorIcon,
      "is not a preset of Lumetra TZ4471." },
    { "a document of another kind",   PresetFile::otherDocument,    false, TarvinAlertComponent::errorIcon,
      "is not a preset of Lumetra TZ4471." },
    { "a file that cannot be opened", PresetFile::noReadPermission, false, TarvinAlertComponent::errorIcon,
      "could not be read." },
};

enum class Reach { menuPick, nextArrow, previousArrow };

void PrintTo (const LoadCase& c, std::ostream* os) { *os << c.what; }
void PrintTo (Reach how, std::ostream* os) { *os << (const char*[]) { "menu", "next", "previous" }[(int) how]; }

// The slot holds "A.lmtp" with its values; "B.lmtp" is the file of the case,
// reached by a pick in the menu or by either arrow (two presets: each arrow
// goes from A to B).
struct EditorPresetLoads : EditorFixture, ::testing::WithParamInterface<std::tuple<LoadCase, Reach>>
{
    void SetUp() override
    {
        writePreset (world.presetFolder(), "A.lmtp", statetest::distinctValues (4));
        statetest::setSlot (processor, 0, 0, statetest::distinctValues (4), "A.lmtp");
        processor.pushCurrentSlotToParameters();
    }

    void writeB (PresetFile kind)
    {
        const auto values = statetest::distinctValues (3);

        switch (kind)
        {
            case PresetFile::good:       writePreset (world.presetFolder(), "B.lmtp", values); break;
            case PresetFile::newer:      writePreset (world.presetFolder(), "B.lmtp", values, "2.0"); break;
            case PresetFile::foreign:
            {
                writePreset (world.presetFolder(), "B.lmtp", values);
                auto document = juce::parseXML (b);
                document->getChildByName ("Properties")->setAttribute ("deviceProductID", "com.example.other");
                ASSERT_TRUE (document->writeTo (b));
                break;
            }
            case PresetFile::randomBytes:
            {
                juce::MemoryBlock bytes (512);
                juce::Random random (4471);
                random.fillBitsRandomly (bytes.getData(), bytes.getSize());
                ASSERT_TRUE (b.replaceWithData (bytes.getData(), bytes.getSize()));
                break;
            }
            case PresetFile::otherDocument:
                ASSERT_TRUE (b.replaceWithText ("<?xml version=\"1.0\"?>\n<notes>Lead sound for the chorus</notes>\n"));
                break;
            case PresetFile::noReadPermission:
                writePreset (world.presetFolder(), "B.lmtp", values);
                ASSERT_EQ (::chmod (b.getFullPathName().toRawUTF8(), 0), 0);
                break;
        }
    }

    void reach (Reach how)
    {
        switch (how)
        {
            case Reach::menuPick:
                world.menus.answer = 2;
                widgettest::centreClick (child (*editor, "presetMenu_"));
                break;
            case Reach::nextArrow:     widgettest::centreClick (child (*editor, "presetIncButton_")); break;
            case Reach::previousArrow: widgettest::centreClick (child (*editor, "presetDecButton_")); break;
        }
    }

    juce::String shownName() { return child<juce::Label> (*editor, "presetMenu_").getText(); }

    const juce::File b = world.presetFolder().getChildFile ("B.lmtp");
};
} // namespace

// Whatever way a preset is reached, a file whose values cannot be applied
// leaves the sound, the slot's preset and the host's program name as they
// were, shows its name marked and says why; a preset that is applied becomes
// the slot's preset under its plain name. Either way the arrows go on from
// the name shown.
TEST_P (EditorPresetLoads, OnlyAnAppliedPresetBecomesTheSlotsPreset)
{
    const auto& [c, how] = GetParam();

    writeB (c.file);
    if (c.file == PresetFile::noReadPermission && b.hasReadAccess())
        GTEST_SKIP() << "this user reads files without read permission";

    auto& e = openSettled();
    auto& alert = child<TarvinAlertComponent> (e, "alert_");
    const auto before = statetest::parameterValues (processor);

    reach (how);

    const auto expectedValues = c.applied ? statetest::distinctValues (3) : before;
    const auto actualValues = statetest::parameterValues (processor);
    for (size_t i = 0; i < expectedValues.size(); ++i)
        EXPECT_NEAR (actualValues[i], expectedValues[i], 1e-5f) << i;

    EXPECT_EQ (processor.getCurrentPresetPath(), c.applied ? "B.lmtp" : "A.lmtp");
    EXPECT_EQ (processor.getProgramName (0), c.applied ? "B" : "A");
    EXPECT_EQ (shownName(), c.applied ? "B" : "B*");
    if (! c.applied)
    {
        EXPECT_TRUE (host.changes.empty());
        EXPECT_EQ (host.displayUpdates, 0);
    }

    EXPECT_EQ (alert.isVisible(), c.icon != 0);
    if (c.icon != 0)
    {
        EXPECT_TRUE (alert.isCurrentlyModal());
        EXPECT_EQ (alert.getIcon(), c.icon);
        EXPECT_FALSE (child (alert, "CANCEL").isVisible());
        EXPECT_EQ (alert.getMessage(), c.file == PresetFile::newer
                                           ? "\"B.lmtp\"\n" + newerVersionReason
                                           : "Couldn't load the preset!\n\n\"B.lmtp\"\n" + juce::String (c.reason));
        alert.hide();
    }

    // The refresh ticks keep what the load left.
    for (int i = 0; i < 4; ++i)
        tick();
    EXPECT_EQ (shownName(), c.applied ? "B" : "B*");

    // Next from B is A in either case: the arrows step from what is shown.
    widgettest::centreClick (child (e, "presetIncButton_"));
    EXPECT_EQ (processor.getCurrentPresetPath(), "A.lmtp");
    EXPECT_EQ (shownName(), "A");
    EXPECT_FALSE (alert.isVisible());
}

namespace
{
std::string loadCaseName (const ::testing::TestParamInfo<std::tuple<LoadCase, Reach>>& info)
{
    const char* ways[] { "Menu", "Next", "Previous" };
    const auto& c = std::get<0> (info.param);
    return juce::String (c.what).retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ").toStdString()
           + ways[(int) std::get<1> (info.param)];
}
} // namespace

INSTANTIATE_TEST_SUITE_P (FilesAndWays, EditorPresetLoads,
                          ::testing::Combine (::testing::ValuesIn (loadCases),
                                              ::testing::Values (Reach::menuPick, Reach::nextArrow,
                                                                 Reach::previousArrow)),
                          loadCaseName);

// Presets of one name in two folders: a pick loads whichever is not the
// slot's preset, whatever name the label shows; the slot's own preset is
// picked again to no effect while unmarked, and reloaded once marked.
TEST_F (EditorPresets, APickLoadsEveryFileButTheSlotsUnmarkedPreset)
{
    // Numbered sub-folders first: Bass\Lead 1, Brass\Lead 2, Dual\B 3, then the root's.
    writePreset (world.presetFolder(), "Brass/Lead.lmtp", statetest::distinctValues (6));
    writePreset (world.presetFolder(), "Bass/Lead.lmtp", statetest::distinctValues (7));
    processor.setCurrentPresetPath ("A.lmtp");
    auto& e = openSettled();

    struct Step
    {
        const char* what;
        std::function<void()> act;
        bool loads;
        const char* path;
        int seed;
    };
    const auto pick = [&] (int id)
    {
        world.menus.answer = id;
        widgettest::centreClick (child (e, "presetMenu_"));
    };
    const Step steps[] {
        { "Bass\\Lead picked",               [&] { pick (1); },                                              true,  "Bass\\Lead.lmtp", 7 },
        { "stepped to Brass\\Lead",           [&] { widgettest::centreClick (child (e, "presetIncButton_")); }, true,  "Brass\\Lead.lmtp", 6 },
        { "Bass\\Lead picked again",         [&] { pick (1); },                                              true,  "Bass\\Lead.lmtp", 7 },
        { "the same, refreshed and unmarked", [&] { tick(); pick (1); },                                      false, "Bass\\Lead.lmtp", 7 },
        { "the same once a knob moved",       [&] { *processor.depthParam_ = 0.125f; tick(); pick (1); },     true,  "Bass\\Lead.lmtp", 7 },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        host.clear();
        step.act();

        EXPECT_EQ (host.displayUpdates > 0, step.loads);
        EXPECT_EQ (processor.getCurrentPresetPath(), step.path);
        expectValuesOf (step.seed);
        EXPECT_EQ (shownName(), "Lead");
    }
}
