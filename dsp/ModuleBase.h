#pragma once

#include "dsp/DspBase.h"

// Base of the per-sample filter blocks; only names itself.
class ModuleBase : public DspBase
{
public:
    ModuleBase() { name = "ModuleBase"; }
};
