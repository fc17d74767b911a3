// The plug-in in an independent host: Ardour's scanner and its engine, run
// on the Dummy backend through ardour7-lua.
#include "ArdourSession.h"

#include <gtest/gtest.h>

namespace
{
juce::File testFolder (const char* name)
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("ardour").getChildFile (name);
}
} // namespace

TEST (Ardour, ScansLoadsAndRunsThePlugin)
{
    if (! ArdourSession::available())
        GTEST_SKIP() << "Ardour's ardour7-lua or VST2 scanner is not installed";

    ArdourSession ardour (testFolder ("load"));
    juce::String scanOutput;
    ASSERT_EQ (ardour.scan (scanOutput), 0) << scanOutput;

    const auto r = ardour.runScript ("load_plugin.lua", { ardour.sessionFolder ("load").getFullPathName(), "Lumetra TZ4471" });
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
}
