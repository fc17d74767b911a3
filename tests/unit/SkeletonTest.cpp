/*
 * Checks that the user documents directory lies under the temporary test home.
 */
#include "processor/LumetraTZ4471AudioProcessor.h"
#include <gtest/gtest.h>

TEST (Skeleton, HomeIsTemporary)
{
    auto docs = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    EXPECT_TRUE (docs.getFullPathName().startsWith ("/tmp/lumetra-test-home-"));
}
