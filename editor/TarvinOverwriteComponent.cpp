#include "editor/TarvinOverwriteComponent.h"

#include "editor/FailureReason.h"
#include "editor/TarvinPresetMenu.h"
#include "processor/LumetraTZ4471AudioProcessor.h"

TarvinOverwriteComponent::TarvinOverwriteComponent (const juce::String& name, LumetraTZ4471AudioProcessor* processor,
                                                    TarvinPresetMenu* presetMenu)
    : TarvinAlertComponent (name), processor_ (processor), presetMenu_ (presetMenu)
{
    setMessage ({});
}

TarvinOverwriteComponent::~TarvinOverwriteComponent()
{
    stopTimer();
    processor_ = nullptr;
    presetMenu_ = nullptr;
    targetPath_ = {};
}

namespace
{
// As often as the editor refreshes: the panel closes within the tick that
// shows the new program beneath it.
constexpr int watchIntervalMs = 50;
} // namespace

juce::String TarvinOverwriteComponent::saveFailureMessage (const std::error_code& error)
{
    return "Couldn't save the preset!\n\n" + FailureReason::sentence (error);
}

void TarvinOverwriteComponent::show (int buttons, int icon)
{
    shownFor_ = currentSlot();
    TarvinAlertComponent::show (buttons, icon);

    if (isVisible())
        startTimer (watchIntervalMs);
}

void TarvinOverwriteComponent::hide()
{
    stopTimer();
    TarvinAlertComponent::hide();
}

void TarvinOverwriteComponent::timerCallback()
{
    if (slotChangedSinceShown())
        cancelClicked();
}

TarvinOverwriteComponent::SlotId TarvinOverwriteComponent::currentSlot() const
{
    if (processor_ == nullptr)
        return {};

    const int program = processor_->getCurrentProgram();
    return { program, processor_->getActiveSlot (program) };
}

bool TarvinOverwriteComponent::slotChangedSinceShown() const
{
    return ! (currentSlot() == shownFor_);
}

bool TarvinOverwriteComponent::saveAndClose()
{
    // A change the timer has not seen yet: the values to save are no longer
    // those the user agreed to write over the file.
    if (slotChangedSinceShown())
    {
        cancelClicked();
        return false;
    }

    bool saved = false, failed = false;

    if (processor_ != nullptr && presetMenu_ != nullptr)
    {
        saved = presetMenu_->savePreset (processor_, targetPath_);
        failed = ! saved;

        if (saved)
        {
            processor_->setCurrentPresetPath (presetMenu_->getCurrentItem());
            // Only the program changed: the default details would also report
            // a latency change, which makes the VST2 wrapper tell the host
            // that the inputs and outputs changed.
            processor_->updateHostDisplay (juce::AudioProcessor::ChangeDetails().withProgramChanged (true));
        }
    }

    hide();

    if (failed && onSaveFailed != nullptr)
        onSaveFailed (saveFailureMessage (presetMenu_->getLastSaveError()));

    return saved;
}

void TarvinOverwriteComponent::okClicked()
{
    saveAndClose();
}

void TarvinOverwriteComponent::cancelClicked()
{
    hide();
}
