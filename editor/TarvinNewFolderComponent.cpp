/*
 * Runs the new-folder dialog inside the file browser panel: it reads a name, cleans it, creates
 * the folder under the browser's current folder and reports problems through its own child alert
 * panel. The browser pointer is not owned and is used without a null check, so it must stay valid
 * while the dialog can be shown. show clears the name, makes the dialog modal and starts a 200 ms
 * timer that enables OK only while there is text. OK and Return reach createFolder, which closes
 * the dialog only on success.
 */
#include "editor/TarvinNewFolderComponent.h"
#include "editor/EditorModalScope.h"
#include "editor/FailureReason.h"
#include "editor/ModalPanel.h"
#include "processor/PresetPath.h"

#include <filesystem>

TarvinNewFolderComponent::TarvinNewFolderComponent (const juce::String& name,
                                                    juce::FileBrowserComponent* fileBrowser,
                                                    const juce::String& prompt)
    : juce::Component (name),
      fileBrowser_ (fileBrowser)
{
    backgroundImage_ = TarvinAlertComponent::getBackgroundImage();
    setSize (backgroundImage_.getWidth(), backgroundImage_.getHeight());

    titleText_ = std::make_unique<juce::Label> ("titleText_", prompt);
    titleText_->setComponentID ("titleText_");
    addAndMakeVisible (titleText_.get());
    titleText_->setJustificationType (juce::Justification::centred);
    titleText_->setColour (juce::Label::textColourId, juce::Colour (0xffffffff));
    titleText_->setBounds (0, 169, 325, 60);

    textEditor_ = std::make_unique<juce::TextEditor> ("textEditor_");
    textEditor_->setComponentID ("textEditor_");
    textEditor_->setMultiLine (false);
    addAndMakeVisible (textEditor_.get());
    textEditor_->setBounds (23, 229, 280, 24);
    // Return and Escape go through the buttons' click path rather than calling createFolder or
    // hide directly.
    textEditor_->onReturnKey = [this] { okButton_->triggerClick(); };
    textEditor_->onEscapeKey = [this] { cancelButton_->triggerClick(); };

    okButton_ = std::make_unique<Tarvin2StateKickButton> ("OK");
    okButton_->setImage (TarvinAlertComponent::getButtonImage (TarvinAlertComponent::okStrip));
    addAndMakeVisible (okButton_.get());
    okButton_->setBounds (16, 307, 132, 51);
    // OK does not simply close: createFolder decides whether the dialog hides.
    okButton_->onClick = [this] { createFolder(); };

    cancelButton_ = std::make_unique<Tarvin2StateKickButton> ("CANCEL");
    cancelButton_->setImage (TarvinAlertComponent::getButtonImage (TarvinAlertComponent::cancelStrip));
    addAndMakeVisible (cancelButton_.get());
    cancelButton_->setBounds (179, 307, 132, 51);
    cancelButton_->onClick = [this] { hide(); };

    alertComponent_ = std::make_unique<TarvinAlertComponent> ("alertComponent_");
    alertComponent_->setComponentID ("alertComponent_");
    addChildComponent (alertComponent_.get());
    alertComponent_->setBounds (0, 0, 325, 454);
    // The alert is a hidden child covering the whole dialog; with returnsModalToParent on, it
    // takes the modal state from this dialog while it is up and hands it back when dismissed.
    alertComponent_->setReturnsModalToParent (true);
}

TarvinNewFolderComponent::~TarvinNewFolderComponent()
{
    titleText_.reset();
    textEditor_.reset();
    okButton_.reset();
    cancelButton_.reset();
    alertComponent_.reset();
    fileBrowser_ = nullptr;
}

void TarvinNewFolderComponent::setReturnsModalToParent (bool shouldReturn)
{
    returnsModalToParent_ = shouldReturn;
}

void TarvinNewFolderComponent::show()
{
    // The previous name is cleared first, so the timer call below disables OK.
    textEditor_->clear();
    ModalPanel::showModal (*this, returnsModalToParent_);
    // Sets OK's state at once instead of waiting for the first tick.
    timerCallback();
    startTimer (200);
}

void TarvinNewFolderComponent::hide()
{
    ModalPanel::hideModal (*this, returnsModalToParent_);
    stopTimer();
}

void TarvinNewFolderComponent::createFolder()
{
    // Characters not allowed in file names are removed before the name is used.
    const auto name = juce::File::createLegalFileName (textEditor_->getText());

    // Joined literally: the framework would read a name starting with '~'
    // as a home folder. A name the cleaning left empty names no folder, and
    // "." and ".." name folders that exist; neither may pass for a success.
    const auto folder = PresetPath::childForName (fileBrowser_->getRoot(), name);

    // A null File from childForName marks a name that cannot be used.
    if (folder == juce::File())
    {
        showAlert (failedMessage);
        return;
    }

    // Checked before creating, because create_directories reports no error for a folder that
    // already exists.
    if (folder.exists())
    {
        showAlert (existsMessage);
        return;
    }

    std::error_code error;
    // The error_code overload reports failure through error instead of throwing, and it also
    // creates any missing parent folders.
    std::filesystem::create_directories (folder.getFullPathName().toStdString(), error);

    if (error)
    {
        showAlert (failureMessage (error));
        return;
    }

    // Refreshing makes the new folder appear in the list before the dialog closes.
    fileBrowser_->refresh();
    hide();
}

juce::String TarvinNewFolderComponent::failureMessage (const std::error_code& error)
{
    // "Try different name." only where another name can help.
    const juce::String headline = FailureReason::isAboutTheName (error) ? failedMessage : "Couldn't create the folder!";
    // The alert breaks lines at "\n", so the reason appears two lines below the headline.
    return headline + "\n\n" + FailureReason::sentence (error);
}

void TarvinNewFolderComponent::showAlert (const juce::String& message)
{
    alertComponent_->setMessage (message);
    // Always one OK button and the warning icon; this dialog stays open beneath it so the name can
    // be changed.
    alertComponent_->show (TarvinAlertComponent::okOnly, TarvinAlertComponent::warningIcon);
}

void TarvinNewFolderComponent::paint (juce::Graphics& g)
{
    g.drawImageAt (backgroundImage_, 0, 0);
}

void TarvinNewFolderComponent::timerCallback()
{
    // A name of blanks only counts as a name; it is created as typed.
    const bool hasText = textEditor_->getText().isNotEmpty();
    okButton_->setAlpha (hasText ? 1.0f : 0.5f);
    okButton_->setEnabled (hasText);
}

bool TarvinNewFolderComponent::canModalEventBeSentToComponent (const juce::Component* target)
{
    // The shared editor scope helper decides whether an event may reach target while this dialog
    // is modal.
    return EditorModalScope::letsEventThrough (*this, target);
}
