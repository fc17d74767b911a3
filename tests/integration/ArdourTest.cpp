// The plug-in in an independent host: Ardour's scanner and its engine, run
// on the Dummy backend through ardour7-lua.
#include "ArdourSession.h"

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
        juce::String scanOutput;
        ASSERT_EQ (ardour->scan (scanOutput), 0) << scanOutput;
    }

    std::unique_ptr<ArdourSession> ardour;
};
} // namespace

TEST_F (Ardour, ScansLoadsAndRunsThePlugin)
{
    const auto r = ardour->runScript ("load_plugin.lua", { ardour->sessionFolder ("load").getFullPathName(), "Lumetra TZ4471" });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    ASSERT_EQ (r.get ("found"), "true") << r.output;
    EXPECT_EQ (r.get ("unique_id"), juce::String (0x54747A34)) << r.output;
    EXPECT_EQ (r.get ("instantiated"), "true") << r.output;
    EXPECT_EQ (r.get ("inserted"), "true") << r.output;
    EXPECT_EQ (r.get ("active"), "true") << r.output;
    // The Dummy backend's sine is at -18 dBFS; what the plug-in makes of it
    // must still be clearly there.
    EXPECT_GT (r.get ("peak_db").getDoubleValue(), -40.0) << r.output;
    EXPECT_LT (r.get ("peak_db").getDoubleValue(), 6.0) << r.output;

    EXPECT_EQ (r.get ("parameters"), "10") << r.output;
    ASSERT_EQ (r.get ("level_set"), "true") << r.output;
    EXPECT_LT (r.get ("peak_db_level0").getDoubleValue(), -60.0) << r.output;
    // Ardour's bypass reaches the plug-in's own (the host bypass opcode) and
    // the dry input comes through unchanged.
    EXPECT_EQ (r.get ("enabled"), "false") << r.output;
    EXPECT_NEAR (r.get ("peak_db_bypassed").getDoubleValue(), -18.0, 0.5) << r.output;
}
