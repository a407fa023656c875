// The page set-up of one drawing: the print set-up form on the drawing's
// print settings, and on OK the chosen paper and orientation written back
// into the drawing. The main window's page set-up command and the drawing
// settings form both run it.
#pragma once

class QWidget;
class TVklGra;

namespace vkl {

class IPrinter;

// Shows the print set-up form modally over `owner` for the printer (the
// program's printer, which the caller was handed) with a copy of the document's print
// settings. On OK the form's settings become the document's and the document
// is marked modified; true. False after Cancel, and without a printer
// object (nothing is shown then).
bool RunPageSetup(QWidget* owner, TVklGra& document, IPrinter* printer);

} // namespace vkl
