/*
 * Prints a drawing in two layers: RunPrint settles the printer and its paper with the user, then
 * PrintDocument draws the page through a callback. The printer's final choice flows back into the
 * drawing before the page is drawn, because PrintDocument takes its settings from the drawing and
 * not from the dialog.
 */
#include "document/print/DocumentPrinting.h"

#include "document/PictureExport.h"
#include "document/TVklGra.h"
#include "document/print/IPrinter.h"
#include "document/print/PrinterLayer.h"
#include "document/print/TPrintJob.h"
#include "foundation/base/Prompt.h"

#include <exception>

namespace {

// SetupPrinter runs the print dialog itself when the printer is missing or
// does not answer; the probe is the one PrinterInstalled makes, without its
// message.
bool PrinterReady(vkl::IPrinter* printer)
{
    double dpiX = 0, dpiY = 0, offsetX = 0, offsetY = 0;
    // The count is tested first, so a system without printers is never asked for its resolution.
    return printer->PrinterCount() > 0 && GetPrinterDpi(printer, dpiX, dpiY, offsetX, offsetY);
}

} // namespace

bool PrintDocument(vkl::IPrinter* printer, const TVklGra& document, const QString& title)
{
    TPrintSettings settings;
    document.GetPrintSettings(settings);
    return vkl::PrintCentredPage(printer, settings, title, document.settings.DrawingScale(),
                                 [&document](const CVklDrawMode& sheetContext, const CVklDrawMode& entityContext) {
                                     // The frame goes down first, so entities that cross it are
                                     // painted over it.
                                     document.DrawFrame(sheetContext);
                                     RenderEntities(document, document.Entities(), entityContext);
                                 });
}

namespace vkl {

bool RunPrint(QWidget* owner, TVklGra& document, IPrinter* printer, const QString& title)
{
    if (printer == nullptr)
        return false;
    // Must be read before SetupPrinter: its dialog may change the printer's state, and asking
    // afterwards could bring up a second dialog.
    const bool askedBySetup = !PrinterReady(printer);
    TPrintSettings settings;
    document.GetPrintSettings(settings);
    if (!SetupPrinter(printer, settings, false))
        return false;
    if (!askedBySetup) {
        try {
            if (!printer->ExecPrintDialog(owner))
                return false;
            ReadPrintSettings(printer, settings);
        } catch (const std::exception&) {
            ShowMessage(QStringLiteral("请重新选择或设置打印机！"), QStringLiteral("警告"), PromptIcon::Warning);
            return false;
        }
    }
    // Stored before printing, so the chosen paper stays with the drawing even when the page then
    // fails.
    KeepPrintedPaper(document, settings);
    return PrintDocument(printer, document, title);
}

void KeepPrintedPaper(TVklGra& document, const TPrintSettings& printed)
{
    TPrintSettings held;
    document.GetPrintSettings(held);
    if (printed == held)
        return;
    document.SetPrintSettings(printed);
    document.SetModified(1);
}

} // namespace vkl
