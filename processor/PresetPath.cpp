/*
 * Maps between files and the stored form of a preset path (relative to the user preset folder, '\'
 * separated) and tests where a file lies relative to that folder. toFile and fromFile work in
 * opposite directions: fromFile uses relative for files below the folder and the native full path
 * otherwise, and isAbsolute lets toFile take such a full path back unchanged.
 */
#include "processor/PresetPath.h"
#include "processor/ProductFacts.h"

namespace PresetPath
{

juce::File userPresetFolder()
{
    return userPresetFolder (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));
}

juce::File userPresetFolder (const juce::File& documentsFolder)
{
    return documentsFolder
        .getChildFile (ProductFacts::maker)
        .getChildFile (ProductFacts::presetsFolder)
        .getChildFile (ProductFacts::productName);
}

bool isAbsolute (const juce::String& storedPath)
{
    return storedPath.startsWithChar (juce::File::getSeparatorChar());
}

juce::String canonical (const juce::String& path)
{
    // Absolute paths are native, so their '/' separators must stay as they are.
    return isAbsolute (path) ? path : path.replaceCharacter ('/', separator);
}

juce::File toFile (const juce::File& presetFolder, const juce::String& storedPath)
{
    if (isAbsolute (storedPath))
        return juce::File (storedPath);

    juce::StringArray segments;
    // Splitting on both separators and dropping empty pieces reads "Bass\Deep", "Bass/Deep" and
    // "Bass\\Deep" alike. An empty path gives no segments and so names the folder.
    segments.addTokens (storedPath, "\\/", {});
    segments.removeEmptyStrings();

    auto file = presetFolder;

    // "./" keeps getChildFile from reading a leading '~' as a home folder;
    // "." and ".." segments still step as they would in any path.
    for (auto& segment : segments)
        file = file.getChildFile ("./" + segment);

    return file;
}

juce::String fromFile (const juce::File& presetFolder, const juce::File& file)
{
    // The empty string maps back to the folder in toFile.
    if (file == presetFolder)
        return {};

    if (! file.isAChildOf (presetFolder))
        return file.getFullPathName();

    return relative (presetFolder, file);
}

bool isInside (const juce::File& folder, const juce::File& file)
{
    return file == folder || file.isAChildOf (folder);
}

juce::String relative (const juce::File& folder, const juce::File& file)
{
    if (file == folder || ! file.isAChildOf (folder))
        return {};

    auto folderPath = folder.getFullPathName();

    // Adding the separator makes the prefix strip it too, so ".../LumetraTZ4471/Bass/Deep" yields
    // "Bass\Deep". A folder path that already ends in a separator, such as the root, is left as it
    // is.
    if (! folderPath.endsWithChar (juce::File::getSeparatorChar()))
        folderPath += juce::File::getSeparatorChar();

    return file.getFullPathName()
        .substring (folderPath.length())
        .replaceCharacter (juce::File::getSeparatorChar(), separator);
}

juce::File childForName (const juce::File& folder, const juce::String& name)
{
    // Rejecting separators keeps the result one level below the folder; ".." is the only step
    // upward, and it is handled explicitly.
    if (name.isEmpty() || name.containsAnyOf ("/\\"))
        return {};

    if (name == ".")
        return folder;

    if (name == "..")
        return folder.getParentDirectory();

    return folder.getChildFile ("./" + name);
}

} // namespace PresetPath
