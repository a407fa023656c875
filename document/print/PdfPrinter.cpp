/*
 * Switches the inherited printer to PDF output at construction, before any job.
 */
#include "document/print/PdfPrinter.h"

namespace vkl {

PdfPrinter::PdfPrinter(const QString& path)
{
    WritePdfTo(path);
}

} // namespace vkl
