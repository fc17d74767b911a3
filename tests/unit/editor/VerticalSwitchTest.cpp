#include "editor/LookAndFeel_TarvinJ5.h"
#include "editor/TarvinVerticalSwitchJ5.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace widgettest;

namespace
{
    // The model switch as the editor lays it out: a 48 x 240 strip, 48 x 80
    // bounds, drag length 45.
    struct ModelSwitch
    {
        explicit ModelSwitch (double dragLength = 45.0)
        {
            lever.setLookAndFeel (&lookAndFeel);
            lever.setImage (makeStrip (48, 80, 3));
            lever.setBounds (106, 137, 48, 80);
            lever.setDragLength (dragLength);
            lever.setVisible (true);
        }

        ~ModelSwitch() { lever.setLookAndFeel (nullptr); }

        LookAndFeel_TarvinJ5 lookAndFeel;
        TarvinVerticalSwitchJ5 lever { "typeKnob_" };
    };
}

// The whole range sits in the top dragLength / height of the track, value 0
// at the top; the two mappings are each other's inverse.
TEST (VerticalSwitch, ValueAndTrackProportionMappings)
{
    ModelSwitch s;
    auto& lever = s.lever;
    const double lengthRatio = 80.0 / 45.0;

    struct Row { double value, proportion; };
    const Row rows[] = { { 0.0, 1.0 }, { 0.5, 1.0 - 0.5 / lengthRatio }, { 1.0, 0.4375 } };

    for (const auto& row : rows)
    {
        EXPECT_NEAR (lever.valueToProportionOfLength (row.value), row.proportion, 1e-12) << row.value;
        EXPECT_NEAR (lever.proportionOfLengthToValue (row.proportion), row.value, 1e-12) << row.proportion;
    }

    for (double p : { 0.4375, 0.3, 0.0 })
        EXPECT_EQ (lever.proportionOfLengthToValue (p), 1.0) << p;

    EXPECT_EQ (lever.proportionOfLengthToValue (1.0), 0.0);

    // Left at its initial drag length of 1, one eightieth of the track already
    // covers the whole range.
    ModelSwitch unset (1.0);
    EXPECT_NEAR (unset.lever.proportionOfLengthToValue (1.0 - 1.0 / 80.0), 1.0, 1e-12);
    EXPECT_NEAR (unset.lever.proportionOfLengthToValue (1.0 - 0.5 / 80.0), 0.5, 1e-12);
}

// A zero height or a drag length of zero, below zero or NaN would hand NaN or
// infinity to the slider; such lengths are ignored and a zero height maps as
// an ordinary inverted slider.
TEST (VerticalSwitch, DegenerateLengthsStayFinite)
{
    ModelSwitch s;
    auto& lever = s.lever;

    for (double bad : { 0.0, -5.0, std::numeric_limits<double>::quiet_NaN() })
    {
        lever.setDragLength (bad);
        EXPECT_EQ (lever.getDragLength(), 45.0);
    }

    lever.setSize (48, 0);

    for (double x : { 0.0, 0.25, 1.0 })
    {
        EXPECT_NEAR (lever.valueToProportionOfLength (x), 1.0 - x, 1e-12) << x;
        EXPECT_NEAR (lever.proportionOfLengthToValue (1.0 - x), x, 1e-12) << x;
    }

    lever.setDragLength (std::numeric_limits<double>::infinity());
    lever.setSize (48, 80);
    EXPECT_TRUE (std::isfinite (lever.valueToProportionOfLength (1.0)));
    EXPECT_TRUE (std::isfinite (lever.proportionOfLengthToValue (0.5)));
}

TEST (VerticalSwitch, SetPositionIsSilent)
{
    ModelSwitch s;
    auto& lever = s.lever;
    int changes = 0;
    lever.onValueChange = [&] { ++changes; };

    const double values[] = { 0.0, 0.5, 1.0 };

    for (int position : { 2, 0, 1 })
    {
        lever.setPosition (position);
        EXPECT_EQ (lever.getValue(), values[position]);
        EXPECT_EQ (lever.getPosition(), position);
        EXPECT_EQ (frameAt (paint (lever), 24, 40, 3), position);
    }

    EXPECT_EQ (changes, 0);

    // Without a strip the switch has no positions: every position is value 0.
    TarvinVerticalSwitchJ5 bare ("typeKnob_");
    bare.setValue (0.7, juce::dontSendNotification);
    bare.setPosition (2);
    EXPECT_EQ (bare.getValue(), 0.0);
}

// The lever jumps to where it is clicked. With the editor's look-and-feel the
// track runs from y 9 to 71 of the 80-pixel switch, so the positions change
// between y 17 and 18 and between y 35 and 36.
TEST (VerticalSwitch, ClickZones)
{
    struct Row { float y; int position; };
    const Row rows[] = { { 0.0f, 0 }, { 17.0f, 0 }, { 18.0f, 1 }, { 35.0f, 1 },
                         { 36.0f, 2 }, { 60.0f, 2 }, { 79.0f, 2 } };

    for (int start : { 0, 1, 2 })
        for (const auto& row : rows)
        {
            ModelSwitch s;
            auto& lever = s.lever;
            lever.setPosition (start);
            std::vector<int> reported;
            lever.onValueChange = [&] { reported.push_back (lever.getPosition()); };

            click (lever, { 24.0f, row.y });

            SCOPED_TRACE ("from " + juce::String (start) + ", y " + juce::String (row.y));
            EXPECT_EQ (lever.getPosition(), row.position);
            EXPECT_EQ (reported, start == row.position ? std::vector<int>() : std::vector<int> { row.position });
        }
}

// Dragging from the top position downwards moves the lever through the middle
// to the bottom.
TEST (VerticalSwitch, DragFollowsMouse)
{
    ModelSwitch s;
    auto& lever = s.lever;
    std::vector<int> reported;
    lever.onValueChange = [&] { reported.push_back (lever.getPosition()); };

    juce::Component& target = lever;
    const juce::Point<float> down (24.0f, 10.0f);
    target.mouseDown (mouseEvent (lever, down, down));
    target.mouseDrag (mouseEvent (lever, { 24.0f, 25.0f }, down));
    target.mouseDrag (mouseEvent (lever, { 24.0f, 50.0f }, down));
    target.mouseUp (mouseEvent (lever, { 24.0f, 50.0f }, down, {}));

    EXPECT_EQ (reported, (std::vector<int> { 1, 2 }));
}

// Frames are drawn at their own size at the top-left corner, never stretched;
// with framesAscending_ off the strip is read from its other end.
TEST (VerticalSwitch, PaintsFrameUnstretched)
{
    ModelSwitch s;
    auto& lever = s.lever;
    lever.setSize (60, 100);

    for (bool ascending : { true, false })
        for (int position : { 0, 1, 2 })
        {
            lever.setFramesAscending (ascending);
            lever.setPosition (position);
            const auto canvas = paint (lever);

            SCOPED_TRACE ((ascending ? "ascending, position " : "descending, position ") + juce::String (position));
            const int expected = ascending ? position : 2 - position;
            EXPECT_EQ (frameAt (canvas, 0, 0, 3), expected);
            EXPECT_EQ (frameAt (canvas, 47, 79, 3), expected);
            EXPECT_EQ (frameAt (canvas, 48, 40, 3), -1);
            EXPECT_EQ (frameAt (canvas, 24, 80, 3), -1);
            EXPECT_EQ (frameAt (canvas, 59, 99, 3), -1);
        }
}

TEST (VerticalSwitch, WithoutStripDrawsNothingAndKeepsItsRange)
{
    TarvinVerticalSwitchJ5 lever ("typeKnob_");
    lever.setImage (juce::Image());
    lever.setBounds (0, 0, 48, 80);
    lever.setValue (0.3, juce::sendNotificationSync);

    EXPECT_EQ (lever.getValue(), 0.3);
    EXPECT_EQ (lever.getInterval(), 0.0);
    EXPECT_TRUE (isBlank (paint (lever)));

    // A strip that fails to decode after a good one: no positions and nothing
    // drawn any more, while the three-position range stays.
    ModelSwitch s;
    s.lever.setPosition (2);
    s.lever.setImage (juce::Image());
    EXPECT_TRUE (isBlank (paint (s.lever)));
    EXPECT_EQ (s.lever.getInterval(), 0.5);
    s.lever.setPosition (2);
    EXPECT_EQ (s.lever.getValue(), 0.0);
}
