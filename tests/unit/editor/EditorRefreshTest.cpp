#include "EditorTestSupport.h"

#include <functional>

using namespace editortest;

namespace
{
using EditorRefresh = EditorFixture;

// What a control shows as a number: a knob or the lever its value, a button
// its toggle state.
double shown (Editor& e, const char* name)
{
    auto& c = child (e, name);
    if (auto* slider = dynamic_cast<juce::Slider*> (&c))
        return slider->getValue();
    return dynamic_cast<juce::Button&> (c).getToggleState() ? 1.0 : 0.0;
}
} // namespace

// A change made by the host appears in its control at the next tick, not
// before, and sends nothing back.
TEST_F (EditorRefresh, HostChangesAppearAfterOneTick)
{
    struct Row
    {
        int parameter;
        float value;        // normalised, as the host sends it
        const char* control;
        double shownValue;
    };
    const Row rows[] {
        { 0, 0.0f, "bypassButton_", 0.0 },           { 1, 0.5f, "typeKnob_", 0.5 },
        { 1, 1.0f, "typeKnob_", 1.0 },                { 2, 0.3f, "rateKnob_", 0.3 },
        { 3, 1.0f, "rateSyncKnob_", 0.99999947 },     { 3, 4.0f / 18.0f, "rateSyncKnob_", 4 * 0.055555526 },
        { 4, 0.61f, "depthKnob_", 0.61 },             { 5, 0.07f, "feedbackKnob_", 0.07 },
        { 6, 0.0f, "mixKnob_", 0.0 },                 { 7, 1.0f, "levelKnob_", 1.0 },
        { 8, 1.0f, "stereoSpreadButton_", 1.0 },      { 9, 1.0f, "syncButton_", 1.0 },
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE (row.control);
        editor.reset();
        auto& e = openSettled();
        const double before = shown (e, row.control);
        ASSERT_GT (std::abs (before - row.shownValue), 1e-3);

        processor.getParameters()[row.parameter]->setValueNotifyingHost (row.value);
        host.clear();
        EXPECT_NEAR (shown (e, row.control), before, 1e-9);

        tick();
        EXPECT_NEAR (shown (e, row.control), row.shownValue, 1e-5);
        EXPECT_FALSE (processor.parametersChanged_);
        EXPECT_TRUE (host.changes.empty());

        *processor.syncParam_ = false;
        *processor.onBypassParam_ = true;
        *processor.stereoParam_ = false;
    }
}

// "sync" decides which of the two rate knobs is shown, within one tick either way.
TEST_F (EditorRefresh, SyncSwapsTheRateKnobs)
{
    auto& e = openSettled();
    auto& rate = child (e, "rateKnob_");
    auto& rateSync = child (e, "rateSyncKnob_");

    for (bool on : { true, false, true })
    {
        *processor.syncParam_ = on;
        tick();
        EXPECT_EQ (rate.isVisible(), ! on);
        EXPECT_EQ (rateSync.isVisible(), on);
        EXPECT_EQ (rate.getBounds(), rateSync.getBounds());
    }
}

// The A/B lever and copy strip follow the processor only in a tick that also
// sees the parameters flag; a host program change raises both.
TEST_F (EditorRefresh, ABFollowsOnlyWithAParameterChange)
{
    auto& e = openSettled();
    auto& lever = child<juce::Button> (e, "abButton_");
    const auto bToA = embedded (LumetraArt::copy_b_to_a_png, LumetraArt::copy_b_to_a_pngSize);

    processor.programs_[0].activeChannel = 1;
    processor.abChanged_ = true;
    tick();
    EXPECT_FALSE (lever.getToggleState());
    EXPECT_TRUE (processor.abChanged_);

    processor.parametersChanged_ = true;
    tick();
    EXPECT_TRUE (lever.getToggleState());
    EXPECT_FALSE (processor.abChanged_);
    EXPECT_LT (frameDifference (render (child (e, "abCopyButton_")), bToA, 2, 0), 1.0);

    // A host program change to a program in slot A brings the lever back at once.
    processor.programs_[2].activeChannel = 0;
    processor.setCurrentProgram (2);
    tick();
    EXPECT_FALSE (lever.getToggleState());
    EXPECT_FALSE (statetest::anyFlag (processor));
}

// A change raised while a tick refreshes (here: by the host, from inside the
// refresh) is kept for the next tick instead of being cleared with the one
// the tick handles.
TEST_F (EditorRefresh, AChangeDuringATickIsNotLost)
{
    struct RaiseOnVisibilityChange : juce::ComponentListener
    {
        std::function<void()> action;
        void componentVisibilityChanged (juce::Component&) override { if (action) action(); }
    };

    auto& e = openSettled();
    auto& depth = child<juce::Slider> (e, "depthKnob_");
    RaiseOnVisibilityChange listener;
    listener.action = [this] { *processor.depthParam_ = 0.9f; };
    child (e, "rateKnob_").addComponentListener (&listener);

    *processor.syncParam_ = true;   // the tick will hide rateKnob_ and run the listener
    tick();
    listener.action = nullptr;
    EXPECT_TRUE (processor.parametersChanged_);

    tick();
    EXPECT_NEAR (depth.getValue(), 0.9, 1e-6);
    EXPECT_FALSE (processor.parametersChanged_);
    child (e, "rateKnob_").removeComponentListener (&listener);
}
