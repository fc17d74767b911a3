/*
 * OK saves through the base panel, then hides the parent file browser only when the file was
 * written.
 */
#include "editor/TarvinOverwriteComponent2.h"

#include "editor/TarvinFileBrowser.h"

void TarvinOverwriteComponent2::okClicked()
{
    // False after a failed or cancelled save, so the browser stays open for another name.
    if (saveAndClose())
        if (auto* browser = dynamic_cast<TarvinFileBrowser*> (getParentComponent()))
            browser->hide();
}
