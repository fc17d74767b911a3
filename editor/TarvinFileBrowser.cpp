/*
 * Wraps the framework's file browser in an image-skinned modal panel. The constructor normalises
 * the wildcard and builds content only for a known mode. show makes the panel modal, rereads the
 * list, clears the name, focuses the name box and starts a 200 ms timer that keeps OK's enabled
 * state in step with the current choice; hide undoes the modal state and stops the timer. In save
 * mode the new-folder dialog is a hidden child that works on the same file browser.
 */
#include "editor/TarvinFileBrowser.h"
#include "editor/EditorModalScope.h"
#include "editor/ModalPanel.h"
#include "editor/TarvinAlertComponent.h"

#include "LumetraArt.h"

namespace
{
    juce::Image titleImageFor (int kind)
    {
        switch (kind)
        {
            case TarvinFileBrowser::saveAsTitle:
                return juce::ImageFileFormat::loadFrom (LumetraArt::browser_title_save_as_png,
                                                        (size_t) LumetraArt::browser_title_save_as_pngSize);
            case TarvinFileBrowser::loadTitle:
                return juce::ImageFileFormat::loadFrom (LumetraArt::browser_title_load_png,
                                                        (size_t) LumetraArt::browser_title_load_pngSize);
            default:
                // An unknown title kind gives a null image, which paint skips.
                return {};
        }
    }

    void setOkState (juce::Button& ok, bool enabled)
    {
        // The half alpha is what shows OK as disabled, since the image button draws no disabled
        // look of its own.
        ok.setAlpha (enabled ? 1.0f : 0.5f);
        ok.setEnabled (enabled);
    }
}

TarvinFileBrowser::TarvinFileBrowser (const juce::String& name, const juce::String& title,
                                      const juce::File& initialFolder, const juce::String& wildcard,
                                      int mode, int titleKind, int okButtonKind)
    : juce::Component (name),
      wildcard_ (wildcard),
      initialFolder_ (initialFolder),
      mode_ (mode),
      titleKind_ (titleKind),
      okButtonKind_ (okButtonKind)
{
    // An empty or all-blank wildcard becomes "*" so that every file name matches.
    if (! wildcard_.containsNonWhitespaceChars())
        wildcard_ = "*";

    // Modes outside 1 to 5 get 0 flags and no content, leaving every child pointer null, which
    // show checks for.
    if (const int browserFlags = flagsForMode (mode_); browserFlags != 0)
        createContent (browserFlags, title);
}

TarvinFileBrowser::~TarvinFileBrowser()
{
    titleText_.reset();
    okButton_.reset();
    cancelButton_.reset();
    newFolderButton_.reset();
    fileBrowser_.reset();
    fileFilter_.reset();
    newFolderComponent_.reset();
}

int TarvinFileBrowser::flagsForMode (int mode)
{
    using F = juce::FileBrowserComponent;

    switch (mode)
    {
        // Only saveFile adds the framework's overwrite warning; the open modes differ in whether
        // files, folders or several items may be chosen.
        case openFile:            return F::openMode | F::canSelectFiles;
        case openFiles:           return F::openMode | F::canSelectFiles | F::canSelectMultipleItems;
        case openFilesAndFolders: return F::openMode | F::canSelectFiles | F::canSelectDirectories | F::canSelectMultipleItems;
        case openFolder:          return F::openMode | F::canSelectDirectories;
        case saveFile:            return F::saveMode | F::canSelectFiles | F::warnAboutOverwriting;
        default:                  return 0;
    }
}

juce::Image TarvinFileBrowser::getButtonImage (int kind)
{
    // These are the alert panel's strips, so the kind values are TarvinAlertComponent's
    // ButtonImageKind values.
    return TarvinAlertComponent::getButtonImage (kind);
}

void TarvinFileBrowser::createContent (int browserFlags, const juce::String&)
{
    using F = juce::FileBrowserComponent;

    // A file pattern is passed only when files can be chosen, and the "*" folder pattern only when
    // folders can.
    fileFilter_ = std::make_unique<juce::WildcardFileFilter> ((browserFlags & F::canSelectFiles) != 0 ? wildcard_ : juce::String(),
                                                              (browserFlags & F::canSelectDirectories) != 0 ? "*" : juce::String(),
                                                              juce::String());

    backgroundImage_ = juce::ImageFileFormat::loadFrom (LumetraArt::browser_background_png,
                                                        (size_t) LumetraArt::browser_background_pngSize);
    // The panel's size follows the background image.
    setSize (backgroundImage_.getWidth(), backgroundImage_.getHeight());
    titleImage_ = titleImageFor (titleKind_);

    titleText_ = std::make_unique<juce::Label> ("titleText_", juce::String());
    titleText_->setComponentID ("titleText_");
    addAndMakeVisible (titleText_.get());
    titleText_->setJustificationType (juce::Justification::centred);
    titleText_->setColour (juce::Label::textColourId, juce::Colour (0xffffffff));

    // The browser is given a raw pointer to fileFilter_ and no preview component.
    fileBrowser_ = std::make_unique<juce::FileBrowserComponent> (browserFlags, initialFolder_, fileFilter_.get(), nullptr);
    addAndMakeVisible (fileBrowser_.get());
    fileBrowser_->setBounds (12, 59, 300, 275);
    fileBrowser_->setColour (juce::Label::textColourId, juce::Colour (0xffffffff));
    // Registers this panel for the browser's selection, click, double-click and root callbacks.
    fileBrowser_->addListener (this);

    // The name is what the panel asks for: its box comes first whenever the
    // panel itself is given the keyboard focus.
    if (auto* box = getFileNameBox())
        box->setExplicitFocusOrder (1);

    okButton_ = std::make_unique<Tarvin2StateKickButton> ("OK");
    okButton_->setImage (getButtonImage (okButtonKind_));
    addAndMakeVisible (okButton_.get());
    // OK and CANCEL are stacked on the right; in save mode the NEW FOLDER button takes the left
    // slot beside OK.
    okButton_->setBounds (179, 336, 132, 51);
    okButton_->onClick = [this] { okClicked(); };

    cancelButton_ = std::make_unique<Tarvin2StateKickButton> ("CANCEL");
    cancelButton_->setImage (getButtonImage (cancelButtonKind_));
    addAndMakeVisible (cancelButton_.get());
    cancelButton_->setBounds (179, 386, 132, 51);
    cancelButton_->onClick = [this] { cancelClicked(); };

    if (mode_ == saveFile)
    {
        newFolderButton_ = std::make_unique<Tarvin2StateKickButton> ("New Folder");
        newFolderButton_->setImage (getButtonImage (newFolderButtonKind_));
        addAndMakeVisible (newFolderButton_.get());
        newFolderButton_->setBounds (16, 336, 132, 51);

        newFolderComponent_ = std::make_unique<TarvinNewFolderComponent> ("newFolderComponent_", fileBrowser_.get(),
                                                                          "Please enter the name of the new folder:");
        newFolderComponent_->setComponentID ("newFolderComponent_");
        // Added hidden; it stays out of view until newFolderClicked calls its show.
        addChildComponent (newFolderComponent_.get());
        newFolderComponent_->setReturnsModalToParent (true);
        newFolderButton_->onClick = [this] { newFolderClicked(); };
    }
}

juce::TextEditor* TarvinFileBrowser::getFileNameBox() const
{
    if (fileBrowser_ != nullptr)
        for (auto* c : fileBrowser_->getChildren())
            if (auto* box = dynamic_cast<juce::TextEditor*> (c))
                return box;

    return nullptr;
}

void TarvinFileBrowser::show()
{
    // A mode that builds nothing has nothing to show.
    if (fileBrowser_ == nullptr)
        return;

    // The panel is made modal before the layout and the refresh below.
    ModalPanel::showModal (*this, returnsModalToParent_);

    titleText_->setBounds (0, 0, 300, 37);
    fileBrowser_->refresh();
    fileBrowser_->setFileName ({});

    if (mode_ == saveFile)
        newFolderComponent_->setBounds (0, 0, 325, 454);

    // Made visible before the focus grab, since a component that is not showing cannot take the
    // keyboard focus.
    setVisible (true);

    if (auto* box = getFileNameBox())
        box->grabKeyboardFocus();

    // Called once straight away so that OK's state is right as soon as the panel appears, not 200
    // ms later.
    timerCallback();
    startTimer (200);
}

void TarvinFileBrowser::hide()
{
    ModalPanel::hideModal (*this, returnsModalToParent_);
    // Stopping the timer keeps OK from being re-evaluated while the panel is closed.
    stopTimer();
}

void TarvinFileBrowser::okClicked()
{
    hide();
}

void TarvinFileBrowser::cancelClicked()
{
    hide();
}

void TarvinFileBrowser::newFolderClicked()
{
    // Nothing opens outside save mode, or when the browser's current folder is not a directory,
    // for instance one removed since it was listed.
    if (newFolderComponent_ != nullptr && fileBrowser_->getRoot().isDirectory())
        newFolderComponent_->show();
}

void TarvinFileBrowser::setReturnsModalToParent (bool shouldReturn)
{
    returnsModalToParent_ = shouldReturn;
}

void TarvinFileBrowser::paint (juce::Graphics& g)
{
    g.drawImageAt (backgroundImage_, 0, 0);

    // The title is drawn over the background at the origin and skipped when no title kind matched.
    if (titleImage_.isValid())
        g.drawImageAt (titleImage_, 0, 0);

    g.setColour (juce::Colour (0xff808080));
    // A one-pixel grey frame drawn around the whole panel.
    g.drawRect (getLocalBounds().toFloat(), 1.0f);
}

// These three listener callbacks do nothing; OK's state is worked out by the timer instead.
void TarvinFileBrowser::selectionChanged() {}
void TarvinFileBrowser::fileClicked (const juce::File&, const juce::MouseEvent&) {}
void TarvinFileBrowser::browserRootChanged (const juce::File&) {}

// Reached by a double-click on a file in the list and by Return in the
// file-name box; a disabled OK ignores the click.
void TarvinFileBrowser::fileDoubleClicked (const juce::File&)
{
    okButton_->triggerClick();
}

void TarvinFileBrowser::timerCallback()
{
    // Save mode asks the framework whether the typed name makes a usable file. Open-one-file mode
    // needs the first selected entry to be an existing file, so a folder keeps OK off. The other
    // modes never change OK here.
    if (mode_ == saveFile)
    {
        setOkState (*okButton_, fileBrowser_->currentFileIsValid());
    }
    else if (mode_ == openFile)
    {
        const auto chosen = fileBrowser_->getSelectedFile (0);
        setOkState (*okButton_, chosen.existsAsFile());
    }
}

bool TarvinFileBrowser::canModalEventBeSentToComponent (const juce::Component* target)
{
    // The shared editor scope helper decides whether an event may reach target while this panel is
    // modal.
    return EditorModalScope::letsEventThrough (*this, target);
}
