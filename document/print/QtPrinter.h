// The printer over Qt's printing: the system's printers through QPrinter and
// QPrinterInfo, or Qt's PDF writer when the printer is set to a PDF file
// (the only choice on a machine without printers).
//
// Paper numbers are Windows paper numbers, as drawing files store them; they
// become page sizes through QPageSize's Windows ids. The number pushed last
// is remembered with the page size it chose, so that reading the printer
// back gives that number again while the page is unchanged, also for the few
// numbers that several Windows papers share in Qt's table.
#pragma once

#include "document/print/IPrinter.h"

#include <QPageSize>

#include <memory>

class QPrinter;

namespace vkl {

class QtPrinter : public IPrinter, private IDeviceContext {
public:
    // The system's default printer; Qt's PDF writer when none is installed.
    QtPrinter();
    ~QtPrinter() override;

    QtPrinter(const QtPrinter&) = delete;
    QtPrinter& operator=(const QtPrinter&) = delete;

    // The Qt printer behind this one, for dialogs and printing of our own.
    QPrinter& Printer() { return *printer_; }

    int PrinterCount() const override;
    IDeviceContext& Handle() override { return *this; }

    PrinterOrientation Orientation() const override;
    void SetOrientation(PrinterOrientation orientation) override;

    bool GetDeviceMode(TPrinterDeviceMode& mode) const override;
    bool SetDevicePaperSize(std::int16_t paperSize) override;

    int PaperCount() const override;
    std::vector<QString> PaperNames() const override;
    std::vector<QString> PaperKeys() const override;
    std::vector<int> PaperIds() const override;

    bool ExecSetupDialog(QWidget* parent) override;
    bool ExecPrintDialog(QWidget* parent) override;

    QPainter* BeginDoc(const QString& title) override;
    bool NewPage() override;
    bool EndDoc() override;
    void Abort() override;

protected:
    // Sets Qt's printer to write PDF files to `path`.
    void WritePdfTo(const QString& path);

private:
    int GetDeviceCaps(DeviceCap cap) const override;
    // The page sizes the printer offers: the system printer's own list, or
    // for the PDF writer every standard size that has a Windows number.
    std::vector<QPageSize> Papers() const;
    void CheckValid() const;

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    std::int16_t pushedPaper_ = 0;
    QPageSize pushedSize_;
};

} // namespace vkl
