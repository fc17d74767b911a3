#pragma once

#include <JuceHeader.h>

#include "editor/TarvinFileBrowser.h"
#include "editor/TarvinOverwriteComponent2.h"

class LumetraTZ4471AudioProcessor;
class TarvinPresetMenu;

// The "save preset as" dialog: a save-mode file browser over the user preset
// folder with a SAVE button. SAVE writes the processor's current slot as a
// preset file in the folder shown, under the typed name ('\' and '/' both
// separate folders, the preset extension is added unless the name ends in it exactly),
// makes it the preset menu's current item and the slot's preset path, and
// closes the browser. An existing file is only written over after the
// overwrite panel's confirmation; a failed save is reported on an alert and
// leaves the browser open. Nothing is saved outside the user preset folder:
// there SAVE and New Folder are dimmed.
class TarvinPresetBrowser : public TarvinFileBrowser
{
public:
    // initialFolder is the user preset folder: the browser opens there and
    // saves only inside it.
    TarvinPresetBrowser (const juce::String& name, const juce::String& title, const juce::File& initialFolder,
                         const juce::String& wildcard, LumetraTZ4471AudioProcessor* processor,
                         TarvinPresetMenu* presetMenu);
    ~TarvinPresetBrowser() override;

    // Opens where the browser was last closed, or at the user preset folder
    // when that folder is gone or lies outside it (as a browser built before
    // the user folder existed would show its parent).
    void show() override;

    void okClicked() override;
    void cancelClicked() override;
    void timerCallback() override;

    // The SAVE action.
    void saveSelectedPreset();

    // The file the typed name stands for in the folder shown, before the
    // suffix rule; the folder itself while no name is typed.
    juce::File getChosenFile() const;

    TarvinOverwriteComponent2* getOverwriteComponent() const noexcept { return overwriteComponent_.get(); }
    TarvinAlertComponent* getAlertComponent() const noexcept { return alertComponent_.get(); }

private:
    void showSaveFailure (const juce::String& message);

    TarvinPresetMenu* presetMenu_ = nullptr;
    LumetraTZ4471AudioProcessor* processor_ = nullptr;
    std::unique_ptr<TarvinOverwriteComponent2> overwriteComponent_;
    std::unique_ptr<TarvinAlertComponent> alertComponent_;
    juce::File userFolder_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarvinPresetBrowser)
};
