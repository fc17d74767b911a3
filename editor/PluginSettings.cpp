#include "editor/PluginSettings.h"

#include "editor/XmlFileWriter.h"
#include "processor/XmlSafety.h"

namespace
{
std::unique_ptr<juce::XmlElement> createDocument (bool v100Copied)
{
    auto document = std::make_unique<juce::XmlElement> ("tarvinPluginProperty");
    document->createNewChildElement ("PresetProperties")->setAttribute ("v100Copied", v100Copied ? "true" : "false");
    return document;
}
} // namespace

namespace PluginSettings
{

bool readV100Copied (const juce::File& settingsFile)
{
    const auto document = XmlSafety::parseFile (settingsFile);

    if (document == nullptr)
        return false;

    // XmlElement::getChildByName would assert on a tag that differs in case.
    for (auto* child : document->getChildIterator())
        if (child->getTagName().equalsIgnoreCase ("PresetProperties"))
            return child->getBoolAttribute ("v100Copied", false);

    return false;
}

bool writeV100Copied (const juce::File& settingsFile, bool v100Copied)
{
    const bool value = v100Copied || readV100Copied (settingsFile);

    // The write goes through a temporary file beside the target, so the
    // folder must exist.
    if (! settingsFile.getParentDirectory().createDirectory())
        return false;

    return XmlFileWriter::write (*createDocument (value), settingsFile);
}

} // namespace PluginSettings
