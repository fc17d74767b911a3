#pragma once

#include <JuceHeader.h>

// The editor's dark scheme for everything the framework draws: popup menus, the
// file browser with its lists, boxes, scrollbars and go-up button, text boxes,
// labels and the knobs' value bubble. The image widgets paint themselves.
class LookAndFeel_TarvinJ5 : public juce::LookAndFeel_V3
{
public:
    LookAndFeel_TarvinJ5();
    ~LookAndFeel_TarvinJ5() override;

    void drawScrollbar (juce::Graphics& g, juce::ScrollBar& scrollbar, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                        bool isMouseOver, bool isMouseDown) override;

    void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawTickBox (juce::Graphics& g, juce::Component& component,
                      float x, float y, float w, float h,
                      bool ticked, bool isEnabled,
                      bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    juce::Button* createFileBrowserGoUpButton() override;

    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;

    void drawLevelMeter (juce::Graphics& g, int width, int height, float level) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeel_TarvinJ5)
};
