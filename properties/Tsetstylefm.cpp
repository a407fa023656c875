/*
 * Lets the user choose a line style, a fill style from a painted grid, or a brush block from a
 * library, in a modal dialog with three tabs. The caller runs one of the Prepare methods before
 * exec; it sets FStyleMode and decides which tabs show. Mouse clicks on the samples arrive through
 * eventFilter. The chosen line style is kept as the red pen of its swatch and the chosen fill in
 * FBrushIndex, and GetSelectedStyle reads back the one that the mode names. OK turns a selected
 * library block into FCusBrush before the library panel is destroyed in done().
 */
#include "properties/Tsetstylefm.h"

#include "document/forms/FormSupport.h"
#include "document/forms/ShapeSwatch.h"
#include "entities/annotation/CZuhe.h"
#include "entities/core/CZqCusBrush.h"
#include "foundation/base/Units.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/GdiHelpers.h"
#include "library/TSymbolPanel.h"
#include "properties/FillStyleSamples.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

constexpr int FormFontPixels = 12;
constexpr int ClientWidth = 382;
constexpr int ClientHeight = 314;
constexpr int BottomHeight = 41;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int ButtonGap = 12;

// The line-style samples: four to a row, each with its label under it.
constexpr int ShapeWidth = 65;
constexpr int ShapeHeight = 25;
constexpr int ShapePitchX = 88;
constexpr int ShapeLeft = 23;
constexpr int ShapeTop = 36;
constexpr int ShapeRowPitch = 76;
constexpr int LabelGap = 6;
constexpr int LabelHeight = 16;
constexpr int ShapesPerRow = 4;

// The fill-style grid's paint box as designed; it grows to hold every row.
constexpr int BrushGridWidth = 370;
constexpr int BrushGridHeight = 217;

// Colours hold red in the low byte and blue in the high one, the reverse of 0xRRGGBB: here 0xA6 is
// red 166, 0xCA green 202 and 0xF0 blue 240.
constexpr std::int32_t SkyBlue = 0xF0CAA6; // RGB 166, 202, 240
constexpr std::int32_t Red = 0x0000FF;     // RGB 255, 0, 0
constexpr std::int32_t White = 0xFFFFFF;   // RGB 255, 255, 255
constexpr std::int32_t Black = 0x000000;   // RGB 0, 0, 0
// The literal has its top bit set and does not fit a signed 32-bit value, so it is written
// unsigned and cast; the stored number is negative.
constexpr std::int32_t ButtonFace = static_cast<std::int32_t>(0x8000000Fu);
const QColor ChosenHatchBackground(128, 128, 128);

// The position in this table is also the pen style given to the swatch, so names, labels and
// styles must stay in the same order.
const char* const ShapeNames[Tsetstylefm::LineStyleCount] = {"Shapesolid",   "Shapedash",       "Shapedot",
                                                             "Shapedashdot", "Shapedashdotdot", "Shapeclear"};
const char* const ShapeLabels[Tsetstylefm::LineStyleCount] = {"实心线", "下画线",   "点线",
                                                              "点画线", "双点画线", "透明线"};

void Paint(QWidget* widget, std::int32_t colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, vkl::ToQColor(colour));
    // The palette alone does not make a plain child widget paint its background; the auto-fill
    // flag is needed as well.
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QToolButton* FlatButton(const char* name, const QString& text, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QVBoxLayout* Column(QWidget* parent)
{
    auto* column = new QVBoxLayout(parent);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

} // namespace

Tsetstylefm::Tsetstylefm(QWidget* owner, const QString& brushListPath) : QDialog(owner), brushListPath_(brushListPath)
{
    setObjectName(QStringLiteral("setstylefm"));
    setWindowTitle(QStringLiteral("定义样式"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    vkl::SetDialogFont(this, QStringLiteral("宋体"), FormFontPixels);
    setFixedSize(ClientWidth, ClientHeight);

    PageStyleSet = new QTabWidget(this);
    PageStyleSet->setObjectName(QStringLiteral("PageStyleSet"));
    PageStyleSet->setGeometry(0, 0, ClientWidth, ClientHeight - BottomHeight);
    BuildLinePage();
    BuildBrushPage();
    BuildCustomPage();

    pnlBottom = new QFrame(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    pnlBottom->setGeometry(0, ClientHeight - BottomHeight, ClientWidth, BottomHeight);
    // With the sizes above the buttons stand at (41 - 25) / 2 = 8 from the top, Cancel at x = 382
    // - 12 - 75 = 295 and OK at 295 - 12 - 75 = 208.
    const int buttonTop = (BottomHeight - ButtonHeight) / 2;
    const int cancelX = ClientWidth - ButtonGap - ButtonWidth;
    btncancel = new QPushButton(QStringLiteral("取消"), pnlBottom);
    btncancel->setObjectName(QStringLiteral("btncancel"));
    btncancel->setGeometry(cancelX, buttonTop, ButtonWidth, ButtonHeight);
    // Push buttons in a dialog are auto-default: without this, Cancel would take Enter over from
    // OK as soon as it had the focus.
    btncancel->setAutoDefault(false);
    okbut = new QPushButton(QStringLiteral("确定"), pnlBottom);
    okbut->setObjectName(QStringLiteral("okbut"));
    okbut->setGeometry(cancelX - ButtonGap - ButtonWidth, buttonTop, ButtonWidth, ButtonHeight);
    // Enter presses OK wherever the focus is.
    okbut->setDefault(true);
    connect(okbut, &QPushButton::clicked, this, &Tsetstylefm::okbutClick);
    connect(btncancel, &QPushButton::clicked, this, &Tsetstylefm::btncancelClick);

    vkl::CentreOnScreen(this);
    // Comes last because it hands the widgets of all three pages to the brush panel and measures
    // the scroll area.
    FormCreate();
}

Tsetstylefm::~Tsetstylefm()
{
    // The panel's headers live in this dialog's widgets: it goes first.
    FBrushPanel.reset();
}

void Tsetstylefm::BuildLinePage()
{
    // Made without a parent; addTab below gives it to the tab widget, which then owns it. The
    // other two pages do the same.
    tablinestyle = new QWidget;
    tablinestyle->setObjectName(QStringLiteral("tablinestyle"));
    Panel2 = new QFrame(tablinestyle);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Paint(Panel2, SkyBlue);
    Column(tablinestyle)->addWidget(Panel2);
    for (int i = 0; i < LineStyleCount; ++i) {
        auto* shape = new vkl::ShapeSwatch(QString::fromLatin1(ShapeNames[i]), Panel2);
        // Sample 5, for instance, is in column 1 of row 1: x = 23 + 88 = 111 and y = 36 + 76 =
        // 112.
        const int x = ShapeLeft + (i % ShapesPerRow) * ShapePitchX;
        const int y = ShapeTop + (i / ShapesPerRow) * ShapeRowPitch;
        shape->setGeometry(x, y, ShapeWidth, ShapeHeight);
        shape->SetRounded(true);
        shape->SetPenStyle(i);
        shape->setCursor(Qt::PointingHandCursor);
        // Clicks on the swatch reach ShapesolidMouseDown only through this filter.
        shape->installEventFilter(this);
        lineShapes[static_cast<std::size_t>(i)] = shape;
        auto* label = new QLabel(QString::fromUtf8(ShapeLabels[i]), Panel2);
        label->setObjectName(QStringLiteral("lbl%1").arg(QString::fromLatin1(ShapeNames[i])));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // The label reaches 22 pixels past its swatch on both sides (65 + 44 = 109 wide), which
        // keeps the text centred under it. Neighbouring labels overlap by 21 pixels, so a text
        // must stay well short of the full width.
        label->setGeometry(x - ShapePitchX / 4, y + ShapeHeight + LabelGap, ShapeWidth + ShapePitchX / 2, LabelHeight);
        lineLabels[static_cast<std::size_t>(i)] = label;
    }
    // The named pointers are second names for the swatches in lineShapes, not further widgets.
    Shapesolid = lineShapes[0];
    Shapedash = lineShapes[1];
    Shapedot = lineShapes[2];
    Shapedashdot = lineShapes[3];
    Shapedashdotdot = lineShapes[4];
    Shapeclear = lineShapes[5];
    PageStyleSet->addTab(tablinestyle, QStringLiteral("线条样式"));
}

void Tsetstylefm::BuildBrushPage()
{
    tabbrushstyle = new QWidget;
    tabbrushstyle->setObjectName(QStringLiteral("tabbrushstyle"));
    ScrollBox1 = new QScrollArea(tabbrushstyle);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Column(tabbrushstyle)->addWidget(ScrollBox1);
    paintboxbrush = new QWidget;
    paintboxbrush->setObjectName(QStringLiteral("paintboxbrush"));
    paintboxbrush->resize(BrushGridWidth, BrushGridHeight);
    Paint(paintboxbrush, SkyBlue);
    paintboxbrush->installEventFilter(this);
    // The scroll area is not set to resize its widget, so the grid keeps the size FitBrushGrid
    // gives it and scrolls when it is taller than the view.
    ScrollBox1->setWidget(paintboxbrush);
    Paint(ScrollBox1->viewport(), SkyBlue);
    // A change of the view's size leads to FitBrushGrid by way of eventFilter.
    ScrollBox1->viewport()->installEventFilter(this);
    PageStyleSet->addTab(tabbrushstyle, QStringLiteral("填充样式"));
}

void Tsetstylefm::BuildCustomPage()
{
    tabCusBrush = new QWidget;
    tabCusBrush->setObjectName(QStringLiteral("tabCusBrush"));
    pnltuku = new QFrame(tabCusBrush);
    pnltuku->setObjectName(QStringLiteral("pnltuku"));
    Column(tabCusBrush)->addWidget(pnltuku);
    QVBoxLayout* column = Column(pnltuku);

    pnlCusStyletop = new QFrame(pnltuku);
    pnlCusStyletop->setObjectName(QStringLiteral("pnlCusStyletop"));
    auto* buttons = new QHBoxLayout(pnlCusStyletop);
    buttons->setContentsMargins(4, 2, 4, 2);
    buttons->setSpacing(4);
    btnRename = FlatButton("btnRename", QStringLiteral("重命名"), pnlCusStyletop);
    btnDel = FlatButton("btnDel", QStringLiteral("删除"), pnlCusStyletop);
    btnbsStyleManager = FlatButton("btnbsStyleManager", QStringLiteral("备份与导入"), pnlCusStyletop);
    for (QToolButton* button : {btnRename, btnDel, btnbsStyleManager})
        buttons->addWidget(button);
    buttons->addStretch(1);
    connect(btnRename, &QToolButton::clicked, this, &Tsetstylefm::btnRenameClick);
    connect(btnDel, &QToolButton::clicked, this, &Tsetstylefm::btnDelClick);
    connect(btnbsStyleManager, &QToolButton::clicked, this, &Tsetstylefm::btnbsStyleManagerClick);
    // Only the library command shows the management buttons.
    pnlCusStyletop->hide();
    column->addWidget(pnlCusStyletop);

    pnlEnyTools = new QWidget(pnltuku);
    pnlEnyTools->setObjectName(QStringLiteral("pnlEnyTools"));
    QVBoxLayout* host = Column(pnlEnyTools);
    scboxEty = new QScrollArea(pnlEnyTools);
    scboxEty->setObjectName(QStringLiteral("scboxEty"));
    scboxEty->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Unlike the fill grid, the thumbnail surface is stretched with the view, so its width follows
    // the page.
    scboxEty->setWidgetResizable(true);
    Paint(scboxEty->viewport(), White);
    pboxtuku = new QWidget;
    pboxtuku->setObjectName(QStringLiteral("pboxtuku"));
    Paint(pboxtuku, White);
    pboxtuku->installEventFilter(this);
    scboxEty->setWidget(pboxtuku);
    host->addWidget(scboxEty, 1);
    column->addWidget(pnlEnyTools, 1);
    PageStyleSet->addTab(tabCusBrush, QStringLiteral("自定义填充样式"));
}

void Tsetstylefm::FormCreate()
{
    // A cell is 9 mm and a gap 1 mm, cut down to whole pixels: at 96 dpi that is 34 and 3 pixels.
    FCellWidth = static_cast<std::int32_t>(std::trunc(ScreenDpiX * 9.0 / vkl::kMmPerInch));
    FCellHeight = FCellWidth;
    FCellGap = static_cast<std::int32_t>(std::trunc(ScreenDpiX / vkl::kMmPerInch));
    ResetLineShapes();
    // The panel works on this dialog's own widgets and takes the background colour from the
    // viewport, so the Build methods must have run.
    FBrushPanel = std::make_unique<TSymbolPanel>(
        pnlEnyTools, scboxEty, vkl::FromQColor(scboxEty->viewport()->palette().color(QPalette::Window)), pboxtuku,
        brushListPath_);
    FBrushPanel->LoadLibraries();
    // The panel asks for the height of the main window's library column;
    // here the headers and the thumbnails share the page, the thumbnails
    // scrolling in what the headers leave.
    pnlEnyTools->setMinimumHeight(0);
    // No custom brush is held until OK is pressed with a block selected.
    FCusBrush.reset();
    FitBrushGrid();
}

void Tsetstylefm::FormClose()
{
    FBrushPanel.reset();
}

// OK, Cancel and the close box all end here, so the panel is gone before exec returns, while the
// chosen style and FCusBrush outlast it. FormCreate runs only in the constructor, so one object
// serves one run of the dialog.
void Tsetstylefm::done(int result)
{
    FormClose();
    QDialog::done(result);
}

// Without a preset no swatch is red at first, and OK without a click then gives style 0.
void Tsetstylefm::PrepareLineStyle(std::optional<std::int32_t> preset)
{
    FStyleMode = 'p';
    SetPageVisible(tablinestyle, true);
    SetPageVisible(tabbrushstyle, false);
    SetPageVisible(tabCusBrush, false);
    PageStyleSet->setCurrentWidget(tablinestyle);
    if (preset)
        MarkLineStyle(*preset);
}

void Tsetstylefm::PrepareFillStyle(std::int32_t preset)
{
    FStyleMode = 'b';
    SetPageVisible(tablinestyle, false);
    SetPageVisible(tabbrushstyle, true);
    SetPageVisible(tabCusBrush, true);
    // The preset is also the result if OK comes without a click on a cell.
    SetBrushStyle(preset);
    PageStyleSet->setCurrentWidget(tabbrushstyle);
}

// Shows the library tab alone, with its management buttons.
void Tsetstylefm::PrepareBrushLibrary()
{
    FStyleMode = 'b';
    SetPageVisible(tablinestyle, false);
    SetPageVisible(tabbrushstyle, false);
    SetPageVisible(tabCusBrush, true);
    pnlCusStyletop->show();
    PageStyleSet->setCurrentWidget(tabCusBrush);
}

void Tsetstylefm::SetPageVisible(QWidget* page, bool visible)
{
    // indexOf gives -1 for a widget that is not a tab, and such a page is passed over.
    const int index = PageStyleSet->indexOf(page);
    if (index >= 0)
        PageStyleSet->setTabVisible(index, visible);
}

// Takes away every mark but leaves the pen styles, which tell the swatches apart.
void Tsetstylefm::ResetLineShapes()
{
    for (vkl::ShapeSwatch* shape : lineShapes) {
        shape->SetPenColor(Black);
        shape->SetBrushColor(White);
        shape->SetPenWidth(1);
    }
}

// Adds a mark without clearing earlier ones; it relies on the reset in FormCreate. A style that no
// swatch has leaves all of them black.
void Tsetstylefm::MarkLineStyle(std::int32_t penStyle)
{
    for (vkl::ShapeSwatch* shape : lineShapes) {
        if (shape->PenStyle() == penStyle)
            shape->SetPenColor(Red);
    }
}

void Tsetstylefm::SetBrushStyle(std::int32_t index)
{
    // A negative index becomes a huge unsigned number: -1 turns into 4294967295, which matches no
    // cell, so nothing is framed. GetSelectedStyle casts it back to -1.
    FBrushIndex = static_cast<std::uint32_t>(index);
    paintboxbrush->update();
}

std::int32_t Tsetstylefm::GetSelectedStyle() const
{
    if (FStyleMode == 'p') {
        std::int32_t style = 0;
        for (const vkl::ShapeSwatch* shape : lineShapes) {
            // The red pen is the only record of the choice, so the marking colour has to be the
            // same here, in MarkLineStyle and in ShapesolidMouseDown. Were several red, the last
            // would count.
            if (shape->PenColor() == Red)
                style = shape->PenStyle();
        }
        return style;
    }
    if (FStyleMode == 'b')
        return static_cast<std::int32_t>(FBrushIndex);
    return 0;
}

void Tsetstylefm::ShapesolidMouseDown(vkl::ShapeSwatch* shape)
{
    // The old mark must go first, or two swatches would be red and the later one in the array
    // would win.
    ResetLineShapes();
    shape->SetPenColor(Red);
    shape->SetBrushColor(ButtonFace);
}

int Tsetstylefm::FillColumns() const
{
    const int pitch = FCellWidth + FCellGap;
    // At 96 dpi the pitch is 37 pixels, so a width of 370 holds 10 columns. A pitch of zero gives
    // no columns instead of a division by zero.
    return pitch > 0 ? paintboxbrush->width() / pitch : 0;
}

// Painting and hit testing both take their cells from here, so they cannot drift apart. With 10
// columns and a pitch of 37, cell 12 is in column 2 of row 1, at (74, 37). A number outside the
// grid, or a grid without columns, gives an empty rectangle, which contains no point.
QRect Tsetstylefm::FillCellRect(int n) const
{
    const int columns = FillColumns();
    if (columns <= 0 || n < 0 || n >= FillStyleCount)
        return {};
    const int pitch = FCellWidth + FCellGap;
    return {(n % columns) * pitch, (n / columns) * pitch, FCellWidth, FCellHeight};
}

int Tsetstylefm::FillCellAt(const QPoint& point) const
{
    for (int n = 0; n < FillStyleCount; ++n) {
        // QRect::contains keeps its right and bottom edges out as well.
        if (FillCellRect(n).contains(point))
            return n;
    }
    // The point lies in a gap between cells or beyond the last one.
    return -1;
}

void Tsetstylefm::FitBrushGrid()
{
    const int width = std::max(BrushGridWidth, ScrollBox1->viewport()->width());
    // The width must be set before the columns are counted, since FillColumns reads it from the
    // widget. The height goes back to its designed value, so a grid that needs fewer rows can
    // shrink again.
    paintboxbrush->resize(width, BrushGridHeight);
    const int columns = std::max(1, FillColumns());
    // Rounds up, so a partly filled last row counts: 21 cells in 10 columns would give (21 + 9) /
    // 10 = 3 rows.
    const int rows = (FillStyleCount + columns - 1) / columns;
    const int needed = rows * (FCellHeight + FCellGap);
    if (needed > paintboxbrush->height())
        paintboxbrush->resize(width, needed);
}

void Tsetstylefm::paintboxbrushPaint()
{
    // Painting on a widget is allowed only while it handles a paint event, so call this from
    // eventFilter alone and use update() elsewhere.
    QPainter painter(paintboxbrush);
    for (int n = 0; n < FillStyleCount; ++n) {
        vkl::FillSampleLook look;
        look.whiteSolid = true;
        if (static_cast<std::uint32_t>(n) == FBrushIndex) {
            look.frame = QPen(vkl::ToQColor(Red), 2);
            look.hatchBackground = ChosenHatchBackground;
        }
        vkl::PaintFillSample(painter, FillCellRect(n), n, look);
    }
}

void Tsetstylefm::paintboxbrushMouseDown(const QPoint& point)
{
    const int cell = FillCellAt(point);
    // A click in a gap keeps the earlier choice.
    if (cell >= 0)
        FBrushIndex = static_cast<std::uint32_t>(cell);
    paintboxbrush->update();
}

void Tsetstylefm::pboxtukuMouseDown(Qt::MouseButton button, const QPoint& point)
{
    if (!FBrushPanel)
        return;
    // The present width goes with the point because the surface changes its width with the view.
    FBrushPanel->library.PickAt(pboxtuku->width(), point.x(), point.y());
    if (button != Qt::RightButton)
        pboxtuku->update();
}

void Tsetstylefm::btnRenameClick()
{
    if (FBrushPanel)
        FBrushPanel->RenameSelectedBlock();
}

void Tsetstylefm::btnDelClick()
{
    if (FBrushPanel)
        FBrushPanel->DeleteSelectedBlock();
}

void Tsetstylefm::btnbsStyleManagerClick()
{
    if (FBrushPanel)
        ManageBrushLibrary(FBrushPanel->listPath, this);
}

void Tsetstylefm::okbutClick()
{
    if (FBrushPanel) {
        // The brush has to be made before accept(): that runs done(), which destroys the panel the
        // block is taken from. With no block selected FCusBrush stays empty.
        if (const CZuhe* block = FBrushPanel->GetSelectedBlock())
            FCusBrush = vkl::MakeCusBrushFromBlock(*block);
    }
    accept();
}

void Tsetstylefm::btncancelClick()
{
    reject();
}

// Paints the grid and handles the clicks for plain widgets that have no classes of their own.
// Events may come while the pages are still being built, hence the null checks. Returning true
// keeps an event from the widget; the resize is only observed and goes on to it.
bool Tsetstylefm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == paintboxbrush && paintboxbrush && type == QEvent::Paint) {
        paintboxbrushPaint();
        return true;
    }
    if (ScrollBox1 && watched == ScrollBox1->viewport() && type == QEvent::Resize)
        FitBrushGrid();
    // Qt sends a double-click event in place of the second press, so without it the second of two
    // quick clicks would be lost.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint point = mouse->position().toPoint();
        if (watched == paintboxbrush) {
            paintboxbrushMouseDown(point);
            return true;
        }
        if (watched == pboxtuku) {
            pboxtukuMouseDown(mouse->button(), point);
            return true;
        }
        for (vkl::ShapeSwatch* shape : lineShapes) {
            if (watched == shape) {
                ShapesolidMouseDown(shape);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

namespace vkl {

// An empty result means the dialog was not accepted, which keeps cancelling apart from style 0, a
// valid choice.
std::optional<std::int32_t> ChooseLineStyle(QWidget* owner)
{
    Tsetstylefm chooser(owner);
    chooser.PrepareLineStyle(std::nullopt);
    if (chooser.exec() != QDialog::Accepted)
        return std::nullopt;
    return chooser.GetSelectedStyle();
}

} // namespace vkl

void Tsetstylefm::keyPressEvent(QKeyEvent* event)
{
    // Esc leaves the dialog open: only the buttons and the close box end it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    // Other keys must reach the base class, which presses the default button on Enter.
    QDialog::keyPressEvent(event);
}
