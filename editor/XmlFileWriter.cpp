#include "editor/XmlFileWriter.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace XmlFileWriter
{

namespace
{
std::error_code lastError()
{
    return { errno, std::generic_category() };
}

// Opens a new, empty file in the folder under a short hidden name. The name
// does not grow with the target's: a target whose name is as long as the file
// system allows must still be writable through it.
int createTemporary (const juce::File& folder, std::string& path, std::error_code& error)
{
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        path = folder.getChildFile (".lumetra-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt())
                                    + ".tmp")
                   .getFullPathName()
                   .toStdString();
        const int fd = ::open (path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST)
        {
            if (fd < 0)
                error = lastError();
            return fd;
        }
    }
    error = std::make_error_code (std::errc::file_exists);
    return -1;
}

// The whole buffer or the error that stopped it: a write that the system
// cuts short (a disk filling up) is continued until it fails with its cause.
bool writeAll (int fd, const char* data, size_t size, std::error_code& error)
{
    while (size > 0)
    {
        const auto written = ::write (fd, data, size);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            error = lastError();
            return false;
        }
        data += written;
        size -= (size_t) written;
    }
    return true;
}
} // namespace

bool write (const juce::XmlElement& document, const juce::File& file, std::error_code* error)
{
    juce::MemoryOutputStream text;
    document.writeTo (text);

    std::error_code failure;
    std::string temporary;
    const int fd = createTemporary (file.getParentDirectory(), temporary, failure);
    bool written = fd >= 0 && writeAll (fd, static_cast<const char*> (text.getData()), text.getDataSize(), failure);

    // close() reports a write the file system could only refuse at the end.
    if (fd >= 0 && ::close (fd) != 0 && written)
    {
        failure = lastError();
        written = false;
    }

    if (written && ::rename (temporary.c_str(), file.getFullPathName().toRawUTF8()) != 0)
    {
        failure = lastError();
        written = false;
    }

    if (! written && fd >= 0)
        ::unlink (temporary.c_str());

    if (error != nullptr)
        *error = failure;
    return written;
}

} // namespace XmlFileWriter
