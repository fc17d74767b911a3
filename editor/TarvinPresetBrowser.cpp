#include "editor/TarvinPresetBrowser.h"

#include "editor/TarvinPresetMenu.h"
#include "processor/LumetraTZ4471AudioProcessor.h"
#include "processor/PresetPath.h"
#include "processor/ProductFacts.h"

namespace
{
void setButtonState (juce::Button& button, bool enabled)
{
    button.setAlpha (enabled ? 1.0f : 0.5f);
    button.setEnabled (enabled);
}
} // namespace

TarvinPresetBrowser::TarvinPresetBrowser (const juce::String& name, const juce::String& title,
                                          const juce::File& initialFolder, const juce::String& wildcard,
                                          LumetraTZ4471AudioProcessor* processor, TarvinPresetMenu* presetMenu)
    : TarvinFileBrowser (name, title, initialFolder, wildcard, saveFile, saveAsTitle, TarvinAlertComponent::saveStrip),
      presetMenu_ (presetMenu),
      processor_ (processor),
      userFolder_ (initialFolder)
{
    overwriteComponent_ = std::make_unique<TarvinOverwriteComponent2> ("overwriteComponent_", processor, presetMenu);
    overwriteComponent_->setComponentID ("overwriteComponent_");
    addChildComponent (overwriteComponent_.get());
    overwriteComponent_->setReturnsModalToParent (true);
    overwriteComponent_->onSaveFailed = [this] (const juce::String& message) { showSaveFailure (message); };

    alertComponent_ = std::make_unique<TarvinAlertComponent> ("alertComponent_");
    alertComponent_->setComponentID ("alertComponent_");
    addChildComponent (alertComponent_.get());
    alertComponent_->setReturnsModalToParent (true);
}

TarvinPresetBrowser::~TarvinPresetBrowser()
{
    presetMenu_ = nullptr;
    processor_ = nullptr;
    overwriteComponent_.reset();
    alertComponent_.reset();
}

juce::File TarvinPresetBrowser::getChosenFile() const
{
    auto* browser = getFileBrowser();

    if (browser == nullptr)
        return {};

    // Stored preset paths separate folders with '\' on every system, so a
    // typed name does too; the name is joined literally, as stored paths are.
    const auto* box = getFileNameBox();
    const auto name = box != nullptr ? box->getText() : juce::String();
    return PresetPath::toFile (browser->getRoot(), name);
}

void TarvinPresetBrowser::show()
{
    if (auto* browser = getFileBrowser())
    {
        const auto shown = browser->getRoot();

        if (! shown.isDirectory() || ! PresetPath::isInside (userFolder_, shown))
            browser->setRoot (userFolder_);
    }

    TarvinFileBrowser::show();
}

void TarvinPresetBrowser::okClicked()
{
    if (mode_ != saveFile)
        return;

    saveSelectedPreset();

    // Only the program changed: the default details would also report a
    // latency change, which makes the VST2 wrapper tell the host that the
    // inputs and outputs changed.
    if (processor_ != nullptr)
        processor_->updateHostDisplay (juce::AudioProcessor::ChangeDetails().withProgramChanged (true));
}

void TarvinPresetBrowser::cancelClicked()
{
    hide();
}

void TarvinPresetBrowser::saveSelectedPreset()
{
    if (presetMenu_ == nullptr || processor_ == nullptr || getFileBrowser() == nullptr)
        return;

    const auto chosenFile = getChosenFile();

    // Whole path segments: a sibling folder whose name merely begins like the
    // user folder's is outside, or its presets would be stored under a
    // relative path naming another file. The user folder itself (its name
    // typed in the folder above, or "..") is no place either: the suffix
    // would turn it into a file beside it.
    if (! chosenFile.isAChildOf (userFolder_) || chosenFile == getFileBrowser()->getRoot())
        return;

    auto chosen = chosenFile.getFullPathName();

    if (! chosen.endsWith (ProductFacts::presetExtension))
        chosen += ProductFacts::presetExtension;

    const juce::File file (chosen);

    if (file.existsAsFile())
    {
        overwriteComponent_->setBounds (0, 0, 325, 454);
        overwriteComponent_->targetPath_ = file.getFullPathName();
        overwriteComponent_->setMessage ("Are you sure you want to overwrite this preset?\n\n\""
                                         + PresetPath::relative (userFolder_, file) + "\"");
        overwriteComponent_->show (TarvinAlertComponent::okAndCancel, TarvinAlertComponent::warningIcon);
        return;
    }

    if (! presetMenu_->savePreset (processor_, chosen))
    {
        showSaveFailure (TarvinOverwriteComponent::saveFailureMessage (presetMenu_->getLastSaveError()));
        return;
    }

    processor_->setCurrentPresetPath (presetMenu_->getCurrentItem());
    getFileBrowser()->refresh();
    hide();
}

void TarvinPresetBrowser::showSaveFailure (const juce::String& message)
{
    alertComponent_->setBounds (0, 0, 325, 454);
    alertComponent_->setMessage (message);
    alertComponent_->show (TarvinAlertComponent::okOnly, TarvinAlertComponent::errorIcon);
}

void TarvinPresetBrowser::timerCallback()
{
    if (mode_ != saveFile || getFileBrowser() == nullptr)
        return;

    const auto chosen = getChosenFile();
    const bool chosenInside = PresetPath::isInside (userFolder_, chosen);

    // No name typed (the chosen file is the folder shown) or a name that
    // names a folder: nothing to save yet.
    setButtonState (*okButton_, chosenInside && ! chosen.isDirectory());

    // New folders are made in the folder shown, which must be inside too
    // (a typed "LumetraTZ4471\x" above the folder chooses a file inside).
    setButtonState (*newFolderButton_, chosenInside && PresetPath::isInside (userFolder_, getFileBrowser()->getRoot()));
}
