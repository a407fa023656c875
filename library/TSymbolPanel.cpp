/*
 * Shows the libraries of a list file as stacked headers around a scrolling box of thumbnails, and
 * lets the chosen block be deleted or renamed. Every change of library goes through SelectLibrary,
 * which loads the blocks, marks in onTop_ which headers stand above the box, then arranges the
 * headers and sizes the paint box. The current library is not stored by itself but counted back
 * from onTop_. Edits change the loaded library in memory, and SaveAndReload then writes it out and
 * reads it in again. Painting and resizing arrive through the event filter set on the paint box
 * and the host.
 */
#include "library/TSymbolPanel.h"

#include "entities/annotation/CZuhe.h"
#include "foundation/base/Prompt.h"
#include "foundation/base/Units.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/GdiHelpers.h"
#include "foundation/draw/ZCanvas.h"
#include "library/LibraryMessages.h"
#include "library/TTukuList.h"
#include "library/Tfmedittuku.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFileInfo>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>

#include <cmath>

namespace {

// Room left beside and below the paint box for the scroll box's bar.
constexpr int ScrollBarRoom = 16;

// Cuts to whole pixels: at 96 dots per inch, 5 mm is 18.9 and gives 18, and 100 mm gives 377.
int ScreenPixels(double mm)
{
    return static_cast<int>(std::trunc(ScreenDpiX * mm / vkl::kMmPerInch));
}

void ReportNoChoice()
{
    vkl::ShowMessage(QStringLiteral("请先选中一个图形!"), QStringLiteral("提示"), vkl::PromptIcon::Warning);
}

// The host's column: the headers above and below the scroll box.
QBoxLayout* HostLayout(QWidget* host, QWidget* outer)
{
    auto* layout = qobject_cast<QBoxLayout*>(host->layout());
    if (!layout) {
        // A widget holds one layout at a time, so a layout of another kind has to go before the
        // new column can be installed.
        delete host->layout();
        layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->setSpacing(0);
    // The stretch of 1 gives the scroll box all height left over by the headers, which are of
    // fixed height.
    if (outer && layout->indexOf(outer) < 0)
        layout->addWidget(outer, 1);
    return layout;
}

} // namespace

TSymbolPanel::TSymbolPanel(QWidget* hostControl, QWidget* outerControl, std::int32_t backColor, QWidget* paintBox,
                           const QString& listPath)
    : listPath(listPath), backColor(backColor), hostControl(hostControl), outerControl(outerControl),
      paintBox(paintBox), hostGuard_(hostControl), paintBoxGuard_(paintBox)
{
    if (paintBox) {
        paintBox->installEventFilter(this);
        // The panel paints every pixel itself.
        paintBox->setAttribute(Qt::WA_OpaquePaintEvent);
    }
    if (hostControl)
        hostControl->installEventFilter(this);
}

TSymbolPanel::~TSymbolPanel()
{
    // The guards turn null when the host has already destroyed its child buttons, and deleting
    // null does nothing, so no header is deleted twice.
    for (const QPointer<QPushButton>& header : headerGuards_)
        delete header.data();
    // Takes back the minimum height that LoadLibraries set on the host.
    if (hostGuard_)
        hostGuard_->setMinimumHeight(0);
    if (paintBoxGuard_)
        paintBoxGuard_->update();
}

int TSymbolPanel::HeaderHeight()
{
    return ScreenPixels(5.0);
}

int TSymbolPanel::ThumbnailAreaHeight()
{
    return ScreenPixels(100.0);
}

void TSymbolPanel::LoadLibraries()
{
    QString problem;
    const TTukuListItems rows = TTukuList(listPath).ReadTukuList(&problem);
    vkl::ReportLibraryProblem(problem);
    if (rows.empty() || !hostControl)
        return;
    for (const TTukuListItem& row : rows) {
        auto* header = new QPushButton(row.name, hostControl);
        header->setObjectName(QStringLiteral("tukuheader%1").arg(headers.size()));
        header->setCursor(Qt::PointingHandCursor);
        header->setFixedHeight(HeaderHeight());
        header->setFocusPolicy(Qt::NoFocus);
        header->setToolTip(row.name);
        connect(header, &QPushButton::clicked, this, [this, header] { HeaderClick(header); });
        headers.push_back(header);
        headerGuards_.emplace_back(header);
        onTop_.push_back(true);
        header->show();
    }
    // Room for all headers and the thumbnail area: three libraries at 96 dots per inch need 3 * 18
    // + 377 = 431 pixels.
    hostControl->setMinimumHeight(static_cast<int>(rows.size()) * HeaderHeight() + ThumbnailAreaHeight());
    SelectLibrary(0);
}

void TSymbolPanel::SelectLibrary(int n)
{
    const QString path = TTukuList(listPath).GetLibraryFileName(n);
    // GetLibraryFileName answers "-1" for a row that is out of range or has an unusable file name;
    // the file itself may still be missing, hence the second test.
    if (path != QLatin1String("-1") && QFileInfo(path).isFile()) {
        QString reason;
        const TukuFileLoad result = library.LoadTukuFile(path, &reason);
        vkl::ReportTukuFileLoad(path, result, reason, static_cast<int>(library.blocks.size()));
        // The blocks of the library shown before must never pass for this
        // library's: a later delete or rename would write them into its file.
        if (result == TukuFileLoad::Unreadable)
            library.Clear();
    } else {
        library.Clear();
    }
    // The marks always form one unbroken run from the start, which GetCurrentLibraryIndex relies
    // on. With four headers and n = 1 they are true, true, false, false.
    for (std::size_t i = 0; i < onTop_.size(); ++i)
        onTop_[i] = static_cast<int>(i) <= n;
    // The headers are arranged before Resize, which reads the height the layout has given the
    // scroll box.
    ArrangeHeaders();
    Resize();
    if (paintBox)
        paintBox->update();
}

void TSymbolPanel::ArrangeHeaders()
{
    if (!hostControl || headers.empty())
        return;
    QBoxLayout* layout = HostLayout(hostControl, outerControl);
    // With all headers taken out, the scroll box is first in the column. Inserting from position 0
    // then puts the upper headers before it in list order, and adding at the end puts the others
    // after it: for n = 1 of four, 0, 1, box, 2, 3.
    for (QPushButton* header : headers)
        layout->removeWidget(header);
    int above = 0;
    for (std::size_t i = 0; i < headers.size(); ++i) {
        if (onTop_[i])
            layout->insertWidget(above++, headers[i]);
    }
    for (std::size_t i = 0; i < headers.size(); ++i) {
        if (!onTop_[i])
            layout->addWidget(headers[i]);
    }
    // Applies the new layout at once instead of on a later event, so that sizes read next are
    // current.
    layout->activate();
}

bool TSymbolPanel::IsHeaderOnTop(int i) const
{
    return i >= 0 && i < static_cast<int>(onTop_.size()) && onTop_[static_cast<std::size_t>(i)];
}

void TSymbolPanel::Resize()
{
    if (!paintBox || !hostControl)
        return;
    const int width = std::max(1, hostControl->width() - ScrollBarRoom);
    const int outerHeight = outerControl ? outerControl->height() : hostControl->height();
    const double needed = std::trunc(library.layout.TotalHeight(width, static_cast<int>(library.blocks.size())));
    // The needed height is limited to 1e7 before the cast, so a very long library cannot overflow
    // the int; the 1 keeps the box from vanishing in a tiny host.
    const int height = std::max({1, outerHeight - ScrollBarRoom, static_cast<int>(std::min(needed, 1e7))});
    paintBox->setFixedSize(width, height);
    paintBox->update();
}

int TSymbolPanel::GetCurrentLibraryIndex() const
{
    if (headers.empty())
        return -1;
    int leading = 0;
    while (leading < static_cast<int>(onTop_.size()) && onTop_[static_cast<std::size_t>(leading)])
        ++leading;
    return leading - 1;
}

CZuhe* TSymbolPanel::GetSelectedBlock() const
{
    return library.GetSelectedBlock();
}

void TSymbolPanel::SaveAndReload()
{
    // Read before the reload, because SelectLibrary sets the marks anew. Without headers it is -1:
    // SaveLibrary then refuses it, and library 0 is selected.
    const int current = GetCurrentLibraryIndex();
    TTukuList(listPath).SaveLibrary(library, current);
    SelectLibrary(current < 0 ? 0 : current);
    if (paintBox)
        paintBox->update();
}

void TSymbolPanel::DeleteSelectedBlock()
{
    if (library.chosen < 0) {
        ReportNoChoice();
        return;
    }
    if (!vkl::AskYesNo(QStringLiteral("真的要删除吗?"), QStringLiteral("警告"), vkl::PromptAnswer::No))
        return;
    library.RemoveBlock(library.chosen);
    SaveAndReload();
}

void TSymbolPanel::RenameSelectedBlock()
{
    if (library.chosen < 0) {
        ReportNoChoice();
        return;
    }
    CZuhe* block = library.GetSelectedBlock();
    if (!block)
        return;
    {
        // The dialog works on the block itself, so the braces end it before SaveAndReload loads
        // the library again. The block pointer must not be used after that.
        Tfmedittuku dialog(paintBox ? paintBox->window() : nullptr, block);
        dialog.exec();
    }
    SaveAndReload();
}

void TSymbolPanel::HeaderClick(QObject* sender)
{
    int index = 0;
    for (std::size_t i = 0; i < headers.size(); ++i) {
        if (headers[i] == sender)
            index = static_cast<int>(i);
    }
    SelectLibrary(index);
}

// Runs only from the event filter during a paint event of the paint box, the time when Qt lets a
// painter open on a widget.
void TSymbolPanel::PaintHandler(const QRect& exposed)
{
    QPainter painter(paintBox);
    painter.fillRect(exposed, vkl::ToQColor(backColor));
    ZCanvas canvas(&painter, paintBox->logicalDpiX(), paintBox->logicalDpiY());
    CVklDrawMode dm;
    dm.Set(&canvas, DrawModeOrdinary, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0);
    const int width = paintBox->width();
    const double top = exposed.top();
    // QRect's bottom is the last row inside: a rectangle from 40 with height 20 reports 59, and
    // adding 1 gives the true edge, 60.
    const double bottom = exposed.bottom() + 1.0;
    if (library.chosen >= 0)
        library.DrawChosenSymbolCell(dm, width, top, bottom);
    else
        library.DrawSymbolThumbnails(dm, width, top, bottom);
}

bool TSymbolPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == paintBox && event->type() == QEvent::Paint) {
        PaintHandler(static_cast<QPaintEvent*>(event)->rect());
        // Returning true keeps the paint box from handling the event itself and painting over the
        // panel's work. The host's resize below is passed on, since the host still needs it.
        return true;
    }
    if (watched == hostControl && event->type() == QEvent::Resize)
        Resize();
    return QObject::eventFilter(watched, event);
}
