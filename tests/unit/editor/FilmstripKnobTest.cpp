/*
 * Tests the filmstrip knobs: which frame of a strip the painted knob shows for a value, how the
 * rate knobs turn values into text, how double-click and Alt-click reset a knob, how vertical
 * drags move it, and how a knob without a usable strip behaves. The WidgetTestSupport helpers
 * build strips, paint a component and read back which frame shows. Most tests give a knob a strip,
 * bounds and a value, then check the painted frame, the value or the text.
 */
#include "editor/TarvinKnob.h"
#include "editor/TarvinModDelayFreq20HzMaxLog10Knob.h"
#include "dsp/SyncDivisions.h"
#include "editor/TarvinModDelaySyncKnob.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

using namespace widgettest;

TEST (FilmstripKnobs, ValueSelectsFrame)
{
    struct Row { double value; int frame; };
    // The rows fit frame = value × 100 rounded to the nearest of the 101 frames: 0.994 gives 99.4,
    // so frame 99, and 0.996 gives 99.6, so frame 100; 0.005 sits on the half-way point and still
    // shows frame 0.
    const Row rows[] = { { 0.0, 0 }, { 0.005, 0 }, { 0.015, 2 }, { 0.5, 50 },
                         { 0.994, 99 }, { 0.996, 100 }, { 1.0, 100 } };

    TarvinKnob knob ("depthKnob_");
    knob.setImage (makeStrip (73, 72, 101), 101);
    knob.setBounds (0, 0, 73, 72);

    for (const auto& row : rows)
    {
        knob.setValue (row.value, juce::dontSendNotification);
        EXPECT_EQ (frameAtCentre (knob, 101), row.frame) << "value " << row.value;
    }
}

// The division knob has 19 detents, each showing its own frame, and its top
// detent is just under 1 because its step is a little under 1/18.
TEST (FilmstripKnobs, DivisionKnobDetents)
{
    TarvinModDelaySyncKnob knob ("rateSyncKnob_");
    knob.setImage (makeStrip (73, 72, 19), 19);
    knob.setBounds (0, 0, 73, 72);

    EXPECT_EQ (knob.getInterval(), 0.05555552616715431);

    for (int k = 0; k < 19; ++k)
    {
        // Each detent value is computed in float and then widened, so the small float error must
        // not move the knob off detent k.
        knob.setValue ((double) ((float) k / 18.0f), juce::dontSendNotification);
        EXPECT_EQ (juce::roundToInt (knob.getValue() * 18.0), k);
        EXPECT_EQ (frameAtCentre (knob, 19), k) << "detent " << k;
    }

    knob.setValue (1.0, juce::dontSendNotification);
    // Asking for 1.0 snaps to the top detent, 18 × 0.05555552616715431 ≈ 0.999999471, and the
    // check is exact.
    EXPECT_EQ (knob.getValue(), 0.9999994710087776);
    EXPECT_EQ (knob.getTextFromValue (knob.getValue()), "1/32T");
}

TEST (FilmstripKnobs, FrameIsStretchedToBounds)
{
    TarvinKnob knob ("feedbackKnob_");
    knob.setImage (makeStrip (10, 10, 101), 101);
    // Ten-pixel frames are drawn into 56 × 54 bounds, and corner and centre pixels must all read
    // frame 30 (0.3 × 100), so the frame fills the whole area rather than keeping its own size.
    knob.setBounds (0, 0, 56, 54);
    knob.setValue (0.3, juce::dontSendNotification);

    const auto canvas = paint (knob);
    for (auto point : { juce::Point<int> (1, 1), juce::Point<int> (54, 52), juce::Point<int> (28, 27) })
        EXPECT_EQ (frameAt (canvas, point.x, point.y, 101), 30) << point.toString();
}

TEST (FilmstripKnobs, FrequencyText)
{
    struct Row { double value; const char* text; };
    const Row rows[] = { { 0.0, "0.01 Hz" }, { 0.25, "0.50 Hz" }, { 0.5, "2.00 Hz" },
                         { 0.75, "6.50 Hz" }, { 1.0, "20.00 Hz" },
                         { 0.001, "0.01 Hz" },    // 0.0011 Hz: held at the floor
                         { 0.01, "0.01 Hz" } };   // 0.0110 Hz

    TarvinModDelayFreq20HzMaxLog10Knob knob ("rateKnob_");

    for (const auto& row : rows)
        EXPECT_EQ (knob.getTextFromValue (row.value), row.text) << "value " << row.value;
}

TEST (FilmstripKnobs, DivisionText)
{
    TarvinModDelaySyncKnob knob ("rateSyncKnob_");

    // Each multiple of the step is an exact detent and must read the matching SyncDivisions label.
    for (int k = 0; k < SyncDivisions::count; ++k)
        EXPECT_EQ (knob.getTextFromValue (k * 0.05555552616715431), SyncDivisions::label (k)) << "detent " << k;

    struct Row { double value; const char* text; };
    // The rows fit rounding value × 18 to the nearest detent: 1.02 gives about 18.4, the last
    // label, and -0.02 about -0.4, the first; 1.1 (about 19.8) and -0.1 (about -1.8) fall past
    // either end and give empty text.
    const Row rows[] = { { 0.5, "1/4T" }, { 1.1, "" }, { -0.1, "" }, { 1.02, "1/32T" }, { -0.02, "8/1" } };

    for (const auto& row : rows)
        EXPECT_EQ (knob.getTextFromValue (row.value), row.text) << "value " << row.value;
}

// Double-click, and a single click with Alt held, return a knob to the value
// the editor gives it; the slider snaps that value to its interval.
TEST (FilmstripKnobs, ResetValueByDoubleClickOrAltClick)
{
    struct Row
    {
        bool divisionKnob;
        double resetValue;
        double expected;
    };

    // (double) 0.2f is a little above 0.2, yet exactly 0.2 is expected, because the reset value is
    // snapped to the knob's interval; the float 1/6 snaps to detent 3, 3 × 0.05555552616715431.
    const Row rows[] = {
        { false, (double) 0.2f, 0.2 },
        { false, 0.5, 0.5 },
        { true, (double) (1.0f / 6.0f), 0.16666657850146294 },   // detent 3, "1/1"
    };

    for (const auto& row : rows)
        for (bool altClick : { false, true })
        {
            std::unique_ptr<TarvinKnob> knob;
            if (row.divisionKnob)
                knob = std::make_unique<TarvinModDelaySyncKnob> ("rateSyncKnob_");
            else
                knob = std::make_unique<TarvinKnob> ("depthKnob_");

            knob->setBounds (0, 0, 73, 72);
            // Starting at 0.9 makes every reset a real change, so exactly one onValueChange is
            // expected.
            knob->setValue (0.9, juce::dontSendNotification);
            knob->setDoubleClickReturnValue (true, row.resetValue, juce::ModifierKeys::altModifier);
            int changes = 0;
            knob->onValueChange = [&] { ++changes; };

            // The double-click goes through a juce::Component reference so it reaches the knob's
            // own override through virtual dispatch.
            juce::Component& target = *knob;
            const juce::Point<float> centre (36.0f, 36.0f);

            if (altClick)
                click (*knob, centre, juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier);
            else
                target.mouseDoubleClick (mouseEvent (*knob, centre, centre, juce::ModifierKeys::leftButtonModifier, 2));

            SCOPED_TRACE (juce::String (row.resetValue, 10) + (altClick ? " alt-click" : " double-click"));
            EXPECT_EQ (knob->getValue(), row.expected);
            EXPECT_EQ (changes, 1);
        }
}

// The knob turns with vertical mouse travel: 250 pixels cover the whole range.
TEST (FilmstripKnobs, VerticalDrag)
{
    TarvinKnob knob ("mixKnob_");
    knob.setImage (makeStrip (73, 72, 101), 101);
    knob.setBounds (0, 0, 73, 72);
    knob.setValue (0.25, juce::dontSendNotification);
    std::vector<double> reported;
    knob.onValueChange = [&] { reported.push_back (knob.getValue()); };

    // 125 of the 250 pixels add half the range: 0.25 + 0.5 = 0.75, shown as frame 75, and the last
    // reported value must match.
    drag (knob, { 36.0f, 60.0f }, { 36.0f, -65.0f });   // 125 pixels up
    EXPECT_NEAR (knob.getValue(), 0.75, 1e-9);
    ASSERT_FALSE (reported.empty());
    EXPECT_NEAR (reported.back(), 0.75, 1e-9);
    EXPECT_EQ (frameAtCentre (knob, 101), 75);

    drag (knob, { 36.0f, 10.0f }, { 36.0f, 300.0f });   // far down: stops at the minimum
    EXPECT_EQ (knob.getValue(), 0.0);

    TarvinModDelaySyncKnob division ("rateSyncKnob_");
    division.setBounds (0, 0, 73, 72);
    // A 336-pixel drag up, more than the full 250, clamps at the top detent rather than at 1.0.
    drag (division, { 36.0f, 36.0f }, { 36.0f, -300.0f });
    EXPECT_EQ (division.getValue(), 0.9999994710087776);
}

// A knob without a usable strip (none, or a frame count below 1) draws
// nothing, and still turns and reports its value.
TEST (FilmstripKnobs, WithoutUsableStripDrawsNothingButStillTurns)
{
    struct Row { bool validImage; int numFrames; };
    // The rows cover a null image with a valid frame count, and a valid image with a zero or a
    // negative count.
    const Row rows[] = { { false, 101 }, { true, 0 }, { true, -3 } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE ("valid " + juce::String ((int) row.validImage) + ", frames " + juce::String (row.numFrames));
        TarvinKnob knob ("levelKnob_");
        knob.setImage (makeStrip (73, 72, 101), 101);   // a previous strip must not linger
        knob.setImage (row.validImage ? makeStrip (73, 72, 101) : juce::Image(), row.numFrames);
        knob.setBounds (0, 0, 73, 72);
        knob.setValue (0.6, juce::dontSendNotification);
        int changes = 0;
        knob.onValueChange = [&] { ++changes; };

        EXPECT_TRUE (isBlank (paint (knob)));

        // 25 pixels up is a tenth of the range, taking 0.6 to 0.7 even though nothing was drawn.
        drag (knob, { 36.0f, 36.0f }, { 36.0f, 11.0f });
        EXPECT_NEAR (knob.getValue(), 0.7, 1e-9);
        EXPECT_GT (changes, 0);
    }
}
