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
    processor_ = nullptr;
    presetMenu_ = nullptr;
    targetPath_ = {};
}

juce::String TarvinOverwriteComponent::saveFailureMessage (const std::error_code& error)
{
    return "Couldn't save the preset!\n\n" + FailureReason::sentence (error);
}

bool TarvinOverwriteComponent::saveAndClose()
{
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
