#include "editor/TarvinPresetMenu.h"

#include "editor/XmlFileWriter.h"
#include "processor/LumetraTZ4471AudioProcessor.h"
#include "processor/PresetPath.h"
#include "processor/ProductFacts.h"
#include "processor/XmlSafety.h"

#include <filesystem>

TarvinPresetMenu::TarvinPresetMenu (const juce::String& name)
    : TarvinOptionMenuTree (name)
{
}

TarvinPresetMenu::~TarvinPresetMenu() = default;

//==============================================================================
void TarvinPresetMenu::setCurrentItem (const juce::String& path)
{
    if (makeCurrent (path))
    {
        showPlainName (nameForItem (getCurrentIndex()));
        return;
    }

    // A path the tree does not hold may name anything: the mark says the
    // values cannot be vouched for, whatever they are.
    setText (nameForPath (getCurrentItem()) + "*", juce::dontSendNotification);
    modifiedMarkShown_ = true;
}

void TarvinPresetMenu::selectItem (int itemId)
{
    const bool accepted = isItemId (itemId);
    TarvinOptionMenuTree::selectItem (itemId);

    if (accepted)
        modifiedMarkShown_ = false;
}

void TarvinPresetMenu::mouseDown (const juce::MouseEvent&)
{
    const auto pick = showMenuAndApplyPick();

    if (pick.itemId > 0)
        modifiedMarkShown_ = false;

    // Told last, so that the owner can mark the name when the picked file
    // turns out not to be applicable.
    if (pick.isNew)
        callChangeListeners();
}

//==============================================================================
void TarvinPresetMenu::markModified()
{
    if (modifiedMarkShown_)
        return;

    setText (getText() + "*", juce::dontSendNotification);
    modifiedMarkShown_ = true;
}

void TarvinPresetMenu::checkModified (LumetraTZ4471AudioProcessor* processor)
{
    const auto file = fileForItem (getCurrentItem());

    if (processor == nullptr || file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return;

    currentPresetXml_ = XmlSafety::parseFile (file);

    if (processor->isPresetModified (currentPresetXml_.get()))
        markModified();
}

int TarvinPresetMenu::loadPreset (LumetraTZ4471AudioProcessor* processor, const juce::String& path)
{
    const auto file = fileForItem (path);

    if (processor == nullptr || file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return 0;

    // Stored paths come from host projects too, so a path may name a device,
    // a pipe or a huge file: the safe reader refuses those as unparsable.
    currentPresetXml_ = XmlSafety::parseFile (file);
    return processor->loadPreset (currentPresetXml_.get(), path);
}

bool TarvinPresetMenu::savePreset (LumetraTZ4471AudioProcessor* processor, const juce::String& path)
{
    const auto file = fileForItem (path);
    const auto newItem = PresetPath::isAbsolute (path) ? PresetPath::fromFile (rootFile(), file) : path;

    lastSaveError_ = std::make_error_code (std::errc::invalid_argument);

    if (processor == nullptr || file.getFullPathName().isEmpty())
        return false;

    // Writing over a folder would replace an empty one with the preset.
    if (file.isDirectory())
    {
        lastSaveError_ = std::make_error_code (std::errc::is_a_directory);
        return false;
    }

    juce::XmlElement document (ProductFacts::patchRootTag);
    processor->createPatchXml (document, true);

    // Only the folder is made beforehand: the write goes through a temporary
    // file beside the target, so a failed write (a full disk included) leaves
    // no empty preset and an existing one untouched.
    lastSaveError_.clear();
    std::filesystem::create_directories (file.getParentDirectory().getFullPathName().toStdString(), lastSaveError_);

    if (lastSaveError_ || ! XmlFileWriter::write (document, file, &lastSaveError_))
        return false;

    setCurrentItem (newItem);
    return true;
}

void TarvinPresetMenu::setModifiedMark (bool isShown)
{
    modifiedMarkShown_ = isShown;
}

//==============================================================================
void TarvinPresetMenu::showPlainName (const juce::String& name)
{
    setText (name, juce::dontSendNotification);
    modifiedMarkShown_ = false;
}
