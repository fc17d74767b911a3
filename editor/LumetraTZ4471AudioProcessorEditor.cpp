#include "editor/LumetraTZ4471AudioProcessorEditor.h"

#include "dsp/SyncDivisions.h"
#include "editor/EditorFocusGuard.h"
#include "editor/EditorLayout.h"
#include "editor/EditorRaiseGuard.h"
#include "editor/FactoryPresets.h"
#include "editor/FilmstripFrames.h"
#include "editor/MenuPresenter.h"
#include "editor/PluginSettings.h"
#include "editor/ProductLinks.h"
#include "editor/ShellLauncher.h"
#include "editor/Tarvin2StateButton.h"
#include "editor/TarvinAlertComponent.h"
#include "editor/Tarvin2StateKickButton.h"
#include "editor/Tarvin4StateButton3PDT.h"
#include "editor/TarvinKnob.h"
#include "editor/TarvinModDelayFreq20HzMaxLog10Knob.h"
#include "editor/TarvinModDelaySyncKnob.h"
#include "editor/TarvinOverwriteComponent.h"
#include "editor/TarvinPresetBrowser.h"
#include "editor/TarvinPresetMenu.h"
#include "editor/TarvinSplashScreen.h"
#include "editor/TarvinVerticalSwitchJ5.h"
#include "processor/PatchDocument.h"
#include "processor/PresetPath.h"
#include "processor/ProductFacts.h"

#include "LumetraArt.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace
{
namespace Layout = EditorLayout;

constexpr int refreshIntervalMs = 50;
// The preset menu is read again in this many ticks after the one that
// handled a preset change, so the name follows a file that is still being
// written when the change arrives.
constexpr int extraPresetRefreshes = 3;
// The lever of the model switch travels this far (in pixels) over all three positions.
constexpr double modelSwitchDragLength = 45.0;

// The preset menu and the save browser list preset files only.
juce::String presetWildcard()
{
    return juce::String ("*") + ProductFacts::presetExtension;
}

juce::Image artwork (const char* data, int size)
{
    return juce::ImageFileFormat::loadFrom (data, (size_t) size);
}

// Every open editor's look-and-feel, oldest first (message thread only). The
// framework's default look-and-feel is process-wide, so with two instances of
// the plug-in open in one host, closing one must hand the default to an editor
// still open instead of clearing it under that editor's menus and browsers.
std::vector<juce::LookAndFeel*>& liveLookAndFeels()
{
    static std::vector<juce::LookAndFeel*> live;
    return live;
}

void registerLookAndFeel (juce::LookAndFeel& lookAndFeel)
{
    liveLookAndFeels().push_back (&lookAndFeel);
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
}

void releaseLookAndFeel (juce::LookAndFeel& lookAndFeel)
{
    auto& live = liveLookAndFeels();
    live.erase (std::remove (live.begin(), live.end(), &lookAndFeel), live.end());
    juce::LookAndFeel::setDefaultLookAndFeel (live.empty() ? nullptr : live.back());
}

int indexOf (const juce::AudioParameterChoice& p) { return juce::jlimit (0, p.choices.size() - 1, p.getIndex()); }
int lastIndexOf (const juce::AudioParameterChoice& p) { return p.choices.size() - 1; }
} // namespace

//==============================================================================
template <typename Child, typename... Args>
Child& LumetraTZ4471AudioProcessorEditor::addChild (std::unique_ptr<Child>& member, const char* name, bool visible,
                                                    Args&&... args)
{
    member = std::make_unique<Child> (name, std::forward<Args> (args)...);

    if (visible)
        addAndMakeVisible (member.get(), -1);
    else
        addChildComponent (member.get(), -1);

    return *member;
}

LumetraTZ4471AudioProcessorEditor::LumetraTZ4471AudioProcessorEditor (LumetraTZ4471AudioProcessor& p,
                                                                      EditorEnvironment environment)
    : juce::AudioProcessorEditor (p), processor_ (p), environment_ (std::move (environment))
{
    registerLookAndFeel (lookAndFeel_);

    // Before the children: the preset menu lists what the install copied.
    v100Copied_ = PluginSettings::readV100Copied (environment_.folders.settingsFile());
    installDefaultPresets();

    backgroundImage_ = artwork (LumetraArt::background_png, LumetraArt::background_pngSize);

    // Children in z-order. Each takes its state from the processor without
    // notification before its action is assigned, so building the window
    // sends nothing back to the processor or the host.
    auto& fileButton = addChild (fileButton_, "fileButton_", true);
    fileButton.setImage (artwork (LumetraArt::file_button_png, LumetraArt::file_button_pngSize));
    fileButton.onClick = [this] { showOptionsMenu(); };

    auto& presetDec = addChild (presetDecButton_, "presetDecButton_", true);
    presetDec.setImage (artwork (LumetraArt::preset_prev_png, LumetraArt::preset_prev_pngSize));

    auto& presetInc = addChild (presetIncButton_, "presetIncButton_", true);
    presetInc.setImage (artwork (LumetraArt::preset_next_png, LumetraArt::preset_next_pngSize));

    auto& presetMenu = addChild (presetMenu_, "presetMenu_", true);
    presetMenu.setMenuPresenter (menus());
    presetMenu.setRootFolder (environment_.folders.userPresetFolder().getFullPathName());
    presetMenu.setWildcard (presetWildcard());
    presetMenu.setCurrentItem (processor_.getCurrentPresetPath());
    presetMenu.setColour (juce::Label::textColourId, juce::Colour (0xff000000));

    presetDec.onClick = [this] { selectPreviousPreset(); };
    presetInc.onClick = [this] { selectNextPreset(); };
    presetMenu.onTextChange = [this] { loadChosenPreset(); };

    const int slot = activeSlot();

    auto& ab = addChild (abButton_, "abButton_", true);
    ab.setImage (artwork (LumetraArt::ab_switch_png, LumetraArt::ab_switch_pngSize));
    ab.setToggleState (slot != 0, juce::dontSendNotification);
    ab.onClick = [this] { switchAB(); };

    auto& abCopy = addChild (abCopyButton_, "abCopyButton_", true);
    abCopy.setImage (copyStripFor (slot));
    abCopy.onClick = [this] { abCopyButtonClicked(); };

    auto& bypass = addChild (bypassButton_, "bypassButton_", true);
    bypass.setImage (artwork (LumetraArt::footswitch_png, LumetraArt::footswitch_pngSize));
    bypass.setToggleState (processor_.onBypassParam_->get(), juce::dontSendNotification);
    bypass.onClick = [this] { bypassButtonClicked(); };

    auto& stereo = addChild (stereoSpreadButton_, "stereoSpreadButton_", true);
    stereo.setImage (artwork (LumetraArt::stereo_button_png, LumetraArt::stereo_button_pngSize));
    stereo.setToggleState (processor_.stereoParam_->get(), juce::dontSendNotification);
    stereo.onClick = [this] { stereoSpreadButtonClicked(); };

    auto& sync = addChild (syncButton_, "syncButton_", true);
    sync.setImage (artwork (LumetraArt::sync_button_png, LumetraArt::sync_button_pngSize));
    sync.setToggleState (processor_.syncParam_->get(), juce::dontSendNotification);
    sync.onClick = [this] { syncButtonClicked(); };

    auto& type = addChild (typeKnob_, "typeKnob_", true);
    type.setImage (artwork (LumetraArt::model_switch_png, LumetraArt::model_switch_pngSize));
    type.setPosition (indexOf (*processor_.phaserTypeParam_));
    type.setFramesAscending (true);
    type.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    type.onValueChange = [this]
    {
        // A switch without its strip has no positions and could report -1.
        *processor_.phaserTypeParam_ = juce::jlimit (0, lastIndexOf (*processor_.phaserTypeParam_),
                                                     typeKnob_->getPosition());
    };

    // Invisible click zones over the three printed model names.
    std::unique_ptr<Tarvin2StateKickButton>* shortcuts[] { &type1ShortcutButton_, &type2ShortcutButton_,
                                                           &type3ShortcutButton_ };
    const char* shortcutNames[] { "type1ShortcutButton_", "type2ShortcutButton_", "type3ShortcutButton_" };

    for (int model = 0; model < 3; ++model)
        addChild (*shortcuts[model], shortcutNames[model], true).onClick = [this, model]
        {
            *processor_.phaserTypeParam_ = model;
        };

    auto& rate = addChild (rateKnob_, "rateKnob_", false);
    rate.setImage (artwork (LumetraArt::knob_rate_png, LumetraArt::knob_rate_pngSize), FilmstripFrames::knob);
    rate.setValue (processor_.rateParam_->get(), juce::dontSendNotification);
    rate.setPopupDisplayEnabled (true, true, this, 2000);
    rate.setDoubleClickReturnValue (true, 0.2f, juce::ModifierKeys::altModifier);
    rate.onValueChange = [this] { *processor_.rateParam_ = (float) rateKnob_->getValue(); };

    auto& rateSync = addChild (rateSyncKnob_, "rateSyncKnob_", false);
    rateSync.setImage (artwork (LumetraArt::knob_rate_sync_png, LumetraArt::knob_rate_sync_pngSize), SyncDivisions::count);
    rateSync.setValue ((float) indexOf (*processor_.rateSyncParam_) / (float) lastIndexOf (*processor_.rateSyncParam_),
                       juce::dontSendNotification);
    rateSync.setPopupDisplayEnabled (true, true, this, 2000);
    rateSync.setDoubleClickReturnValue (true, (double) (1.0f / 6.0f), juce::ModifierKeys::altModifier);
    rateSync.onValueChange = [this]
    {
        *processor_.rateSyncParam_ = juce::roundToInt (rateSyncKnob_->getValue()
                                                       * (double) lastIndexOf (*processor_.rateSyncParam_));
    };

    const bool syncOn = processor_.syncParam_->get();
    rate.setVisible (! syncOn);
    rateSync.setVisible (syncOn);

    struct PlainKnob
    {
        std::unique_ptr<TarvinKnob>& member;
        const char* name;
        const char* strip;
        int stripSize;
        juce::AudioParameterFloat* parameter;
        double doubleClickValue;
    };

    const PlainKnob plainKnobs[] {
        { depthKnob_, "depthKnob_", LumetraArt::knob_depth_png, LumetraArt::knob_depth_pngSize,
          processor_.depthParam_, (double) 0.2f },
        { feedbackKnob_, "feedbackKnob_", LumetraArt::knob_feedback_png, LumetraArt::knob_feedback_pngSize,
          processor_.feedbackParam_, 0.5 },
        { mixKnob_, "mixKnob_", LumetraArt::knob_mix_png, LumetraArt::knob_mix_pngSize,
          processor_.mixParam_, 0.5 },
        { levelKnob_, "levelKnob_", LumetraArt::knob_level_png, LumetraArt::knob_level_pngSize,
          processor_.levelParam_, 0.5 },
    };

    for (const auto& k : plainKnobs)
    {
        auto& knob = addChild (k.member, k.name, true);
        knob.setImage (artwork (k.strip, k.stripSize), FilmstripFrames::knob);
        knob.setValue (k.parameter->get(), juce::dontSendNotification);
        knob.setDoubleClickReturnValue (true, k.doubleClickValue, juce::ModifierKeys::altModifier);
        knob.onValueChange = [&knob, parameter = k.parameter] { *parameter = (float) knob.getValue(); };
    }

    addChild (aboutShowButton_, "aboutShowButton_", true).onClick = [this] { showAboutPanel(); };
    addChild (aboutContainer_, "aboutContainer_", false);

    // The panels lie above every control, the alert topmost. None hands the
    // modal state back: the editor under them is not modal.
    const auto presetFolder = environment_.folders.userPresetFolder();
    addChild (savePresetBrowser_, "savePresetBrowser_", false, "Save", presetFolder, presetWildcard(), &processor_,
              presetMenu_.get()).setReturnsModalToParent (false);

    auto& overwrite = addChild (overwritePresetComponent_, "overwritePresetComponent_", false, &processor_,
                                presetMenu_.get());
    overwrite.setReturnsModalToParent (false);
    overwrite.onSaveFailed = [this] (const juce::String& message)
    {
        // Reported as the save browser reports its own failures.
        alert_->setMessage (message);
        alert_->show (TarvinAlertComponent::okOnly, TarvinAlertComponent::errorIcon);
    };

    addChild (alert_, "alert_", false).setReturnsModalToParent (false);

    // The first tick shows the processor's state in full: every control, the
    // A/B lever with its copy strip, and the preset name.
    processor_.presetChanged_ = true;
    processor_.parametersChanged_ = true;
    processor_.abChanged_ = true;
    presetRefreshPending_ = true;
    presetRefreshCount_ = 0;

    setSize (backgroundImage_.getWidth(), backgroundImage_.getHeight());
    raiseGuard_ = std::make_unique<EditorRaiseGuard> (*this);
    focusGuard_ = std::make_unique<EditorFocusGuard> (*this);
    startTimer (refreshIntervalMs);
}

LumetraTZ4471AudioProcessorEditor::~LumetraTZ4471AudioProcessorEditor()
{
    // A host may close the window while a popup menu of this editor is open:
    // end it first, so that nothing it returns reaches a deleted editor.
    juce::PopupMenu::dismissAllActiveMenus();
    focusGuard_.reset();
    raiseGuard_.reset();

    fileButton_.reset();
    presetDecButton_.reset();
    presetIncButton_.reset();
    abButton_.reset();
    abCopyButton_.reset();
    bypassButton_.reset();
    typeKnob_.reset();
    rateKnob_.reset();
    rateSyncKnob_.reset();
    depthKnob_.reset();
    feedbackKnob_.reset();
    mixKnob_.reset();
    levelKnob_.reset();
    stereoSpreadButton_.reset();
    syncButton_.reset();
    type1ShortcutButton_.reset();
    type2ShortcutButton_.reset();
    type3ShortcutButton_.reset();
    aboutShowButton_.reset();
    aboutContainer_.reset();
    savePresetBrowser_.reset();
    overwritePresetComponent_.reset();
    alert_.reset();

    // Rewritten at every closing, whether or not anything changed.
    PluginSettings::writeV100Copied (environment_.folders.settingsFile(), v100Copied_);

    stopTimer();
    releaseLookAndFeel (lookAndFeel_);
}

//==============================================================================
void LumetraTZ4471AudioProcessorEditor::paint (juce::Graphics& g)
{
    const int w = backgroundImage_.getWidth();
    const int h = backgroundImage_.getHeight();
    g.drawImage (backgroundImage_, 0, 0, w, h, 0, 0, w, h);
}

void LumetraTZ4471AudioProcessorEditor::resized()
{
    fileButton_->setBounds (Layout::fileButton);
    presetDecButton_->setBounds (Layout::presetPrev);
    presetIncButton_->setBounds (Layout::presetNext);
    presetMenu_->setBounds (Layout::presetWindow);
    abButton_->setBounds (Layout::abSwitch);
    abCopyButton_->setBounds (Layout::abCopy);
    bypassButton_->setBounds (Layout::footswitch);
    stereoSpreadButton_->setBounds (Layout::stereoButton);
    syncButton_->setBounds (Layout::syncButton);
    typeKnob_->setBounds (Layout::modelSwitch);
    typeKnob_->setDragLength (modelSwitchDragLength);
    type1ShortcutButton_->setBounds (Layout::modelName[0]);
    type2ShortcutButton_->setBounds (Layout::modelName[1]);
    type3ShortcutButton_->setBounds (Layout::modelName[2]);
    rateKnob_->setBounds (Layout::rateKnob);
    rateSyncKnob_->setBounds (Layout::rateKnob);
    depthKnob_->setBounds (Layout::depthKnob);
    feedbackKnob_->setBounds (Layout::feedbackKnob);
    mixKnob_->setBounds (Layout::mixKnob);
    levelKnob_->setBounds (Layout::levelKnob);
    aboutShowButton_->setBounds (Layout::logo);
    aboutContainer_->setBounds (Layout::aboutPanel);
    savePresetBrowser_->setBounds (Layout::editor);
    overwritePresetComponent_->setBounds (Layout::editor);
    alert_->setBounds (Layout::editor);
}

//==============================================================================
// Refresh

void LumetraTZ4471AudioProcessorEditor::timerCallback()
{
    // Each flag is taken and cleared in one step, so a change raised while
    // this tick refreshes is kept for the next tick. The processor raises the
    // A/B and preset flags before the parameters flag, so a tick that sees the
    // parameters flag also sees the other two of the same change.
    if (processor_.parametersChanged_.exchange (false))
    {
        const bool abChanged = processor_.abChanged_.exchange (false);
        const bool presetChanged = processor_.presetChanged_.exchange (false);

        refreshControls();

        if (abChanged)
            refreshABControls();

        if (presetChanged)
        {
            refreshPresetMenu();
            presetRefreshPending_ = true;
            presetRefreshCount_ = 0;
        }
        else
        {
            // Host automation or a control: the values may no longer be the
            // preset's, and comparing with the file at every change would
            // read it at the automation's rate.
            presetMenu_->markModified();
        }
    }

    if (presetRefreshPending_ && presetRefreshCount_ < extraPresetRefreshes)
    {
        refreshPresetMenu();
        ++presetRefreshCount_;
    }
}

void LumetraTZ4471AudioProcessorEditor::refreshControls()
{
    auto& p = processor_;
    bypassButton_->setToggleState (p.onBypassParam_->get(), juce::dontSendNotification);
    typeKnob_->setPosition (indexOf (*p.phaserTypeParam_));
    rateKnob_->setValue (p.rateParam_->get(), juce::dontSendNotification);
    rateSyncKnob_->setValue ((float) indexOf (*p.rateSyncParam_) / (float) lastIndexOf (*p.rateSyncParam_),
                            juce::dontSendNotification);

    const bool syncOn = p.syncParam_->get();
    rateKnob_->setVisible (! syncOn);
    rateSyncKnob_->setVisible (syncOn);

    depthKnob_->setValue (p.depthParam_->get(), juce::dontSendNotification);
    feedbackKnob_->setValue (p.feedbackParam_->get(), juce::dontSendNotification);
    mixKnob_->setValue (p.mixParam_->get(), juce::dontSendNotification);
    levelKnob_->setValue (p.levelParam_->get(), juce::dontSendNotification);
    stereoSpreadButton_->setToggleState (p.stereoParam_->get(), juce::dontSendNotification);
    syncButton_->setToggleState (syncOn, juce::dontSendNotification);
}

void LumetraTZ4471AudioProcessorEditor::refreshABControls()
{
    const int slot = activeSlot();
    abButton_->setToggleState (slot != 0, juce::dontSendNotification);
    abCopyButton_->setImage (copyStripFor (slot));
}

void LumetraTZ4471AudioProcessorEditor::refreshPresetMenu()
{
    presetMenu_->setCurrentItem (processor_.getCurrentPresetPath());
    presetMenu_->checkModified (&processor_);
}

//==============================================================================
// Control actions

void LumetraTZ4471AudioProcessorEditor::switchAB()
{
    const int slot = abButton_->getToggleState() ? 1 : 0;

    presetMenu_->setCurrentItem (processor_.getPresetPath (slot));
    abCopyButton_->setImage (copyStripFor (slot));

    // Every one of the ten values goes to the host, also those that are the
    // same in both slots, with processing suspended and one model
    // resynchronisation at the end.
    processor_.selectSlot (slot);

    // The lever and the copy strip are already right: no A/B refresh.
    processor_.presetChanged_ = true;
    processor_.parametersChanged_ = true;
    notifyHostDisplay();
}

void LumetraTZ4471AudioProcessorEditor::abCopyButtonClicked()
{
    // The processor's slot, not the lever: after a host program change the
    // lever can show the old slot until the next tick, and copying in its
    // direction would overwrite the values the user hears.
    const int from = activeSlot();
    processor_.copyChannel (from, 1 - from);
}

void LumetraTZ4471AudioProcessorEditor::bypassButtonClicked()
{
    *processor_.onBypassParam_ = bypassButton_->getToggleState();
}

void LumetraTZ4471AudioProcessorEditor::stereoSpreadButtonClicked()
{
    *processor_.stereoParam_ = stereoSpreadButton_->getToggleState();
}

void LumetraTZ4471AudioProcessorEditor::syncButtonClicked()
{
    *processor_.syncParam_ = syncButton_->getToggleState();
}

void LumetraTZ4471AudioProcessorEditor::showAboutPanel()
{
    aboutContainer_->getVersionLabel().setText (ProductFacts::aboutVersion, juce::dontSendNotification);
    aboutContainer_->show();
}

void LumetraTZ4471AudioProcessorEditor::selectPreviousPreset()
{
    presetMenu_->selectPreviousItem();
    loadCurrentPreset();
}

void LumetraTZ4471AudioProcessorEditor::selectNextPreset()
{
    presetMenu_->selectNextItem();
    loadCurrentPreset();
}

void LumetraTZ4471AudioProcessorEditor::loadChosenPreset()
{
    loadCurrentPreset();
}

void LumetraTZ4471AudioProcessorEditor::loadCurrentPreset()
{
    const auto item = presetMenu_->getCurrentItem();
    const auto file = PresetPath::toFile (environment_.folders.userPresetFolder(), item);
    const bool fileExists = file.existsAsFile();
    const int result = fileExists ? presetMenu_->loadPreset (&processor_, item) : PresetLoadResult::notAPreset;

    if (fileExists && result != PresetLoadResult::applied && result != PresetLoadResult::newerVersion)
    {
        // Nothing of the file reached the sound, so the slot keeps its preset
        // and the host its program name. The label keeps the picked name, so
        // that the arrows go on from there instead of stepping back onto the
        // same file, but marked: the values are not that file's.
        presetMenu_->markModified();
        // The refreshes still due from the last preset change would put that
        // preset's name back, and the arrows would then step onto this file
        // again and again.
        presetRefreshPending_ = false;
        alert_->setMessage (presetLoadFailureMessage (item, file, result));
        alert_->show (TarvinAlertComponent::okOnly, TarvinAlertComponent::errorIcon);
        return;
    }

    // A loaded preset became the slot's preset within its load. A missing
    // file (gone since the scan, or no preset in the folder at all) still
    // becomes it: its name then shows marked, and a project keeps naming a
    // preset that another machine may have.
    if (! fileExists)
        processor_.setCurrentPresetPath (item);

    if (result == PresetLoadResult::newerVersion)
    {
        // Applied, as far as this version understands it.
        alert_->setMessage ("\"" + item + "\"\nwas made using a newer version of " + processor_.getName()
                            + ".\nTo use this preset correctly, please install the newest version from: "
                            + ProductLinks::downloadsPage);
        alert_->show (TarvinAlertComponent::okOnly, TarvinAlertComponent::warningIcon);
    }

    processor_.presetChanged_ = true;
    processor_.parametersChanged_ = true;
    notifyHostDisplay();
}

juce::String LumetraTZ4471AudioProcessorEditor::presetLoadFailureMessage (const juce::String& item,
                                                                          const juce::File& file, int result) const
{
    juce::String reason;

    if (result == PresetLoadResult::otherProduct)
        reason = "is a preset of another product.";
    else if (! file.hasReadAccess())
        reason = "could not be read.";
    else
        reason = "is not a preset of " + processor_.getName() + ".";

    return "Couldn't load the preset!\n\n\"" + item + "\"\n" + reason;
}

void LumetraTZ4471AudioProcessorEditor::installDefaultPresets()
{
    v100Copied_ = FactoryPresets::install (environment_.folders, v100Copied_);
}

//==============================================================================
// Options menu

void LumetraTZ4471AudioProcessorEditor::showOptionsMenu()
{
    juce::PopupMenu menu;
    menu.addItem (savePresetItem, "Save Preset");
    menu.addItem (savePresetAsItem, "Save Preset As...");
    menu.addSeparator();
    menu.addItem (presetFolderItem, "Go to Preset Folder...");
    menu.addSeparator();
    menu.addItem (userManualItem, "User Manual");
    menu.addSeparator();
    menu.addItem (websiteItem, "Tarvin Website");

    // The menu runs a nested message loop, during which the host may close
    // the window and delete this editor.
    juce::Component::SafePointer<LumetraTZ4471AudioProcessorEditor> self (this);
    const int result = menus().show (menu, juce::PopupMenu::Options()
                                               .withTargetComponent (fileButton_.get())
                                               .withStandardItemHeight (20)
                                               .withDeletionCheck (*this));
    if (self == nullptr)
        return;

    handleOptionsMenuResult (result);
}

void LumetraTZ4471AudioProcessorEditor::handleOptionsMenuResult (int itemId)
{
    const auto& folders = environment_.folders;

    switch (itemId)
    {
        case savePresetItem:
            savePreset();
            break;

        case savePresetAsItem:
            showSaveBrowser();
            break;

        case presetFolderItem:
            // Before the first save (or with no factory presets installed)
            // the folder does not exist yet; the user asking for it gets it,
            // empty, rather than nothing at all.
            folders.createUserPresetFolder();
            shell().openFolder (folders.userPresetFolder());
            break;

        case userManualItem:
        {
            const auto manual = folders.manualFile();

            if (manual.existsAsFile())
            {
                shell().openDocument (manual);
            }
            else
            {
                alert_->setMessage ("User manual on: \"" + manual.getFullPathName() + "\" is not available.");
                alert_->show (TarvinAlertComponent::okOnly, TarvinAlertComponent::errorIcon);
            }
            break;
        }

        case websiteItem:
            shell().openWebAddress (ProductLinks::website);
            break;

        default:
            break;
    }
}

void LumetraTZ4471AudioProcessorEditor::savePreset()
{
    const auto folder = environment_.folders.userPresetFolder();
    const auto file = PresetPath::toFile (folder, processor_.getCurrentPresetPath());

    // The stored path may come from a shared project and name anything. Only
    // a preset file of the user's own folder is offered for writing over;
    // anything else (absolute, leading out of the folder, a folder, another
    // kind of file, missing) is saved under a new name instead.
    std::error_code error;
    const bool isPresetFile = file != folder && PresetPath::isInside (folder, file)
                              && file.hasFileExtension (ProductFacts::presetExtension)
                              && std::filesystem::is_regular_file (file.getFullPathName().toStdString(), error);

    if (! isPresetFile)
    {
        showSaveBrowser();
        return;
    }

    overwritePresetComponent_->targetPath_ = file.getFullPathName();
    overwritePresetComponent_->setMessage ("Are you sure you want to overwrite this preset?\n\n\""
                                           + PresetPath::relative (folder, file) + "\"");
    overwritePresetComponent_->show (TarvinAlertComponent::okAndCancel, TarvinAlertComponent::warningIcon);
}

void LumetraTZ4471AudioProcessorEditor::showSaveBrowser()
{
    // The browser opens in the user preset folder, which must exist for it.
    environment_.folders.createUserPresetFolder();
    savePresetBrowser_->show();
}

MenuPresenter& LumetraTZ4471AudioProcessorEditor::menus() const
{
    return environment_.menus != nullptr ? *environment_.menus : MenuPresenter::getDefault();
}

ShellLauncher& LumetraTZ4471AudioProcessorEditor::shell() const
{
    return environment_.shell != nullptr ? *environment_.shell : ShellLauncher::current();
}

//==============================================================================
juce::Image LumetraTZ4471AudioProcessorEditor::copyStripFor (int slot) const
{
    // Decoded afresh at every A/B change.
    return slot != 0 ? artwork (LumetraArt::copy_b_to_a_png, LumetraArt::copy_b_to_a_pngSize)
                     : artwork (LumetraArt::copy_a_to_b_png, LumetraArt::copy_a_to_b_pngSize);
}

int LumetraTZ4471AudioProcessorEditor::activeSlot() const
{
    return processor_.getActiveSlot (processor_.getCurrentProgram());
}

void LumetraTZ4471AudioProcessorEditor::notifyHostDisplay()
{
    // The program's name may have changed with its preset. Only the display:
    // the default flags would also report a latency change, which makes some
    // hosts reconfigure the plug-in.
    processor_.updateHostDisplay (juce::AudioProcessorListener::ChangeDetails().withProgramChanged (true));
}
