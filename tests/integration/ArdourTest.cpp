// The plug-in in an independent host: Ardour's scanner and its engine, run
// on the Dummy backend through ardour7-lua.
#include "ArdourSession.h"

#include "processor/ProductFacts.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace
{
// Each test gets its own Ardour home below the test HOME, with the plug-in
// copied in and scanned.
class Ardour : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ArdourSession::available())
            GTEST_SKIP() << "Ardour's ardour7-lua or VST2 scanner is not installed";
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        ardour = std::make_unique<ArdourSession> (
            juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("ardour").getChildFile (test->name()));
        // Ardour keeps what a scan found (the channel counts among it) and
        // trusts it on the next run: every test scans into an empty cache.
        ASSERT_FALSE (ardour->cacheFolder().exists()) << ardour->cacheFolder().getFullPathName();
        juce::String scanOutput;
        ASSERT_EQ (ardour->scan (scanOutput), 0) << scanOutput;
    }

    std::unique_ptr<ArdourSession> ardour;
};
} // namespace

TEST (ArdourSession, RepeatsOnlyRunsThatArdoursOwnPortRaceKilled)
{
    // What the crash report wrote for such runs (addresses shortened).
    const juce::String raceStack =
        "/usr/lib/ardour7/libardour.so.3(_ZNK6ARDOUR2IO7latencyEv+0x8a)[0x7f8b]\n"
        "/usr/lib/ardour7/libardour.so.3(_ZN6ARDOUR5Route21update_signal_latencyEbPb+0x1b8)[0x7f8b]\n"
        "/usr/lib/ardour7/libardour.so.3(_ZN6ARDOUR7Session20update_route_latencyEbbPb+0xa8)[0x7f8b]\n"
        "/usr/lib/ardour7/libardour.so.3(_ZN6ARDOUR7Session27update_latency_compensationEbb+0x79)[0x7f8b]\n"
        "/usr/lib/ardour7/libardour.so.3(_ZN6ARDOUR7Session23auto_connect_thread_runEv+0x1d2)[0x7f8b]\n"
        "/usr/lib/ardour7/libardour.so.3(_ZN6ARDOUR7Session19auto_connect_threadEPv+0x18)[0x7f8b]\n"
        "/lib/x86_64-linux-gnu/libc.so.6(+0x891f5)[0x7f8b]\n";
    const juce::String engineStack =
        "/usr/lib/ardour7/libardour.so.3(_ZNK6ARDOUR4Port20physically_connectedEv+0x0)[0x7f8b]\n"
        "/usr/lib/ardour7/libardour.so.3(_ZNK6ARDOUR2IO20physically_connectedEv+0x8b)[0x7f8b]\n"
        "/usr/lib/ardour7/libardour.so.3(_ZN6ARDOUR5Route21update_signal_latencyEbPb+0x568)[0x7f8b]\n"
        "/usr/lib/ardour7/libardour.so.3(_ZN6ARDOUR7Session20update_route_latencyEbbPb+0xa8)[0x7f8b]\n"
        "/usr/lib/ardour7/libardour.so.3(_ZN6ARDOUR7Session27update_latency_compensationEbb+0x79)[0x7f8b]\n"
        "/usr/lib/ardour7/libardour.so.3(_ZN6ARDOUR11PortManager20graph_order_callbackEv+0x20)[0x7f8b]\n"
        "/usr/lib/ardour7/backends/libdummy_audiobackend.so(_ZN6ARDOUR17DummyAudioBackend19main_process_threadEv+0x796)[0x7f8b]\n";
    const juce::String processStack =
        "/usr/lib/ardour7/libardour.so.3(_ZN6ARDOUR9VSTPlugin14connect_and_runERNS_9BufferSetEllRKNS_8ChanMappingES5_ll+0x3e4)[0x7f8b]\n"
        "/usr/lib/ardour7/libardour.so.3(_ZN6ARDOUR12PluginInsert15connect_and_runERNS_9BufferSetEllldbl+0x8c6)[0x7f8b]\n"
        "/usr/lib/ardour7/backends/libdummy_audiobackend.so(_ZN6ARDOUR17DummyAudioBackend19main_process_threadEv+0x796)[0x7f8b]\n";
    const juce::String pluginFrame = "/tmp/home/vst/LumetraTZ4471.so(+0x4c0c0)[0x7f8b]\n";
    auto run = [] (const juce::String& thread, const juce::String& stack) {
        return "RESULT found true\nEmulate VST Bypass Port for Lumetra TZ4471\n\nCRASH REPORT signal 11 in thread \""
               + thread + "\"\n" + stack + "CRASH REPORT END\nSegmentation fault\n";
    };

    const struct
    {
        const char* what;
        int exitCode;
        juce::String output;
        bool repeated;
    } runs[] = {
        { "Ardour's race, auto-connect thread", 139, run ("autoconnect", raceStack), true },
        { "Ardour's race, engine thread", 139, run ("audioengine", engineStack), true },
        { "the plug-in's code on the crashed stack", 139, run ("autoconnect", pluginFrame + raceStack), false },
        { "a crash while processing", 139, run ("audioengine", pluginFrame + processStack), false },
        { "a crash in another thread", 139, run ("RT-1-(nil)", raceStack), false },
        { "an abort", 134, run ("autoconnect", raceStack).replace ("signal 11", "signal 6"), false },
        { "a crash without a report", 139, "RESULT found true\nSegmentation fault\n", false },
        { "a clean exit", 0, "RESULT found true\n", false },
        { "a script error", 1, "Error: load_plugin.lua:13: could not create the session\n", false },
    };
    for (const auto& r : runs)
        EXPECT_EQ (ArdourSession::diedOfArdoursPortRace (r.exitCode, r.output), r.repeated) << r.what;
}

TEST_F (Ardour, ScansLoadsAndRunsThePlugin)
{
    const auto r = ardour->runScript ("load_plugin.lua", { ardour->sessionFolder ("load").getFullPathName(), ProductFacts::displayName });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    ASSERT_EQ (r.get ("found"), "true") << r.output;
    EXPECT_EQ (r.get ("unique_id"), juce::String (0x54747A34)) << r.output;
    EXPECT_EQ (r.get ("instantiated"), "true") << r.output;
    EXPECT_EQ (r.get ("inserted"), "true") << r.output;
    EXPECT_EQ (r.get ("active"), "true") << r.output;
    // A stereo effect: Ardour wires two channels in and two out.
    EXPECT_EQ (r.get ("audio_inputs"), "2") << r.output;
    EXPECT_EQ (r.get ("audio_outputs"), "2") << r.output;
    // The Dummy backend's sine is at -18 dBFS; what the plug-in makes of it
    // must still be clearly there.
    EXPECT_GT (r.get ("peak_db").getDoubleValue(), -40.0) << r.output;
    EXPECT_LT (r.get ("peak_db").getDoubleValue(), 6.0) << r.output;
    // And it reaches the master bus, whether the track keeps its own channel
    // count (strict I/O) or takes on the insert's.
    for (const juce::String strict : { "strict_off", "strict_on" })
    {
        EXPECT_EQ (r.get ("strict_io_" + strict), strict == "strict_on" ? "true" : "false") << r.output;
        EXPECT_GT (r.get ("master_peak_db_" + strict).getDoubleValue(), -40.0) << strict << "\n" << r.output;
        EXPECT_LT (r.get ("master_peak_db_" + strict).getDoubleValue(), 6.0) << strict << "\n" << r.output;
    }

    EXPECT_EQ (r.get ("parameters"), "10") << r.output;
    ASSERT_EQ (r.get ("level_set"), "true") << r.output;
    EXPECT_LT (r.get ("peak_db_level0").getDoubleValue(), -60.0) << r.output;
    // Ardour's bypass reaches the plug-in's own (the host bypass opcode) and
    // the dry input comes through unchanged.
    EXPECT_EQ (r.get ("enabled"), "false") << r.output;
    EXPECT_NEAR (r.get ("peak_db_bypassed").getDoubleValue(), -18.0, 0.5) << r.output;
}

TEST_F (Ardour, SessionRoundTripRestoresProgramAndParameters)
{
    // Program 3, then non-default values: "Multi Phase", depth, mix, level,
    // stereo on. Index = parameter index, value normalised.
    const std::map<int, double> settings { { 1, 1.0 }, { 4, 0.8 }, { 6, 0.25 }, { 7, 0.375 }, { 8, 1.0 } };
    const juce::String program = "3";
    juce::StringArray saveArgs { ardour->sessionFolder ("roundtrip").getFullPathName(), "roundtrip", ProductFacts::displayName, program };
    for (const auto& [index, value] : settings)
        saveArgs.add (juce::String (index) + "=" + juce::String (value));

    const auto saved = ardour->runScript ("session_save.lua", saveArgs);
    ASSERT_EQ (saved.exitCode, 0) << saved.output;
    ASSERT_EQ (saved.get ("saved_ok"), "true") << saved.output;
    EXPECT_EQ (saved.get ("program_selected"), "true") << saved.output;
    for (const auto& [index, value] : settings)
        EXPECT_NEAR (saved.get ("saved" + juce::String (index)).getDoubleValue(), value, 1.0e-6) << index << "\n" << saved.output;

    // A new Ardour process opens the saved session.
    const auto loaded = ardour->runScript ("session_load.lua", { ardour->sessionFolder ("roundtrip").getFullPathName(), "roundtrip", ProductFacts::displayName, program });
    ASSERT_EQ (loaded.exitCode, 0) << loaded.output;
    ASSERT_EQ (loaded.get ("found"), "true") << loaded.output;
    EXPECT_GT (loaded.get ("peak_db").getDoubleValue(), -60.0) << loaded.output;

    const double defaults[] = { 1.0, 0.0, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.0, 0.0 };
    for (int i = 0; i < 10; ++i)
    {
        const auto key = juce::String (i);
        const double expected = settings.count (i) ? settings.at (i) : defaults[i];
        EXPECT_NEAR (loaded.get ("loaded" + key).getDoubleValue(), expected, 1.0e-6) << "parameter " << i << "\n" << loaded.output;
        // Program 0 kept its defaults and program 3 its values: the plug-in's
        // own programs came back with the session, not only Ardour's controls.
        EXPECT_NEAR (loaded.get ("program0_" + key).getDoubleValue(), defaults[i], 1.0e-6) << "parameter " << i;
        EXPECT_NEAR (loaded.get ("program_" + key).getDoubleValue(), expected, 1.0e-6) << "parameter " << i;
    }
}
