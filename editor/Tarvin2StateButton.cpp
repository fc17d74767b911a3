#include "editor/Tarvin2StateButton.h"
#include "editor/FilmstripFrames.h"
#include "editor/ImageStrip.h"

Tarvin2StateButton::Tarvin2StateButton (const juce::String& name)
    : juce::Button (name)
{
    setClickingTogglesState (true);
}

Tarvin2StateButton::~Tarvin2StateButton() = default;

void Tarvin2StateButton::setImage (juce::Image image)
{
    ImageStrip::assign (image_, frameWidth_, frameHeight_, std::move (image), FilmstripFrames::twoState);
    repaint();
}

void Tarvin2StateButton::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    // As a toggle it shows its state whatever the mouse does; with toggling
    // switched off it behaves as a momentary button.
    const bool lit = getClickingTogglesState() ? getToggleState() : shouldDrawButtonAsDown;
    ImageStrip::drawFrame (g, image_, lit ? 1 : 0, frameWidth_, frameHeight_, getWidth(), getHeight());
}
