#pragma once

#include <iterator>

// The tempo divisions a synced LFO can run at, slowest first: what the host's
// "rateSync" choice, the division knob and the models all count by. The
// models read a division from a normalised value as index / last.
namespace SyncDivisions
{
    struct Division
    {
        const char* label;
        float beatMultiplier;   // the LFO period is beatMultiplier / 2 beats
    };

    // The triplets' multipliers are truncated decimals (2.666, not 8/3): the
    // models have always swept at those rates, and saved sessions expect them.
    inline constexpr Division table[] {
        { "8/1", 64.0f },   { "4/1", 32.0f },   { "2/1", 16.0f },    { "1/1", 8.0f },
        { "1/2D", 6.0f },   { "1/2", 4.0f },    { "1/2T", 2.666f },
        { "1/4D", 3.0f },   { "1/4", 2.0f },    { "1/4T", 1.333f },
        { "1/8D", 1.5f },   { "1/8", 1.0f },    { "1/8T", 0.666f },
        { "1/16D", 0.75f }, { "1/16", 0.5f },   { "1/16T", 0.333f },
        { "1/32D", 0.375f }, { "1/32", 0.25f }, { "1/32T", 0.166f },
    };

    inline constexpr int count = (int) std::size (table);
    inline constexpr int last = count - 1;

    // Where a fresh model and a new plug-in instance start: "1/4T".
    inline constexpr int defaultIndex = 9;

    // The label of a division, or nullptr for an index outside the table.
    constexpr const char* label (int index)
    {
        return index >= 0 && index < count ? table[index].label : nullptr;
    }
}
