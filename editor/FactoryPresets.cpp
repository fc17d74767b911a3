/*
 * Copies factory presets into the user folder without overwriting anything, recursing into
 * sub-folders, and records the first set's success in the settings file.
 */
#include "editor/FactoryPresets.h"

#include "editor/PluginSettings.h"

namespace
{
// The framework reads a child name starting with '~' as a home folder.
juce::File childNamed (const juce::File& folder, const juce::String& name)
{
    // The "./" prefix keeps a name such as "~foo" a child of folder.
    return folder.getChildFile ("./" + name);
}
} // namespace

namespace FactoryPresets
{

bool copyMissing (const juce::File& source, const juce::File& target)
{
    if (! source.isDirectory() || ! target.createDirectory())
        return false;

    for (const auto& file : source.findChildFiles (juce::File::findFiles, false))
    {
        const auto copy = childNamed (target, file.getFileName());

        if (copy.exists())
            continue;

        if (! file.copyFileTo (copy))
        {
            // Removes a partial copy; the copy did not exist before, so nothing of the user's is
            // lost.
            copy.deleteFile();
            return false;
        }
    }

    for (const auto& folder : source.findChildFiles (juce::File::findDirectories, false))
    {
        const auto copy = childNamed (target, folder.getFileName());

        // An existing folder is merged into; only a file of that name is left alone and skipped.
        if (copy.existsAsFile())
            continue;

        if (! copyMissing (folder, copy))
            return false;
    }

    return true;
}

bool install (const PluginFolders& folders, bool v100Copied)
{
    if (v100Copied)
        return true;

    const auto userFolder = folders.userPresetFolder();
    const auto firstSet = folders.factorySet (false);

    if (firstSet.isDirectory() && copyMissing (firstSet, userFolder))
    {
        PluginSettings::writeV100Copied (folders.settingsFile(), true);
        return true;
    }

    const auto fullSet = folders.factorySet (true);

    // Runs only while the user folder is missing; its result is ignored.
    if (! userFolder.isDirectory() && fullSet.isDirectory())
        copyMissing (fullSet, userFolder);

    return false;
}

} // namespace FactoryPresets
