/*
 * Derives every plug-in path from the two stored roots: presets and settings under the documents
 * folder, factory sets and the manual under common data. Each path is a fixed chain of child
 * names.
 */
#include "editor/PluginFolders.h"

#include "processor/PresetPath.h"
#include "processor/ProductFacts.h"

PluginFolders PluginFolders::fromSystem()
{
    return { juce::File::getSpecialLocation (juce::File::userDocumentsDirectory),
             juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory) };
}

juce::File PluginFolders::userPresetFolder() const
{
    return PresetPath::userPresetFolder (documents);
}

juce::File PluginFolders::settingsFile() const
{
    return documents.getChildFile (ProductFacts::maker).getChildFile (ProductFacts::settingsFolder)
        .getChildFile (ProductFacts::settingsFile);
}

// With all true this gives the complete factory set; with false it gives the first set, the one
// the editor installs once.
juce::File PluginFolders::factorySet (bool all) const
{
    return commonData.getChildFile (ProductFacts::maker)
        .getChildFile (ProductFacts::factoryPresetsFolder)
        .getChildFile (ProductFacts::productName)
        .getChildFile (all ? ProductFacts::factorySetAll : ProductFacts::factorySetFirst);
}

juce::File PluginFolders::manualFile() const
{
    return commonData.getChildFile (ProductFacts::maker).getChildFile (ProductFacts::manualsFolder)
        .getChildFile (ProductFacts::manualFile);
}

bool PluginFolders::createUserPresetFolder() const
{
    const auto folder = userPresetFolder();
    // An existing folder answers true without a create call, so repeated calls do not fail.
    return folder.isDirectory() || folder.createDirectory().wasOk();
}
