#pragma once

#include "processor/Parameters.h"

// The normalised value a host reads for a parameter that stands at its
// default: a choice's index over its last index, anything else its value.
inline double hostDefault (const Parameters::Definition& parameter)
{
    if (parameter.kind == Parameters::Kind::choice)
        return parameter.defaultValue / (parameter.numChoices - 1.0);
    return parameter.defaultValue;
}
