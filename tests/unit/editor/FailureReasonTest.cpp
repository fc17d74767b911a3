// The causes a test cannot bring about on a scratch folder without
// privileges (a full disk, a quota, a read-only mount) or without a race (a
// folder removed between the save making it and writing into it), and an
// error with no sentence of its own, which must still say what the system
// said.
#include "editor/FailureReason.h"
#include "editor/TarvinNewFolderComponent.h"
#include "editor/TarvinOverwriteComponent.h"

#include <gtest/gtest.h>

#include <cerrno>

TEST (FailureReason, NamesTheCauseTheSystemReported)
{
    struct Case { int error; const char* saving; const char* newFolder; };
    const Case cases[] = {
        { ENOSPC, "Couldn't save the preset!\n\nThe disk is full.",
                  "Couldn't create the folder!\n\nThe disk is full." },
        { EDQUOT, "Couldn't save the preset!\n\nYour disk quota is used up.",
                  "Couldn't create the folder!\n\nYour disk quota is used up." },
        { EROFS,  "Couldn't save the preset!\n\nThe disk is read-only.",
                  "Couldn't create the folder!\n\nThe disk is read-only." },
        { EIO,    "Couldn't save the preset!\n\nThe system says: Input/output error.",
                  "Couldn't create the folder!\n\nThe system says: Input/output error." },
        { EEXIST, "Couldn't save the preset!\n\nA file or folder of that name already exists.",
                  "Couldn't create the folder! Try different name.\n\nA file or folder of that name already exists." },
        { ENOENT, "Couldn't save the preset!\n\nThe folder is gone.",
                  "Couldn't create the folder!\n\nThe folder is gone." },
    };

    for (const auto& c : cases)
    {
        const std::error_code error (c.error, std::generic_category());
        EXPECT_EQ (TarvinOverwriteComponent::saveFailureMessage (error), c.saving) << c.error;
        EXPECT_EQ (TarvinNewFolderComponent::failureMessage (error), c.newFolder) << c.error;
    }
}
