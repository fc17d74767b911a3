#include "processor/PatchDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
TEST (PatchDocumentValues, StoredTextsFollowTheParameterKind)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { float value; int numSteps; bool isChoice; const char* text; };
    const Case cases[] = {
        // Floats: five decimals, never scientific.
        { 0.5f,      1, false, "0.50000" },
        { 1.0f,      1, false, "1.00000" },
        { 0.0f,      1, false, "0.00000" },
        { 0.123456f, 1, false, "0.12346" },
        { 1e-7f,     1, false, "0.00000" },
        // Choices: the nearest index, an exact half to the even neighbour.
        { 0.5f,      18, true, "9" },
        { 9.0f / (18.0f + 0.000001f), 18, true, "9" },
        { 0.25f,     2, true, "0" },
        { 0.75f,     2, true, "2" },
        { 1.0f,      2, true, "2" },
        // ...limited to the choices, whatever a slot holds.
        { 7.5f,      2, true, "2" },
        { 1e30f,     18, true, "18" },
        { -3.0f,     2, true, "0" },
        { nan,       2, true, "0" },
        // Booleans: on from one half, as the parameter reads them.
        { 1.0f,      0, false, "true" },
        { 0.5f,      0, false, "true" },
        { 0.0f,      0, false, "false" },
        { 0.3f,      0, false, "false" },
        { 0.4999f,   0, false, "false" },
        { nan,       0, false, "false" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (PatchDocument::formatValue (c.value, c.numSteps, c.isChoice), juce::String (c.text))
            << c.value << " steps " << c.numSteps;
}

TEST (PatchDocumentValues, IntegersAndNumbersReadLikeDecimalText)
{
    struct IntCase { const char* text; int value; };
    const IntCase ints[] = {
        { "7", 7 }, { "  7", 7 }, { "-1", -1 }, { "+1", 1 }, { "2x", 2 }, { "1.9", 1 },
        { "", 0 }, { "abc", 0 }, { "- 1", 0 },
        { "99999999999", std::numeric_limits<int>::max() },
        { "4294967303", std::numeric_limits<int>::max() },
        { "-2147483648", std::numeric_limits<int>::min() },
        { "-99999999999", std::numeric_limits<int>::min() },
    };

    for (const auto& c : ints)
        EXPECT_EQ (PatchDocument::readInteger (c.text), c.value) << c.text;

    struct NumberCase { const char* text; float value; };
    const NumberCase numbers[] = {
        { "0.50000", 0.5f }, { " 0.25", 0.25f }, { "-2", -2.0f }, { "9", 9.0f }, { "3e38", 3e38f },
        // Nothing, or nothing a float can hold, reads as 0.
        { "", 0.0f }, { "abc", 0.0f }, { "nan", 0.0f }, { "inf", 0.0f }, { "-inf", 0.0f },
        { "1e300", 0.0f }, { "1e39", 0.0f }, { "-1e39", 0.0f },
    };

    for (const auto& c : numbers)
        EXPECT_EQ (PatchDocument::readNumber (c.text), c.value) << c.text;
}
} // namespace
