#include "editor/PluginFolders.h"

#include "processor/PresetPath.h"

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
    return documents.getChildFile ("Tarvin").getChildFile ("Settings").getChildFile ("LumetraTZ4471.setting");
}

juce::File PluginFolders::factorySet (bool all) const
{
    return commonData.getChildFile ("Tarvin")
        .getChildFile ("Default Presets")
        .getChildFile ("LumetraTZ4471")
        .getChildFile (all ? "All" : "Ver.1.0.0");
}

juce::File PluginFolders::manualFile() const
{
    return commonData.getChildFile ("Tarvin").getChildFile ("User Manuals").getChildFile ("LumetraTZ4471 Manual.pdf");
}

bool PluginFolders::createUserPresetFolder() const
{
    const auto folder = userPresetFolder();
    return folder.isDirectory() || folder.createDirectory().wasOk();
}
