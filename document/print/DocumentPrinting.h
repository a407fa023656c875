// Printing a drawing: one page on the printer, the drawing's origin (the
// sheet's centre) in the middle of the printable area, the drawing frame
// with the title and countersign blocks at sheet scale and the entities at
// the drawing's scale 1:N. The sheet's background and grid are not printed.
#pragma once

#include <QString>

class QWidget;
class TPrintSettings;
class TVklGra;

namespace vkl {
class IPrinter;
} // namespace vkl

// Prints the drawing on the printer as it stands (paper and orientation are
// the printer's), the job titled `title`. True when the page got to the
// printer; a printer that cannot start or finish the page has been reported.
bool PrintDocument(vkl::IPrinter* printer, const TVklGra& document, const QString& title);

namespace vkl {

// The print command of a drawing: pushes the drawing's paper and orientation
// into the printer (SetupPrinter without the set-up dialog), asks with the
// print dialog, modal over `owner`, and on OK prints the drawing. Where no
// printer is ready SetupPrinter has already asked with the print dialog, and
// its OK prints at once. The paper and orientation the dialog ends on become
// the drawing's (KeepPrintedPaper), so that the next preview and print show
// what was printed. True when the page was printed; false after Cancel,
// without a printer object, or when printing failed.
bool RunPrint(QWidget* owner, TVklGra& document, IPrinter* printer, const QString& title);

// Makes `printed`, the printer's paper and orientation read back after the
// print dialog, the drawing's print settings, and marks the drawing modified
// when they differ from what it held.
void KeepPrintedPaper(TVklGra& document, const TPrintSettings& printed);

} // namespace vkl
