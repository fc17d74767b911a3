/*
 * Draws a momentary image button whose picture follows only the pressed state; setImage stores the
 * strip through the shared strip helper and paintButton picks the frame from it.
 */
#include "editor/Tarvin2StateKickButton.h"
#include "editor/FilmstripFrames.h"
#include "editor/ImageStrip.h"

Tarvin2StateKickButton::Tarvin2StateKickButton (const juce::String& name)
    : juce::Button (name)
{
}

Tarvin2StateKickButton::~Tarvin2StateKickButton() = default;

void Tarvin2StateKickButton::setImage (juce::Image image)
{
    ImageStrip::assign (image_, frameWidth_, frameHeight_, std::move (image), FilmstripFrames::twoState);
    repaint();
}

void Tarvin2StateKickButton::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    // The hover flag is ignored, so only a press changes the picture: held down draws frame 1,
    // otherwise frame 0.
    ImageStrip::drawFrame (g, image_, shouldDrawButtonAsDown ? 1 : 0,
                           frameWidth_, frameHeight_, getWidth(), getHeight());
}
