/*
 * Draws a four-frame toggle button: paintButton maps toggle, hover and press state to a frame
 * index, and drawFrame dims and paints that frame, a step the footswitch subclass reuses with its
 * own mapping. Until setImage gives it a strip, drawFrame returns early and nothing is drawn.
 */
#include "editor/Tarvin4StateButton.h"
#include "editor/FilmstripFrames.h"
#include "editor/ImageStrip.h"

Tarvin4StateButton::Tarvin4StateButton (const juce::String& name)
    : juce::Button (name)
{
    // Toggling is on from the start; when a caller turns it off, paintButton switches to its
    // pressed-and-hover mapping.
    setClickingTogglesState (true);
}

Tarvin4StateButton::~Tarvin4StateButton() = default;

void Tarvin4StateButton::setImage (juce::Image image)
{
    ImageStrip::assign (image_, frameWidth_, frameHeight_, std::move (image), FilmstripFrames::fourState);
    repaint();
}

int Tarvin4StateButton::getFrameHeight()
{
    // Worked out from the image itself, not from the cached frame size: a 60 by 240 strip gives
    // 240 / 4 = 60.
    return image_.isValid() ? image_.getHeight() / FilmstripFrames::fourState : 0;
}

int Tarvin4StateButton::getFrameWidth()
{
    return image_.isValid() ? image_.getWidth() : 0;
}

void Tarvin4StateButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                                      bool shouldDrawButtonAsDown)
{
    int frame = 0;

    // When clicking toggles, off draws 0, or 1 under the mouse, and on draws 3, or 2 under the
    // mouse. Otherwise a press draws 2 and hover draws 1, so frame 3 is never used.
    if (getClickingTogglesState())
        frame = getToggleState() ? (shouldDrawButtonAsHighlighted ? 2 : 3)
                                 : (shouldDrawButtonAsHighlighted ? 1 : 0);
    else
        frame = shouldDrawButtonAsDown ? 2 : (shouldDrawButtonAsHighlighted ? 1 : 0);

    drawFrame (g, frame);
}

void Tarvin4StateButton::drawFrame (juce::Graphics& g, int frame)
{
    // Returning before the opacity call leaves the graphics state untouched when there is nothing
    // to draw.
    if (image_.isNull())
        return;

    g.setOpacity (isEnabled() ? 1.0f : 0.4f);
    ImageStrip::drawFrame (g, image_, frame, frameWidth_, frameHeight_, getWidth(), getHeight());
}
