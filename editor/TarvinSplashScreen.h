#pragma once

#include <JuceHeader.h>

// The about panel: a full-window picture with the version caption, shown
// modally over the editor and hidden again by a click anywhere on it (a click
// on the version label goes to the label). No key closes it.
class TarvinSplashScreen : public juce::Component
{
public:
    explicit TarvinSplashScreen (const juce::String& name);
    ~TarvinSplashScreen() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    virtual void show();
    virtual void hide();

    // The owner writes the version text here before showing the panel.
    juce::Label& getVersionLabel() noexcept { return *versionLabel_; }

    // Modal only within its own editor: other plug-in instances stay usable.
    bool canModalEventBeSentToComponent (const juce::Component* target) override;

private:
    juce::Image aboutImage_;
    std::unique_ptr<juce::Label> versionLabel_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarvinSplashScreen)
};
