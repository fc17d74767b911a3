#pragma once

#include <JuceHeader.h>

// The framework's modal state is process-wide: a panel shown modally in one
// plug-in instance's editor would block every other instance's editor in the
// same host. Panels override Component::canModalEventBeSentToComponent with
// this, so that their modality stays inside their own editor:
//
//     bool canModalEventBeSentToComponent (const juce::Component* target) override
//     {
//         return EditorModalScope::letsEventThrough (*this, target);
//     }
struct EditorModalScope
{
    // The editor the panel belongs to: its nearest AudioProcessorEditor
    // ancestor, or its top-level component when it has none.
    static const juce::Component& ownerOf (const juce::Component& panel);

    // True for targets outside the panel's own editor, unless a panel is up
    // in the target's editor too and the target is not inside it; false
    // inside the panel's own editor, where the panel blocks as usual.
    static bool letsEventThrough (const juce::Component& panel, const juce::Component* target);

private:
    static bool contains (const juce::Component& outer, const juce::Component* target);
};
