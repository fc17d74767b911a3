/*
 * Maps error numbers from the generic or system category to fixed sentences, falls back to the
 * system's message, and picks out the errors a rename could mend.
 */
#include "editor/FailureReason.h"

#include <cerrno>

namespace FailureReason
{

juce::String sentence (const std::error_code& error)
{
    // Only these two categories are matched against errno values; any other goes straight to its
    // own message.
    if (error.category() == std::generic_category() || error.category() == std::system_category())
    {
        switch (error.value())
        {
            case ENAMETOOLONG: return "The name is longer than the file system allows.";
            case EACCES:
            // Both a denied permission and a forbidden operation are reported as a read-only
            // folder.
            case EPERM:        return "The folder is read-only.";
            case EROFS:        return "The disk is read-only.";
            case ENOSPC:       return "The disk is full.";
            case EDQUOT:       return "Your disk quota is used up.";
            case EFBIG:        return "The file is larger than the system allows.";
            case EISDIR:       return "A folder of that name is in the way.";
            case EEXIST:       return "A file or folder of that name already exists.";
            case ENOTDIR:      return "A file is in the way where the path needs a folder.";
            case ENOENT:       return "The folder is gone.";
            default:           break;
        }
    }

    auto message = juce::String (error.message()).trim();
    // A blank message still yields a full sentence ending in a full stop.
    return message.isEmpty() ? juce::String ("The system gave no reason.") : "The system says: " + message + ".";
}

bool isAboutTheName (const std::error_code& error)
{
    return error == std::errc::filename_too_long || error == std::errc::file_exists
           || error == std::errc::invalid_argument;
}

} // namespace FailureReason
