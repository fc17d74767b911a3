// The module's entry point: the framework's, with our guards in front of the
// dispatcher and process callbacks of every effect it makes. The build
// renames the framework's entry point to the name declared here and points
// "main" at this one too.
#include "vst2/Vst2DispatcherGuard.h"

extern "C" Vst2::AEffect* lumetraFrameworkVSTPluginMain (Vst2::audioMasterCallback host);

extern "C" __attribute__ ((visibility ("default"))) Vst2::AEffect* VSTPluginMain (Vst2::audioMasterCallback host)
{
    auto* effect = lumetraFrameworkVSTPluginMain (host);
    if (effect != nullptr)
        Vst2DispatcherGuard::install (*effect);
    return effect;
}
