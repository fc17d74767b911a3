#pragma once

// Helpers for the editor window tests: the editor built directly on a real
// processor, its children found by component name (the product needs no test
// hooks), what the host is told, and which frame of a strip a child shows.
#include "editor/LumetraTZ4471AudioProcessorEditor.h"
#include "editor/ShellLauncher.h"
#include "processor/ProductFacts.h"
#include "FolderTestSupport.h"
#include "MenuTestSupport.h"
#include "unit/processor/StateTestSupport.h"
#include "WidgetTestSupport.h"

#include "LumetraArt.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace editortest
{
using Processor = LumetraTZ4471AudioProcessor;
using Editor = LumetraTZ4471AudioProcessorEditor;

// The direct child of `parent` with this component name; fails the test when
// there is none or it has another class.
template <typename T = juce::Component>
T& child (juce::Component& parent, const juce::String& name)
{
    for (auto* c : parent.getChildren())
        if (c->getName() == name)
            if (auto* typed = dynamic_cast<T*> (c))
                return *typed;

    ADD_FAILURE() << "no child " << name;
    throw std::runtime_error ("missing child");
}

// What the host hears from the processor: parameter values, gestures and
// display updates, in order.
struct HostLog : juce::AudioProcessorListener
{
    explicit HostLog (Processor& p) : processor (p) { processor.addListener (this); }
    ~HostLog() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        changes.push_back ({ index, value });
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { ++displayUpdates; }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++gestures; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++gestures; }

    void clear()
    {
        changes.clear();
        gestures = 0;
        displayUpdates = 0;
    }

    struct Change
    {
        int index;
        float value;
    };

    Processor& processor;
    std::vector<Change> changes;
    int gestures = 0;
    int displayUpdates = 0;
};

inline juce::Image embedded (const char* data, int size)
{
    return juce::ImageFileFormat::loadFrom (data, (size_t) size);
}

using widgettest::isBlank;

// The child painted alone (with its own children) at its own size.
inline juce::Image render (juce::Component& c) { return widgettest::paint (c); }

// Mean difference per channel between the canvas and frame k of `strip`
// (numFrames frames stacked vertically) stretched to the canvas.
inline double frameDifference (const juce::Image& canvas, const juce::Image& strip, int numFrames, int k)
{
    const int frameHeight = strip.getHeight() / numFrames;
    const auto frame = strip.getClippedImage ({ 0, k * frameHeight, strip.getWidth(), frameHeight })
                           .rescaled (canvas.getWidth(), canvas.getHeight());
    double difference = 0.0;

    for (int y = 0; y < canvas.getHeight(); ++y)
        for (int x = 0; x < canvas.getWidth(); ++x)
        {
            const auto a = canvas.getPixelAt (x, y);
            const auto b = frame.getPixelAt (x, y);
            difference += std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen())
                          + std::abs (a.getBlue() - b.getBlue()) + std::abs (a.getAlpha() - b.getAlpha());
        }

    return difference / (4.0 * canvas.getWidth() * canvas.getHeight());
}

// The frame of `strip` that the child shows, or -1 when it draws nothing or
// nothing close to any frame.
inline int shownFrame (juce::Component& c, const juce::Image& strip, int numFrames)
{
    const auto canvas = render (c);
    if (isBlank (canvas))
        return -1;

    int best = -1;
    double bestDifference = 0.0;

    for (int k = 0; k < numFrames; ++k)
    {
        const double difference = frameDifference (canvas, strip, numFrames, k);
        if (best < 0 || difference < bestDifference)
        {
            best = k;
            bestDifference = difference;
        }
    }

    return bestDifference < 2.0 ? best : -1;
}

// Writes a preset file holding `values` at relativePath ('/' separators) below
// folder, with the processor's own writer; a presetVersion other than the
// current one makes it a preset of another version.
inline juce::File writePreset (const juce::File& folder, const juce::String& relativePath,
                               const statetest::Values& values, const juce::String& presetVersion = {})
{
    Processor scratch;
    statetest::setSlot (scratch, 0, 0, values, {});
    scratch.pushCurrentSlotToParameters();

    juce::XmlElement document (ProductFacts::patchRootTag);
    scratch.createPatchXml (document, true);
    if (presetVersion.isNotEmpty())
        document.getChildByName ("Properties")->setAttribute ("presetVersion", presetVersion);

    const auto file = folder.getChildFile (relativePath);
    file.getParentDirectory().createDirectory();
    EXPECT_TRUE (document.writeTo (file));
    return file;
}

// Records what the editor would open instead of starting anything.
struct FakeShell : ShellLauncher
{
    juce::StringArray started;

    bool start (const juce::String& target) override
    {
        started.add (target);
        return true;
    }
};

// Temporary plug-in folders, a scripted popup presenter and a recording
// launcher: what an editor under test gets instead of the user's documents,
// real menus and the desktop.
struct TestWorld
{
    foldertest::TempRoots roots;
    menutest::FakeMenuPresenter menus;
    FakeShell shell;

    EditorEnvironment environment() { return { roots.folders, &menus, &shell }; }
    juce::File presetFolder() const { return roots.folders.userPresetFolder(); }
};

// A processor and its editor, opened on demand; the editor is deleted before
// the processor, as the host does.
struct EditorFixture : ::testing::Test
{
    TestWorld world;
    Processor processor;
    HostLog host { processor };
    std::unique_ptr<Editor> editor;

    Editor& open()
    {
        editor = std::make_unique<Editor> (processor, world.environment());
        return *editor;
    }

    // Opened, the first refresh done and the host log cleared: the state from
    // which a control is operated.
    Editor& openSettled()
    {
        open();
        tick();
        host.clear();
        return *editor;
    }

    void tick() { editor->timerCallback(); }

    void TearDown() override { editor.reset(); }
};
} // namespace editortest
