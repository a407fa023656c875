#include "document/print/Tpreviewfm.h"

#include "document/TVklBitmap.h"
#include "document/TVklGra.h"
#include "document/forms/FormSupport.h"
#include "document/forms/Tsetvklgrafm.h"
#include "document/print/DocumentPrinting.h"
#include "document/print/PrinterLayer.h"
#include "foundation/base/ApplicationTitle.h"
#include "foundation/draw/GdiHelpers.h"
#include "foundation/draw/ZScrCanvas.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t White = 0xFFFFFF;
// The scroll box's colour, the grey around the page.
constexpr std::int32_t ScrollBoxColor = 0x808080;
constexpr int FormFontPixels = 12;
constexpr int TopPanelHeight = 30;
constexpr int ButtonHeight = 30;
// The view steps of "放大" and "缩小", and the zoom below which "放大" stops.
constexpr double ZoomStep = 0.05;
constexpr double SmallestStepZoom = 0.5;
// One print-scale step: the drawing's scale denominator grows or shrinks by
// 10 : 9.5.
constexpr double PrintStepLarger = 10.0;
constexpr double PrintStepSmaller = 9.5;

void FillWithScrollBoxColor(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, vkl::ToQColor(ScrollBoxColor));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// One of the invisible panels that hold the margins around the page.
QFrame* MarginPanel(QWidget* parent, const char* name, int width, int height)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameShape(QFrame::NoFrame);
    FillWithScrollBoxColor(panel);
    panel->resize(width, height);
    panel->hide();
    return panel;
}

} // namespace

// The page on the screen: paints the view bitmap, and hands the pointer's
// moves to the form.
class Tpreviewfm::PaintBox : public QWidget {
public:
    PaintBox(Tpreviewfm* form, QWidget* parent) : QWidget(parent), form_(form)
    {
        setObjectName(QStringLiteral("paintbox"));
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        form_->paintboxPaint(painter, event->rect());
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        form_->paintboxMouseMove();
        QWidget::mouseMoveEvent(event);
    }

private:
    Tpreviewfm* form_;
};

Tpreviewfm::Tpreviewfm(QWidget* owner, TVklGra* previewed, vkl::IPrinter* printer, vkl::PreviewCommands mainCommands)
    : QDialog(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                         Qt::WindowCloseButtonHint),
      viewBitmap(std::make_unique<TVklBitmap>()), document(previewed), printer_(printer),
      commands(std::move(mainCommands))
{
    setObjectName(QStringLiteral("previewfm"));
    setWindowTitle(QStringLiteral("预览"));
    vkl::SetDialogFont(this, QStringLiteral("宋体"), FormFontPixels);
    BuildControls();
    paintbox->move(pnlLeftinv->width(), pnlTopinv->height());
    resize(800, 600);
    vkl::CentreOnScreen(this);
    setWindowState(Qt::WindowMaximized);

    if (document != nullptr) {
        // From here on the printer's orientation and paper are the drawing's.
        TPrintSettings settings;
        document->GetPrintSettings(settings);
        WriteToPrintDevMode(printer_, settings);
    }
    ReadPrinterPage();
}

Tpreviewfm::~Tpreviewfm() = default;

QPushButton* Tpreviewfm::TopButton(const char* name, const QString& caption, int left, int width)
{
    auto* button = new QPushButton(caption, pnlTop);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, 0, width, ButtonHeight);
    button->setAutoDefault(false);
    return button;
}

void Tpreviewfm::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnlTop = new QFrame(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    pnlTop->setFrameShape(QFrame::NoFrame);
    pnlTop->setFixedHeight(TopPanelHeight);
    layout->addWidget(pnlTop);
    fullpagebut = TopButton("fullpagebut", QStringLiteral("整页"), 16, 40);
    zoominshowbut = TopButton("zoominshowbut", QStringLiteral("放大"), 56, 40);
    zoomoutshowbut = TopButton("zoomoutshowbut", QStringLiteral("缩小"), 96, 40);
    zoominbut = TopButton("zoominbut", QStringLiteral("缩小打印"), 344, 57);
    zoomoutbut = TopButton("zoomoutbut", QStringLiteral("放大打印"), 400, 57);
    tuxingsetbut = TopButton("tuxingsetbut", QStringLiteral("总图设置"), 530, 57);
    btnprint = TopButton("btnprint", QStringLiteral("打印"), 600, 40);
    quitbut = TopButton("quitbut", QStringLiteral("关闭"), 646, 40);

    scbox = new QScrollArea(this);
    scbox->setObjectName(QStringLiteral("scbox"));
    scbox->setFrameShape(QFrame::NoFrame);
    scbox->setWidgetResizable(false);
    scbox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FillWithScrollBoxColor(scbox->viewport());
    layout->addWidget(scbox, 1);

    pageArea = new QWidget;
    pageArea->setObjectName(QStringLiteral("pageArea"));
    FillWithScrollBoxColor(pageArea);
    pnlTopinv = MarginPanel(scbox, "pnlTopinv", 0, 16);
    pnlLeftinv = MarginPanel(scbox, "pnlLeftinv", 16, 0);
    pnlBotinv = MarginPanel(scbox, "pnlBotinv", 0, 15);
    pnlRightinv = MarginPanel(scbox, "pnlRightinv", 16, 0);
    paintbox = new PaintBox(this, pageArea);
    paintbox->resize(0, 0);
    lblTooLarge = new QLabel(QStringLiteral("页面太大，无法预览，请缩小显示。"), pageArea);
    lblTooLarge->setObjectName(QStringLiteral("lblTooLarge"));
    lblTooLarge->setStyleSheet(QStringLiteral("color: white;"));
    lblTooLarge->move(pnlLeftinv->width(), pnlTopinv->height());
    lblTooLarge->adjustSize();
    lblTooLarge->hide();
    scbox->setWidget(pageArea);

    // The wheel over the scroll box zooms, and still scrolls. (The scroll
    // box hands the viewport's wheel on to its scroll bar, so the bar is not
    // watched as well.)
    scbox->viewport()->installEventFilter(this);

    connect(fullpagebut, &QPushButton::clicked, this, &Tpreviewfm::fullpagebutClick);
    connect(zoominshowbut, &QPushButton::clicked, this, &Tpreviewfm::zoominshowbutClick);
    connect(zoomoutshowbut, &QPushButton::clicked, this, &Tpreviewfm::zoomoutshowbutClick);
    connect(zoominbut, &QPushButton::clicked, this, &Tpreviewfm::zoominbutClick);
    connect(zoomoutbut, &QPushButton::clicked, this, &Tpreviewfm::zoomoutbutClick);
    connect(tuxingsetbut, &QPushButton::clicked, this, &Tpreviewfm::tuxingsetbutClick);
    connect(btnprint, &QPushButton::clicked, this, &Tpreviewfm::btnprintClick);
    connect(quitbut, &QPushButton::clicked, this, &Tpreviewfm::quitbutClick);
}

void Tpreviewfm::ReadPrinterPage()
{
    // Read once for each time the printer may have changed, rather than on
    // every zoom step and every activation of the form: a printer that
    // cannot tell its page size is reported once and the paper table's size
    // stands in, where reading it each time would bring the report back
    // whenever the form is activated again, the report's closing among them.
    TPrintSettings settings;
    if (document != nullptr)
        document->GetPrintSettings(settings);
    GetDeviceCaps_mm(GetPrinterHandle(printer_), settings, pageWidthMm_, pageHeightMm_);
}

double Tpreviewfm::ScreenPixels(double mm) const
{
    // The view bitmap has the screen's resolution; once a page too large to
    // be made has left it empty, the screen canvas measures the same.
    const ZCanvas* canvas = viewBitmap->canvas.GetHdc() != nullptr ? &viewBitmap->canvas : DrawModeScreenCanvas;
    return CanvasMmToPixels(canvas, mm);
}

double Tpreviewfm::AreaWidthMm() const
{
    return std::max(document != nullptr ? document->paperWidth : 0.0, GetPrinterPageWidth());
}

double Tpreviewfm::AreaHeightMm() const
{
    return std::max(document != nullptr ? document->paperHeight : 0.0, GetPrinterPageHeight());
}

void Tpreviewfm::SizePaintBox()
{
    const int width = vkl::TruncatedBitmapSide(ScreenPixels(AreaWidthMm() / previewZoom));
    const int height = vkl::TruncatedBitmapSide(ScreenPixels(AreaHeightMm() / previewZoom));
    paintbox->resize(width, height);
    pageArea->resize(pnlLeftinv->width() + width + pnlRightinv->width(),
                     pnlTopinv->height() + height + pnlBotinv->height());
}

void Tpreviewfm::DrawPreviewPage(double zoom)
{
    if (document == nullptr)
        return;
    const int width = vkl::TruncatedBitmapSide(ScreenPixels(AreaWidthMm() / zoom));
    const int height = vkl::TruncatedBitmapSide(ScreenPixels(AreaHeightMm() / zoom));
    const bool made = viewBitmap->Create(nullptr, width, height, White);
    lblTooLarge->setVisible(!made);
    if (!made)
        return;
    viewBitmap->Clear(ScrollBoxColor);
    // The sheet's centre in the middle of the bitmap, paper millimetres at
    // the zoom.
    viewBitmap->SetMapping(zoom, zoom, 0.5 * width, 0.5 * height, 0.0, 0.0);

    const CVklDrawMode pageContext = viewBitmap->GetDrawMode(DrawModeOrdinary);
    document->DrawPreviewPaper(pageContext, GetPrinterPageWidth(), GetPrinterPageHeight());
    document->DrawFrame(pageContext);

    CVklDrawMode entityContext = viewBitmap->GetDrawMode(DrawModeOrdinary);
    entityContext.SetScale(zoom * document->settings.DrawingScale());
    document->DrawEntitiesForPreview(entityContext);
}

void Tpreviewfm::Redraw()
{
    SizePaintBox();
    DrawPreviewPage(previewZoom);
    paintbox->update();
}

void Tpreviewfm::FitToPage()
{
    // The whole of what the paint box shows fits: the printer page, and the
    // sheet where it reaches past the page (a sheet as large as its paper is
    // larger than the printer's drawable area); fitting the page alone would
    // leave the sheet's edges outside the view and the scroll bars up.
    const double pageWidth = ScreenPixels(AreaWidthMm());
    const double pageHeight = ScreenPixels(AreaHeightMm());
    const double availableWidth = scbox->width() - pnlLeftinv->width() - pnlRightinv->width();
    const double availableHeight = scbox->height() - pnlTopinv->height() - pnlBotinv->height();
    // A scroll box with no room inside its margins, or a page without size,
    // has no zoom that fits; the view stays as it is.
    if (availableWidth <= 0 || availableHeight <= 0)
        return;
    const double zoom = std::max(pageWidth / availableWidth, pageHeight / availableHeight);
    if (!(zoom > 0.0) || !std::isfinite(zoom))
        return;
    previewZoom = zoom;
    Redraw();
}

void Tpreviewfm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void Tpreviewfm::FormActivate()
{
    FitToPage();
}

bool Tpreviewfm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel)
        scboxMouseWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
    return QDialog::eventFilter(watched, event);
}

void Tpreviewfm::fullpagebutClick()
{
    FitToPage();
}

void Tpreviewfm::zoominshowbutClick()
{
    // The test comes before the step, so the zoom may end up to one step
    // below the limit; the next press sets the limit and leaves the picture.
    if (previewZoom > SmallestStepZoom) {
        previewZoom -= ZoomStep;
        Redraw();
    } else {
        previewZoom = SmallestStepZoom;
    }
}

void Tpreviewfm::zoomoutshowbutClick()
{
    previewZoom += ZoomStep;
    Redraw();
}

void Tpreviewfm::scboxMouseWheel(int delta)
{
    if (delta > 0)
        zoominshowbutClick();
    else
        zoomoutshowbutClick();
}

void Tpreviewfm::zoominbutClick()
{
    // A larger denominator: the drawing prints smaller.
    StepPrintScale(PrintStepLarger, PrintStepSmaller);
}

void Tpreviewfm::zoomoutbutClick()
{
    StepPrintScale(PrintStepSmaller, PrintStepLarger);
}

void Tpreviewfm::StepPrintScale(double times, double over)
{
    if (document == nullptr)
        return;
    document->settings.scale = document->settings.scale * times / over;
    document->SetModified(1);
    // The page keeps its size; only what is on it changes.
    DrawPreviewPage(previewZoom);
    paintbox->update();
}

void Tpreviewfm::tuxingsetbutClick()
{
    if (document == nullptr)
        return;
    if (commands.drawingSettings) {
        commands.drawingSettings();
    } else {
        // A preview on its own has no view switches of a main window.
        Tsetvklgrafm form(this, document, printer_, nullptr);
        form.exec();
        if (commands.refreshView)
            commands.refreshView();
    }
    // The settings may have changed the sheet and, through the page set-up,
    // the printer's paper.
    ReadPrinterPage();
    Redraw();
}

void Tpreviewfm::btnprintClick()
{
    if (document == nullptr)
        return;
    if (commands.refreshView)
        commands.refreshView();
    if (commands.print)
        commands.print();
    else
        vkl::RunPrint(this, *document, printer_, ApplicationTitle());
    // Printing pushes the drawing's paper, and the print dialog may choose
    // another printer.
    ReadPrinterPage();
}

void Tpreviewfm::quitbutClick()
{
    close();
}

void Tpreviewfm::paintboxPaint(QPainter& painter, const QRect& area)
{
    if (document == nullptr || viewBitmap->Image() == nullptr)
        return;
    painter.drawImage(area.topLeft(), *viewBitmap->Image(), area);
}

void Tpreviewfm::paintboxMouseMove()
{
    // The scroll box takes the keyboard, so the keys scroll the page.
    scbox->setFocus(Qt::MouseFocusReason);
}
