/*
 * Lets the user edit a copy of the drawing's print settings, so that Cancel leaves the drawing as
 * it was.
 */
#include "document/print/DocumentPageSetup.h"

#include "document/TVklGra.h"
#include "document/print/TfmPrtdevSet.h"

namespace vkl {

bool RunPageSetup(QWidget* owner, TVklGra& document, IPrinter* printer)
{
    if (printer == nullptr)
        return false;
    TPrintSettings settings;
    document.GetPrintSettings(settings);
    TfmPrtdevSet form(owner, settings, printer);
    if (form.exec() != QDialog::Accepted)
        return false;
    document.SetPrintSettings(form.settings);
    // Every OK marks the drawing, even with unchanged settings; KeepPrintedPaper compares first.
    document.SetModified(1);
    return true;
}

} // namespace vkl
