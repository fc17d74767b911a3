#pragma once

#include "aax/LumetraAax.h"

#include <memory>
#include <string>
#include <vector>

// The effect description a host registers: identity, names and one component
// per pair of standard channel formats that the processor accepts. It is
// built from a temporary processor, which is deleted before build() returns.
class AaxDescription
{
public:
    // Null if the plug-in's factory made no processor.
    static std::unique_ptr<AaxDescription> build();

    const LumetraAaxEffectDescription& get() const { return description; }

private:
    AaxDescription() = default;
    void linkPointers();

    std::string effectId, manufacturerName;
    std::vector<std::string> names, packageNames;
    std::vector<const char*> namePointers, packageNamePointers;
    std::vector<LumetraAaxComponentDescription> components;
    LumetraAaxEffectDescription description {};
};
