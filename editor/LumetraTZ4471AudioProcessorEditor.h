#pragma once

#include <JuceHeader.h>

#include "editor/EditorEnvironment.h"
#include "editor/LookAndFeel_TarvinJ5.h"
#include "processor/LumetraTZ4471AudioProcessor.h"

#include <memory>

class EditorFocusGuard;
class EditorRaiseGuard;
class Tarvin2StateButton;
class Tarvin2StateKickButton;
class Tarvin4StateButton3PDT;
class TarvinKnob;
class TarvinModDelayFreq20HzMaxLog10Knob;
class TarvinAlertComponent;
class TarvinModDelaySyncKnob;
class TarvinOverwriteComponent;
class TarvinPresetBrowser;
class TarvinPresetMenu;
class TarvinSplashScreen;
class TarvinVerticalSwitchJ5;

// The plug-in's window: a fixed 325 x 454 panel painted with the background
// artwork and carrying the image controls for the ten parameters, the A/B
// controls, the preset selector and the full-window panels.
//
// The controls set parameters only; every other control follows within one
// refresh tick (50 ms), which polls the processor's three change flags. The
// same tick brings everything up to date after host automation, program
// changes and restored state. Threads: see docs/threading.md.
class LumetraTZ4471AudioProcessorEditor : public juce::AudioProcessorEditor,
                                          public juce::Timer
{
public:
    // The processor's createEditor passes EditorEnvironment::fromSystem().
    LumetraTZ4471AudioProcessorEditor (LumetraTZ4471AudioProcessor& p, EditorEnvironment environment);
    ~LumetraTZ4471AudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // The refresh tick; public so that a test can drive it step by step.
    void timerCallback() override;

    // The file button's menu: saving the preset, its folder, the manual and
    // the website. Items: see OptionsMenuItem.
    void showOptionsMenu();
    void handleOptionsMenuResult (int itemId);

    enum OptionsMenuItem
    {
        savePresetItem = 1,
        savePresetAsItem,
        presetFolderItem,
        userManualItem,
        websiteItem
    };

private:
    //==========================================================================
    // Control actions
    void switchAB();
    void abCopyButtonClicked();
    void bypassButtonClicked();
    void stereoSpreadButtonClicked();
    void syncButtonClicked();
    void showAboutPanel();
    void selectPreviousPreset();
    void selectNextPreset();
    void loadChosenPreset();
    // Loads the menu's current item into the slot; a file that cannot be
    // applied changes nothing but the label's mark, and is explained.
    void loadCurrentPreset();
    juce::String presetLoadFailureMessage (const juce::String& item, const juce::File& file, int result) const;

    // The first factory set is copied into the user preset folder once; the
    // settings file remembers that it was.
    void installDefaultPresets();

    // Refresh steps of the tick
    void refreshControls();
    void refreshABControls();
    void refreshPresetMenu();

    MenuPresenter& menus() const;
    ShellLauncher& shell() const;

    juce::Image copyStripFor (int slot) const;
    int activeSlot() const;
    void notifyHostDisplay();

    // "Save Preset": asks before writing over the stored preset's file, or
    // opens the save browser when there is no such preset to write over.
    void savePreset();
    void showSaveBrowser();

    template <typename Child, typename... Args>
    Child& addChild (std::unique_ptr<Child>& member, const char* name, bool visible, Args&&... args);

    //==========================================================================
    // Fields, in declaration order: the look-and-feel first, so that it outlives
    // every child drawn with it.
    LookAndFeel_TarvinJ5 lookAndFeel_;
    LumetraTZ4471AudioProcessor& processor_;
    const EditorEnvironment environment_;
    bool v100Copied_ = false;
    juce::Image backgroundImage_;
    bool presetRefreshPending_ = true;
    int presetRefreshCount_ = 0;

    std::unique_ptr<Tarvin2StateKickButton> fileButton_;
    std::unique_ptr<Tarvin2StateKickButton> presetDecButton_;
    std::unique_ptr<Tarvin2StateKickButton> presetIncButton_;
    std::unique_ptr<TarvinPresetMenu> presetMenu_;
    std::unique_ptr<Tarvin2StateButton> abButton_;
    std::unique_ptr<Tarvin2StateKickButton> abCopyButton_;
    std::unique_ptr<Tarvin4StateButton3PDT> bypassButton_;
    std::unique_ptr<TarvinVerticalSwitchJ5> typeKnob_;
    std::unique_ptr<TarvinModDelayFreq20HzMaxLog10Knob> rateKnob_;
    std::unique_ptr<TarvinModDelaySyncKnob> rateSyncKnob_;
    std::unique_ptr<TarvinKnob> depthKnob_;
    std::unique_ptr<TarvinKnob> feedbackKnob_;
    std::unique_ptr<TarvinKnob> mixKnob_;
    std::unique_ptr<TarvinKnob> levelKnob_;
    std::unique_ptr<Tarvin2StateButton> stereoSpreadButton_;
    std::unique_ptr<Tarvin2StateButton> syncButton_;
    std::unique_ptr<Tarvin2StateKickButton> type1ShortcutButton_;
    std::unique_ptr<Tarvin2StateKickButton> type2ShortcutButton_;
    std::unique_ptr<Tarvin2StateKickButton> type3ShortcutButton_;
    std::unique_ptr<TarvinPresetBrowser> savePresetBrowser_;
    std::unique_ptr<TarvinOverwriteComponent> overwritePresetComponent_;
    std::unique_ptr<TarvinAlertComponent> alert_;
    std::unique_ptr<Tarvin2StateKickButton> aboutShowButton_;
    std::unique_ptr<TarvinSplashScreen> aboutContainer_;
    std::unique_ptr<EditorRaiseGuard> raiseGuard_;
    std::unique_ptr<EditorFocusGuard> focusGuard_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LumetraTZ4471AudioProcessorEditor)
};
