#pragma once

#include <JuceHeader.h>

#include "editor/TarvinOptionMenuTree.h"

#include <memory>
#include <system_error>

class LumetraTZ4471AudioProcessor;

// The editor's preset selector: a folder-tree label over the user preset
// folder that shows the current preset's name, followed by a single "*" once
// the plug-in's values may differ from the preset file's (a parameter changed
// after the load, the file's values differ, or the path names no preset of
// the tree). It reads preset files and hands them to the processor, and writes
// the processor's current slot as a preset file; the document format is the
// processor's.
class TarvinPresetMenu : public TarvinOptionMenuTree
{
public:
    explicit TarvinPresetMenu (const juce::String& name);
    ~TarvinPresetMenu() override;

    // Shows the preset as found (plain name) or not found ("name*").
    void setCurrentItem (const juce::String& path) override;
    // An accepted id shows the plain name.
    void selectItem (int itemId) override;

    // Appends the mark once; further calls leave one "*".
    virtual void markModified();

    // Re-reads the current preset file and marks the label when the
    // processor's values differ from it. Never removes the mark.
    virtual void checkModified (LumetraTZ4471AudioProcessor* processor);

    // Reads the preset file (a path relative to the root, or absolute) and
    // loads it through the processor, which stores path as the current
    // slot's preset when it applies the values; returns the processor's
    // preset load result, or 0 when nothing could be read. Changes neither
    // the current item nor the label.
    virtual int loadPreset (LumetraTZ4471AudioProcessor* processor, const juce::String& path);

    // Writes the processor's current slot as a preset file and, when that
    // succeeded, makes the file the current item (relative to the root when it
    // lies inside). Returns whether the file was written; on failure no file is
    // left behind and neither the current item nor the label changes. The
    // processor's stored preset path is the caller's to update.
    virtual bool savePreset (LumetraTZ4471AudioProcessor* processor, const juce::String& path);

    // Why the last savePreset failed, as the system reported it; empty after
    // a save that succeeded.
    std::error_code getLastSaveError() const noexcept { return lastSaveError_; }

    // Sets the mark state without touching the text.
    virtual void setModifiedMark (bool isShown);

    void mouseDown (const juce::MouseEvent& event) override;

private:
    void showPlainName (const juce::String& name);

    // Whether the label's text currently ends with the mark this class added.
    bool modifiedMarkShown_ = false;
    // The document read last by loadPreset or checkModified, null when that
    // file did not parse. Only a holder: nothing reads it afterwards.
    std::unique_ptr<juce::XmlElement> currentPresetXml_;
    std::error_code lastSaveError_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarvinPresetMenu)
};
