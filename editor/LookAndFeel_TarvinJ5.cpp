/*
 * Gives a juce::LookAndFeel_V3 subclass a dark colour table and its own drawing for scrollbars,
 * toggle buttons, the file browser's go-up button, popup menu backgrounds, level meters and one
 * kind of label. The constructor fills the colour table once. Most draw methods read colours back
 * through findColour, so a colour set on a single component wins over the table; drawLevelMeter
 * uses the file's constants directly. drawToggleButton sizes and places the box, then hands it to
 * drawTickBox. drawLabel changes only the file browser's folder box, whose text it shortens from
 * the start through elideAtStart.
 */
#include "editor/LookAndFeel_TarvinJ5.h"

namespace
{
    // Shared by the constructor and drawLevelMeter; the meter reads them directly, so a change to
    // the colour table never reaches it.
    const juce::Colour dark (0xFF121011);
    const juce::Colour panel (0xFF232323);
    const juce::Colour white (0xFFFFFFFF);
    const juce::Colour faintWhite (0x73FFFFFF);   // white at alpha 0.45
}

LookAndFeel_TarvinJ5::LookAndFeel_TarvinJ5()
{
    // Text widgets follow one pattern: dark fill, white text and a faint white outline, with
    // selections inverted to white behind panel-coloured text.
    setColour (juce::ComboBox::backgroundColourId, dark);
    setColour (juce::ComboBox::textColourId, white);
    setColour (juce::ComboBox::outlineColourId, faintWhite);
    setColour (juce::ComboBox::buttonColourId, white);
    setColour (juce::ComboBox::arrowColourId, white);
    setColour (juce::ComboBox::focusedOutlineColourId, faintWhite);

    // The panel grey with an alpha byte of 0xE6, about 0.9, so the menu is slightly see-through;
    // drawPopupMenuBackground fills with it.
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xE6232323));
    setColour (juce::PopupMenu::textColourId, white);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, white);
    setColour (juce::PopupMenu::highlightedTextColourId, panel);

    setColour (juce::DirectoryContentsDisplayComponent::highlightColourId, white);
    setColour (juce::DirectoryContentsDisplayComponent::highlightedTextColourId, panel);
    setColour (juce::DirectoryContentsDisplayComponent::textColourId, white);

    setColour (juce::ListBox::backgroundColourId, dark);
    setColour (juce::ListBox::textColourId, white);
    setColour (juce::ListBox::outlineColourId, faintWhite);

    setColour (juce::TextEditor::backgroundColourId, dark);
    setColour (juce::TextEditor::textColourId, white);
    setColour (juce::TextEditor::highlightColourId, white);
    setColour (juce::TextEditor::highlightedTextColourId, panel);
    setColour (juce::TextEditor::focusedOutlineColourId, faintWhite);
    setColour (juce::TextEditor::outlineColourId, faintWhite);

    setColour (juce::FileBrowserComponent::currentPathBoxArrowColourId, white);
    setColour (juce::FileBrowserComponent::currentPathBoxBackgroundColourId, dark);
    setColour (juce::FileBrowserComponent::currentPathBoxTextColourId, white);
    setColour (juce::FileBrowserComponent::filenameBoxBackgroundColourId, dark);
    setColour (juce::FileBrowserComponent::filenameBoxTextColourId, white);

    setColour (juce::Label::textColourId, white);
    setColour (juce::Label::backgroundWhenEditingColourId, dark);
    setColour (juce::Label::textWhenEditingColourId, white);
    setColour (juce::Label::outlineWhenEditingColourId, faintWhite);

    setColour (juce::CaretComponent::caretColourId, white);

    // Thumb and track share one grey; drawScrollbar fills only the thumb and marks hover by
    // shifting its shade.
    setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xFF353535));
    setColour (juce::ScrollBar::trackColourId, juce::Colour (0xFF353535));

    // On and off share one colour and one text colour, so a toggled text button looks the same in
    // both states.
    setColour (juce::TextButton::buttonColourId, juce::Colour (0xFFAEAEAE));
    setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xFFAEAEAE));
    setColour (juce::TextButton::textColourOnId, dark);
    setColour (juce::TextButton::textColourOffId, dark);

    setColour (juce::AlertWindow::backgroundColourId, panel);
    setColour (juce::AlertWindow::textColourId, white);
    setColour (juce::AlertWindow::outlineColourId, faintWhite);

    setColour (juce::TooltipWindow::backgroundColourId, panel);
    setColour (juce::TooltipWindow::textColourId, white);
    setColour (juce::TooltipWindow::outlineColourId, faintWhite);

    setColour (juce::BubbleComponent::backgroundColourId, panel);
    setColour (juce::BubbleComponent::outlineColourId, faintWhite);

    // tickDisabledColourId is also the box outline in drawTickBox, in every state.
    setColour (juce::ToggleButton::textColourId, faintWhite);
    setColour (juce::ToggleButton::tickColourId, white);
    setColour (juce::ToggleButton::tickDisabledColourId, faintWhite);
}

LookAndFeel_TarvinJ5::~LookAndFeel_TarvinJ5() = default;

void LookAndFeel_TarvinJ5::drawScrollbar (juce::Graphics& g, juce::ScrollBar& scrollbar,
                                          int x, int y, int width, int height,
                                          bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                                          bool isMouseOver, bool isMouseDown)
{
    // When thumbSize is 0 the path stays empty and fillPath draws nothing, which hides the thumb.
    juce::Path thumb;

    if (thumbSize > 0)
    {
        if (isScrollbarVertical)
            thumb.addRectangle ((float) x, (float) thumbStartPosition, (float) width, (float) thumbSize);
        else
            thumb.addRectangle ((float) thumbStartPosition, (float) y, (float) thumbSize, (float) height);
    }

    // With an amount of 0 the colour is unchanged; 0.05 overlays 5% of white on a dark thumb, or
    // of black on a light one, while hovered or pressed.
    const auto colour = scrollbar.findColour (juce::ScrollBar::thumbColourId, true)
                            .contrasting ((isMouseOver || isMouseDown) ? 0.05f : 0.0f);
    g.setColour (colour);
    g.fillPath (thumb);
}

void LookAndFeel_TarvinJ5::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                                             bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // The size is capped at 15: a height of 24 gives 15 rather than 18, and a height of 16 gives
    // 12 with a tick box 13.2 wide.
    const float fontSize = juce::jmin (15.0f, (float) button.getHeight() * 0.75f);
    const float tickWidth = fontSize * 1.1f;

    // The box sits 4 px from the left, centred vertically: a height of 16 and a box of 13.2 give y
    // = 1.4.
    drawTickBox (g, button, 4.0f, ((float) button.getHeight() - tickWidth) * 0.5f, tickWidth, tickWidth,
                 button.getToggleState(), button.isEnabled(),
                 shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);

    g.setColour (button.findColour (juce::ToggleButton::textColourId));
    g.setFont (fontSize);

    // Set after setColour, which would otherwise reset the opacity; it dims only the text, since
    // the box is already drawn.
    if (! button.isEnabled())
        g.setOpacity (0.5f);

    // The text starts 10 px right of the rounded box width, so it never runs under the box.
    g.drawFittedText (button.getButtonText(),
                      button.getLocalBounds().withTrimmedLeft (juce::roundToInt (tickWidth) + 10)
                                             .withTrimmedRight (2),
                      juce::Justification::centredLeft, 10, 0.0f);
}

// The enabled, highlighted and down flags are ignored, so the box looks the same in every state.
void LookAndFeel_TarvinJ5::drawTickBox (juce::Graphics& g, juce::Component& component,
                                        float x, float y, float w, float h,
                                        bool ticked, bool, bool, bool)
{
    g.setColour (component.findColour (juce::ToggleButton::tickDisabledColourId));
    g.drawRoundedRectangle (x, y, w, h, 4.0f, 1.0f);

    if (ticked)
    {
        g.setColour (component.findColour (juce::ToggleButton::tickColourId));
        // The tick is stretched, not kept in proportion, into the box inset 4 px at the sides and
        // 5 px top and bottom. jmax keeps the area from going negative in boxes narrower than 8 or
        // shorter than 10 px.
        const auto tick = getTickShape (0.75f);
        const juce::Rectangle<float> area (x + 4.0f, y + 5.0f, juce::jmax (0.0f, w - 8.0f), juce::jmax (0.0f, h - 10.0f));
        g.fillPath (tick, tick.getTransformToScaleToFit (area, false));
    }
}

juce::Button* LookAndFeel_TarvinJ5::createFileBrowserGoUpButton()
{
    auto* goUp = new juce::DrawableButton ("up", juce::DrawableButton::ImageOnButtonBackground);

    juce::Path arrow;
    // An upward arrow in a 100-unit square, from (50,100) to (50,0), with a 40-wide line and a
    // head 100 wide and 50 long; the button scales it to its own size.
    arrow.addArrow ({ 50.0f, 100.0f, 50.0f, 0.0f }, 40.0f, 100.0f, 50.0f);

    juce::DrawablePath arrowImage;
    // Read once, here: a later change to this colour does not recolour a button that already
    // exists.
    arrowImage.setFill (findColour (juce::TextButton::textColourOnId));
    arrowImage.setPath (arrow);

    goUp->setImages (&arrowImage);
    return goUp;
}

void LookAndFeel_TarvinJ5::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (findColour (juce::PopupMenu::backgroundColourId));
    // A 1-px border at alpha 0.45, which matches faintWhite while the text is white.
    g.setColour (findColour (juce::PopupMenu::textColourId).withAlpha (0.45f));
    g.drawRect (0.0f, 0.0f, (float) width, (float) height, 1.0f);
}

void LookAndFeel_TarvinJ5::drawLevelMeter (juce::Graphics& g, int width, int height, float level)
{
    g.setColour (dark);
    g.fillRect (0, 0, width, height);
    g.setColour (white.withAlpha (0.45f));
    g.drawRect (0.0f, 0.0f, (float) width, (float) height, 1.0f);

    // Seven blocks share the width less a 2 px margin on each side. A width of 74 gives blocks of
    // 10, each filled 9.4 wide and 0.3 in from its slot.
    const float blockWidth = (float) (width - 4) / 7.0f;
    const float blockHeight = (float) (height - 4);
    // Level 0.5 gives 3.5, which rounds to 4 lit blocks. A level above 1 lights all seven, and a
    // negative level lights none.
    const int lit = juce::roundToInt (7.0f * level);

    for (int i = 0; i < 7; ++i)
    {
        // Unlit blocks are half-alpha white; a lit block is white, except the seventh, which is
        // red.
        if (i >= lit)
            g.setColour (juce::Colour (0x80FFFFFF));
        else
            g.setColour (i < 6 ? white : juce::Colour (0xFFFF0000));

        g.fillRect (2.0f + (float) i * blockWidth + 0.03f * blockWidth, 2.0f,
                    0.94f * blockWidth, blockHeight);
    }
}

namespace
{
    // The framework's file browser shows its folder in the text of a combo box.
    bool isFolderBox (const juce::Label& label)
    {
        // Each cast climbs one parent: a label inside any other combo box fails the second test.
        auto* box = dynamic_cast<juce::ComboBox*> (label.getParentComponent());
        return box != nullptr && dynamic_cast<juce::FileBrowserComponent*> (box->getParentComponent()) != nullptr;
    }
}

void LookAndFeel_TarvinJ5::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // A label being edited goes to the framework's drawing, as does every other label.
    if (! isFolderBox (label) || label.isBeingEdited())
    {
        LookAndFeel_V3::drawLabel (g, label);
        return;
    }

    g.fillAll (label.findColour (juce::Label::backgroundColourId));

    const auto alpha = label.isEnabled() ? 1.0f : 0.5f;
    const auto font = getLabelFont (label);
    // The width given to elideAtStart is the one the text is drawn into: the bounds less the
    // label's border.
    const auto area = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());

    g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
    g.setFont (font);
    // Ellipses are off here, because the text is already cut at its start and the framework would
    // cut it again at its end.
    g.drawText (elideAtStart (label.getText(), font, area.getWidth()), area, label.getJustificationType(), false);

    g.setColour (label.findColour (juce::Label::outlineColourId).withMultipliedAlpha (alpha));
    g.drawRect (label.getLocalBounds());
}

juce::String LookAndFeel_TarvinJ5::elideAtStart (const juce::String& text, const juce::Font& font, int width)
{
    // Text that fits whole is returned without the search.
    if (font.getStringWidthFloat (text) <= (float) width)
        return text;

    const juce::String ellipsis ("...");
    const auto length = text.length();

    // The longest end that fits; widths grow as the end gets longer.
    int low = 0, high = length;   // text.substring (high) always fits (empty)
    while (low < high)
    {
        // Example: with "ABCDEFGH" and room for "..." plus three letters, mid 4 ("...EFGH") fails,
        // so low = 5; mid 6 fits, so high = 6; mid 5 fits, so high = 5; the loop returns "...FGH".
        const int mid = (low + high) / 2;
        if (font.getStringWidthFloat (ellipsis + text.substring (mid)) <= (float) width)
            high = mid;
        else
            low = mid + 1;
    }
    return ellipsis + text.substring (high);
}
