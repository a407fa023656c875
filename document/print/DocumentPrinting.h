// Printing a drawing: one page on the printer, the drawing's origin (the
// sheet's centre) in the middle of the printable area, the drawing frame
// with the title and countersign blocks at sheet scale and the entities at
// the drawing's scale 1:N. The sheet's background and grid are not printed.
#pragma once

#include <QString>

class QWidget;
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
// its OK prints at once. True when the page was printed; false after Cancel,
// without a printer object, or when printing failed.
bool RunPrint(QWidget* owner, const TVklGra& document, IPrinter* printer, const QString& title);

} // namespace vkl
