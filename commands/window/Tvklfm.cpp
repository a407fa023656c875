/*
 * Shows a drawing through a bitmap of the viewport's size: zoom, scroll positions and origin give
 * the mapping, RedrawBackBuffer renders the visible part, and ShowBackBuffer schedules the copy
 * that paintboxPaint makes. A zoom change follows a fixed order: SetZoom, UpdatePaintboxSize for
 * the virtual sheet and the scroll ranges, then redraw and show. Moving or laying out the bars
 * fires signals and resizes of its own, so layingOut_ holds off ViewResized and holdScrollRedraw_
 * holds off ScrollChanged. ShowOverlay puts a second bitmap of the same size on screen instead.
 */
#include "commands/window/Tvklfm.h"

#include "commands/tools/CZoomOut.h"
#include "commands/tools/IDocumentWindowHost.h"
#include "commands/window/TScrollBox.h"
#include "commands/window/ViewSwitches.h"
#include "document/TVklBitmap.h"
#include "document/TVklGra.h"
#include "foundation/draw/GdiHelpers.h"

#include <QBoxLayout>
#include <QFont>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Margin the paint box leaves inside the scroll box, each way.
constexpr int PaintboxMargin = 16;
// Scroll bar steps: the arrows move 16 pixels.
constexpr int ScrollSmallChange = 16;
// The paint box is kept within this size (pixels), far beyond any sheet at
// the largest zoom, so that positions stay integers.
constexpr double MaxPaintboxSide = 1 << 30;
// System colour index of the button face: the scroll box's colour.
constexpr int ButtonFaceColour = 15;

int TruncatedSide(double pixels)
{
    // NaN, infinities and sizes of 0 or less give 0. The cap below comes before the cast, which is
    // undefined for values an int cannot hold; 1234.9 becomes 1234.
    if (!std::isfinite(pixels) || pixels <= 0.0)
        return 0;
    return static_cast<int>(std::min(pixels, MaxPaintboxSide));
}

} // namespace

QString Tvklfm::AutoSaveFolderName()
{
    return QStringLiteral("自动保存文件");
}

QString Tvklfm::AutoSaveStem()
{
    return QStringLiteral("vklbaktmp");
}

Tvklfm::Tvklfm(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("vklfm"));
    setWindowTitle(QStringLiteral("平面图"));
    QFont face(QStringLiteral("宋体"));
    face.setPixelSize(12);
    setFont(face);

    // One-pixel placeholders, needed because UpdatePaintboxSize below already measures with the
    // back buffer's canvas. EnsureBuffers replaces them once the viewport has another size.
    FBackBuffer = std::make_unique<TVklBitmap>(1.0, 1.0);
    FOverlay = std::make_unique<TVklBitmap>(1.0, 1.0);
    FCursorCmd = std::make_unique<CCreatecursor>();

    scbox = new TScrollBox(*this);
    paintbox = scbox->viewport();
    scrlbrH = scbox->horizontalScrollBar();
    scrlbrH->setObjectName(QStringLiteral("scrlbrH"));
    scrlbrV = scbox->verticalScrollBar();
    scrlbrV->setObjectName(QStringLiteral("scrlbrV"));
    for (QScrollBar* bar : {scrlbrH, scrlbrV}) {
        bar->setSingleStep(ScrollSmallChange);
        bar->setRange(0, 0);
    }
    connect(scrlbrH, &QScrollBar::valueChanged, this, &Tvklfm::scrlbrHChange);
    connect(scrlbrV, &QScrollBar::valueChanged, this, &Tvklfm::scrlbrVChange);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scbox);

    BuildPopupMenu();
    UpdatePaintboxSize();
}

Tvklfm::Tvklfm(QWidget* owner, std::unique_ptr<TVklGra> document) : Tvklfm(owner)
{
    // The delegated constructor has sized the paint box without a document, so the size is worked
    // out again below from the paper. The snapshot makes the drawing as handed over the first undo
    // state.
    FDocument = std::move(document);
    if (FDocument)
        PushUndoSnapshot(*FDocument);
    UpdatePaintboxSize();
}

// Defined here, where the types held by unique_ptr are complete, as their deletion requires.
Tvklfm::~Tvklfm() = default;

// The rotate and scale tools' dialogs, each run by a temporary tool that is
// never installed.
Tvklfm::SelectionDialogCommand& Tvklfm::RotateCommand()
{
    // A static shared by all windows and returned by reference, so SetRotateByDialog replaces the
    // command for every one of them.
    static SelectionDialogCommand command = [](TVklGra& document, const CVklDrawMode& dm) {
        CRotate().RotateByDialog(document, dm);
    };
    return command;
}

Tvklfm::SelectionDialogCommand& Tvklfm::ScaleCommand()
{
    static SelectionDialogCommand command = [](TVklGra& document, const CVklDrawMode& dm) {
        CZoomOut().ScaleByDialog(document, dm);
    };
    return command;
}

void Tvklfm::SetRotateByDialog(SelectionDialogCommand command)
{
    RotateCommand() = std::move(command);
}

void Tvklfm::SetScaleByDialog(SelectionDialogCommand command)
{
    ScaleCommand() = std::move(command);
}

// ---- View mapping ----

double Tvklfm::ViewScale() const
{
    const double n = FDocument ? FDocument->settings.DrawingScale() : 1.0;
    // The zoom works as a divisor of size: at zoom 2 a sheet 200 mm wide takes 100 mm on screen,
    // so a larger value shows more of the drawing.
    return FZoom * n;
}

double Tvklfm::MmToPx(double mm) const
{
    return CanvasMmToPixels(&FBackBuffer->canvas, mm);
}

// Centred on the whole paint box, so its device coordinates are paint-box pixels that take no
// account of scrolling. The buffer's own mapping in RedrawBackBuffer subtracts the scroll
// positions.
CVklDrawMode Tvklfm::GetDrawMode() const
{
    CVklDrawMode dm;
    // The view's centre in whole pixels, the half pixel of an odd size dropped.
    // NOLINTNEXTLINE(bugprone-integer-division)
    dm.Set(&FBackBuffer->canvas, DrawModeOrdinary, ViewScale(), FZoom, paintboxWidth_ / 2, paintboxHeight_ / 2,
           FOriginX, FOriginY);
    return dm;
}

void Tvklfm::ScreenToDrawing(double& x, double& y) const
{
    // The paint box has the screen's resolution, as the back buffer has.
    GetDrawMode().DeviceToWorld(x, y);
}

CVklPos Tvklfm::PixelToDrawing(int x, int y) const
{
    double wx = x;
    double wy = y;
    ScreenToDrawing(wx, wy);
    return {wx, wy};
}

// ---- Geometry of the paint box and the scroll bars ----

QSize Tvklfm::ScrollBoxSize() const
{
    return scbox->size();
}

QSize Tvklfm::ViewportSize() const
{
    return paintbox->size();
}

void Tvklfm::UpdatePaintboxSize()
{
    double paperWidth = 0.0;
    double paperHeight = 0.0;
    if (FDocument) {
        paperWidth = FDocument->paperWidth;
        paperHeight = FDocument->paperHeight;
    }
    const int w = TruncatedSide(MmToPx(paperWidth / FZoom));
    const int h = TruncatedSide(MmToPx(paperHeight / FZoom));
    const QSize box = ScrollBoxSize();
    // A small sheet still gets a paint box that fills the window less the margin: a sheet 500
    // pixels wide in a box of 800 gives 784.
    paintboxWidth_ = std::max(box.width() - PaintboxMargin, w);
    paintboxHeight_ = std::max(box.height() - PaintboxMargin, h);
    UpdateScrollBars();
}

void Tvklfm::UpdateScrollBars()
{
    // Which bars show: a bar is needed when the paint box is wider (higher)
    // than what the scroll box leaves for it, given the other bar.
    const QSize box = ScrollBoxSize();
    const int barWidth = scrlbrV->sizeHint().width();
    const int barHeight = scrlbrH->sizeHint().height();
    bool horizontal = paintboxWidth_ > box.width();
    bool vertical = paintboxHeight_ > box.height();
    // Each bar takes room from the other, so the answers are refined in turn. With a box of 800 by
    // 600, bars 16 thick and a paint box of 790 by 700, only the vertical bar seems needed at
    // first; the pass then finds 790 > 784 and adds the horizontal one.
    for (int pass = 0; pass < 2; ++pass) {
        horizontal = paintboxWidth_ > box.width() - (vertical ? barWidth : 0);
        vertical = paintboxHeight_ > box.height() - (horizontal ? barHeight : 0);
    }
    // Only the outermost call clears the flag, so a nested one cannot let ViewResized in while the
    // outer is still at work.
    const bool outer = !layingOut_;
    layingOut_ = true;
    WithoutScrollRedraw([&] {
        scbox->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        scbox->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        // Read after the policies are set, because a bar that appears or vanishes changes the
        // viewport from which the ranges follow.
        const QSize view = ViewportSize();
        // At the last position the far edges meet: a paint box of 1500 pixels in a view of 800
        // scrolls from 0 to 700.
        scrlbrH->setRange(0, horizontal ? std::max(0, paintboxWidth_ - view.width()) : 0);
        scrlbrV->setRange(0, vertical ? std::max(0, paintboxHeight_ - view.height()) : 0);
        scrlbrH->setPageStep(std::max(1, view.width()));
        scrlbrV->setPageStep(std::max(1, view.height()));
        if (!horizontal)
            scrlbrH->setValue(0);
        if (!vertical)
            scrlbrV->setValue(0);
    });
    if (outer)
        layingOut_ = false;
}

void Tvklfm::ViewResized()
{
    // Bars shown or hidden by UpdateScrollBars resize the viewport; without this test the layout
    // would start again inside itself.
    if (layingOut_)
        return;
    UpdatePaintboxSize();
    RedrawBackBuffer();
    ShowBackBuffer();
}

int Tvklfm::GetHScrollPos() const
{
    return scrlbrH->value();
}

int Tvklfm::GetVScrollPos() const
{
    return scrlbrV->value();
}

void Tvklfm::SetHScrollPos(int position)
{
    // The bar clamps the position to its range, and only a value that really changes reaches
    // ScrollChanged and its redraw.
    scrlbrH->setValue(position);
}

void Tvklfm::SetVScrollPos(int position)
{
    scrlbrV->setValue(position);
}

void Tvklfm::scrlbrHChange(int)
{
    ScrollChanged();
}

void Tvklfm::scrlbrVChange(int)
{
    ScrollChanged();
}

void Tvklfm::ScrollChanged()
{
    // The user scrolled: the back buffer shows another part of the paint box.
    if (holdScrollRedraw_)
        return;
    RedrawBackBuffer();
    ShowBackBuffer();
}

// ---- Back buffer and painting ----

void Tvklfm::EnsureBuffers()
{
    const QSize view = ViewportSize();
    // A collapsed viewport still gets a bitmap of one pixel.
    const int w = std::max(1, view.width());
    const int h = std::max(1, view.height());
    if (FBackBuffer->GetWidth() != w || FBackBuffer->GetHeight() != h) {
        // Both bitmaps are replaced together to keep equal sizes, and their contents are lost. The
        // old canvases go too, so a draw mode taken earlier must not be used after this.
        FBackBuffer = std::make_unique<TVklBitmap>(w, h);
        FOverlay = std::make_unique<TVklBitmap>(w, h);
    }
}

void Tvklfm::RedrawBackBuffer()
{
    // Comes first because the mapping below belongs to the buffer and would be lost with a
    // replaced one.
    EnsureBuffers();
    FBackBuffer->Clear(vkl::SystemColor(ButtonFaceColour));
    // NOLINTBEGIN(bugprone-integer-division): the centre in whole pixels.
    FBackBuffer->SetMapping(ViewScale(), FZoom, paintboxWidth_ / 2 - GetHScrollPos(),
                            paintboxHeight_ / 2 - GetVScrollPos(), FOriginX, FOriginY);
    // NOLINTEND(bugprone-integer-division)
    if (!FDocument)
        return;
    const CVklDrawMode dm = FBackBuffer->GetDrawMode(DrawModeOrdinary);
    CVklDrawMode paper = dm;
    // The sheet and its frame are sized in paper millimetres, so their copy of the mode drops the
    // drawing's scale and keeps the zoom. Entities use the full scale and are drawn last, over the
    // paper.
    paper.SetScale(FZoom);
    FDocument->DrawSheet(paper);
    FDocument->DrawFrame(paper);
    FDocument->DrawEntities(dm, FramePickMode);
}

void Tvklfm::RefreshView()
{
    // Unlike the scroll and wheel paths, this one also drops the snap index, so it suits a drawing
    // whose entities have changed.
    EntitiesChanged();
    UpdatePaintboxSize();
    RedrawBackBuffer();
    ShowBackBuffer();
    // Paints before returning, whereas the update in ShowBackBuffer only queues a paint event.
    paintbox->repaint();
}

void Tvklfm::ShowBackBuffer()
{
    overlayShown_ = false;
    paintbox->update();
}

void Tvklfm::ShowOverlay()
{
    // The flag picks the bitmap for coming paint events and stays set until ShowBackBuffer clears
    // it.
    overlayShown_ = true;
    paintbox->update();
}

void Tvklfm::paintboxPaint(QPainter& painter)
{
    const TVklBitmap& shown = overlayShown_ ? *FOverlay : *FBackBuffer;
    const QColor face = vkl::ToQColor(vkl::SystemColor(ButtonFaceColour));
    // The paint box is marked opaque, so every pixel must be filled here even with nothing to
    // show.
    if (!FDocument || !shown.Image()) {
        painter.fillRect(paintbox->rect(), face);
        return;
    }
    painter.drawImage(0, 0, *shown.Image());
    // A view larger than the buffer (a resize not yet redrawn) shows the
    // scroll box's colour beyond it.
    const QRect drawn(0, 0, shown.GetWidth(), shown.GetHeight());
    if (!drawn.contains(paintbox->rect())) {
        const QRegion rest = QRegion(paintbox->rect()).subtracted(drawn);
        for (const QRect& r : rest)
            painter.fillRect(r, face);
    }
}

void Tvklfm::SetViewCursor(const QCursor& cursor)
{
    paintbox->setCursor(cursor);
}

void Tvklfm::EntitiesChanged()
{
    snapIndex_.Clear();
}

// ---- Zoom ----

void Tvklfm::SetZoom(double zoom)
{
    // Replaced before the clamp, which would let a NaN through. FitToWindow relies on this too:
    // without a document it passes 0.
    if (zoom == 0.0 || !std::isfinite(zoom))
        zoom = 0.01;
    FZoom = std::clamp(std::fabs(zoom), MinZoom, MaxZoom);
}

// Keeps the given drawing point at the same place in the view. A point at paint-box pixel 500 with
// the scroll at 200 lies 300 into the view; if the new zoom puts it at 900, the scroll becomes
// 600. Near the sheet's edges the bars clamp that position and the point shifts.
void Tvklfm::ZoomAtPoint(const CVklPos& point, double factor)
{
    FPrevZoom = FZoom;
    double x = point.x;
    double y = point.y;
    GetDrawMode().WorldToDevice(x, y);
    const double dx = std::trunc(x - GetHScrollPos());
    const double dy = std::trunc(y - GetVScrollPos());
    SetZoom(FPrevZoom * factor);
    // The new ranges must be in place before the positions are set, or the bars would clamp them
    // to the old ones.
    UpdatePaintboxSize();
    x = point.x;
    y = point.y;
    GetDrawMode().WorldToDevice(x, y);
    const auto position = [](double v) {
        // Clamped while still a double, so that the cast fits an int.
        return static_cast<int>(std::clamp(std::trunc(v), -MaxPaintboxSide, MaxPaintboxSide));
    };
    // Both bars move before the single redraw below; otherwise the first would trigger one with
    // only its own axis in place.
    WithoutScrollRedraw([&] {
        SetHScrollPos(position(x - dx));
        SetVScrollPos(position(y - dy));
    });
    RedrawBackBuffer();
    ShowBackBuffer();
}

void Tvklfm::scboxMouseWheel(int delta)
{
    // Whole notches of 120; finer wheels and touch pads add up to them.
    wheelRemainder_ += delta;
    // Division truncates toward zero, so the remainder keeps its sign: 100 and then 50 make one
    // notch and leave 30.
    const int notches = wheelRemainder_ / 120;
    if (notches == 0)
        return;
    wheelRemainder_ -= notches * 120;
    const int n = std::abs(notches);
    // One notch up gives 0.9 and zooms in; one down gives 10/9, its inverse, so the two cancel out
    // within the zoom limits. Three notches in one event give 0.7, and from nine on k stays at 1,
    // which keeps the factor above zero and the division valid.
    const int k = 10 - n >= 1 ? 10 - n : 1;
    const double factor = notches > 0 ? k / 10.0 : 10.0 / k;
    ZoomAtPoint(FMousePos, factor);
}

void Tvklfm::TogglePreviousZoom()
{
    const double previous = FPrevZoom == 0.0 ? 0.01 : FPrevZoom;
    // Stored before SetZoom overwrites it, so the two zooms swap and a second call goes back.
    FPrevZoom = FZoom;
    SetZoom(previous);
    RefreshView();
}

void Tvklfm::FitToWindow()
{
    // Measures the scroll box and not the viewport, so bars showing at the moment do not reduce
    // the room.
    const QSize box = ScrollBoxSize();
    // A scroll box no wider (higher) than its margins leaves one pixel.
    const double w = std::max(1, box.width() - PaintboxMargin);
    const double h = std::max(1, box.height() - PaintboxMargin);
    double wp = 0.0;
    double hp = 0.0;
    if (FDocument) {
        wp = MmToPx(FDocument->paperWidth);
        hp = MmToPx(FDocument->paperHeight);
    }
    // The larger ratio makes both sides fit: a sheet of 1568 by 600 pixels at zoom 1, in a box of
    // 800 by 616, gives 2 and 1, so the zoom becomes 2.
    SetZoom(std::max(wp / w, hp / h));
    UpdatePaintboxSize();
    RedrawBackBuffer();
    ShowBackBuffer();
}

// ---- Popup menu ----

QAction* Tvklfm::AddPopupItem(QMenu* menu, const char* name, const QString& caption, void (Tvklfm::*handler)(),
                              const QKeySequence& shortcut)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) {
        // Shown in the menu; the main window's own commands carry the keys.
        item->setShortcut(shortcut);
        // With a wider context Qt would find the same key on two active actions, call it ambiguous
        // and trigger neither.
        item->setShortcutContext(Qt::WidgetShortcut);
    }
    connect(item, &QAction::triggered, this, handler);
    return item;
}

void Tvklfm::BuildPopupMenu()
{
    // Owned by the window; the items and submenus belong to their menus and are deleted with them.
    vklfmpopup = new QMenu(this);
    vklfmpopup->setObjectName(QStringLiteral("vklfmpopup"));
    mniCopy1 = AddPopupItem(vklfmpopup, "mniCopy1", QStringLiteral("复制"), &Tvklfm::mniCopy1Click,
                            QKeySequence(Qt::CTRL | Qt::Key_C));
    mniCopybmpToClip =
        AddPopupItem(vklfmpopup, "mniCopybmpToClip", QStringLiteral("复制为图片"), &Tvklfm::mniCopybmpToClipClick);
    mniCut = AddPopupItem(vklfmpopup, "mniCut", QStringLiteral("剪切"), &Tvklfm::mniCutClick,
                          QKeySequence(Qt::CTRL | Qt::Key_X));
    mniPaste = AddPopupItem(vklfmpopup, "mniPaste", QStringLiteral("粘贴"), &Tvklfm::mniPasteClick,
                            QKeySequence(Qt::CTRL | Qt::Key_V));
    mniDel = AddPopupItem(vklfmpopup, "mniDel", QStringLiteral("删除"), &Tvklfm::mniDelClick,
                          QKeySequence(Qt::CTRL | Qt::Key_Delete));
    mniAllsel = AddPopupItem(vklfmpopup, "mniAllsel", QStringLiteral("全选"), &Tvklfm::mniAllselClick,
                             QKeySequence(Qt::CTRL | Qt::Key_A));

    mniMovecopy = vklfmpopup->addMenu(QStringLiteral("平移、旋转、缩放"));
    mniMovecopy->setObjectName(QStringLiteral("mniMovecopy"));
    // A submenu appears in its parent as an action of its own, so both objects carry the name.
    mniMovecopy->menuAction()->setObjectName(QStringLiteral("mniMovecopy"));
    mniMovecopy1 = AddPopupItem(mniMovecopy, "mniMovecopy1", QStringLiteral("平移复制"), &Tvklfm::mniMovecopy1Click);
    mniRota = AddPopupItem(mniMovecopy, "mniRota", QStringLiteral("旋转图元"), &Tvklfm::mniRotaClick);
    mniZoom = AddPopupItem(mniMovecopy, "mniZoom", QStringLiteral("缩放图元"), &Tvklfm::mniZoomClick);

    mniZehuHc = vklfmpopup->addMenu(QStringLiteral("组合与合成"));
    mniZehuHc->setObjectName(QStringLiteral("mniZehuHc"));
    mniZehuHc->menuAction()->setObjectName(QStringLiteral("mniZehuHc"));
    mniZuhe = AddPopupItem(mniZehuHc, "mniZuhe", QStringLiteral("组合"), &Tvklfm::mniZuheClick);
    mniCancelzuhe = AddPopupItem(mniZehuHc, "mniCancelzuhe", QStringLiteral("取消组合"), &Tvklfm::mniCancelzuheClick);
    mniHecheng = AddPopupItem(mniZehuHc, "mniHecheng", QStringLiteral("合成"), &Tvklfm::mniHechengClick);
    mniFenjie = AddPopupItem(mniZehuHc, "mniFenjie", QStringLiteral("分解"), &Tvklfm::mniFenjieClick);

    mniSavetuku = AddPopupItem(vklfmpopup, "mniSavetuku", QStringLiteral("存为图块"), &Tvklfm::mniSavetukuClick);
    mniSavecusbrush =
        AddPopupItem(vklfmpopup, "mniSavecusbrush", QStringLiteral("存为填充样式"), &Tvklfm::mniSavecusbrushClick);
    mniEntiyilist =
        AddPopupItem(vklfmpopup, "mniEntiyilist", QStringLiteral("图元与图层"), &Tvklfm::mniEntiyilistClick);
    mniEntityprop = AddPopupItem(vklfmpopup, "mniEntityprop", QStringLiteral("属性"), &Tvklfm::mniEntitypropClick);

    // The signal comes before each opening, while changes to the items can still show in it.
    connect(vklfmpopup, &QMenu::aboutToShow, this, &Tvklfm::vklfmpopupPopup);
}
