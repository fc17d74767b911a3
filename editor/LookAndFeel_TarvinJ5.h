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

    // The file browser's folder box shows the end of a long path, cut at the
    // start: its last folder is where a file goes. Every other label is drawn
    // as the framework draws it, cut at the end.
    void drawLabel (juce::Graphics& g, juce::Label& label) override;

    // The end of text that fits width in font, led by "..." when cut; the
    // whole text when it fits.
    static juce::String elideAtStart (const juce::String& text, const juce::Font& font, int width);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeel_TarvinJ5)
};
