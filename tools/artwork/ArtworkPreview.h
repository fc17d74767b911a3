#pragma once

#include "ArtworkCatalogue.h"

namespace lumetra::art
{
// Pictures for people to judge the artwork by.
class ArtworkPreview
{
public:
    // Every frame of every strip (knobs every tenth frame), each image under
    // its file name, on a checkerboard that shows transparency.
    static juce::Image contactSheet (const std::vector<ArtworkImage>&);

    // The editor as it opens: the background with every widget's first frame
    // at its place. Next to it, the same editor in other states (sync, B
    // slot, effect on, knobs turned), the about panel, the save browser and
    // an alert, each over the editor.
    static juce::Image composite (const std::vector<ArtworkImage>&);

    // The first of those panels alone: the background and each widget's frame 0.
    static juce::Image editorAtRest (const std::vector<ArtworkImage>&);

    // Where panel index (0 the editor at rest, 1 the knobs turned, 2 the about
    // panel, 3 the save browser, 4 an alert) sits in the composite.
    static juce::Rectangle<int> compositePanel (int index);
};
} // namespace lumetra::art
