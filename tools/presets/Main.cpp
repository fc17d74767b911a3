// lumetra_presets: writes the factory preset sets.
//
//   lumetra_presets OUT_FOLDER   writes OUT_FOLDER/Ver.1.0.0 and OUT_FOLDER/All,
//                                replacing them (the committed sets live in
//                                resources/presets)
//
// Exit status 0 on success, 1 on a write failure, 2 on a usage error.
#include "FactoryPresetSet.h"

#include <iostream>

int main (int argc, char** argv)
{
    if (argc != 2 || juce::String (argv[1]).startsWith ("-"))
    {
        std::cerr << "usage: lumetra_presets OUT_FOLDER\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);

    if (! FactoryPresetSet::writeAll (folder))
    {
        std::cerr << "lumetra_presets: could not write " << folder.getFullPathName() << "\n";
        return 1;
    }
    return 0;
}
