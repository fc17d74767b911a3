/*
 * Builds the about panel from an embedded picture, sizes the component to that picture and lays a
 * white version caption over it; the panel starts hidden, show and hide pass it to the modal panel
 * helper, and a click anywhere on it hides it again.
 */
#include "editor/TarvinSplashScreen.h"
#include "editor/EditorModalScope.h"
#include "editor/ModalPanel.h"

#include "LumetraArt.h"

TarvinSplashScreen::TarvinSplashScreen (const juce::String& name)
    : juce::Component (name)
{
    // The component takes the picture's own size, so a picture that fails to load leaves a panel
    // of zero size.
    aboutImage_ = juce::ImageFileFormat::loadFrom (LumetraArt::about_png, (size_t) LumetraArt::about_pngSize);
    setSize (aboutImage_.getWidth(), aboutImage_.getHeight());

    versionLabel_ = std::make_unique<juce::Label> ("versionLabel_", juce::String());
    addAndMakeVisible (versionLabel_.get(), -1);
    // Fixed pixel bounds, placed against the picture's layout rather than the component's size.
    versionLabel_->setBounds (150, 112, 100, 16);
    versionLabel_->setJustificationType (juce::Justification::bottomLeft);
    versionLabel_->setColour (juce::Label::textColourId, juce::Colour (0xffffffff));

    // Hidden until show() puts it up modally.
    setVisible (false);
}

TarvinSplashScreen::~TarvinSplashScreen()
{
    versionLabel_.reset();
}

// The about panel is always the editor's own: it hands nothing back.
void TarvinSplashScreen::show()
{
    ModalPanel::showModal (*this, false);
}

void TarvinSplashScreen::hide()
{
    ModalPanel::hideModal (*this, false);
}

void TarvinSplashScreen::mouseDown (const juce::MouseEvent&)
{
    hide();
}

void TarvinSplashScreen::paint (juce::Graphics& g)
{
    g.drawImage (aboutImage_, 0, 0, getWidth(), getHeight(),
                 0, 0, aboutImage_.getWidth(), aboutImage_.getHeight(), false);
}

bool TarvinSplashScreen::canModalEventBeSentToComponent (const juce::Component* target)
{
    return EditorModalScope::letsEventThrough (*this, target);
}
