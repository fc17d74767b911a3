#pragma once

#include "editor/Tarvin4StateButton.h"

// The footswitch: a four-state button whose strip holds off, off pressed, on,
// on pressed. The mouse hovering over it changes nothing.
class Tarvin4StateButton3PDT : public Tarvin4StateButton
{
public:
    explicit Tarvin4StateButton3PDT (const juce::String& name);
    ~Tarvin4StateButton3PDT() override;

protected:
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                      bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tarvin4StateButton3PDT)
};
