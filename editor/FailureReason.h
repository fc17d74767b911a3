#pragma once

#include <JuceHeader.h>

#include <system_error>

// The sentence the plug-in's alerts give for a file or folder the system
// would not write, from the error the system reported: the user can act on
// "the name is too long" or "the disk is full", not on a guess that covers
// every cause at once.
namespace FailureReason
{
    // One sentence, ending in a full stop. Errors without a sentence of their
    // own are given in the system's words.
    juce::String sentence (const std::error_code& error);

    // True for the errors a different name can mend.
    bool isAboutTheName (const std::error_code& error);
}
