#pragma once

// The framework declares the VST2 types inside this namespace; declaring them
// the same way keeps the entry point we call through the same function type
// as the one it defines.
namespace Vst2
{
#include <pluginterfaces/vst2.x/aeffect.h>
}
