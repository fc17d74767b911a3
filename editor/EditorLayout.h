#pragma once

#include <JuceHeader.h>

#include "processor/Parameters.h"

// Where the editor places its children (x, y, width, height in editor pixels).
// The background is printed to fit these boxes, and every opaque strip starts
// from the panel pixels under its own box so that it sits on the panel
// without a seam.
namespace EditorLayout
{
    inline const juce::Rectangle<int> editor        { 0, 0, 325, 454 };
    inline const juce::Rectangle<int> fileButton    { 6, 3, 58, 26 };
    inline const juce::Rectangle<int> presetPrev    { 263, 3, 29, 26 };
    inline const juce::Rectangle<int> presetNext    { 292, 3, 29, 26 };
    inline const juce::Rectangle<int> presetWindow  { 67, 3, 192, 26 };
    inline const juce::Rectangle<int> abSwitch      { 92, 35, 62, 23 };
    inline const juce::Rectangle<int> abCopy        { 163, 30, 75, 25 };
    inline const juce::Rectangle<int> footswitch    { 222, 354, 90, 99 };
    inline const juce::Rectangle<int> stereoButton  { 263, 62, 54, 22 };
    inline const juce::Rectangle<int> syncButton    { 7, 62, 54, 22 };
    inline const juce::Rectangle<int> modelSwitch   { 106, 137, 48, 80 };
    inline const juce::Rectangle<int> modelName[Parameters::numModels] { { 160, 135, 65, 10 }, { 160, 153, 71, 10 }, { 160, 172, 73, 10 } };
    inline const juce::Rectangle<int> rateKnob      { 14, 126, 73, 72 };
    inline const juce::Rectangle<int> depthKnob     { 33, 228, 73, 72 };
    inline const juce::Rectangle<int> feedbackKnob  { 134, 207, 56, 54 };
    inline const juce::Rectangle<int> mixKnob       { 219, 228, 73, 72 };
    inline const juce::Rectangle<int> levelKnob     { 237, 126, 73, 72 };
    inline const juce::Rectangle<int> logo          { 15, 383, 109, 58 };
    inline const juce::Rectangle<int> aboutPanel    { 0, 0, 325, 455 };
    inline const juce::Rectangle<int> aboutVersion  { 150, 112, 100, 16 };

    // The dialogs (file browser, alert, new folder) share the editor's size.
    inline const juce::Rectangle<int> alertBox      { 3, 88, 320, 286 };
    inline const juce::Rectangle<int> browserPanel  { 3, 9, 320, 444 };
    inline const juce::Rectangle<int> dialogButton  { 0, 0, 132, 51 };
    // The save browser's buttons.
    inline const juce::Rectangle<int> browserNewFolder { 16, 336, 132, 51 };
    inline const juce::Rectangle<int> browserSave      { 179, 336, 132, 51 };
    inline const juce::Rectangle<int> browserCancel    { 179, 386, 132, 51 };
}
