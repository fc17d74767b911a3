#pragma once

#include <JuceHeader.h>

#include "editor/Tarvin2StateKickButton.h"
#include "editor/TarvinAlertComponent.h"

#include <system_error>

// The small dialog the save browser opens from its NEW FOLDER button: a
// prompt, a name box, OK and CANCEL. OK creates the folder inside the folder
// the browser shows, refreshes the browser's list and closes; a name that
// cannot be created is reported by the dialog's own alert. Return in the
// name box acts as OK, Escape as CANCEL.
class TarvinNewFolderComponent : public juce::Component,
                                 public juce::Timer
{
public:
    TarvinNewFolderComponent (const juce::String& name, juce::FileBrowserComponent* fileBrowser,
                              const juce::String& prompt);
    ~TarvinNewFolderComponent() override;

    virtual void setReturnsModalToParent (bool shouldReturn);

    // Opens the dialog with an empty name box, modal, and starts the timer
    // that enables OK.
    virtual void show();
    virtual void hide();

    // The OK action.
    void createFolder();

    void paint (juce::Graphics& g) override;

    // Runs every 200 ms while shown: OK is enabled while the name box holds
    // any text.
    void timerCallback() override;

    bool canModalEventBeSentToComponent (const juce::Component* target) override;

    bool getReturnsModalToParent() const noexcept { return returnsModalToParent_; }

    static constexpr const char* existsMessage = "The folder name already exist! Try different name.";
    static constexpr const char* failedMessage = "Couldn't create the folder! Try different name.";

    // The alert's text when the system would not create the folder: the
    // headline, and the cause it reported.
    static juce::String failureMessage (const std::error_code& error);

private:
    void showAlert (const juce::String& message);

    juce::Image backgroundImage_;
    bool returnsModalToParent_ = false;
    std::unique_ptr<juce::Label> titleText_;
    std::unique_ptr<juce::TextEditor> textEditor_;
    std::unique_ptr<Tarvin2StateKickButton> okButton_;
    std::unique_ptr<Tarvin2StateKickButton> cancelButton_;
    std::unique_ptr<TarvinAlertComponent> alertComponent_;
    juce::FileBrowserComponent* fileBrowser_ = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarvinNewFolderComponent)
};
