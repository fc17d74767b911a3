#pragma once

#include <JuceHeader.h>

#include "editor/Tarvin2StateKickButton.h"
#include "editor/TarvinNewFolderComponent.h"

// A modal panel the size of the editor around the framework's file browser,
// with OK and CANCEL image buttons and, when saving, a NEW FOLDER button that
// opens the new-folder dialog. While shown, a 200 ms timer enables OK only for
// a choice OK can act on. Double-clicking a file in the list, or Return in
// the file-name box, acts as a click on OK. Subclasses give OK its action.
class TarvinFileBrowser : public juce::Component,
                          public juce::TextEditor::Listener,
                          public juce::FileBrowserListener,
                          public juce::Timer
{
public:
    // The mode chooses the file browser's flags; 5, saving one file, is the
    // one this plug-in uses.
    enum FileBrowserMode { openFile = 1, openFiles = 2, openFilesAndFolders = 3, openFolder = 4, saveFile = 5 };

    enum TitleImageKind { saveAsTitle = 1, loadTitle = 2 };

    TarvinFileBrowser (const juce::String& name, const juce::String& title, const juce::File& initialFolder,
                       const juce::String& wildcard, int mode, int titleKind, int okButtonKind);
    ~TarvinFileBrowser() override;

    // Modal and visible, with the list read again, an empty file name and
    // OK's state worked out at once. The folder shown is kept from the last
    // time the panel was open.
    virtual void show();
    virtual void hide();

    virtual void createContent (int browserFlags, const juce::String& title);
    virtual void okClicked();
    virtual void cancelClicked();
    virtual void newFolderClicked();
    virtual void setReturnsModalToParent (bool shouldReturn);

    void paint (juce::Graphics& g) override;

    void selectionChanged() override;
    void fileClicked (const juce::File& file, const juce::MouseEvent& event) override;
    void fileDoubleClicked (const juce::File& file) override;
    void browserRootChanged (const juce::File& newRoot) override;

    void timerCallback() override;

    bool canModalEventBeSentToComponent (const juce::Component* target) override;

    // The framework's flags for a mode, or 0 for a mode that builds nothing.
    static int flagsForMode (int mode);

    static juce::Image getButtonImage (int kind);

    juce::FileBrowserComponent* getFileBrowser() const noexcept { return fileBrowser_.get(); }
    TarvinNewFolderComponent* getNewFolderComponent() const noexcept { return newFolderComponent_.get(); }
    bool getReturnsModalToParent() const noexcept { return returnsModalToParent_; }

    // The browser's file-name box, found by type rather than by the
    // framework's child order; null without content.
    juce::TextEditor* getFileNameBox() const;

protected:
    juce::String wildcard_;
    juce::File initialFolder_;
    int mode_;
    int titleKind_;
    int okButtonKind_;
    int cancelButtonKind_ = 3;
    int newFolderButtonKind_ = 8;
    bool returnsModalToParent_ = false;
    juce::Image backgroundImage_;
    juce::Image titleImage_;
    std::unique_ptr<juce::Label> titleText_;
    std::unique_ptr<Tarvin2StateKickButton> okButton_;
    std::unique_ptr<Tarvin2StateKickButton> cancelButton_;
    std::unique_ptr<Tarvin2StateKickButton> newFolderButton_;
    // Declared before the browser that points to it, so it outlives it.
    std::unique_ptr<juce::WildcardFileFilter> fileFilter_;
    std::unique_ptr<juce::FileBrowserComponent> fileBrowser_;
    std::unique_ptr<TarvinNewFolderComponent> newFolderComponent_;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarvinFileBrowser)
};
