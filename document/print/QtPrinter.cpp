#include "document/print/QtPrinter.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>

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

// The list of papers of Qt's print and page set-up dialogs.
const QString PaperListName = QStringLiteral("pageSizeCombo");

// Selects `paper` in a dialog's list of papers, where the list offers it.
void SelectPaper(QComboBox* list, const QPageSize& paper)
{
    for (int i = 0; i < list->count(); ++i) {
        const QVariant data = list->itemData(i);
        if (data.canConvert<QPageSize>() && data.value<QPageSize>().isEquivalentTo(paper)) {
            list->setCurrentIndex(i);
            return;
        }
    }
}

// Keeps the printer's paper through one of Qt's print dialogs.
//
// For a system printer Qt's dialogs build their list of papers on the
// printer's default paper, not on the one the printer holds, and OK makes
// the list's paper the printer's: the drawing's paper gave way to the
// queue's default without the user choosing it (the print dialog builds its
// list only when its properties are opened, or else at OK, unseen). So each
// list of papers that comes up is set to the printer's paper before it is
// shown, and when the dialog closed without showing one, the page it leaves
// is put back to the paper and orientation it started with. Where the
// printer has no such paper, a shown list stays on the paper that will be
// used, so what the dialog shows is what is printed.
class PaperKeeper : public QObject {
public:
    explicit PaperKeeper(QPrinter& printer) : printer_(printer), start_(printer.pageLayout())
    {
        qApp->installEventFilter(this);
    }
    ~PaperKeeper() override { qApp->removeEventFilter(this); }

    PaperKeeper(const PaperKeeper&) = delete;
    PaperKeeper& operator=(const PaperKeeper&) = delete;

    // After OK: the page as it started, unless the user saw a paper list.
    void Settle()
    {
        if (shown_ || !start_.pageSize().isValid())
            return;
        printer_.setPageSize(start_.pageSize());
        printer_.setPageOrientation(start_.orientation());
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == PaperListName) {
            if (auto* list = qobject_cast<QComboBox*>(watched); list != nullptr && !lists_.contains(list)) {
                lists_.append(list);
                shown_ = true;
                if (start_.pageSize().isValid())
                    SelectPaper(list, start_.pageSize());
            }
        }
        return false;
    }

private:
    QPrinter& printer_;
    const QPageLayout start_;
    QList<QPointer<QComboBox>> lists_;
    bool shown_ = false;
};

// The print engine's list of extra job options of a CUPS printer (name,
// value, name, value, ...), sent with the job as it is submitted. The key is
// the one Qt's CUPS support uses for its own options.
constexpr auto CupsOptionsKey = static_cast<QPrintEngine::PrintEnginePropertyKey>(0xfe00);
const QString OrientationOption = QStringLiteral("orientation-requested");

// Tells the job its orientation (IPP orientation-requested: 3 portrait, 4
// landscape). Qt lays out a landscape page itself, but the option it adds for
// it reaches the server as "landscape=false"; a queue that goes by the job's
// orientation (a driver choosing its feed, the job's own record) needs it
// said. The page stays what Qt made of it: a page laid out landscape is not
// turned again.
void SetJobOrientation(QPrinter& printer)
{
    QPrintEngine* engine = printer.printEngine();
    if (engine == nullptr || printer.outputFormat() != QPrinter::NativeFormat)
        return;
    QStringList options = engine->property(CupsOptionsKey).toStringList();
    const QString value =
        printer.pageLayout().orientation() == QPageLayout::Landscape ? QStringLiteral("4") : QStringLiteral("3");
    bool set = false;
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        if (options[i] == OrientationOption) {
            options[i + 1] = value;
            set = true;
        }
    }
    if (!set)
        options << OrientationOption << value;
    engine->setProperty(CupsOptionsKey, options);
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
    PaperKeeper keeper(*printer_);
    QPageSetupDialog dialog(printer_.get(), DialogParent(parent));
    // The dialog's list is built already, on the printer's default paper.
    for (QComboBox* list : dialog.findChildren<QComboBox*>(PaperListName))
        SelectPaper(list, printer_->pageLayout().pageSize());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    keeper.Settle();
    return true;
}

bool QtPrinter::ExecPrintDialog(QWidget* parent)
{
    // One page, no selection: only the printer and its paper are chosen.
    // Printing to a PDF file stays offered, the one way to print on a
    // machine without printers.
    PaperKeeper keeper(*printer_);
    QPrintDialog dialog(printer_.get(), DialogParent(parent));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    keeper.Settle();
    return true;
}

QPainter* QtPrinter::BeginDoc(const QString& title)
{
    if (painter_ != nullptr)
        return nullptr;
    printer_->setDocName(title);
    SetJobOrientation(*printer_);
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
