#pragma once

#include <JuceHeader.h>

#include "editor/TarvinAlertComponent.h"

#include <functional>
#include <system_error>

class LumetraTZ4471AudioProcessor;
class TarvinPresetMenu;

// The confirmation before a preset file is written over: an alert with OK and
// CANCEL whose OK saves the processor's current slot to targetPath_, makes the
// file the preset menu's current item and the slot's preset path, and tells
// the host. A save that fails changes neither and is handed to onSaveFailed
// after the panel has closed.
//
// The question is asked about the values the user hears when the panel
// opens. Should the host select another program, or restore a state with
// another program or A/B slot, while the panel is up, those values are no
// longer the current slot's, so the panel closes as if CANCEL had been
// pressed (within one timer tick, and at OK at the latest) and writes nothing.
class TarvinOverwriteComponent : public TarvinAlertComponent,
                                 public juce::Timer
{
public:
    TarvinOverwriteComponent (const juce::String& name, LumetraTZ4471AudioProcessor* processor,
                              TarvinPresetMenu* presetMenu);
    ~TarvinOverwriteComponent() override;

    // Remembers the program and slot being asked about and starts watching them.
    void show (int buttons, int icon) override;
    void hide() override;

    void okClicked() override;
    void cancelClicked() override;

    // Closes the panel as CANCEL once the current program or slot is no longer
    // the one it was opened for.
    void timerCallback() override;

    // The full path of the file to write over; callers set it before show.
    juce::String targetPath_;

    // Called with the message to show when the save failed.
    std::function<void (const juce::String& message)> onSaveFailed;

    // "Couldn't save the preset!" and why, from the error the system
    // reported for the write.
    static juce::String saveFailureMessage (const std::error_code& error);

protected:
    // The OK action: saves (when the processor and the preset menu are set),
    // closes the panel and reports a failure. True when the file was written.
    bool saveAndClose();

    LumetraTZ4471AudioProcessor* processor_ = nullptr;
    TarvinPresetMenu* presetMenu_ = nullptr;

private:
    struct SlotId
    {
        int program = -1;
        int slot = -1;
        bool operator== (const SlotId& other) const { return program == other.program && slot == other.slot; }
    };

    SlotId currentSlot() const;
    // True when the program or slot the panel asks about is no longer current.
    bool slotChangedSinceShown() const;

    SlotId shownFor_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarvinOverwriteComponent)
};
