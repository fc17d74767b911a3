/*
 * Creates and deletes the plug-in's processors while keeping a live count. create() tags each new
 * processor as AAX through JUCE's wrapper-type globals, and the Pointer deleter lowers the count
 * when a processor is deleted.
 */
#include "aax/AaxProcessors.h"

#include <atomic>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace
{
std::atomic<int> alive { 0 };
}

namespace AaxProcessors
{
void Deleter::operator() (juce::AudioProcessor* processor) const
{
    if (processor != nullptr)
    {
        delete processor;
        --alive;
    }
}

Pointer create()
{
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_AAX;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_AAX);
    Pointer processor (createPluginFilter());
    // Reset afterwards, so processors made elsewhere later are not tagged AAX.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    // Only non-null processors are counted, matching the deleter's null check.
    if (processor != nullptr)
        ++alive;
    return processor;
}

int numAlive()
{
    return alive.load();
}
} // namespace AaxProcessors
