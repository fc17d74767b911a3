// The plug-in's editor the way a user meets it: opened by a host of ours into
// a real X window through the VST2 interface, kept alive by the host's idle
// calls, looked at, and closed and opened again.
#include "EditorScreenshot.h"
#include "ManagedDesktop.h"
#include "VstEditorWindow.h"
#include "VstPlugin.h"
#include "WindowManager.h"
#include "XErrorLog.h"

#include "editor/PluginFolders.h"
#include "editor/TarvinFileBrowser.h"
#include "processor/LumetraTZ4471AudioProcessor.h"
#include "processor/PresetPath.h"
#include "processor/ProductFacts.h"
#include "tools/artwork/ArtworkCatalogue.h"
#include "tools/artwork/ArtworkPreview.h"
#include "editor/EditorLayout.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <functional>

namespace
{
namespace L = EditorLayout;
using lumetra::art::ArtworkCatalogue;
using lumetra::art::ArtworkPreview;

#define SKIP_WITHOUT_DISPLAY()                                                   \
    if (VstEditorWindow::available()) {}                                         \
    else GTEST_SKIP() << "needs an X display (run under xvfb-run -a)"

// The plug-in's own editor has the artwork's size; the framework's generic
// editor stands in for it until it exists.
#define SKIP_WITHOUT_OWN_EDITOR(window)                                          \
    if (isOwnEditor (window)) {}                                                 \
    else GTEST_SKIP() << "needs the plug-in's own editor"

bool isOwnEditor (const VstEditorWindow& window)
{
    return window.width() == L::editor.getWidth() && window.height() == L::editor.getHeight();
}

// Parameter indexes.
namespace Index = Parameters;

// A screenshot matches the generator's picture when nearly every pixel is
// within this many levels per channel and no tile falls behind: a knob a few
// frames off leaves a tile at about 88 %. Text boxes are left out of the
// comparison and only checked for text.
constexpr int channelTolerance = 40;
constexpr double minimumMatchingShare = 0.995;
constexpr double minimumTileShare = 0.95;

bool looksLike (const juce::Image& shot, const juce::Image& expected, const juce::Array<juce::Rectangle<int>>& textBoxes)
{
    for (const auto& box : textBoxes)
        if (! EditorScreenshot::hasText (shot, box))
            return false;
    const auto result = EditorScreenshot::compare (shot, expected, channelTolerance, textBoxes);
    return result.matchingShare >= minimumMatchingShare && result.worstTileShare >= minimumTileShare;
}

void expectLooksLike (const juce::Image& shot, const juce::Image& expected, const std::string& name,
                      const juce::Array<juce::Rectangle<int>>& textBoxes)
{
    for (const auto& box : textBoxes)
        EXPECT_TRUE (EditorScreenshot::hasText (shot, box)) << name << ": no text at " << box.toString();
    const auto result = EditorScreenshot::compare (shot, expected, channelTolerance, textBoxes);
    if (result.matchingShare < minimumMatchingShare || result.worstTileShare < minimumTileShare)
    {
        EditorScreenshot::writeArtefact (expected, name + "-expected.png");
        EditorScreenshot::writeArtefact (result.difference, name + "-difference.png");
    }
    EXPECT_GE (result.matchingShare, minimumMatchingShare) << name;
    EXPECT_GE (result.worstTileShare, minimumTileShare)
        << name << ": worst tile at " << result.worstTile.x << "," << result.worstTile.y;
}

juce::Image pictureOf (VstEditorWindow& window)
{
    return EditorScreenshot::toImage (window.screenshot());
}

// Runs the host's loop until the editor shows what looks like expected (the
// editor draws a moment after a change), then judges what it shows.
juce::Image expectComesToLookLike (VstEditorWindow& window, const juce::Image& expected, const std::string& name,
                                   const juce::Array<juce::Rectangle<int>>& textBoxes)
{
    window.pumpUntil ([&] { return looksLike (pictureOf (window), expected, textBoxes); });
    const auto shot = pictureOf (window);
    expectLooksLike (shot, expected, name, textBoxes);
    return shot;
}

// Runs the host's loop until a panel has come up over what the editor showed
// before (most of the picture changes); returns whether it did.
bool panelShowsOver (VstEditorWindow& window, const juce::Image& before)
{
    return window.pumpUntil ([&] { return EditorScreenshot::compare (pictureOf (window), before, 0).matchingShare < 0.8; });
}

// "Save Preset As...", the FILE menu's second item, picked with the keys or
// the mouse; then the host's loop until the save browser is up.
void openSaveBrowser (VstEditorWindow& window, bool withKeys = false)
{
    const auto before = pictureOf (window);
    window.withNestedLoop ([&window] { window.click (L::fileButton.getCentreX(), L::fileButton.getCentreY()); },
                           [withKeys] (VstEditorWindow::Input& in) {
                               // Each input on its own, as from a hand.
                               const auto pause = [] { std::this_thread::sleep_for (std::chrono::milliseconds (150)); };
                               if (withKeys)
                               {
                                   for (const char* key : { "Down", "Down", "Return" })
                                   {
                                       in.key (key);
                                       pause();
                                   }
                                   return;
                               }
                               in.moveTo (L::fileButton.getX() + 40, L::fileButton.getBottom() + 32);
                               pause();
                               in.clickHere();
                           });
    EXPECT_TRUE (panelShowsOver (window, before)) << "the save browser did not come up";
}
} // namespace

// Opened, the editor fills its window; closed and opened again, it draws the
// same picture. The screenshot is kept in the build folder as
// editor-screenshot.png.
TEST (Vst2EditorInWindow, OpensDrawsClosesAndReopens)
{
    SKIP_WITHOUT_DISPLAY();
    VstPlugin plugin;
    ASSERT_NE (plugin.effect(), nullptr);
    ASSERT_NE (plugin.effect()->flags & effFlagsHasEditor, 0);
    plugin.start (48000.0, 512);

    VstEditorWindow window (plugin);
    juce::Image first;
    for (int opening = 0; opening < 2; ++opening)
    {
        SCOPED_TRACE (opening == 0 ? "first opening" : "second opening");
        ASSERT_TRUE (window.open());
        if (opening > 0)
            window.pumpUntil ([&] { return EditorScreenshot::compare (pictureOf (window), first, 0).matchingShare == 1.0; });
        const auto raw = window.screenshot();
        const auto shot = EditorScreenshot::toImage (raw);
        window.close();
        EXPECT_EQ (window.windowsLeftAtClose(), 0);

        ASSERT_EQ (shot.getWidth(), window.width());
        ASSERT_EQ (shot.getHeight(), window.height());
        EXPECT_EQ (raw.unpaintedTile(), "");
        if (opening == 0)
        {
            first = shot;
            EXPECT_TRUE (EditorScreenshot::writeArtefact (shot, "editor-screenshot.png").existsAsFile());
        }
        else
        {
            EXPECT_EQ (EditorScreenshot::compare (shot, first, 0).matchingShare, 1.0);
        }
    }
}

// The plug-in's own editor shows what the artwork generator draws for the
// same state: at rest (every control at its first frame), with the about
// panel up, and with the controls turned on slot B. The generator writes a
// sample preset name where the editor shows the program's; that box, and the
// about panel's version, need only show text. Each screenshot is kept in the
// build folder.
TEST (Vst2EditorInWindow, LooksLikeTheGeneratorsPictureOfTheSameState)
{
    SKIP_WITHOUT_DISPLAY();
    VstPlugin plugin;
    ASSERT_NE (plugin.effect(), nullptr);
    plugin.start (48000.0, 512);
    VstEditorWindow window (plugin);
    ASSERT_TRUE (window.open());
    SKIP_WITHOUT_OWN_EDITOR (window);
    window.close();

    const auto composite = ArtworkPreview::composite (ArtworkCatalogue::drawAll());
    const auto panel = [&] (int index) { return composite.getClippedImage (ArtworkPreview::compositePanel (index)); };
    const auto setAll = [&] (std::array<float, 10> values) {
        for (int i = 0; i < 10; ++i)
            plugin.setParameter (i, values[(size_t) i]);
    };
    struct State
    {
        const char* name;
        std::function<void()> reach;
        int compositePanel;
        juce::Array<juce::Rectangle<int>> textBoxes { L::presetWindow };
    };
    const State states[] = {
        { "at-rest", [&] { setAll ({}); }, 0 },
        { "about", [&] {
              setAll ({});
              window.click (L::logo.getCentreX(), L::logo.getCentreY());
          }, 2, { L::aboutVersion } },
        // Slot B, effect on, Dual Phase, sync on at "1/4" (division 8), the
        // knobs at frames 25, 50, 75 and 100, STEREO on.
        { "turned", [&] {
              window.click (L::abSwitch.getCentreX(), L::abSwitch.getCentreY());
              setAll ({ 1.0f, 0.5f, 0.5f, 8.0f / 18.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f });
          }, 1 },
    };
    for (const auto& state : states)
    {
        SCOPED_TRACE (state.name);
        ASSERT_TRUE (window.open());
        state.reach();
        const std::string name = std::string ("editor-screenshot-") + state.name;
        const auto shot = expectComesToLookLike (window, panel (state.compositePanel), name, state.textBoxes);
        EXPECT_EQ (window.screenshot().unpaintedTile(), "");
        window.close();
        EXPECT_TRUE (EditorScreenshot::writeArtefact (shot, name + ".png").existsAsFile());
    }
}

namespace
{
// What a host can read of the plug-in: the ten parameters, the current
// program with its active slot and both slots' preset paths, and its name.
struct HostView
{
    std::array<float, 10> parameters {};
    int program = 0;
    int activeChannel = 0;
    std::array<juce::String, 2> presetPath;
    std::array<std::array<float, 10>, 2> slotValues {};
    std::string programName;
};

// The program chunk is read back by the test's own copy of the processor,
// whose reader knows the document's units (booleans, choice indexes).
HostView read (VstPlugin& plugin)
{
    HostView view;
    for (int i = 0; i < 10; ++i)
        view.parameters[(size_t) i] = plugin.getParameter (i);
    view.program = plugin.currentProgram();
    view.programName = plugin.text (effGetProgramName);

    const auto chunk = plugin.getChunk (true);
    LumetraTZ4471AudioProcessor reader;
    reader.setCurrentProgramStateInformation (chunk.data(), (int) chunk.size());
    const auto& program = reader.programs_[reader.getCurrentProgram()];
    view.activeChannel = program.activeChannel;
    for (size_t slot = 0; slot < 2; ++slot)
    {
        view.presetPath[slot] = program.presetPath[slot];
        for (size_t i = 0; i < 10; ++i)
            view.slotValues[slot][i] = program.values[slot][i];
    }
    return view;
}

void expectSame (const HostView& actual, const HostView& expected)
{
    for (size_t i = 0; i < 10; ++i)
        EXPECT_NEAR (actual.parameters[i], expected.parameters[i], 1e-5) << "parameter " << i;
    EXPECT_EQ (actual.program, expected.program);
    EXPECT_EQ (actual.activeChannel, expected.activeChannel);
    EXPECT_EQ (actual.presetPath[0], expected.presetPath[0]);
    EXPECT_EQ (actual.presetPath[1], expected.presetPath[1]);
    for (size_t slot = 0; slot < 2; ++slot)
        for (size_t i = 0; i < 10; ++i)
            EXPECT_NEAR (actual.slotValues[slot][i], expected.slotValues[slot][i], 1e-4) << "slot " << slot << ", value " << i;
    EXPECT_EQ (actual.programName, expected.programName);
}

juce::Point<int> centre (juce::Rectangle<int> r)
{
    return r.getCentre();
}

// Preset files for the preset arrows, written by the processor's own
// document writer (the test's copy of it) into the user preset folder, which
// lies in the test's temporary home.
void writePresets (const std::vector<std::pair<const char*, std::array<float, 10>>>& presets)
{
    const auto folder = PluginFolders::fromSystem().userPresetFolder();
    ASSERT_TRUE (folder.createDirectory());
    for (const auto& [name, values] : presets)
    {
        LumetraTZ4471AudioProcessor processor;
        for (int i = 0; i < 10; ++i)
            processor.getParameters()[i]->setValueNotifyingHost (values[(size_t) i]);
        juce::XmlElement document (ProductFacts::patchRootTag);
        processor.createPatchXml (document, true);
        ASSERT_TRUE (document.writeTo (folder.getChildFile (juce::String (name) + ".lmtp")));
    }
}

// The ten values a stored preset path's file applies, read by the test's
// copy of the processor; nothing when the file is no applicable preset.
std::optional<std::array<float, 10>> presetFileValues (const juce::String& storedPath)
{
    const auto file = PresetPath::toFile (PluginFolders::fromSystem().userPresetFolder(), storedPath);
    const auto document = juce::parseXML (file);
    if (document == nullptr)
        return std::nullopt;
    LumetraTZ4471AudioProcessor processor;
    const int result = processor.loadPatchXml (document.get(), true);
    if (result != 1 && result != 4)
        return std::nullopt;
    std::array<float, 10> values {};
    for (int i = 0; i < 10; ++i)
        values[(size_t) i] = processor.getParameters()[i]->getValue();
    return values;
}

// A running instance with its editor open in a window of the host.
struct EditorSession
{
    bool open()
    {
        if (plugin.effect() == nullptr)
            return false;
        plugin.start (48000.0, 512);
        return window.open();
    }

    VstPlugin plugin;
    VstEditorWindow window { plugin };
};

bool sawCallback (VstPlugin& plugin, int opcode, size_t from)
{
    const auto calls = plugin.callbacks();
    for (size_t i = from; i < calls.size(); ++i)
        if (calls[i].opcode == opcode)
            return true;
    return false;
}
} // namespace

// A user's session with real input. After each step the host reads what it
// can of the plug-in through the VST2 interface; the step says what must have
// changed, and everything else must be as before.
TEST (Vst2EditorInWindow, RealInputChangesWhatTheHostSees)
{
    SKIP_WITHOUT_DISPLAY();
    // At least two presets to step between, whatever else the folder holds.
    const std::array<float, 10> alpha { 1.0f, 0.0f, 0.3f, 0.5f, 0.2f, 0.4f, 0.6f, 0.5f, 0.0f, 0.0f };
    writePresets ({ { "Alpha", alpha }, { "Beta", { 1.0f, 1.0f, 0.7f, 0.5f, 0.9f, 0.8f, 0.4f, 0.5f, 1.0f, 0.0f } } });
    const auto alphaRead = presetFileValues ("Alpha.lmtp");
    ASSERT_TRUE (alphaRead.has_value());
    for (size_t i = 0; i < 10; ++i)
        ASSERT_NEAR ((*alphaRead)[i], alpha[i], 1e-5) << "value " << i;

    EditorSession session;
    ASSERT_TRUE (session.open());
    auto& plugin = session.plugin;
    auto& window = session.window;
    SKIP_WITHOUT_OWN_EDITOR (window);

    const auto setActive = [] (HostView& v, int index, float value) {
        v.parameters[(size_t) index] = value;
        v.slotValues[(size_t) v.activeChannel][(size_t) index] = value;
    };
    const auto click = [&] (juce::Rectangle<int> r) { return [&window, r] { window.click (r.getCentreX(), r.getCentreY()); }; };
    const auto mySweep = PluginFolders::fromSystem().userPresetFolder().getChildFile ("My Sweep.lmtp");
    // A preset arrow loads one of the files into the active slot B, which
    // takes the file's values and name; the host's program takes its name.
    const auto presetLoaded = [&] (bool otherThanBefore) {
        return [&, otherThanBefore] (HostView& e, const HostView& a) {
            if (otherThanBefore)
            {
                EXPECT_NE (a.presetPath[1], e.presetPath[1]);
            }
            const auto values = presetFileValues (a.presetPath[1]);
            ASSERT_TRUE (values.has_value()) << a.presetPath[1];
            e.presetPath[1] = a.presetPath[1];
            e.parameters = e.slotValues[1] = *values;
            e.programName = a.presetPath[1].upToLastOccurrenceOf (".", false, false).toStdString();
        };
    };

    struct Step
    {
        const char* name;
        std::function<void()> act;
        // Turns the view before the step into the view expected after it;
        // values the user sets freely are checked for direction and taken over.
        std::function<void (HostView& expected, const HostView& actual)> change;
        // The step changes what the host lists of the programs, so the host
        // must be told (audioMasterUpdateDisplay).
        bool updatesHostDisplay = false;
    };
    const Step steps[] = {
        { "footswitch", click (L::footswitch), [&] (HostView& e, const HostView&) { setActive (e, Index::onBypass, 0.0f); } },
        { "model name Dual Phase", click (L::modelName[1]), [&] (HostView& e, const HostView&) { setActive (e, Index::phaserType, 0.5f); } },
        { "model lever dragged down", [&] {
              const auto c = centre (L::modelSwitch);
              window.drag (c.x, c.y, c.x, c.y + 60);
          }, [&] (HostView& e, const HostView& a) {
              EXPECT_NE (a.parameters[Index::phaserType], 0.5f);
              setActive (e, Index::phaserType, a.parameters[Index::phaserType]);
          } },
        { "depth knob dragged up", [&] {
              const auto c = centre (L::depthKnob);
              window.drag (c.x, c.y, c.x, c.y - 40);
          }, [&] (HostView& e, const HostView& a) {
              EXPECT_GT (a.parameters[Index::depth], 0.55f);
              setActive (e, Index::depth, a.parameters[Index::depth]);
          } },
        { "STEREO", click (L::stereoButton), [&] (HostView& e, const HostView&) { setActive (e, Index::stereo, 1.0f); } },
        { "SYNC", click (L::syncButton), [&] (HostView& e, const HostView&) { setActive (e, Index::sync, 1.0f); } },
        { "A/B lever to B", click (L::abSwitch), [&] (HostView& e, const HostView&) {
              e.activeChannel = 1;
              e.parameters = e.slotValues[1];
          }, true },
        { "copy B to A", click (L::abCopy), [&] (HostView& e, const HostView&) { e.slotValues[0] = e.slotValues[1]; } },
        { "next preset", click (L::presetNext), presetLoaded (false), true },
        { "next preset again", click (L::presetNext), presetLoaded (true), true },
        { "previous preset", click (L::presetPrev), presetLoaded (true), true },
        { "Save Preset As..., a name, SAVE", [&] {
              openSaveBrowser (window, true);
              window.type ("My Sweep");
              window.click (L::browserSave.getCentreX(), L::browserSave.getCentreY());
              EXPECT_TRUE (window.pumpUntil ([&] { return mySweep.existsAsFile() && plugin.text (effGetProgramName) == "My Sweep"; }))
                  << "the preset was not saved under its name";
          }, [&] (HostView& e, const HostView&) {
              EXPECT_TRUE (mySweep.existsAsFile());
              e.presetPath[1] = "My Sweep.lmtp";
              e.programName = "My Sweep";
          }, true },
        { "about panel opened and closed", [&] {
              const auto before = pictureOf (window);
              window.click (L::logo.getCentreX(), L::logo.getCentreY());
              EXPECT_TRUE (panelShowsOver (window, before)) << "the about panel did not come up";
              window.click (L::editor.getCentreX(), L::editor.getCentreY());
          }, [] (HostView&, const HostView&) {} },
        { "STEREO after the about panel", click (L::stereoButton), [&] (HostView& e, const HostView&) {
              setActive (e, Index::stereo, e.parameters[Index::stereo] >= 0.5f ? 0.0f : 1.0f);
          } },
    };

    HostView expected = read (plugin);
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.name);
        const size_t callbacksBefore = plugin.callbacks().size();
        step.act();
        // Input reaches the plug-in within the step; the host hears of a
        // change to its program list a moment later.
        if (step.updatesHostDisplay)
        {
            EXPECT_TRUE (window.pumpUntil ([&] { return sawCallback (plugin, audioMasterUpdateDisplay, callbacksBefore); }))
                << "the host was not told of the change to its program list";
        }
        const auto actual = read (plugin);
        step.change (expected, actual);
        ASSERT_FALSE (HasFatalFailure());
        expectSame (actual, expected);
        expected = actual;
    }
    window.close();
}

// Two instances in one host process, both editors open: each editor acts on
// its own instance only, a panel in one leaves the other usable, and closing
// one leaves the other intact and working.
TEST (Vst2EditorInWindow, TwoInstancesKeepTheirEditorsApart)
{
    SKIP_WITHOUT_DISPLAY();
    VstPlugin a, b;
    ASSERT_TRUE (a.effect() != nullptr && b.effect() != nullptr);
    a.start (48000.0, 512);
    b.start (48000.0, 512);
    // Side by side on xvfb-run's 1280-pixel-wide screen, wide apart enough
    // for the framework's generic editor as well.
    VstEditorWindow windowA (a, 0, 0), windowB (b, 600, 0);
    ASSERT_TRUE (windowA.open());
    ASSERT_TRUE (windowB.open());
    EXPECT_EQ (windowA.screenshot().unpaintedTile(), "");
    EXPECT_EQ (windowB.screenshot().unpaintedTile(), "");

    if (isOwnEditor (windowA))
    {
        // Each editor acts on its own instance only.
        windowB.click (L::stereoButton.getCentreX(), L::stereoButton.getCentreY());
        windowA.click (L::syncButton.getCentreX(), L::syncButton.getCentreY());
        EXPECT_EQ (b.getParameter (Index::stereo), 1.0f);
        EXPECT_EQ (a.getParameter (Index::stereo), 0.0f);
        EXPECT_EQ (a.getParameter (Index::sync), 1.0f);
        EXPECT_EQ (b.getParameter (Index::sync), 0.0f);
        // A is closed with its about panel up.
        const auto beforeA = pictureOf (windowA);
        windowA.click (L::logo.getCentreX(), L::logo.getCentreY());
        EXPECT_TRUE (panelShowsOver (windowA, beforeA)) << "the about panel did not come up";
    }

    const auto shownB = EditorScreenshot::toImage (windowB.screenshot());
    windowA.close();
    EXPECT_EQ (windowA.windowsLeftAtClose(), 0);
    // Nothing to wait for: B must not change. Its loop runs a while, so
    // that a change the close set off would show.
    windowB.pump (300);
    EXPECT_EQ (EditorScreenshot::compare (EditorScreenshot::toImage (windowB.screenshot()), shownB, 0).matchingShare, 1.0);
    if (isOwnEditor (windowB))
    {
        windowB.click (L::syncButton.getCentreX(), L::syncButton.getCentreY());
        EXPECT_EQ (b.getParameter (Index::sync), 1.0f);
        EXPECT_EQ (a.getParameter (Index::sync), 1.0f);
    }

    // A comes back next to B.
    ASSERT_TRUE (windowA.open());
    EXPECT_EQ (windowA.screenshot().unpaintedTile(), "");
    windowB.close();
    windowA.close();
    EXPECT_EQ (windowA.windowsLeftAtClose(), 0);
    EXPECT_EQ (windowB.windowsLeftAtClose(), 0);
}

// A panel up in one instance's editor leaves the other instance's editor
// usable: the first click in the other editor reaches its control, and the
// panel stays up for its own editor. The press raises B's window and the
// framework raises the window of the front-most modal component (A's) over
// it again; as both embedded windows share one screen origin in its view,
// the press then went to A's panel.
TEST (Vst2EditorInWindow, APanelInOneEditorLeavesTheOtherUsable)
{
    SKIP_WITHOUT_DISPLAY();
    VstPlugin a, b;
    ASSERT_TRUE (a.effect() != nullptr && b.effect() != nullptr);
    VstEditorWindow windowA (a, 0, 0), windowB (b, 600, 0);
    ASSERT_TRUE (windowA.open());
    ASSERT_TRUE (windowB.open());
    SKIP_WITHOUT_OWN_EDITOR (windowA);

    const auto beforeA = pictureOf (windowA);
    windowA.click (L::logo.getCentreX(), L::logo.getCentreY());
    ASSERT_TRUE (panelShowsOver (windowA, beforeA)) << "the about panel did not come up";
    const auto withPanel = pictureOf (windowA);
    windowB.click (L::stereoButton.getCentreX(), L::stereoButton.getCentreY());
    EXPECT_EQ (b.getParameter (Index::stereo), 1.0f);
    // Nothing to wait for: A's panel must stay. A's loop runs a while, so
    // that a close the click set off would show.
    windowA.pump (200);
    EXPECT_EQ (EditorScreenshot::compare (EditorScreenshot::toImage (windowA.screenshot()), withPanel, 0).matchingShare, 1.0)
        << "the panel in A closed";
    // A's panel takes A's click (and closes): A's STEREO stays off.
    windowA.click (L::stereoButton.getCentreX(), L::stereoButton.getCentreY());
    EXPECT_EQ (a.getParameter (Index::stereo), 0.0f);
    windowB.close();
    windowA.close();
}

// The host closes the window while the user has a menu or a panel open: the
// editor goes at once (nothing of it stays in the host's window), and opened
// again it is a fresh editor that shows no leftover and takes input.
TEST (Vst2EditorInWindow, ClosingWithAMenuOrPanelOpenThenReopening)
{
    SKIP_WITHOUT_DISPLAY();
    // The preset menu shows only with something to show.
    writePresets ({ { "Alpha", {} } });
    EditorSession session;
    ASSERT_TRUE (session.open());
    auto& plugin = session.plugin;
    auto& window = session.window;
    SKIP_WITHOUT_OWN_EDITOR (window);
    const auto fresh = EditorScreenshot::toImage (window.screenshot());
    window.close();

    // A popup menu runs a nested loop inside the host's idle call; the user's
    // click on the host's own window (here: the editor's far corner, outside
    // the menu) ends it, and the host's close follows at once. A menu that
    // opens on the press runs its loop while the opening click's button is
    // still down: the user lets go of it first.
    const auto openMenuThenLeave = [&window] (juce::Rectangle<int> opener, bool opensOnPress) {
        window.withNestedLoop ([&window, opener] { window.click (opener.getCentreX(), opener.getCentreY()); },
                               [opensOnPress] (VstEditorWindow::Input& in) {
                                   if (opensOnPress)
                                       in.button (false);
                                   in.moveTo (L::editor.getRight() - 5, L::editor.getBottom() - 5);
                                   // The press after the move, as from a hand.
                                   std::this_thread::sleep_for (std::chrono::milliseconds (100));
                                   in.clickHere();
                               });
    };
    const auto clickAt = [&window] (juce::Rectangle<int> r) { window.click (r.getCentreX(), r.getCentreY()); };
    // A click that brings up a panel, and the host's loop until it is up.
    const auto panelFrom = [&window, &clickAt] (juce::Rectangle<int> r, const char* panel) {
        const auto before = pictureOf (window);
        clickAt (r);
        EXPECT_TRUE (panelShowsOver (window, before)) << "the " << panel << " did not come up";
    };
    struct Case
    {
        const char* what;
        std::function<void()> open;
    };
    const Case cases[] = {
        { "options menu", [&] { openMenuThenLeave (L::fileButton, false); } },
        { "preset menu", [&] { openMenuThenLeave (L::presetWindow, true); } },
        { "about panel", [&] { panelFrom (L::logo, "about panel"); } },
        { "save browser", [&] { openSaveBrowser (window, true); } },
        { "save browser with its new-folder panel", [&] {
              openSaveBrowser (window, true);
              panelFrom (L::browserNewFolder, "new-folder panel");
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_TRUE (window.open());
        c.open();
        window.close();
        EXPECT_EQ (window.windowsLeftAtClose(), 0);

        ASSERT_TRUE (window.open());
        expectComesToLookLike (window, fresh, std::string ("reopened-after-") + c.what, {});
        // It takes input: STEREO on, and off again for the next round.
        const float stereo = plugin.getParameter (Index::stereo);
        clickAt (L::stereoButton);
        EXPECT_NE (plugin.getParameter (Index::stereo), stereo);
        clickAt (L::stereoButton);
        EXPECT_EQ (plugin.getParameter (Index::stereo), stereo);
        window.close();
    }
}

namespace
{
// The desktops the typing tests run on: none, and a window manager that
// gives its client's top-level window the input focus on every click (which
// takes the focus from the editor's own window for a moment).
struct DesktopCase
{
    const char* name;
    const char* windowManager;
    // Short enough for the names the tests type (hosts show 24 characters of a program name).
    const char* tag;
};
constexpr DesktopCase desktops[] = { { "no window manager", nullptr, "bare" }, { "openbox", "openbox", "openbox" } };

// Starts the case's window manager, if it has one; false when it could not.
bool startDesktop (const DesktopCase& desktop, std::optional<WindowManager>& manager)
{
    if (desktop.windowManager == nullptr)
        return true;
    manager.emplace (desktop.windowManager);
    return manager->managing();
}

// Where the panels' text fields lie in the editor: the panels fill the
// editor, so a panel of the same kind knows.
struct PanelFields
{
    PanelFields()
    {
        TarvinFileBrowser browser ("savePresetBrowser_", "Save", juce::File::getSpecialLocation (juce::File::tempDirectory),
                                   "*.lmtp", TarvinFileBrowser::saveFile, TarvinFileBrowser::saveAsTitle, 5);
        browser.setBounds (L::editor);
        const auto areaOf = [&browser] (const juce::Component* field) {
            return field == nullptr ? juce::Rectangle<int>() : browser.getLocalArea (field, field->getLocalBounds());
        };
        fileName = areaOf (browser.getFileNameBox()).getCentre();
        if (auto* panel = browser.getNewFolderComponent())
        {
            panel->setBounds (L::editor);
            newFolderName = areaOf (panel->findChildWithID ("textEditor_")).getCentre();
            for (auto* c : panel->getChildren())
                if (c->getName() == "OK")
                    newFolderOk = areaOf (c);
        }
    }

    juce::Point<int> fileName, newFolderName;
    juce::Rectangle<int> newFolderOk;
};

void clickAt (VstEditorWindow& window, juce::Point<int> p)
{
    window.click (p.x, p.y);
}

void keepScreenshot (VstEditorWindow& window, const std::string& name)
{
    EditorScreenshot::writeArtefact (EditorScreenshot::toImage (window.screenshot()), name + ".png");
}

// Where the save browser's file list shows a folder that lies in the folder
// the browser shows: folders come first, in natural order of their names.
juce::Point<int> browserListEntry (const juce::File& folder)
{
    int row = 0;
    for (const auto& sibling : folder.getParentDirectory().findChildFiles (juce::File::findDirectories | juce::File::ignoreHiddenFiles, false))
        if (sibling.getFileName().compareNatural (folder.getFileName()) < 0)
            ++row;

    TarvinFileBrowser browser ("savePresetBrowser_", "Save", juce::File::getSpecialLocation (juce::File::tempDirectory),
                               "*.lmtp", TarvinFileBrowser::saveFile, TarvinFileBrowser::saveAsTitle, 5);
    browser.setBounds (L::editor);
    if (auto* files = browser.getFileBrowser())
        for (auto* c : files->getChildren())
            if (auto* list = dynamic_cast<juce::ListBox*> (c))
                return browser.getLocalArea (list, list->getRowPosition (row, true)).getCentre();
    return {};
}
} // namespace

// A name typed into the save browser's "file:" field names the saved preset,
// on a bare display and under a window manager that re-focuses the host's
// window at every click: typed right after the browser opens, where the
// field has the focus, and after a click into the field.
TEST (Vst2EditorTypingInWindow, ANameTypedIntoTheSaveBrowserSavesThePreset)
{
    SKIP_WITHOUT_DISPLAY();
    SKIP_WITH_A_WINDOW_MANAGER_RUNNING();
    const PanelFields fields;
    ASSERT_FALSE (fields.fileName.isOrigin());
    const auto folder = PluginFolders::fromSystem().userPresetFolder();

    for (const auto& desktop : desktops)
    {
        SCOPED_TRACE (desktop.name);
        std::optional<WindowManager> manager;
        if (! startDesktop (desktop, manager))
            GTEST_SKIP() << desktop.windowManager << " did not start (tools/install-deps.sh installs it)";

        for (const bool clickFirst : { true, false })
        {
            SCOPED_TRACE (clickFirst ? "after a click into the field" : "right after the browser opened");
            EditorSession session;
            ASSERT_TRUE (session.open());
            auto& window = session.window;
            SKIP_WITHOUT_OWN_EDITOR (window);

            const std::string name = std::string (clickFirst ? "Clicked " : "At once ") + desktop.tag;
            openSaveBrowser (window);
            if (clickFirst)
                clickAt (window, fields.fileName);
            window.type (name);
            keepScreenshot (window, "typed-file-name-" + juce::String (name).replaceCharacter (' ', '-').toStdString());
            window.click (L::browserSave.getCentreX(), L::browserSave.getCentreY());
            window.pumpUntil ([&] { return folder.getChildFile (name + ".lmtp").existsAsFile() && session.plugin.text (effGetProgramName) == name; });

            EXPECT_TRUE (folder.getChildFile (name + ".lmtp").existsAsFile());
            EXPECT_EQ (session.plugin.text (effGetProgramName), name);
            window.close();
        }
    }
}

// With a panel up in one editor, the other editor's save browser takes the
// keys where the user clicks: a folder clicked in its list opens with Return,
// and a name typed after a click into its "file:" field names the preset,
// saved in that folder. After a click the window system may hand the focus
// back to what had it before (the name field under openbox; on a bare
// display, a control behind the browser): the click has to win. And the
// editor with the panel up, whose panel has nothing to take keys, must leave
// the other editor's focus alone.
TEST (Vst2EditorTypingInWindow, KeysGoWhereClickedWithAPanelUpInTheOtherEditor)
{
    SKIP_WITHOUT_DISPLAY();
    SKIP_WITH_A_WINDOW_MANAGER_RUNNING();
    const PanelFields fields;
    ASSERT_FALSE (fields.fileName.isOrigin());
    const auto presets = PluginFolders::fromSystem().userPresetFolder();
    VstPlugin a, b;
    ASSERT_TRUE (a.effect() != nullptr && b.effect() != nullptr);
    a.start (48000.0, 512);
    b.start (48000.0, 512);

    for (const auto& desktop : desktops)
    {
        SCOPED_TRACE (desktop.name);
        std::optional<WindowManager> manager;
        if (! startDesktop (desktop, manager))
            GTEST_SKIP() << desktop.windowManager << " did not start (tools/install-deps.sh installs it)";

        const auto folder = presets.getChildFile (std::string ("Live ") + desktop.tag);
        ASSERT_TRUE (folder.createDirectory());
        const auto folderEntry = browserListEntry (folder);
        ASSERT_FALSE (folderEntry.isOrigin());

        // A opens first, so the framework tells its editor of each focus
        // change after B's: a focus A took for its panel would stay.
        VstEditorWindow windowA (a, 0, 0), windowB (b, 600, 0);
        ASSERT_TRUE (windowA.open());
        ASSERT_TRUE (windowB.open());
        SKIP_WITHOUT_OWN_EDITOR (windowA);
        openSaveBrowser (windowB);
        const auto withoutPanel = pictureOf (windowA);
        windowA.click (L::logo.getCentreX(), L::logo.getCentreY());
        ASSERT_TRUE (panelShowsOver (windowA, withoutPanel)) << "the about panel did not come up";

        clickAt (windowB, folderEntry);
        windowB.pressKey ("Return");
        const std::string name = std::string ("Set ") + desktop.tag;
        clickAt (windowB, fields.fileName);
        windowB.type (name);
        keepScreenshot (windowB, std::string ("typed-name-beside-a-panel-") + desktop.tag);
        windowB.click (L::browserSave.getCentreX(), L::browserSave.getCentreY());
        const auto saved = folder.getChildFile (name + ".lmtp");
        windowB.pumpUntil ([&] { return saved.existsAsFile() && b.text (effGetProgramName) == name; });

        EXPECT_TRUE (saved.existsAsFile()) << "the preset is not in the folder opened from the list";
        EXPECT_EQ (b.text (effGetProgramName), name);
        windowB.close();
        windowA.close();
        EXPECT_EQ (windowA.windowsLeftAtClose(), 0);
        EXPECT_EQ (windowB.windowsLeftAtClose(), 0);
    }
}

// Two editors open: a folder name typed into one editor's new-folder panel
// goes on arriving after the user worked in the other editor, and after the
// window went behind the other and came to the front again.
TEST (Vst2EditorTypingInWindow, TwoEditorsKeepTypingIntoTheNewFolderPanel)
{
    SKIP_WITHOUT_DISPLAY();
    SKIP_WITH_A_WINDOW_MANAGER_RUNNING();
    const PanelFields fields;
    ASSERT_FALSE (fields.newFolderName.isOrigin());
    ASSERT_FALSE (fields.newFolderOk.isEmpty());
    const auto folder = PluginFolders::fromSystem().userPresetFolder();
    VstPlugin a, b;
    ASSERT_TRUE (a.effect() != nullptr && b.effect() != nullptr);

    for (const auto& desktop : desktops)
    {
        SCOPED_TRACE (desktop.name);
        std::optional<WindowManager> manager;
        if (! startDesktop (desktop, manager))
            GTEST_SKIP() << desktop.windowManager << " did not start (tools/install-deps.sh installs it)";

        VstEditorWindow windowA (a, 0, 0), windowB (b, 600, 0);
        ASSERT_TRUE (windowA.open());
        ASSERT_TRUE (windowB.open());
        SKIP_WITHOUT_OWN_EDITOR (windowA);

        const std::string name = std::string ("Folder ") + desktop.tag;
        openSaveBrowser (windowA);
        const auto withBrowser = pictureOf (windowA);
        windowA.click (L::browserNewFolder.getCentreX(), L::browserNewFolder.getCentreY());
        ASSERT_TRUE (panelShowsOver (windowA, withBrowser)) << "the new-folder panel did not come up";
        // OK is shown dimmed until there is a name.
        const auto dimmedOk = pictureOf (windowA).getClippedImage (fields.newFolderOk);
        clickAt (windowA, fields.newFolderName);
        windowA.type ("Folder ");

        // The other editor takes the focus and a click; this window goes
        // behind it and comes back.
        const float stereoB = b.getParameter (Index::stereo);
        windowB.click (L::stereoButton.getCentreX(), L::stereoButton.getCentreY());
        EXPECT_NE (b.getParameter (Index::stereo), stereoB);
        windowA.lower();
        windowA.raise();

        clickAt (windowA, fields.newFolderName);
        windowA.type (desktop.tag);
        keepScreenshot (windowA, std::string ("typed-folder-name-") + desktop.tag);
        // OK is enabled by the panel's timer once there is a name, and no
        // longer dimmed: most of its pixels change a little.
        EXPECT_TRUE (windowA.pumpUntil ([&] {
            const auto ok = pictureOf (windowA).getClippedImage (fields.newFolderOk);
            return EditorScreenshot::compare (ok, dimmedOk, 0).matchingShare < 0.5;
        })) << "OK never came on";
        windowA.pressKey ("Return");
        windowA.pumpUntil ([&] { return folder.getChildFile (name).isDirectory(); });

        EXPECT_TRUE (folder.getChildFile (name).isDirectory());
        windowB.close();
        windowA.close();
        EXPECT_EQ (windowA.windowsLeftAtClose(), 0);
    }
}

namespace
{
// What the host does to another instance's editor, or to a third one, while
// editor A has a panel up.
enum class OtherEditor
{
    closed,
    thirdOpenedAndClosed,
    closedThenEffectClosed,
    effectClosedWithEditorOpen,
};

struct OtherEditorCase
{
    const char* what;
    OtherEditor action;
    // B's own save browser: none, opened before A's, or after it.
    enum { none, before, after } browserInB;
    // A's new-folder panel stands over A's browser.
    bool newFolderInA;
};

const OtherEditorCase otherEditorCases[] = {
    { "B closed", OtherEditor::closed, OtherEditorCase::none, false },
    { "B closed, B's browser opened first", OtherEditor::closed, OtherEditorCase::before, false },
    { "B closed, B's browser opened last", OtherEditor::closed, OtherEditorCase::after, false },
    { "B closed, A's new-folder panel over its browser", OtherEditor::closed, OtherEditorCase::none, true },
    { "a third editor opened and closed", OtherEditor::thirdOpenedAndClosed, OtherEditorCase::none, false },
    { "B's editor closed, then its effect", OtherEditor::closedThenEffectClosed, OtherEditorCase::after, false },
    { "B's effect closed with its editor open", OtherEditor::effectClosedWithEditorOpen, OtherEditorCase::after, false },
};
} // namespace

// Editor A has the save browser up (and over it, in one case, the new-folder
// panel) while the host closes editor B, opens and closes a third editor, or
// closes B's effect with or without its editor; B may have a browser up too.
// The other editors go at once and cause no X error (each one would end a
// host with Xlib's default handler), and A's panels are still up, take
// typing and save. (Whether they are still modal shows nowhere outside the
// process: LiftedPanelsTest checks that.)
TEST (Vst2EditorInWindow, APanelOutlastsTheOtherEditorsClosing)
{
    SKIP_WITHOUT_DISPLAY();
    const ManagedDesktop desktop;
    SKIP_WITHOUT_A_DESKTOP (desktop);
    const PanelFields fields;
    ASSERT_FALSE (fields.fileName.isOrigin());
    ASSERT_FALSE (fields.newFolderName.isOrigin());
    const auto folder = PluginFolders::fromSystem().userPresetFolder();
    int round = 0;

    for (const auto& c : otherEditorCases)
    {
        SCOPED_TRACE (c.what);
        ++round;
        VstPlugin a;
        std::optional<VstPlugin> b (std::in_place);
        ASSERT_TRUE (a.effect() != nullptr && b->effect() != nullptr);
        a.start (48000.0, 512);
        b->start (48000.0, 512);
        VstEditorWindow windowA (a, 0, 0);
        std::optional<VstEditorWindow> windowB (std::in_place, *b, 600, 0);
        ASSERT_TRUE (windowA.open());
        ASSERT_TRUE (windowB->open());
        SKIP_WITHOUT_OWN_EDITOR (windowA);

        if (c.browserInB == OtherEditorCase::before)
            openSaveBrowser (*windowB);
        openSaveBrowser (windowA);
        if (c.browserInB == OtherEditorCase::after)
            openSaveBrowser (*windowB);
        if (c.newFolderInA)
        {
            const auto withBrowser = pictureOf (windowA);
            windowA.click (L::browserNewFolder.getCentreX(), L::browserNewFolder.getCentreY());
            ASSERT_TRUE (panelShowsOver (windowA, withBrowser)) << "the new-folder panel did not come up";
        }
        const auto withPanels = pictureOf (windowA);

        const auto errorsBefore = XErrorLog::count();
        switch (c.action)
        {
            case OtherEditor::closed:
                windowB->close();
                EXPECT_EQ (windowB->windowsLeftAtClose(), 0);
                break;
            case OtherEditor::thirdOpenedAndClosed:
            {
                VstPlugin third;
                VstEditorWindow windowC (third, 300, 500);
                ASSERT_TRUE (windowC.open());
                windowC.close();
                EXPECT_EQ (windowC.windowsLeftAtClose(), 0);
                break;
            }
            case OtherEditor::closedThenEffectClosed:
                windowB->close();
                EXPECT_EQ (windowB->windowsLeftAtClose(), 0);
                b.reset();
                break;
            case OtherEditor::effectClosedWithEditorOpen:
                b.reset();
                windowB->effectClosed();
                break;
        }

        // Nothing to wait for: A's panels must stay as they are. A's loop
        // runs a while, so that anything the framework left for later
        // happens (its timer runs at 4 Hz).
        windowA.pump (400);
        EXPECT_EQ (XErrorLog::since (errorsBefore), "");
        // The caret and a text field's focus frame may change; a panel
        // that went would change most of the picture.
        EXPECT_GT (EditorScreenshot::compare (pictureOf (windowA), withPanels, 0).matchingShare, 0.99)
            << "A's panels changed";

        const auto tag = std::to_string (round);
        if (c.newFolderInA)
        {
            const auto dimmedOk = pictureOf (windowA).getClippedImage (fields.newFolderOk);
            clickAt (windowA, fields.newFolderName);
            windowA.type ("Folder " + tag);
            EXPECT_TRUE (windowA.pumpUntil ([&] {
                const auto ok = pictureOf (windowA).getClippedImage (fields.newFolderOk);
                return EditorScreenshot::compare (ok, dimmedOk, 0).matchingShare < 0.5;
            })) << "OK never came on";
            windowA.pressKey ("Return");
            EXPECT_TRUE (windowA.pumpUntil ([&] { return folder.getChildFile ("Folder " + tag).isDirectory(); }))
                << "the folder was not made";
        }
        // The save browser again, under the new-folder panel if there was one.
        const std::string name = "Outlasting " + tag;
        clickAt (windowA, fields.fileName);
        windowA.type (name);
        windowA.click (L::browserSave.getCentreX(), L::browserSave.getCentreY());
        const auto saved = folder.getChildFile (name + ".lmtp");
        EXPECT_TRUE (windowA.pumpUntil ([&] { return saved.existsAsFile() && a.text (effGetProgramName) == name; }))
            << "A's browser did not save";

        // B's editor, where B is still there, opens again and takes input.
        windowB.reset();
        if (b.has_value())
        {
            windowB.emplace (*b, 600, 0);
            ASSERT_TRUE (windowB->open());
            const float stereo = b->getParameter (Index::stereo);
            windowB->click (L::stereoButton.getCentreX(), L::stereoButton.getCentreY());
            EXPECT_NE (b->getParameter (Index::stereo), stereo);
            windowB->close();
        }
        windowA.close();
        EXPECT_EQ (windowA.windowsLeftAtClose(), 0);
        EXPECT_EQ (XErrorLog::since (errorsBefore), "");
    }
}

// A host closes the effect while its editor is still open (effMainsChanged 0
// and effClose, no effEditClose), then destroys its window; again and again,
// with audio set up and nothing else open. The editor must be gone before
// the framework's own message thread takes over painting again.
TEST (Vst2EditorInWindow, ClosingTheEffectWithItsEditorOpen)
{
    SKIP_WITHOUT_DISPLAY();
    const ManagedDesktop desktop;
    SKIP_WITHOUT_A_DESKTOP (desktop);
    const auto errorsBefore = XErrorLog::count();
    for (int cycle = 0; cycle < 20; ++cycle)
    {
        SCOPED_TRACE ("cycle " + std::to_string (cycle));
        std::optional<VstPlugin> plugin (std::in_place);
        ASSERT_TRUE (plugin->effect() != nullptr);
        plugin->start (48000.0, 512);
        VstEditorWindow window (*plugin);
        ASSERT_TRUE (window.open());
        plugin.reset();
        window.effectClosed();
    }
    EXPECT_EQ (XErrorLog::since (errorsBefore), "");

    // The next instance's editor opens and draws as usual.
    EditorSession session;
    ASSERT_TRUE (session.open());
    session.window.close();
    EXPECT_EQ (session.window.windowsLeftAtClose(), 0);
}

// A host may put in an X error handler of its own while the plug-in calls it
// back from an idle call (a toolkit does as it opens a dialog, say, in answer
// to an edit). The plug-in keeps errors about gone windows from the host only
// during its own calls; when the call returns, the host's new handler is the
// one in place, not the one the plug-in found when the call began.
TEST (Vst2EditorInWindow, AnErrorHandlerTheHostPutsInDuringACallbackStays)
{
    SKIP_WITHOUT_DISPLAY();
    EditorSession session;
    ASSERT_TRUE (session.open());
    int callbacks = 0;
    session.plugin.duringIdle = [&] (int) {
        if (callbacks++ == 0)
            XErrorLog::installAnother();
    };
    const auto c = centre (L::depthKnob);
    session.window.drag (c.x, c.y, c.x, c.y - 40);
    session.plugin.duringIdle = nullptr;
    ASSERT_GT (callbacks, 0) << "the edit reached the host outside its idle calls";
    EXPECT_TRUE (XErrorLog::anotherInPlace());
    XErrorLog::install();
    session.window.close();
}

// The user clicks a button in one editor, and before its next idle call the
// host opens another instance's editor. That call reads the click off the
// plug-in's X connection (it ends with a round trip to the server), so it
// must hand the click to the first editor too: left in Xlib's queue, it
// would wait for some later input to wake the framework's loop.
TEST (Vst2EditorInWindow, AClickReadWhileAnotherEditorOpensIsHandledThen)
{
    SKIP_WITHOUT_DISPLAY();
    EditorSession first;
    ASSERT_TRUE (first.open());
    ASSERT_EQ (first.plugin.getParameter (Index::stereo), 0.0f);
    const auto button = centre (L::stereoButton);
    first.window.clickWithoutLoop (button.x, button.y);

    VstPlugin second;
    second.start (48000.0, 512);
    VstEditorWindow secondWindow (second, 400, 0);
    ASSERT_TRUE (secondWindow.openWithoutLoop());
    EXPECT_EQ (first.plugin.getParameter (Index::stereo), 1.0f) << "the click was not handled when effEditOpen returned";

    secondWindow.close();
    first.window.close();
}
