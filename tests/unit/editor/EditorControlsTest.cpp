#include "EditorTestSupport.h"
#include "WidgetTestSupport.h"

#include "editor/Tarvin2StateButton.h"
#include "editor/TarvinSplashScreen.h"
#include "editor/TarvinVerticalSwitchJ5.h"
#include "processor/ProductFacts.h"

#include <functional>

using namespace editortest;

namespace
{
using EditorControls = EditorFixture;

void click (Editor& e, const char* name)
{
    widgettest::centreClick (child (e, name));
}

void turn (Editor& e, const char* name, double value)
{
    child<juce::Slider> (e, name).setValue (value, juce::sendNotificationSync);
}

// Parameter indices, in the processor's order.
namespace Param = Parameters;

float normalisedIndex (int index, int numChoices) { return (float) index / (float) (numChoices - 1); }
} // namespace

// Each control sets its parameter through the parameter's own assignment: the
// host hears exactly one change with the new value and no change gesture, and
// a value equal to the current one sends nothing.
TEST (EditorControlActions, EachControlSetsItsParameter)
{
    struct Row
    {
        const char* what;
        std::function<void (Processor&)> before;   // processor state before opening
        std::function<void (Editor&)> operate;
        int parameter;                              // -1: nothing may be sent
        float expected;                             // normalised
    };

    const auto none = [] (Processor&) {};
    static const juce::ModifierKeys altClick (juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier);
    const Row rows[] {
        { "footswitch off", none, [] (Editor& e) { click (e, "bypassButton_"); }, Param::onBypass, 0.0f },
        { "footswitch on", [] (Processor& p) { *p.onBypassParam_ = false; },
          [] (Editor& e) { click (e, "bypassButton_"); }, Param::onBypass, 1.0f },
        { "STEREO", none, [] (Editor& e) { click (e, "stereoSpreadButton_"); }, Param::stereo, 1.0f },
        { "SYNC", none, [] (Editor& e) { click (e, "syncButton_"); }, Param::sync, 1.0f },
        { "lever to the middle", none, [] (Editor& e) { turn (e, "typeKnob_", 0.5); }, Param::phaserType, 0.5f },
        { "lever down", none, [] (Editor& e) { turn (e, "typeKnob_", 1.0); }, Param::phaserType, 1.0f },
        { "lever up", [] (Processor& p) { *p.phaserTypeParam_ = 1; },
          [] (Editor& e) { turn (e, "typeKnob_", 0.0); }, Param::phaserType, 0.0f },
        { "lever clicked low", none,
          [] (Editor& e) { widgettest::click (child (e, "typeKnob_"), { 24.0f, 60.0f }); }, Param::phaserType, 1.0f },
        { "lever without its strip", [] (Processor& p) { *p.phaserTypeParam_ = 2; },
          [] (Editor& e)
          {
              // Without positions the lever reports -1 for any value above 0.5.
              auto& lever = child<TarvinVerticalSwitchJ5> (e, "typeKnob_");
              lever.setValue (0.0, juce::dontSendNotification);
              lever.setImage ({});
              lever.setValue (1.0, juce::sendNotificationSync);
          },
          Param::phaserType, 0.0f },
        { "Phase One", [] (Processor& p) { *p.phaserTypeParam_ = 2; },
          [] (Editor& e) { click (e, "type1ShortcutButton_"); }, Param::phaserType, 0.0f },
        { "Dual Phase", none, [] (Editor& e) { click (e, "type2ShortcutButton_"); }, Param::phaserType, 0.5f },
        { "Multi Phase", none, [] (Editor& e) { click (e, "type3ShortcutButton_"); }, Param::phaserType, 1.0f },
        { "Phase One again", none, [] (Editor& e) { click (e, "type1ShortcutButton_"); }, -1, 0.0f },
        { "rate", none, [] (Editor& e) { turn (e, "rateKnob_", 0.75); }, Param::rate, 0.75f },
        { "rate Alt-click", none, [] (Editor& e) { widgettest::centreClick (child (e, "rateKnob_"), altClick); },
          Param::rate, 0.2f },
        { "depth", none, [] (Editor& e) { turn (e, "depthKnob_", 0.125); }, Param::depth, 0.125f },
        { "feedback", none, [] (Editor& e) { turn (e, "feedbackKnob_", 0.0); }, Param::feedback, 0.0f },
        { "mix", none, [] (Editor& e) { turn (e, "mixKnob_", 1.0); }, Param::mix, 1.0f },
        { "level", none, [] (Editor& e) { turn (e, "levelKnob_", 0.33333); }, Param::level, 0.33333f },
        { "level to its own value", none, [] (Editor& e) { turn (e, "levelKnob_", 0.5); }, -1, 0.0f },
        { "division to 1/1", [] (Processor& p) { *p.syncParam_ = true; },
          [] (Editor& e) { turn (e, "rateSyncKnob_", 3.0 / 18.0); }, Param::rateSync, normalisedIndex (3, 19) },
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        TestWorld world;
        Processor processor;
        HostLog host (processor);
        row.before (processor);
        Editor e (processor, world.environment());
        e.timerCallback();
        host.clear();
        const auto before = statetest::parameterValues (processor);

        row.operate (e);

        EXPECT_EQ (host.gestures, 0);
        if (row.parameter < 0)
        {
            EXPECT_TRUE (host.changes.empty());
            EXPECT_EQ (statetest::parameterValues (processor), before);
            continue;
        }

        ASSERT_EQ (host.changes.size(), 1u);
        EXPECT_EQ (host.changes[0].index, row.parameter);
        EXPECT_NEAR (host.changes[0].value, row.expected, 1e-5f);
        EXPECT_NEAR (processor.getParameters()[row.parameter]->getValue(), row.expected, 1e-5f);
        EXPECT_TRUE (processor.parametersChanged_);
    }
}

// Every one of the 19 detents of the division knob selects its own division,
// at the knob's own steps and at the exact fractions k / 18.
TEST_F (EditorControls, DivisionKnobDetents)
{
    auto& e = openSettled();
    auto& knob = child<juce::Slider> (e, "rateSyncKnob_");
    const int numDivisions = processor.rateSyncParam_->choices.size();
    ASSERT_EQ (numDivisions, 19);

    for (bool atSteps : { true, false })
        for (int k = 0; k < numDivisions; ++k)
        {
            // Start from a neighbour so every detent is a change.
            *processor.rateSyncParam_ = k == 0 ? 1 : 0;
            host.clear();

            turn (e, "rateSyncKnob_", atSteps ? k * knob.getInterval() : k / 18.0);
            EXPECT_EQ (processor.rateSyncParam_->getIndex(), k) << k;
            ASSERT_EQ (host.changes.size(), 1u) << k;
            EXPECT_EQ (host.changes[0].index, (int) Param::rateSync);
            EXPECT_EQ (knob.getTextFromValue (knob.getValue()), processor.rateSyncParam_->getCurrentChoiceName()) << k;
        }
}

// A click on the lever moves the slot: all ten values of the new slot go to
// the host (also the equal ones), the copy button turns round, and the
// preset and parameter flags (not the A/B flag) ask for a refresh.
TEST_F (EditorControls, SwitchABSendsTheWholeSlot)
{
    statetest::setSlot (processor, 0, 1, statetest::distinctValues (7), "B.lmtp");
    processor.setPlayConfigDetails (2, 2, 44100.0, 256);
    processor.prepareToPlay (44100.0, 256);
    auto& e = openSettled();
    const auto bToA = embedded (LumetraArt::copy_b_to_a_png, LumetraArt::copy_b_to_a_pngSize);
    const auto aToB = embedded (LumetraArt::copy_a_to_b_png, LumetraArt::copy_a_to_b_pngSize);

    for (int slot : { 1, 0, 1 })
    {
        SCOPED_TRACE (slot);
        host.clear();
        statetest::clearFlags (processor);

        click (e, "abButton_");

        EXPECT_EQ (processor.programs_[0].activeChannel, slot);
        ASSERT_EQ (host.changes.size(), 10u);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ (host.changes[(size_t) i].index, i);
        EXPECT_EQ (host.gestures, 0);
        EXPECT_GE (host.displayUpdates, 1);

        const auto expected = statetest::slotValues (processor, 0, slot);
        const auto actual = statetest::parameterValues (processor);
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR (actual[i], expected[i], 1e-5f) << i;

        EXPECT_TRUE (processor.presetChanged_);
        EXPECT_TRUE (processor.parametersChanged_);
        EXPECT_FALSE (processor.abChanged_);
        EXPECT_FALSE (processor.isSuspended());
        EXPECT_TRUE (processor.modelsInSync_);
        EXPECT_LT (frameDifference (render (child (e, "abCopyButton_")), slot == 1 ? bToA : aToB, 2, 0), 1.0);
    }
}

// A copy writes the active slot's ten values over the other slot, nothing
// else: no parameter, no flag, no host message, the other slot's preset path
// kept. The direction is the processor's: right after a host program change
// the lever may still show the previous program's slot.
TEST_F (EditorControls, CopyGoesFromTheProcessorsActiveSlot)
{
    struct Row
    {
        const char* what;
        int activeSlot;
        bool leverStale;
    };
    const Row rows[] { { "A active", 0, false }, { "B active", 1, false },
                       { "B active, lever still at A", 1, true }, { "A active, lever still at B", 0, true } };

    for (auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        editor.reset();
        const int program = 4;
        statetest::setSlot (processor, program, 0, statetest::distinctValues (2), "A.lmtp");
        statetest::setSlot (processor, program, 1, statetest::distinctValues (5), "B.lmtp");
        processor.programs_[program].activeChannel = row.activeSlot;

        // The lever shows the other slot when the program arrives after the last tick.
        processor.programs_[0].activeChannel = row.leverStale ? 1 - row.activeSlot : row.activeSlot;
        processor.setCurrentProgram (row.leverStale ? 0 : program);
        auto& e = openSettled();
        if (row.leverStale)
            processor.setCurrentProgram (program);
        ASSERT_EQ (child<juce::Button> (e, "abButton_").getToggleState(), (row.activeSlot == 1) != row.leverStale);

        const auto active = statetest::slotValues (processor, program, row.activeSlot);
        const auto parameters = statetest::parameterValues (processor);
        host.clear();
        statetest::clearFlags (processor);

        click (e, "abCopyButton_");

        EXPECT_EQ (statetest::slotValues (processor, program, 1 - row.activeSlot), active);
        EXPECT_EQ (statetest::slotValues (processor, program, row.activeSlot), active);
        EXPECT_EQ (processor.programs_[program].presetPath[0], "A.lmtp");
        EXPECT_EQ (processor.programs_[program].presetPath[1], "B.lmtp");
        EXPECT_EQ (statetest::parameterValues (processor), parameters);
        EXPECT_TRUE (host.changes.empty());
        EXPECT_EQ (host.displayUpdates, 0);
        EXPECT_FALSE (statetest::anyFlag (processor));
    }
}

// With the lever one tick behind a host program change, a click on it still
// selects the slot it now shows, and the values of both slots survive.
TEST_F (EditorControls, SwitchABWithAStaleLever)
{
    statetest::setSlot (processor, 3, 0, statetest::distinctValues (1), "A.lmtp");
    statetest::setSlot (processor, 3, 1, statetest::distinctValues (4), "B.lmtp");
    processor.programs_[3].activeChannel = 1;
    auto& e = openSettled();
    processor.setCurrentProgram (3);   // no tick yet: the lever still shows A

    click (e, "abButton_");

    EXPECT_EQ (processor.programs_[3].activeChannel, 1);
    EXPECT_EQ (statetest::slotValues (processor, 3, 0), statetest::distinctValues (1));
    const auto b = statetest::distinctValues (4);
    const auto parameters = statetest::parameterValues (processor);
    for (size_t i = 0; i < b.size(); ++i)
        EXPECT_NEAR (parameters[i], b[i], 1e-5f) << i;
    const auto bToA = embedded (LumetraArt::copy_b_to_a_png, LumetraArt::copy_b_to_a_pngSize);
    EXPECT_LT (frameDifference (render (child (e, "abCopyButton_")), bToA, 2, 0), 1.0);
}

// The logo opens the about panel with the version text, set again at every
// opening.
TEST_F (EditorControls, LogoOpensTheAboutPanel)
{
    auto& e = openSettled();
    auto& about = child<TarvinSplashScreen> (e, "aboutContainer_");

    for (int opening = 0; opening < 2; ++opening)
    {
        about.getVersionLabel().setText ("stale", juce::dontSendNotification);
        click (e, "aboutShowButton_");
        EXPECT_TRUE (about.isVisible());
        EXPECT_TRUE (about.isCurrentlyModal());
        EXPECT_EQ (about.getVersionLabel().getText(), ProductFacts::aboutVersion);
        about.hide();
    }
    EXPECT_TRUE (host.changes.empty());
}
