#pragma once

#include "dsp/SyncDivisions.h"

/** Indexes of the nine parameters every phaser model takes through setParameter. */
enum ModelParameterIndex : int
{
    onBypassParameter = 0,
    rateParameter,
    rateSyncParameter,
    depthParameter,
    feedbackParameter,
    mixParameter,
    levelParameter,
    stereoOnParameter,
    syncOnParameter,
    numModelParameters
};

/** Name and default of each model parameter, in index order. A model starts
    from these, and the host parameters that feed a model start where it does. */
namespace ModelParameters
{
    struct Definition
    {
        const char* name;
        float defaultValue;   // normalised 0..1
    };

    inline constexpr Definition table[numModelParameters] {
        { "OnBypass", 1.0f },
        { "Rate", 0.5f },
        { "RateSync", (float) SyncDivisions::defaultIndex / (float) SyncDivisions::last },
        { "Depth", 0.5f },
        { "Feedback", 0.5f },
        { "Mix", 0.5f },
        { "Level", 0.5f },
        { "StereoOn", 0.0f },
        { "SyncOn", 0.0f },
    };

    constexpr bool isValid (int index) { return index >= 0 && index < numModelParameters; }
}
