#include "editor/XmlFileWriter.h"

namespace XmlFileWriter
{

bool write (const juce::XmlElement& document, const juce::File& file)
{
    juce::MemoryOutputStream text;
    document.writeTo (text);

    juce::TemporaryFile temporary (file);
    {
        juce::FileOutputStream out (temporary.getFile());

        if (! out.openedOk() || ! out.write (text.getData(), text.getDataSize()))
            return false;

        out.flush();

        if (out.getStatus().failed())
            return false;
    }

    // The framework's stream reports no error when the system writes only
    // part of its buffer (a disk filling up), and XmlElement::writeTo would
    // then put the cut-off file in place of the target: check what arrived.
    return temporary.getFile().getSize() == (juce::int64) text.getDataSize()
           && temporary.overwriteTargetFileWithTemporary();
}

} // namespace XmlFileWriter
