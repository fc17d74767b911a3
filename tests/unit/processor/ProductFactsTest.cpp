// The product's facts as hosts, saved sessions and preset files know them.
// The code, the install scripts, the manual and the other tests all take them
// from the build's variables (through ProductFacts.h); this table alone says
// what they must be, so that a slip there fails here instead of quietly
// renaming what users already have.
#include "processor/LumetraTZ4471AudioProcessor.h"
#include "processor/ProductFacts.h"

#include <gtest/gtest.h>

TEST (ProductFacts, AreTheValuesHostsAndStoredFilesKnow)
{
    LumetraTZ4471AudioProcessor processor;

    struct Fact { const char* what; juce::String actual; const char* expected; };
    const Fact facts[] = {
        { "version",                   ProductFacts::version,         "1.1.1" },
        { "about panel's version",     ProductFacts::aboutVersion,    "1.1.1 (64bit)" },
        { "version hosts are given",   JucePlugin_VersionString,      "1.1.1" },
        { "product name",              ProductFacts::productName,     "LumetraTZ4471" },
        { "display name",              ProductFacts::displayName,     "Lumetra TZ4471" },
        { "name hosts list",           processor.getName(),           "Lumetra TZ4471" },
        { "name the wrapper reports",  JucePlugin_Name,               "Lumetra TZ4471" },
        { "maker",                     ProductFacts::maker,           "Tarvin" },
        { "vendor the wrapper reports", JucePlugin_Manufacturer,      "Tarvin" },
        { "identifier",                ProductFacts::identifier,      "com.tarvin.LumetraTZ4471" },
        { "document root",             ProductFacts::patchRootTag,    "tarvinPatch" },
        { "preset extension",          ProductFacts::presetExtension, ".lmtp" },
        { "preset programs start on",  ProductFacts::initPreset,      "Init" },
    };

    for (const auto& f : facts)
        EXPECT_EQ (f.actual, juce::String (f.expected)) << f.what;

    // The VST2 version number, one byte per part of "1.1.1".
    EXPECT_EQ (JucePlugin_VersionCode, 0x010101);
}
