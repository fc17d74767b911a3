#pragma once

#include "dsp/DspBase.h"

// Base of the effect models; only names itself.
class FxModuleBase : public DspBase
{
public:
    FxModuleBase() { name = "FxModuleBase"; }
};
