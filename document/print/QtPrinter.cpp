#include "document/print/QtPrinter.h"

#include <QApplication>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace vkl {

namespace {

QString InvalidPrinterText()
{
    return QStringLiteral("所选打印机无效");
}

QString NoPageSizeText()
{
    return QStringLiteral("无法读取打印机的纸张大小");
}

// One value of every paper, in the papers' order.
template <typename Value> auto Each(const std::vector<QPageSize>& papers, Value value)
{
    std::vector<decltype(value(papers.front()))> values;
    values.reserve(papers.size());
    for (const QPageSize& size : papers)
        values.push_back(value(size));
    return values;
}

QWidget* DialogParent(QWidget* parent)
{
    return parent != nullptr ? parent : QApplication::activeWindow();
}

} // namespace

QtPrinter::QtPrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

QtPrinter::~QtPrinter()
{
    Abort();
}

void QtPrinter::WritePdfTo(const QString& path)
{
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(path);
}

void QtPrinter::CheckValid() const
{
    if (!printer_->isValid())
        throw PrinterError(InvalidPrinterText());
}

int QtPrinter::PrinterCount() const
{
    return static_cast<int>(QPrinterInfo::availablePrinterNames().size());
}

int QtPrinter::GetDeviceCaps(DeviceCap cap) const
{
    CheckValid();
    const int dpi = printer_->resolution();
    const QPageLayout layout = printer_->pageLayout();
    int value = 0;
    switch (cap) {
    case DeviceCap::HorzSize:
        value = printer_->widthMM();
        break;
    case DeviceCap::VertSize:
        value = printer_->heightMM();
        break;
    case DeviceCap::LogPixelsX:
    case DeviceCap::LogPixelsY:
        value = dpi;
        break;
    case DeviceCap::PhysicalOffsetX:
        return layout.paintRectPixels(dpi).left() - layout.fullRectPixels(dpi).left();
    case DeviceCap::PhysicalOffsetY:
        return layout.paintRectPixels(dpi).top() - layout.fullRectPixels(dpi).top();
    }
    if (value <= 0)
        throw PrinterError(NoPageSizeText());
    return value;
}

PrinterOrientation QtPrinter::Orientation() const
{
    return printer_->pageLayout().orientation() == QPageLayout::Landscape ? PrinterOrientation::Landscape
                                                                          : PrinterOrientation::Portrait;
}

void QtPrinter::SetOrientation(PrinterOrientation orientation)
{
    const QPageLayout::Orientation wanted =
        orientation == PrinterOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (!printer_->setPageOrientation(wanted))
        throw PrinterError(QStringLiteral("打印机不接受该纸张方向"));
}

bool QtPrinter::GetDeviceMode(TPrinterDeviceMode& mode) const
{
    if (!printer_->isValid())
        return false;
    const QPageSize size = printer_->pageLayout().pageSize();
    if (!size.isValid())
        return false;
    const bool pushed = pushedSize_.isValid() && pushedSize_.isEquivalentTo(size);
    mode.paperSize = pushed ? pushedPaper_ : static_cast<std::int16_t>(size.windowsId());
    mode.formName = size.name();
    return true;
}

bool QtPrinter::SetDevicePaperSize(std::int16_t paperSize)
{
    if (!printer_->isValid())
        return false;
    // A number that names no paper Qt knows is kept as the driver's choice
    // and leaves the page as it is, as a driver does with a number it lacks.
    const QPageSize::PageSizeId id = QPageSize::id(static_cast<int>(paperSize));
    if (id != QPageSize::Custom)
        printer_->setPageSize(QPageSize(id));
    pushedPaper_ = paperSize;
    pushedSize_ = printer_->pageLayout().pageSize();
    return true;
}

std::vector<QPageSize> QtPrinter::Papers() const
{
    std::vector<QPageSize> papers;
    if (printer_->outputFormat() == QPrinter::NativeFormat) {
        for (const QPageSize& size : QPrinterInfo(*printer_).supportedPageSizes())
            papers.push_back(size);
        return papers;
    }
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const auto sizeId = static_cast<QPageSize::PageSizeId>(id);
        if (sizeId != QPageSize::Custom && QPageSize::windowsId(sizeId) > 0)
            papers.emplace_back(sizeId);
    }
    return papers;
}

int QtPrinter::PaperCount() const
{
    CheckValid();
    return static_cast<int>(Papers().size());
}

std::vector<QString> QtPrinter::PaperNames() const
{
    CheckValid();
    return Each(Papers(), [](const QPageSize& size) { return size.name(); });
}

std::vector<QString> QtPrinter::PaperKeys() const
{
    CheckValid();
    return Each(Papers(), [](const QPageSize& size) { return size.key(); });
}

std::vector<int> QtPrinter::PaperIds() const
{
    CheckValid();
    return Each(Papers(), [](const QPageSize& size) { return size.windowsId(); });
}

bool QtPrinter::ExecSetupDialog(QWidget* parent)
{
    QPageSetupDialog dialog(printer_.get(), DialogParent(parent));
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrinter::ExecPrintDialog(QWidget* parent)
{
    // One page, no selection: only the printer and its paper are chosen.
    // Printing to a PDF file stays offered, the one way to print on a
    // machine without printers.
    QPrintDialog dialog(printer_.get(), DialogParent(parent));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    return dialog.exec() == QDialog::Accepted;
}

QPainter* QtPrinter::BeginDoc(const QString& title)
{
    if (painter_ != nullptr)
        return nullptr;
    printer_->setDocName(title);
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(printer_.get()))
        return nullptr;
    painter_ = std::move(painter);
    return painter_.get();
}

bool QtPrinter::NewPage()
{
    return painter_ != nullptr && printer_->newPage();
}

bool QtPrinter::EndDoc()
{
    if (painter_ == nullptr)
        return false;
    const bool ended = painter_->end();
    painter_.reset();
    return ended && printer_->printerState() != QPrinter::Error;
}

void QtPrinter::Abort()
{
    if (painter_ == nullptr)
        return;
    printer_->abort();
    painter_->end();
    painter_.reset();
}

} // namespace vkl
