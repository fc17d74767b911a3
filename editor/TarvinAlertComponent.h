#pragma once

#include <JuceHeader.h>

#include "editor/Tarvin2StateKickButton.h"

// The plug-in's own message box: a panel the size of the editor with a dark
// box, an icon, a centred white message and OK alone or OK and CANCEL. While
// shown it is the modal component of its editor, and as it covers the whole
// editor no click reaches the controls beneath it. Subclasses change what OK
// does by overriding okClicked.
class TarvinAlertComponent : public juce::Component
{
public:
    // The first argument of show.
    enum AlertButtons { okOnly = 1, okAndCancel = 2 };

    // The second argument of show; every other value shows the warning icon.
    enum AlertIcon { warningIcon = 1, successIcon = 3, errorIcon = 4 };

    // The image strips of the panels' buttons; every other value gives OK.
    enum ButtonImageKind { okStrip = 1, cancelStrip = 3, saveStrip = 5, newFolderStrip = 8 };

    explicit TarvinAlertComponent (const juce::String& name);
    ~TarvinAlertComponent() override;

    // Replaces the message; "\n" breaks the line. Kept until the next call.
    virtual void setMessage (const juce::String& text);

    // Lays the panel out for one or two buttons, loads the icon and makes the
    // panel visible and modal. A button count other than 1 or 2 is ignored.
    // Showing it while it is already shown applies the new layout and icon
    // and leaves it modal once.
    virtual void show (int buttons, int icon);
    virtual void hide();

    // The actions of OK and CANCEL; both close the panel.
    virtual void okClicked();
    virtual void cancelClicked();

    // When on, the parent leaves the modal state while the panel is up and
    // takes it again when the panel closes.
    virtual void setReturnsModalToParent (bool shouldReturn);

    void paint (juce::Graphics& g) override;
    bool canModalEventBeSentToComponent (const juce::Component* target) override;

    juce::String getMessage() const;
    int getIcon() const noexcept { return icon_; }
    bool getReturnsModalToParent() const noexcept { return returnsModalToParent_; }

    static juce::Image getIconImage (int icon);
    static juce::Image getButtonImage (int kind);

    // The panel background, shared with the new-folder panel.
    static juce::Image getBackgroundImage();

private:
    juce::Image backgroundImage_;
    juce::Image iconImage_;
    bool returnsModalToParent_ = false;
    int icon_ = warningIcon;
    int okButtonKind_ = okStrip;
    int cancelButtonKind_ = cancelStrip;
    std::unique_ptr<juce::Label> titleText_;
    std::unique_ptr<Tarvin2StateKickButton> okButton_;
    std::unique_ptr<Tarvin2StateKickButton> cancelButton_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarvinAlertComponent)
};
