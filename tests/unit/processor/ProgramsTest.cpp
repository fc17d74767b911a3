/*
 * Tests the processor's twelve programs, each holding an A and a B slot of ten values and a preset
 * path: selection, slot switching, names, preset paths and copying between slots. The statetest
 * helpers fill programs with distinct values and read and reset private fields, while
 * HostNotifications counts what the host is told. Each kind of load (program selection, A/B
 * switch, preset document, whole-state and program chunks) is checked to keep processing suspended
 * and model resynchronisation deferred until it ends, then to land on the new model with no
 * crossfade. ProgramChangeDuringLoad injects a program change partway through a preset load, from
 * the loading thread or another one, to show the two loads take turns.
 */
#include "tests/unit/processor/StateTestSupport.h"
#include "tests/unit/processor/ProcessorTestSupport.h"
#include "processor/ProductFacts.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace statetest;

namespace
{
TEST (Programs, FreshProcessorShowsTwelveInitPrograms)
{
    Processor p;
    // A fresh processor has program 0 current, whose active slot points at Init.lmtp, and every
    // program is named Init.
    EXPECT_EQ (p.getNumPrograms(), 12);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getCurrentPresetPath(), "Init.lmtp");

    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (p.getProgramName (i), "Init") << i;
}

// A program or an A/B slot that does not exist, selected: nothing changes,
// and the host is told of nothing.
TEST (Programs, SelectionOutsideTheRangeChangesNothing)
{
    // Each case pairs a trace label with one selection call, so every out-of-range input runs on
    // its own freshly filled processor.
    struct Case
    {
        std::string what;
        std::function<void (Processor&)> select;
    };
    std::vector<Case> cases;
    // Indices below 0 and at or beyond the twelve programs, down to the most negative int.
    for (int index : { -1, 12, 100, std::numeric_limits<int>::min() })
        cases.push_back ({ "program " + std::to_string (index), [index] (Processor& p) { p.setCurrentProgram (index); } });
    // Any slot other than 0 (A) and 1 (B).
    for (int slot : { -1, 2, std::numeric_limits<int>::min() })
        cases.push_back ({ "slot " + std::to_string (slot), [slot] (Processor& p) { p.selectSlot (slot); } });

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Processor p;
        fillAllPrograms (p);
        // Program 4 is even, so fillAllPrograms left slot A active; flags are cleared and values
        // captured only afterwards, so the setup itself is not counted.
        p.setCurrentProgram (4);
        clearFlags (p);
        const auto before = parameterValues (p);
        // The listener is attached after setup, so only the selection call's notifications are
        // counted.
        HostNotifications host (p);

        c.select (p);

        EXPECT_EQ (p.getCurrentProgram(), 4);
        EXPECT_EQ (p.getActiveSlot (4), 0);
        EXPECT_EQ (host.count, 0);
        EXPECT_FALSE (anyFlag (p));
        EXPECT_EQ (parameterValues (p), before);
    }
}

// The active slot of each program; none outside the programs.
TEST (Programs, ActiveSlotOfEachProgram)
{
    Processor p;
    fillAllPrograms (p);
    // fillAllPrograms sets the active slot to program % 2: program 4 uses A, program 5 uses B.
    EXPECT_EQ (p.getActiveSlot (4), 0);
    EXPECT_EQ (p.getActiveSlot (5), 1);
    // Programs outside 0 to 11 report slot 0.
    for (int program : { -1, 12 })
        EXPECT_EQ (p.getActiveSlot (program), 0) << program;
}

TEST (Programs, SelectionPushesTheActiveSlotAndRaisesAllFlags)
{
    Processor p;
    fillAllPrograms (p);

    // Another program, then the same one again: both push all ten values.
    for (int index : { 7, 7, 2 })
    {
        // Flags and the counter are reset each round, so selecting 7 a second time shows that
        // re-selecting the current program still pushes and notifies.
        clearFlags (p);
        HostNotifications host (p);
        p.setCurrentProgram (index);

        // Mirrors fillAllPrograms: 7 gives slot B, 2 gives slot A.
        const int active = index % 2;
        EXPECT_EQ (p.getCurrentProgram(), index);
        // One host notification per slot value.
        EXPECT_EQ (host.count, 10) << index;
        EXPECT_TRUE (allFlags (p)) << index;

        // The parameters show the slot (the listener wrote the same values back).
        const auto expected = slotValues (p, index, active);
        const auto shown = parameterValues (p);
        for (int i = 0; i < 10; ++i)
            EXPECT_NEAR (shown[(size_t) i], expected[(size_t) i], 1e-6f) << index << " value " << i;
        // The current preset path follows the active slot of the selected program.
        EXPECT_EQ (p.getCurrentPresetPath(), p.programs_[index].presetPath[active]);
    }
}

// Sees, at each host notification, whether processing was suspended and the
// models were left to the final resynchronisation.
struct LoadObserver : HostNotifications
{
    using HostNotifications::HostNotifications;

    void audioProcessorParameterChanged (juce::AudioProcessor* p, int index, float value) override
    {
        HostNotifications::audioProcessorParameterChanged (p, index, value);
        // The conjunctions latch false once any notification sees processing running or the models
        // already resynchronised.
        allSuspended = allSuspended && processor.isSuspended();
        allOutOfSync = allOutOfSync && ! processor.modelsInSync_;
    }

    bool allSuspended = true, allOutOfSync = true;
};

// Builds a chunk from a separate processor whose program 0, slot A holds 1.0 in value 1, the model
// choice that selects model 2 (2 / 2 = 1.0).
juce::MemoryBlock multiPhaseChunk (bool wholeState)
{
    Processor source;
    auto values = defaultValues();
    values[1] = 1.0f;
    setSlot (source, 0, 0, values, "Multi.lmtp");
    juce::MemoryBlock chunk;
    if (wholeState)
        source.getStateInformation (chunk);
    else
        source.getCurrentProgramStateInformation (chunk);
    return chunk;
}

TEST (Programs, LoadsSwitchModelsWithoutACrossfade)
{
    // Each load selects "Multi Phase" on a prepared processor.
    const std::pair<const char*, std::function<void (Processor&)>> loads[] = {
        { "program selection", [] (Processor& p)
          {
              auto values = defaultValues();
              values[1] = 1.0f;
              setSlot (p, 6, 0, values, "Multi.lmtp");
              p.setCurrentProgram (6);
          } },
        { "A/B switch", [] (Processor& p)
          {
              // Puts the model-2 value into slot B of program 0, makes B active and pushes it, as
              // an A/B switch does.
              p.programs_[0].values[1][1] = 1.0f;
              p.programs_[0].activeChannel = 1;
              p.pushCurrentSlotToParameters();
          } },
        { "preset", [] (Processor& p)
          {
              // A minimal preset carrying only the identifier and phaserType 2; every other value
              // keeps its default.
              const auto doc = juce::parseXML ("<tarvinPatch><Properties deviceProductID=\"" + juce::String (ProductFacts::identifier) + "\">"
                                               "<Value property=\"phaserType\">2</Value></Properties></tarvinPatch>");
              EXPECT_EQ (p.loadPatchXml (doc.get(), true), 1);
          } },
        { "whole state", [] (Processor& p)
          {
              const auto chunk = multiPhaseChunk (true);
              p.setStateInformation (chunk.getData(), (int) chunk.getSize());
          } },
        { "program chunk", [] (Processor& p)
          {
              const auto chunk = multiPhaseChunk (false);
              p.setCurrentProgramStateInformation (chunk.getData(), (int) chunk.getSize());
          } },
    };

    for (const auto& [name, load] : loads)
    {
        Processor p;
        // Prepared first, so the processor has models running and a crossfade would otherwise be
        // possible.
        p.enableAllBuses();
        p.prepareToPlay (48000.0, 256);

        LoadObserver host (p);
        load (p);

        // At least one notification arrived, and every one came while suspended and before the
        // models were resynchronised.
        EXPECT_GT (host.count, 0) << name;
        EXPECT_TRUE (host.allSuspended) << name;
        EXPECT_TRUE (host.allOutOfSync) << name;
        // Afterwards model 2 is both current and target, no switch ramp is running, the models are
        // in sync and processing has resumed.
        EXPECT_EQ (p.phaserTypeParam_->getIndex(), 2) << name;
        EXPECT_EQ (proctest::Access::currentModel (p), 2) << name;
        EXPECT_EQ (proctest::Access::targetModel (p), 2) << name;
        EXPECT_FALSE (proctest::Access::switchInProgress (p)) << name;
        EXPECT_TRUE (p.modelsInSync_) << name;
        EXPECT_FALSE (p.isSuspended()) << name;
    }
}

// A host's program change that arrives while an editor preset load is still
// setting its values: from within the host's notification of one of them (on
// the loading thread), or from another of the host's threads. Watches the
// preset load's own notifications.
struct ProgramChangeDuringLoad : juce::AudioProcessorListener
{
    // Registers at once; loadingThread records the constructing thread, which is the thread that
    // then runs the load.
    ProgramChangeDuringLoad (Processor& p, bool fromOtherThread) : processor (p), otherThread (fromOtherThread)
    {
        processor.addListener (this);
    }

    ~ProgramChangeDuringLoad() override
    {
        // The framework reads its listener list without a lock.
        if (changer.joinable())
            changer.join();
        processor.removeListener (this);
    }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override
    {
        // Only the loading thread's notifications are watched; those from the changer thread are
        // ignored.
        if (std::this_thread::get_id() != loadingThread)
            return;

        allSuspended = allSuspended && processor.isSuspended();
        // Latches true if the other thread's program change completed while the preset load was
        // still notifying.
        programChangedEarly = programChangedEarly || programChanged;

        // The change is injected at the third notification, partway through the preset's ten.
        if (++seen != 3)
            return;

        if (otherThread)
        {
            changer = std::thread ([this]
            {
                processor.setCurrentProgram (5);
                programChanged = true;
            });
            // Time for the change to run, were it not made to wait.
            std::this_thread::sleep_for (std::chrono::milliseconds (50));
        }
        else
        {
            // Same thread: a nested program change from within the host's notification.
            processor.setCurrentProgram (5);
        }
        allSuspended = allSuspended && processor.isSuspended();
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    Processor& processor;
    const bool otherThread;
    const std::thread::id loadingThread = std::this_thread::get_id();
    std::thread changer;
    // Atomic because the changer thread writes it while the loading thread reads it.
    std::atomic<bool> programChanged { false };
    int seen = 0;
    bool allSuspended = true, programChangedEarly = false;
};

TEST (Programs, ProcessingStaysSuspendedUntilOverlappingLoadsAreDone)
{
    Processor source;
    // The preset comes from a separate processor holding distinctValues (4) in program 0, slot A.
    setSlot (source, 0, 0, distinctValues (4), "Preset.lmtp");
    juce::XmlElement preset (ProductFacts::patchRootTag);
    source.createPatchXml (preset, true);

    for (const bool otherThread : { false, true })
    {
        SCOPED_TRACE (otherThread ? "from another thread" : "from the notification");
        Processor p;
        p.enableAllBuses();
        p.prepareToPlay (48000.0, 256);
        fillAllPrograms (p);

        {
            ProgramChangeDuringLoad host (p, otherThread);
            EXPECT_EQ (p.loadPatchXml (&preset, true), PresetLoadResult::applied);
            // From another thread only the preset's ten notifications are seen here; from within
            // the notification the nested change adds its own ten on the same thread, giving
            // twenty.
            EXPECT_EQ (host.seen, otherThread ? 10 : 20);
            EXPECT_TRUE (host.allSuspended);
            EXPECT_FALSE (host.programChangedEarly);
        }

        EXPECT_EQ (p.getCurrentProgram(), 5);
        EXPECT_FALSE (p.isSuspended());
        EXPECT_TRUE (p.modelsInSync_);

        if (otherThread)
        {
            // The loads took turns: the preset went whole into the program
            // that was current, and then program 5 came up untouched.
            Processor expected;
            fillAllPrograms (expected);
            // The expected processor runs the two loads one after the other, preset first, then
            // program 5.
            expected.loadPatchXml (&preset, true);
            EXPECT_EQ (slotValues (p, 0, 0), slotValues (expected, 0, 0));
            expected.setCurrentProgram (5);
            EXPECT_EQ (slotValues (p, 5, 1), slotValues (expected, 5, 1));
            EXPECT_EQ (parameterValues (p), parameterValues (expected));
        }
    }
}

TEST (Programs, NamesFollowTheActiveSlotsPresetFile)
{
    struct Case { int program; int active; const char* pathA; const char* pathB; const char* name; };
    // The name is the active slot's file name without its extension, with either separator; an
    // empty path gives the product name.
    const Case cases[] = {
        { 0, 0, "Bass\\Deep.lmtp",        "Other.lmtp",         "Deep" },
        { 3, 1, "Init.lmtp",              "Leads\\Warm.lmtp",   "Warm" },
        { 5, 1, "Init.lmtp",              "Leads/Soft/Pad.lmtp", "Pad" },
        { 8, 0, "/elsewhere/Mine.lmtp",   "Init.lmtp",          "Mine" },
        { 9, 0, "C:\\Presets\\Win.lmtp",  "Init.lmtp",          "Win" },
        { 11, 0, "",                      "Init.lmtp",          "LumetraTZ4471" },
    };

    for (const auto& c : cases)
    {
        Processor p;
        p.programs_[c.program].activeChannel = c.active;
        p.programs_[c.program].presetPath[0] = c.pathA;
        p.programs_[c.program].presetPath[1] = c.pathB;

        EXPECT_EQ (p.getProgramName (c.program), c.name) << c.pathA << " / " << c.pathB;
        // Renaming has no effect; the name still comes from the path.
        p.changeProgramName (c.program, "Renamed");
        EXPECT_EQ (p.getProgramName (c.program), c.name) << "after changeProgramName";
    }

    Processor p;
    // Programs outside the range have an empty name.
    EXPECT_EQ (p.getProgramName (-1), "");
    EXPECT_EQ (p.getProgramName (12), "");
}

TEST (Programs, PresetPathsBelongToTheCurrentSlot)
{
    Processor p;
    fillAllPrograms (p);
    // Program 3 is odd, so slot B is active.
    p.setCurrentProgram (3); // slot B active
    clearFlags (p);

    p.setCurrentPresetPath ("Pads\\New.lmtp");

    EXPECT_EQ (p.getCurrentPresetPath(), "Pads\\New.lmtp");
    EXPECT_EQ (p.getPresetPath (1), "Pads\\New.lmtp");
    // Only the current slot's path changes: slot A of program 3 and slot B of program 2 keep what
    // fillAllPrograms gave them.
    EXPECT_EQ (p.getPresetPath (0), "Bank 3\\Slot 0.lmtp");
    EXPECT_EQ (p.programs_[2].presetPath[1], "Bank 2\\Slot 1.lmtp");
    // Slots other than 0 and 1 give an empty path.
    EXPECT_EQ (p.getPresetPath (-1), "");
    EXPECT_EQ (p.getPresetPath (2), "");
    // Setting the path raises no change flag.
    EXPECT_FALSE (anyFlag (p));
}

TEST (Programs, CopyChannelCopiesValuesOnly)
{
    Processor p;
    setSlot (p, 0, 0, distinctValues (5), "A.lmtp");
    setSlot (p, 0, 1, distinctValues (8), "B.lmtp");
    p.setCurrentProgram (0);
    clearFlags (p);
    const auto parameters = parameterValues (p);
    HostNotifications host (p);

    // Copies slot A's values into slot B of the current program; B keeps its own path, and neither
    // the parameters nor the host are told.
    p.copyChannel (0, 1);

    EXPECT_EQ (slotValues (p, 0, 1), distinctValues (5));
    EXPECT_EQ (p.programs_[0].presetPath[1], "B.lmtp");
    EXPECT_EQ (parameterValues (p), parameters);
    EXPECT_FALSE (anyFlag (p));
    EXPECT_EQ (host.count, 0);

    // Switching to B shows A's values under B's path.
    p.programs_[0].activeChannel = 1;
    p.pushCurrentSlotToParameters();
    // Both slots now hold the same values, so switching leaves the parameters where they were.
    EXPECT_EQ (parameterValues (p), parameters);
    EXPECT_EQ (p.getCurrentPresetPath(), "B.lmtp");

    // Slots outside A and B: nothing happens.
    for (auto [from, to] : { std::pair (-1, 0), std::pair (0, 2), std::pair (2, 1), std::pair (1, -5) })
    {
        // Any pair involving a slot other than 0 or 1 is ignored.
        p.copyChannel (from, to);
        EXPECT_EQ (slotValues (p, 0, 0), distinctValues (5));
        EXPECT_EQ (slotValues (p, 0, 1), distinctValues (5));
    }
}
} // namespace
