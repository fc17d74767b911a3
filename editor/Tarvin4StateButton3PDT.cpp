/*
 * Picks footswitch frames from the toggle and press state alone and hands them to the base class's
 * drawFrame.
 */
#include "editor/Tarvin4StateButton3PDT.h"

Tarvin4StateButton3PDT::Tarvin4StateButton3PDT (const juce::String& name)
    : Tarvin4StateButton (name)
{
}

Tarvin4StateButton3PDT::~Tarvin4StateButton3PDT() = default;

void Tarvin4StateButton3PDT::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    int frame = 0;

    // On and pressed gives 2 + 1 = 3; with toggling turned off, every state draws frame 0.
    if (getClickingTogglesState())
        frame = (getToggleState() ? 2 : 0) + (shouldDrawButtonAsDown ? 1 : 0);

    drawFrame (g, frame);
}
