#pragma once

#include "dsp/ModelParameters.h"
#include "dsp/SyncDivisions.h"

#include <iterator>

// The plug-in's ten host parameters, in the order a host numbers them (which
// is also the order of every program slot's values): ID, name, kind, range,
// default, choice labels and the model parameter each one feeds. The
// processor creates its parameters from this table and routes their changes
// by it; everything else that needs these facts reads them here. Hosts,
// saved sessions and preset files know the parameters by the IDs and names,
// so those never change.
namespace Parameters
{
    enum Index : int
    {
        onBypass, phaserType, rate, rateSync, depth, feedback, mix, level, stereo, sync,
        count
    };

    enum class Kind { toggle, choice, continuous };

    // Every continuous parameter spans 0..1 linearly in steps of 0.00001, so
    // its value is its normalised value.
    struct Range
    {
        float start, end, interval;
    };
    inline constexpr Range unitRange { 0.0f, 1.0f, 0.00001f };

    // The phaser models a host selects by "phaserType", in model index order.
    inline constexpr const char* modelNames[] { "Phase One", "Dual Phase", "Multi Phase" };
    inline constexpr int numModels = (int) std::size (modelNames);

    constexpr const char* modelName (int index)
    {
        return index >= 0 && index < numModels ? modelNames[index] : nullptr;
    }

    // No model parameter: the processor handles the parameter itself.
    inline constexpr int noModelParameter = -1;

    struct Definition
    {
        const char* id;
        const char* name;
        Kind kind;
        float defaultValue;                    // 1 or 0 for a toggle, the index of a choice, the value of a continuous one
        int numChoices = 0;
        const char* (*choiceLabel) (int) = nullptr;
        int modelParameter = noModelParameter;
        Range range = unitRange;               // continuous parameters only
    };

    // A parameter that feeds a model starts where that model parameter does.
    constexpr Definition feedingModel (const char* id, const char* name, Kind kind, ModelParameterIndex target)
    {
        return { id, name, kind, ModelParameters::table[target].defaultValue, 0, nullptr, target };
    }

    inline constexpr Definition table[count] {
        { "Ltz4_000000", "onBypass", Kind::toggle, 1.0f },
        { "Ltz4_000010", "phaserType", Kind::choice, 0.0f, numModels, modelName },
        feedingModel ("Ltz4_000100", "rate", Kind::continuous, rateParameter),
        { "Ltz4_000101", "rateSync", Kind::choice, (float) SyncDivisions::defaultIndex,
          SyncDivisions::count, SyncDivisions::label, rateSyncParameter },
        feedingModel ("Ltz4_000200", "depth", Kind::continuous, depthParameter),
        feedingModel ("Ltz4_000300", "feedback", Kind::continuous, feedbackParameter),
        feedingModel ("Ltz4_000400", "mix", Kind::continuous, mixParameter),
        feedingModel ("Ltz4_000500", "level", Kind::continuous, levelParameter),
        feedingModel ("Ltz4_000600", "stereo", Kind::toggle, stereoOnParameter),
        feedingModel ("Ltz4_000700", "sync", Kind::toggle, syncOnParameter),
    };

    constexpr bool feedsModels (int index)
    {
        return index >= 0 && index < count && table[index].modelParameter != noModelParameter;
    }
}
