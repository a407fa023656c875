/*
 * Keeps a print job and its drawing surface in step: the printer lends a painter for the job, and
 * a canvas at the page's resolution is built over it. A canvas that is not null marks the job as
 * open, so a page change or an end without one just returns false. Printing one centred page runs
 * the whole sequence: begin, measure the page, build two contexts, paint, end.
 */
#include "document/print/TPrintJob.h"

#include "document/print/IPrinter.h"
#include "document/print/PrinterLayer.h"
#include "foundation/base/Prompt.h"
#include "foundation/draw/GdiHelpers.h"
#include "foundation/draw/ZCanvas.h"

#include <QPaintDevice>
#include <QPainter>

#include <exception>

namespace vkl {

namespace {

void ShowJobWarning(const QString& text)
{
    vkl::ShowMessage(text, QStringLiteral("警告"), vkl::PromptIcon::Warning);
}

QString PageNotPrintedText()
{
    return QStringLiteral("打印页未能送到打印机，没有打印出来！");
}

// The page's resolution: the printer's own, else that of the painter's device.
void PageDpi(IPrinter* printer, QPainter* painter, double& dpiX, double& dpiY)
{
    // Set first, so that both values hold something if the printer's handle throws below.
    dpiX = painter->device()->logicalDpiX();
    dpiY = painter->device()->logicalDpiY();
    try {
        dpiX = printer->Handle().GetDeviceCaps(DeviceCap::LogPixelsX);
        dpiY = printer->Handle().GetDeviceCaps(DeviceCap::LogPixelsY);
    } catch (const std::exception&) {
        // The device's own resolution stands.
    }
}

} // namespace

TPrintJob::TPrintJob(IPrinter* printer) : printer_(printer) {}

TPrintJob::~TPrintJob()
{
    Drop();
}

void TPrintJob::Drop()
{
    // A canvas exists only after BeginDoc succeeded, so past this test printer_ is not null.
    if (canvas_ == nullptr)
        return;
    // The canvas was built over the printer's painter, so it goes before the job is aborted.
    canvas_.reset();
    printer_->Abort();
}

bool TPrintJob::Begin(const QString& title)
{
    Drop();
    QPainter* painter = printer_ != nullptr ? printer_->BeginDoc(title) : nullptr;
    if (painter == nullptr) {
        ShowJobWarning(QStringLiteral("打印机无法开始打印，请重新选择或设置打印机！"));
        return false;
    }
    double dpiX = 0, dpiY = 0;
    PageDpi(printer_, painter, dpiX, dpiY);
    canvas_ = std::make_unique<ZCanvas>(painter, dpiX, dpiY);
    return true;
}

bool TPrintJob::NewPage()
{
    if (canvas_ == nullptr)
        return false;
    if (printer_->NewPage())
        return true;
    // With the canvas gone, a later End() returns false without warning a second time.
    Drop();
    ShowJobWarning(PageNotPrintedText());
    return false;
}

bool TPrintJob::End()
{
    if (canvas_ == nullptr)
        return false;
    // From here the job counts as closed whatever EndDoc returns, so the destructor does not abort
    // it.
    canvas_.reset();
    if (printer_->EndDoc())
        return true;
    ShowJobWarning(PageNotPrintedText());
    return false;
}

CVklDrawMode CentredPageDrawMode(ZCanvas* canvas, double widthMm, double heightMm, double scale)
{
    CVklDrawMode context;
    // The origin is half the area in pixels: on a 200 mm wide page it lies 100 mm from the left
    // edge.
    context.Set(canvas, DrawModeOrdinary, scale, 1.0, 0.5 * CanvasMmToPixels(canvas, widthMm),
                0.5 * CanvasMmToPixels(canvas, heightMm), 0.0, 0.0);
    return context;
}

bool PrintCentredPage(
    IPrinter* printer, const TPrintSettings& settings, const QString& title, double scale,
    const std::function<void(const CVklDrawMode& sheetContext, const CVklDrawMode& entityContext)>& paint)
{
    // If `paint` throws, unwinding destroys `job`, which drops the open job.
    TPrintJob job(printer);
    if (!job.Begin(title))
        return false;
    double widthMm = 0, heightMm = 0;
    GetDeviceCaps_mm(GetPrinterHandle(printer), settings, widthMm, heightMm);
    const CVklDrawMode entityContext = CentredPageDrawMode(job.Canvas(), widthMm, heightMm, scale);
    // The copy keeps the centred origin; only the scale differs.
    CVklDrawMode sheetContext = entityContext;
    sheetContext.SetScale(1.0);
    paint(sheetContext, entityContext);
    return job.End();
}

} // namespace vkl
