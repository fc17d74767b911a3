#pragma once

#include "processor/Parameters.h"

// How many frames each kind of filmstrip holds, stacked top to bottom. The
// artwork generator draws this many and the controls cut their image into
// this many; if the two disagreed, a control would show slices of two frames.
// (The sync knob has one frame per sync division.)
namespace FilmstripFrames
{
    constexpr int knob = 101;       // one per percent, 0 to 100
    constexpr int twoState = 2;     // buttons and the A/B lever: up and pressed, or off and on
    constexpr int fourState = 4;    // the footswitch
    constexpr int modelSwitch = Parameters::numModels;  // one position per model
}
