// One print job on a printer, and the printing of one page of a drawing.
//
// A printer that cannot start the job, or cannot get a page out, is
// reported with a warning, and the job counts as not printed.
#pragma once

#include "document/TPrintSettings.h"
#include "foundation/draw/CVklDrawMode.h"

#include <QString>

#include <functional>
#include <memory>

class ZCanvas;

namespace vkl {

class IPrinter;

class TPrintJob {
public:
    explicit TPrintJob(IPrinter* printer);
    // Drops a job that was begun and not ended.
    ~TPrintJob();

    TPrintJob(const TPrintJob&) = delete;
    TPrintJob& operator=(const TPrintJob&) = delete;

    // Starts the job, titled `title`, on its first page.
    bool Begin(const QString& title);
    // The canvas of the current page, at the printer's resolution, with its
    // origin at the top-left corner of the drawable area; null outside a job.
    ZCanvas* Canvas() const { return canvas_.get(); }
    // Ends the current page and starts the next.
    bool NewPage();
    // Ends the last page and sends the job.
    bool End();

private:
    void Drop();

    IPrinter* printer_;
    std::unique_ptr<ZCanvas> canvas_;
};

// A drawing context over a page canvas whose drawable area is widthMm x
// heightMm: mode 0, the drawing's origin (the sheet's centre) in the middle
// of that area, `scale` drawing units per paper millimetre.
CVklDrawMode CentredPageDrawMode(ZCanvas* canvas, double widthMm, double heightMm, double scale);

// Prints one page on `printer`: the page size comes from the printer
// (GetDeviceCaps_mm, with `settings` for the fallback), and `paint` gets two
// contexts centred on it, the first at scale 1 (sheet millimetres: the frame
// and the title blocks) and the second at `scale` (the entities). True when
// the page got to the printer.
bool PrintCentredPage(
    IPrinter* printer, const TPrintSettings& settings, const QString& title, double scale,
    const std::function<void(const CVklDrawMode& sheetContext, const CVklDrawMode& entityContext)>& paint);

} // namespace vkl
