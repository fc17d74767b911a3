#pragma once

#include "editor/TarvinOverwriteComponent.h"

// The save browser's own overwrite confirmation: after a successful save it
// closes the browser beneath it as well; after a failed one the browser stays
// open for another name.
class TarvinOverwriteComponent2 : public TarvinOverwriteComponent
{
public:
    using TarvinOverwriteComponent::TarvinOverwriteComponent;

    void okClicked() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarvinOverwriteComponent2)
};
