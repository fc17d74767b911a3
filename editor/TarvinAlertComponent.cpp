/*
 * Builds the alert panel once in the constructor, loading its background, icon and button strips,
 * and lays it out again on each show call, which also makes it modal through the shared modal
 * helper. Both buttons route through okClicked and cancelClicked, which by default only call hide.
 * The static image getters decode embedded PNG data anew on every call and are also used by the
 * file browser and the new-folder panel.
 */
#include "editor/TarvinAlertComponent.h"
#include "editor/EditorModalScope.h"
#include "editor/ModalPanel.h"

#include "LumetraArt.h"

namespace
{
    juce::Image decode (const char* data, int size)
    {
        // Yields a null image when the data cannot be decoded.
        return juce::ImageFileFormat::loadFrom (data, (size_t) size);
    }
}

TarvinAlertComponent::TarvinAlertComponent (const juce::String& name)
    : juce::Component (name)
{
    backgroundImage_ = getBackgroundImage();
    // The panel takes the background's size, so a background that fails to decode leaves it 0 by
    // 0.
    setSize (backgroundImage_.getWidth(), backgroundImage_.getHeight());
    // icon_ starts as warningIcon, so the warning icon is what is loaded until show asks for
    // another.
    iconImage_ = getIconImage (icon_);

    titleText_ = std::make_unique<juce::Label> ("titleText_", juce::String());
    titleText_->setComponentID ("titleText_");
    addAndMakeVisible (titleText_.get());
    titleText_->setJustificationType (juce::Justification::centred);
    titleText_->setColour (juce::Label::textColourId, juce::Colour (0xffffffff));

    okButton_ = std::make_unique<Tarvin2StateKickButton> ("OK");
    addAndMakeVisible (okButton_.get());
    okButton_->setImage (getButtonImage (okButtonKind_));
    okButton_->onClick = [this] { okClicked(); };

    cancelButton_ = std::make_unique<Tarvin2StateKickButton> ("CANCEL");
    addAndMakeVisible (cancelButton_.get());
    cancelButton_->setImage (getButtonImage (cancelButtonKind_));
    cancelButton_->onClick = [this] { cancelClicked(); };
}

TarvinAlertComponent::~TarvinAlertComponent()
{
    titleText_.reset();
    okButton_.reset();
    cancelButton_.reset();
}

void TarvinAlertComponent::setMessage (const juce::String& text)
{
    titleText_->setText (text, juce::dontSendNotification);
}

juce::String TarvinAlertComponent::getMessage() const
{
    return titleText_->getText();
}

void TarvinAlertComponent::show (int buttons, int icon)
{
    // Checked before anything else, so a bad count leaves the panel's visibility, modal state,
    // layout and icon as they were.
    if (buttons != okOnly && buttons != okAndCancel)
        return;

    ModalPanel::showModal (*this, returnsModalToParent_);

    // The icon is decoded again only when it differs from the current one.
    if (icon != icon_)
    {
        icon_ = icon;
        iconImage_ = getIconImage (icon_);
    }

    titleText_->setBounds (32, 136, 261, 181);

    // The pair sits at x 16 and 179, spanning 16 to 311; alone, OK moves to x 97, which puts its
    // centre at 97 + 66 = 163, in the middle of that span.
    if (buttons == okAndCancel)
    {
        okButton_->setBounds (16, 307, 132, 51);
        cancelButton_->setBounds (179, 307, 132, 51);
        cancelButton_->setVisible (true);
    }
    else
    {
        okButton_->setBounds (97, 307, 132, 51);
        cancelButton_->setVisible (false);
    }

    repaint();
}

void TarvinAlertComponent::hide()
{
    ModalPanel::hideModal (*this, returnsModalToParent_);
}

void TarvinAlertComponent::okClicked()
{
    hide();
}

void TarvinAlertComponent::cancelClicked()
{
    hide();
}

void TarvinAlertComponent::setReturnsModalToParent (bool shouldReturn)
{
    returnsModalToParent_ = shouldReturn;
}

void TarvinAlertComponent::paint (juce::Graphics& g)
{
    g.drawImageAt (backgroundImage_, 0, 0);
    // Centres the icon horizontally 12 pixels from the top: a 326-wide panel and a 64-wide icon
    // place it at x 163 - 32 = 131.
    g.drawImageAt (iconImage_, juce::roundToInt (getWidth() / 2.0) - iconImage_.getWidth() / 2, 12);
}

bool TarvinAlertComponent::canModalEventBeSentToComponent (const juce::Component* target)
{
    return EditorModalScope::letsEventThrough (*this, target);
}

juce::Image TarvinAlertComponent::getIconImage (int icon)
{
    // warningIcon and every unknown value fall through to the default branch.
    switch (icon)
    {
        case successIcon: return decode (LumetraArt::alert_icon_success_png, LumetraArt::alert_icon_success_pngSize);
        case errorIcon:   return decode (LumetraArt::alert_icon_error_png, LumetraArt::alert_icon_error_pngSize);
        default:          return decode (LumetraArt::alert_icon_warning_png, LumetraArt::alert_icon_warning_pngSize);
    }
}

juce::Image TarvinAlertComponent::getButtonImage (int kind)
{
    // okStrip and every unknown kind reach the default branch and get the OK strip.
    switch (kind)
    {
        case cancelStrip:    return decode (LumetraArt::button_cancel_png, LumetraArt::button_cancel_pngSize);
        case saveStrip:      return decode (LumetraArt::button_save_png, LumetraArt::button_save_pngSize);
        case newFolderStrip: return decode (LumetraArt::button_new_folder_png, LumetraArt::button_new_folder_pngSize);
        default:             return decode (LumetraArt::button_ok_png, LumetraArt::button_ok_pngSize);
    }
}

juce::Image TarvinAlertComponent::getBackgroundImage()
{
    return decode (LumetraArt::alert_background_png, LumetraArt::alert_background_pngSize);
}
