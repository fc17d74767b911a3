// What the plug-in tells its host, seen from a host of ours: every callback
// of a session, from opening through processing, programs, state and the
// editor, must come under the interface's own numbers, and the notifications
// that make a host refresh its program list must arrive while the host's
// message loop runs.
#include "AudioChecks.h"
#include "VstEditorWindow.h"
#include "VstPlugin.h"

#include "editor/EditorLayout.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>

namespace
{
namespace L = EditorLayout;

// The interface numbers, as hosts and plug-ins built on other headers use
// them. The plug-in is built against the same header copy as this test.
constexpr int updateDisplayNumber = 42;
constexpr int lastHostOpcode = 49;

std::string opcodeList (const std::vector<VstPlugin::Callback>& calls)
{
    std::ostringstream out;
    for (const auto& c : calls)
        out << c.opcode << (c.duringIdle ? "i " : " ");
    return out.str();
}
} // namespace

// The opcodes JUCE's VST2 wrapper sends or answers carry their interface
// numbers in the header both the plug-in and our hosts are built with.
TEST (Vst2Header, OpcodesCarryTheirInterfaceNumbers)
{
    struct Opcode
    {
        const char* name;
        int value, number;
    };
    const Opcode opcodes[] = {
        { "audioMasterAutomate", audioMasterAutomate, 0 },
        { "audioMasterVersion", audioMasterVersion, 1 },
        { "audioMasterIdle", audioMasterIdle, 3 },
        { "audioMasterWantMidi", audioMasterWantMidi, 6 },
        { "audioMasterGetTime", audioMasterGetTime, 7 },
        { "audioMasterProcessEvents", audioMasterProcessEvents, 8 },
        { "audioMasterIOChanged", audioMasterIOChanged, 13 },
        { "audioMasterSizeWindow", audioMasterSizeWindow, 15 },
        { "audioMasterGetCurrentProcessLevel", audioMasterGetCurrentProcessLevel, 23 },
        { "audioMasterVendorSpecific", audioMasterVendorSpecific, 35 },
        { "audioMasterCanDo", audioMasterCanDo, 37 },
        { "audioMasterUpdateDisplay", audioMasterUpdateDisplay, 42 },
        { "audioMasterBeginEdit", audioMasterBeginEdit, 43 },
        { "audioMasterEndEdit", audioMasterEndEdit, 44 },
        { "effSetBypass", effSetBypass, 44 },
        { "effGetTailSize", effGetTailSize, 52 },
        { "effKeysRequired", effKeysRequired, 57 },
        { "effGetCurrentMidiProgram", effGetCurrentMidiProgram, 63 },
        { "effBeginSetProgram", effBeginSetProgram, 67 },
        { "effEndSetProgram", effEndSetProgram, 68 },
        { "effGetSpeakerArrangement", effGetSpeakerArrangement, 69 },
        { "effSetProcessPrecision", effSetProcessPrecision, 77 },
        { "effGetNumMidiInputChannels", effGetNumMidiInputChannels, 78 },
        { "effGetNumMidiOutputChannels", effGetNumMidiOutputChannels, 79 },
    };
    for (const auto& o : opcodes)
        EXPECT_EQ (o.value, o.number) << o.name;
}

// The host asks for the tail under its interface number and gets the
// processor's answer, which is no tail; the other requests the wrapper only
// now recognises answer as a plug-in without MIDI or keyboard needs.
TEST (Vst2Header, RequestsUnderTheirNumbersReachTheProcessor)
{
    VstPlugin plugin;
    ASSERT_NE (plugin.effect(), nullptr);
    plugin.start (48000.0, 512);
    EXPECT_EQ (plugin.dispatch (52), 0);
    EXPECT_EQ (plugin.dispatch (57), 0);
    EXPECT_EQ (plugin.dispatch (78), 0);
    EXPECT_EQ (plugin.dispatch (79), 0);
    // The program-change brackets are accepted around a program change.
    EXPECT_EQ (plugin.dispatch (67), 0);
    plugin.setProgram (2);
    EXPECT_EQ (plugin.dispatch (68), 0);
    EXPECT_EQ (plugin.currentProgram(), 2);
}

// A whole session, step by step. After each step the host's message loop runs
// for a while (idle calls while the editor is open, the plug-in's own message
// thread otherwise). Every callback of the step must use a number of the
// interface; the callbacks a step needs must be among them; and a step that
// changes what the host shows of the programs must have sent
// audioMasterUpdateDisplay from within the host's idle calls.
TEST (Vst2CallbacksInWindow, EverySessionStepCallsBackUnderInterfaceNumbers)
{
    if (! VstEditorWindow::available())
        GTEST_SKIP() << "needs an X display (run under xvfb-run -a)";

    std::unique_ptr<VstPlugin> plugin;
    std::unique_ptr<VstEditorWindow> window;
    bool ownEditor = false;
    const auto sine = AudioChecks::sine (440.0, 48000.0, 512);

    struct Step
    {
        const char* name;
        std::function<void()> run;
        std::set<int> needs; // opcodes the step must call back with
        bool onlyWithOwnEditor = false;
    };
    const Step steps[] = {
        { "open", [&] {
              plugin = std::make_unique<VstPlugin>();
              ASSERT_NE (plugin->effect(), nullptr);
              window = std::make_unique<VstEditorWindow> (*plugin);
          }, { audioMasterVersion } },
        { "resume", [&] { plugin->start (48000.0, 512); }, {} },
        { "processing with time info", [&] {
              plugin->setHostTempo (100.0);
              plugin->setParameter (9, 1.0f); // sync: the plug-in follows the host's tempo
              for (int block = 0; block < 8; ++block)
                  plugin->process ({ sine, sine }, 512);
          }, { audioMasterGetTime } },
        { "program change", [&] { plugin->setProgram (5); }, {} },
        { "program rename", [&] { char name[] = "Renamed"; plugin->dispatch (effSetProgramName, 0, 0, name); }, {} },
        { "bank state load", [&] { plugin->setChunk (plugin->getChunk (false), false); }, {} },
        { "program state load", [&] { plugin->setChunk (plugin->getChunk (true), true); }, {} },
        { "editor open", [&] {
              ASSERT_TRUE (window->open());
              ownEditor = window->width() == L::editor.getWidth() && window->height() == L::editor.getHeight();
          }, {} },
        { "preset load with the editor's arrow", [&] { window->click (L::presetNext.getCentreX(), L::presetNext.getCentreY()); },
          { updateDisplayNumber }, true },
        { "A/B switch in the editor", [&] { window->click (L::abSwitch.getCentreX(), L::abSwitch.getCentreY()); },
          { updateDisplayNumber }, true },
        { "editor close", [&] { window->close(); }, {} },
    };

    for (const auto& step : steps)
    {
        if (step.onlyWithOwnEditor && ! ownEditor)
            continue;
        SCOPED_TRACE (step.name);
        const size_t before = plugin != nullptr ? plugin->callbacks().size() : 0;
        step.run();
        ASSERT_FALSE (HasFatalFailure());

        const bool waitsForDisplay = step.needs.count (updateDisplayNumber) > 0;
        const auto stepCalls = [&] {
            const auto all = plugin->callbacks();
            return std::vector<VstPlugin::Callback> (all.begin() + (long) before, all.end());
        };
        // The callbacks the step needs may come a moment later, from the
        // loop; the checks below say which never came.
        window->pumpUntil ([&] {
            std::set<int> seen;
            for (const auto& c : stepCalls())
                seen.insert (c.opcode);
            for (int needed : step.needs)
                if (seen.count (needed) == 0)
                    return false;
            return true;
        });
        // Any other callback the step sets off must use a number of the
        // interface too; no condition tells that all have come, so the loop
        // runs a while for them to show.
        window->pump (200);

        const auto calls = stepCalls();
        std::set<int> seen;
        for (const auto& c : calls)
        {
            seen.insert (c.opcode);
            EXPECT_TRUE (c.opcode >= 0 && c.opcode <= lastHostOpcode) << "callbacks: " << opcodeList (calls);
            if (c.opcode == updateDisplayNumber && waitsForDisplay)
            {
                EXPECT_TRUE (c.duringIdle) << "callbacks: " << opcodeList (calls);
            }
        }
        for (int needed : step.needs)
            EXPECT_EQ (seen.count (needed), 1u) << "opcode " << needed << "; callbacks: " << opcodeList (calls);
    }
}
