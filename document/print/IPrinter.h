// The printer as the program sees it: one small interface over the
// platform's printing, so that the printer layer, the print set-up form, the
// preview and the document printing run the same on a real printer, on the
// PDF writer and on the fake printer of the tests.
//
// Calls that talk to the printer driver may throw PrinterError; the printer
// layer catches them where its routines say so. PrinterCount and Handle
// never throw.
#pragma once

#include <QString>

#include <cstdint>
#include <stdexcept>
#include <vector>

class QPainter;
class QWidget;

namespace vkl {

// A printer call that could not be carried out; the text is shown to the user.
class PrinterError : public std::runtime_error {
public:
    explicit PrinterError(const QString& text) : std::runtime_error(text.toStdString()) {}
    QString Text() const { return QString::fromStdString(what()); }
};

// The values a device context answers.
enum class DeviceCap {
    HorzSize,        // width of the drawable area, whole millimetres
    VertSize,        // height of the drawable area, whole millimetres
    LogPixelsX,      // device pixels per inch, across
    LogPixelsY,      // device pixels per inch, down
    PhysicalOffsetX, // device pixels from the paper's left edge to the drawable area
    PhysicalOffsetY, // device pixels from the paper's top edge to the drawable area
};

// The measuring side of a printer: what is known of its current page.
class IDeviceContext {
public:
    virtual ~IDeviceContext() = default;
    // Throws PrinterError when the device cannot say.
    virtual int GetDeviceCaps(DeviceCap cap) const = 0;
};

enum class PrinterOrientation { Portrait, Landscape };

// The paper choice the printer driver holds: the paper number (a Windows
// paper number, 9 for A4) and the paper's name.
struct TPrinterDeviceMode {
    std::int16_t paperSize = 0;
    QString formName;
};

class IPrinter {
public:
    virtual ~IPrinter() = default;

    // Number of printers installed on the system (the PDF writer is none).
    virtual int PrinterCount() const = 0;
    // The device context of the printer's current page.
    virtual IDeviceContext& Handle() = 0;

    virtual PrinterOrientation Orientation() const = 0;
    virtual void SetOrientation(PrinterOrientation orientation) = 0;

    // The printer's current paper; false when it holds none.
    virtual bool GetDeviceMode(TPrinterDeviceMode& mode) const = 0;
    // Makes `paperSize` the printer's paper; false when it holds no paper
    // choice to write into.
    virtual bool SetDevicePaperSize(std::int16_t paperSize) = 0;

    // The papers the printer offers, in its own order. PaperCount is the
    // number of names, 0 or less when it offers none or cannot say. The keys
    // are the papers' standard short names ("A4", "Letter"), the same for
    // every printer, where the names may be the driver's own
    // ("A4 (210 x 297 mm)"); a paper without one has an empty key.
    virtual int PaperCount() const = 0;
    virtual std::vector<QString> PaperNames() const = 0;
    virtual std::vector<QString> PaperKeys() const = 0;
    virtual std::vector<int> PaperIds() const = 0;

    // The printer set-up dialog (paper, orientation) and the print dialog
    // (choice of printer, or a PDF file), modal over `parent`; true for OK.
    // What the user chose there becomes the printer's.
    virtual bool ExecSetupDialog(QWidget* parent) = 0;
    virtual bool ExecPrintDialog(QWidget* parent) = 0;

    // A print job: BeginDoc starts it on the first page and returns the
    // painter of the page, in device pixels from the top-left corner of the
    // drawable area (null when the printer cannot start); NewPage moves on to
    // the next page; EndDoc sends the job and tells whether it got through;
    // Abort drops the job. The painter lives until EndDoc or Abort.
    virtual QPainter* BeginDoc(const QString& title) = 0;
    virtual bool NewPage() = 0;
    virtual bool EndDoc() = 0;
    virtual void Abort() = 0;
};

} // namespace vkl
