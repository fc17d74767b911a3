/*
 * Tests four image-strip button classes, each of which draws one frame of a strip whose frames are
 * stacked vertically, chosen by toggle state and mouse state. The helpers map each Kind to a name
 * for traces, its frame count and a new button that already holds a strip, so every table row can
 * drive any class through juce::Button. The tests cover frame choice and disabled dimming, frame
 * geometry and stretching, the four-state frame-size accessors, buttons without an image, the
 * order of toggle flip and click callback, and the kick button's momentary pressed frame.
 */
#include "editor/Tarvin2StateButton.h"
#include "editor/Tarvin2StateKickButton.h"
#include "editor/Tarvin4StateButton.h"
#include "editor/Tarvin4StateButton3PDT.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace widgettest;

namespace
{
    enum class Kind { twoState, kick, fourState, footswitch };

    const char* nameOf (Kind kind)
    {
        switch (kind)
        {
            case Kind::twoState:   return "Tarvin2StateButton";
            case Kind::kick:       return "Tarvin2StateKickButton";
            case Kind::fourState:  return "Tarvin4StateButton";
            case Kind::footswitch: return "Tarvin4StateButton3PDT";
        }
        // Reached only for a value outside the four enumerators, since the switch covers them all.
        return "";
    }

    // Two-state and kick strips hold two frames and the four-state classes hold four; tests build
    // strips and read frames with this count.
    int framesOf (Kind kind)   { return (kind == Kind::twoState || kind == Kind::kick) ? 2 : 4; }

    // setImage is not part of juce::Button, so it is called on the concrete class before the
    // button is returned as its base, which lets every test drive all classes through one
    // interface.
    template <class ButtonClass>
    std::unique_ptr<juce::Button> build (juce::Image strip)
    {
        auto button = std::make_unique<ButtonClass> ("button_");
        button->setImage (strip);
        return button;
    }

    std::unique_ptr<juce::Button> makeButton (Kind kind, juce::Image strip)
    {
        switch (kind)
        {
            case Kind::twoState:   return build<Tarvin2StateButton> (strip);
            case Kind::kick:       return build<Tarvin2StateKickButton> (strip);
            case Kind::fourState:  return build<Tarvin4StateButton> (strip);
            case Kind::footswitch: return build<Tarvin4StateButton3PDT> (strip);
        }
        return {};
    }

    const Kind allKinds[] = { Kind::twoState, Kind::kick, Kind::fourState, Kind::footswitch };
}

// Which frame each class shows, by click-toggling, toggle state and mouse
// state; and the 0.4 opacity of the four-state classes whenever the button or
// one of its parents is disabled.
TEST (ImageButtons, FrameByToggleStateAndMouse)
{
    struct Row
    {
        Kind kind;
        bool toggling;
        int offFrames[3];   // toggle off: normal, over, down
        int onFrames[3];    // toggle on:  normal, over, down
    };

    // Reading across a row: the four-state class with click-toggling shows frames 0/1/1 when off
    // and 3/2/2 when on, but without toggling it shows 0/1/2 either way; the footswitch without
    // toggling stays on frame 0.
    const Row rows[] = {
        { Kind::twoState,   true,  { 0, 0, 0 }, { 1, 1, 1 } },
        { Kind::twoState,   false, { 0, 0, 1 }, { 0, 0, 1 } },
        { Kind::kick,       true,  { 0, 0, 1 }, { 0, 0, 1 } },
        { Kind::kick,       false, { 0, 0, 1 }, { 0, 0, 1 } },
        { Kind::fourState,  true,  { 0, 1, 1 }, { 3, 2, 2 } },
        { Kind::fourState,  false, { 0, 1, 2 }, { 0, 1, 2 } },
        { Kind::footswitch, true,  { 0, 0, 1 }, { 2, 2, 3 } },
        { Kind::footswitch, false, { 0, 0, 0 }, { 0, 0, 0 } },
    };

    const juce::Button::ButtonState states[] = { juce::Button::buttonNormal, juce::Button::buttonOver,
                                                 juce::Button::buttonDown };
    const char* stateNames[] = { "normal", "over", "down" };
    enum class Enablement { enabled, buttonDisabled, parentDisabled };

    for (const auto& row : rows)
        for (bool toggle : { false, true })
            for (int s = 0; s < 3; ++s)
                for (auto enablement : { Enablement::enabled, Enablement::buttonDisabled, Enablement::parentDisabled })
                {
                    const int numFrames = framesOf (row.kind);
                    // A parent is needed so that disabling only the parent can be checked for
                    // dimming.
                    juce::Component parent;
                    auto button = makeButton (row.kind, makeStrip (20, 10, numFrames));
                    parent.setBounds (0, 0, 20, 10);
                    parent.addAndMakeVisible (*button);
                    button->setBounds (0, 0, 20, 10);
                    button->setClickingTogglesState (row.toggling);
                    button->setEnabled (enablement != Enablement::buttonDisabled);
                    parent.setEnabled (enablement != Enablement::parentDisabled);
                    button->setToggleState (toggle, juce::dontSendNotification);
                    // setState forces the mouse state directly, without any mouse events.
                    button->setState (states[s]);

                    const auto canvas = paint (*button);
                    const auto pixel = canvas.getPixelAt (10, 5);
                    // Only the four-frame classes dim when disabled, to 0.4 × 255 = 102 alpha
                    // within 1; all other cases stay opaque at 255.
                    const bool dims = framesOf (row.kind) == 4 && enablement != Enablement::enabled;

                    SCOPED_TRACE (juce::String (nameOf (row.kind)) + " toggling " + (row.toggling ? "on" : "off")
                                  + ", toggle " + (toggle ? "on" : "off") + ", " + stateNames[s]
                                  + ", enablement " + juce::String ((int) enablement));
                    EXPECT_EQ (frameAt (canvas, 10, 5, numFrames), toggle ? row.onFrames[s] : row.offFrames[s]);
                    EXPECT_NEAR (pixel.getAlpha(), dims ? 102 : 255, 1);
                }
}

// Frame height is strip height / frame count in integer division, the frame
// is stretched to the button's bounds, and rows left over at the bottom of the
// strip never show.
TEST (ImageButtons, FrameGeometry)
{
    struct Row
    {
        Kind kind;
        int stripWidth, frameHeight, extraRows;
        int width, height;   // button bounds
        bool toggle;
        int expectedFrame;
    };

    // Strip height is frames × frameHeight + extraRows. In the last row that is 4 × 8 + 3 = 35,
    // and 35 / 4 = 8, so the three extra rows lie below frame 3 and never show.
    const Row rows[] = {
        { Kind::twoState,   62, 23, 0, 62, 23, true,  1 },   // the A/B lever: 62 x 46
        { Kind::footswitch, 90, 99, 0, 90, 99, true,  2 },   // the footswitch: 90 x 396
        { Kind::kick,       29, 26, 0, 29, 26, false, 0 },
        { Kind::twoState,   10, 10, 1, 10, 10, true,  1 },   // odd height: the green row stays hidden
        { Kind::twoState,   10, 10, 1, 37, 53, true,  1 },   // stretched
        { Kind::fourState,  16, 8,  3, 40, 40, true,  3 },   // stretched, three rows left over
    };

    for (const auto& row : rows)
    {
        const int numFrames = framesOf (row.kind);
        auto button = makeButton (row.kind, makeStrip (row.stripWidth, row.frameHeight, numFrames, row.extraRows));
        button->setBounds (0, 0, row.width, row.height);
        button->setToggleState (row.toggle, juce::dontSendNotification);

        const auto canvas = paint (*button);
        SCOPED_TRACE (juce::String (nameOf (row.kind)) + " " + juce::String (row.width) + "x" + juce::String (row.height));

        const auto expected = frameColour (row.expectedFrame, numFrames);

        // Every pixel shows the frame's colour; edges of a stretched frame may
        // be slightly translucent, but no neighbouring row may bleed in.
        for (int y = 0; y < row.height; ++y)
            for (int x = 0; x < row.width; ++x)
            {
                const auto pixel = canvas.getPixelAt (x, y);
                // ASSERT stops at the first bad pixel, so one wrong frame does not report every
                // pixel of the canvas.
                ASSERT_GT (pixel.getAlpha(), 200) << "at " << x << "," << y;
                ASSERT_NEAR (pixel.getRed(), expected.getRed(), 2) << "at " << x << "," << y;
                ASSERT_NEAR (pixel.getGreen(), expected.getGreen(), 2) << "at " << x << "," << y;
                ASSERT_NEAR (pixel.getBlue(), expected.getBlue(), 2) << "at " << x << "," << y;
            }
    }
}

// The four-state classes report their frame size from the strip they hold
// now: none (or a null one after a valid one) gives 0, whatever the stored
// frame size still says.
TEST (ImageButtons, FourStateFrameSizeAccessors)
{
    struct Row { juce::Image strip; int frameWidth, frameHeight; };

    for (auto kind : { Kind::fourState, Kind::footswitch })
    {
        SCOPED_TRACE (nameOf (kind));
        auto button = makeButton (kind, juce::Image());
        // The cast to Tarvin4StateButton also succeeds for the footswitch class, whose frame-size
        // accessors are reached through it.
        auto& fourState = dynamic_cast<Tarvin4StateButton&> (*button);

        // The order matters: the last null strip follows a valid one, which checks that the size
        // stored from before is not reported.
        const Row rows[] = {
            { juce::Image(), 0, 0 },
            { makeStrip (90, 99, 4), 90, 99 },        // the footswitch: 90 x 396
            { makeStrip (16, 8, 4, 3), 16, 8 },       // three rows left over
            { juce::Image(), 0, 0 },
        };

        for (const auto& row : rows)
        {
            fourState.setImage (row.strip);
            EXPECT_EQ (fourState.getFrameWidth(), row.frameWidth);
            EXPECT_EQ (fourState.getFrameHeight(), row.frameHeight);
        }
    }
}

TEST (ImageButtons, WithoutImageDrawNothingButStillClick)
{
    for (auto kind : allKinds)
    {
        SCOPED_TRACE (nameOf (kind));
        auto button = makeButton (kind, juce::Image());
        button->setBounds (0, 0, 30, 20);
        button->setVisible (true);
        int clicks = 0;
        button->onClick = [&] { ++clicks; };

        for (auto state : { juce::Button::buttonNormal, juce::Button::buttonDown })
        {
            button->setState (state);
            // With no image, both the normal and the pressed state paint nothing at all.
            EXPECT_TRUE (isBlank (paint (*button)));
        }

        // A click still reaches onClick once, so the button works without artwork.
        centreClick (*button);
        EXPECT_EQ (clicks, 1);
    }
}

TEST (ImageButtons, ToggleFlipsBeforeClickCallbackAndKickNeverToggles)
{
    struct Row { Kind kind; bool togglesOnClick; };
    const Row rows[] = { { Kind::twoState, true }, { Kind::kick, false },
                         { Kind::fourState, true }, { Kind::footswitch, true } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (nameOf (row.kind));
        auto button = makeButton (row.kind, makeStrip (20, 10, framesOf (row.kind)));
        button->setBounds (0, 0, 20, 10);
        button->setVisible (true);

        std::vector<bool> seen;
        // The callback records the toggle state it sees, so a flip that happens before the
        // callback shows as true on the first click.
        button->onClick = [&] { seen.push_back (button->getToggleState()); };

        centreClick (*button);
        centreClick (*button);

        // The toggling classes see true and then false over two clicks; the kick button sees false
        // both times.
        const std::vector<bool> expected = row.togglesOnClick ? std::vector<bool> { true, false }
                                                              : std::vector<bool> { false, false };
        EXPECT_EQ (seen, expected);
    }
}

// A momentary button shows its pressed frame only while the mouse is held on it.
TEST (ImageButtons, KickButtonShowsPressedFrameWhileHeld)
{
    Tarvin2StateKickButton button ("fileButton_");
    button.setImage (makeStrip (58, 26, 2));
    button.setBounds (0, 0, 58, 26);
    button.setVisible (true);

    const juce::Point<float> centre (29.0f, 13.0f);
    juce::Component& target = button;
    // Mouse events go straight to the Component handlers, through a reference so that the button's
    // overrides run.
    target.mouseDown (mouseEvent (button, centre, centre));
    EXPECT_EQ (frameAtCentre (button, 2), 1);

    // The release carries no modifiers, so no mouse button counts as held; the button goes back to
    // frame 0 and is not toggled on.
    target.mouseUp (mouseEvent (button, centre, centre, {}));
    EXPECT_EQ (frameAtCentre (button, 2), 0);
    EXPECT_FALSE (button.getToggleState());
}
