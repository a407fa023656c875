// The table editor's frame: its panels and controls, laying the model out in
// the grid, the row and column buttons, merging and splitting, fonts, row
// heights and OK.
#include "document/forms/TfmEditTilanGrid.h"

#include "document/forms/ColorComboBox.h"
#include "document/forms/RadioGroup.h"
#include "document/forms/TFontSetfm.h"
#include "document/forms/UpDownButtons.h"
#include "foundation/base/Numbers.h"
#include "foundation/base/Units.h"
#include "foundation/text/GdiText.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int ClientWidth = 803;
constexpr int ClientHeight = 463;
constexpr int TopHeight = 69;
constexpr int RightWidth = 89;
constexpr int BottomHeight = 41;
constexpr int FormFontPixels = 12;
constexpr int EditorFontPixels = 14;
constexpr int RowHeightSteps = 30;
constexpr int ScrollSmallChange = 16;
constexpr int ScrollLargeChange = 50;
constexpr double NewRowHeight = 6.0;
constexpr double NewColumnWidth = 25.0;
// A section of the grid is never made larger than this, whatever a damaged
// table asks for.
constexpr int MaxSectionPixels = 10000;
// Column widths come back from whole pixels rounded to 6 decimals of a
// millimetre; the way back to pixels allows for that rounding, so a width
// that has been shown once keeps its pixels however often the grid is laid
// out again.
constexpr double PixelTruncationTolerance = 1e-4;

double PixelsToMmAt(int pixels, double dpi)
{
    // Guards the division: without a usable resolution the length is 0 instead of infinite.
    if (dpi <= 0.0)
        return 0.0;
    return RoundDecimals(vkl::PixelsToMm(pixels, dpi), 6);
}

int ClampSection(double pixels)
{
    // NaN and both infinities become 0, not the maximum. Capping while the value is still a double
    // keeps the cast to int in range.
    if (!std::isfinite(pixels) || pixels <= 0.0)
        return 0;
    return static_cast<int>(std::min(pixels, static_cast<double>(MaxSectionPixels)));
}

// A column width as the grid shows it: the fraction cut off.
int ColumnPixels(double mm, double dpi)
{
    // At 96 dpi, 25 mm is 94.49 pixels and shows as 94. Those 94 pixels go back as 24.870833 mm,
    // which is 93.999999 pixels; without the tolerance the next layout would cut it to 93, and the
    // column would shrink by a pixel each time.
    return ClampSection(std::trunc(vkl::MmToPixels(mm, dpi) + PixelTruncationTolerance));
}

// A row height as the grid shows it: rounded half away from zero.
int RowPixels(double mm, double dpi)
{
    const double pixels = vkl::MmToPixels(mm, dpi);
    if (!std::isfinite(pixels))
        return 0;
    // The cap is applied before RoundInt so that a huge height never reaches the integer
    // conversion; negative results end as 0 in ClampSection. At 96 dpi 6 mm is 22.68 pixels and
    // shows as 23, where a column would show 22.
    return ClampSection(static_cast<double>(RoundInt(std::min(pixels, static_cast<double>(MaxSectionPixels)))));
}

QPushButton* Button(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

QFrame* Panel(const QString& name, QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    return panel;
}

} // namespace

TfmEditTilanGrid::TfmEditTilanGrid(QWidget* owner) : QDialog(owner)
{
    FormCreate();
}

// The dialog works on its own copy of the table. The caller's grid is not touched by the edits, so
// cancelling has nothing to undo there.
TfmEditTilanGrid::TfmEditTilanGrid(QWidget* owner, const TTilanGrid& model) : QDialog(owner), model_(model)
{
    FormCreate();
}

void TfmEditTilanGrid::FormCreate()
{
    setObjectName(QStringLiteral("fmEditTilanGrid"));
    setWindowTitle(QStringLiteral("表格编辑"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinMaxButtonsHint);
    QFont formFont(QStringLiteral("宋体"));
    formFont.setPixelSize(FormFontPixels);
    setFont(formFont);
    // This comes before sgTilan exists, although resizeEvent uses it. That works because Qt holds
    // back the resize event of a hidden widget until it is shown; the dialog must not be made
    // visible before BuildCenter has run.
    resize(ClientWidth, ClientHeight);

    BuildTop();
    BuildRight();
    BuildBottom();
    BuildCenter();

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    middle->addWidget(pnlCenter, 1);
    middle->addWidget(pnlRight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlTop);
    layout->addLayout(middle, 1);
    layout->addWidget(pnlBot);

    // ShowModel fills controls from all four build steps and lays out the grid, so it has to stay
    // last.
    ShowModel();
}

void TfmEditTilanGrid::BuildTop()
{
    pnlTop = Panel(QStringLiteral("pnlTop"), this);
    pnlTop->setFixedHeight(TopHeight);

    GroupBox1 = new QGroupBox(pnlTop);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    lbl1 = new QLabel(QStringLiteral("行高(mm)："), GroupBox1);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    edtRowHeight = new QLineEdit(QStringLiteral("0"), GroupBox1);
    edtRowHeight->setObjectName(QStringLiteral("edtRowHeight"));
    edtRowHeight->setFixedWidth(64);
    udHeight = new vkl::UpDownButtons(QStringLiteral("udHeight"), 0, RowHeightSteps, GroupBox1);
    udHeight->setFixedHeight(edtRowHeight->sizeHint().height());
    btnFont = Button(QStringLiteral("btnFont"), QStringLiteral("字体"), GroupBox1);
    auto* rowBox = new QHBoxLayout(GroupBox1);
    rowBox->setContentsMargins(8, 4, 8, 4);
    rowBox->setSpacing(4);
    rowBox->addWidget(lbl1);
    rowBox->addWidget(edtRowHeight);
    rowBox->addWidget(udHeight);
    rowBox->addSpacing(12);
    rowBox->addWidget(btnFont);

    rgHplacemode =
        new vkl::RadioGroup(QStringLiteral("rgHplacemode"), QStringLiteral("左右位置"),
                            {QStringLiteral("居左"), QStringLiteral("居中"), QStringLiteral("居右")}, 3, pnlTop);
    rgVplacemode =
        new vkl::RadioGroup(QStringLiteral("rgVplacemode"), QStringLiteral("上下位置"),
                            {QStringLiteral("居上"), QStringLiteral("居中"), QStringLiteral("居下")}, 3, pnlTop);

    auto* top = new QHBoxLayout(pnlTop);
    top->setContentsMargins(6, 2, 6, 4);
    top->setSpacing(10);
    top->addWidget(GroupBox1);
    top->addWidget(rgHplacemode);
    top->addWidget(rgVplacemode);
    top->addStretch(1);

    // From here on a change of the text reaches edtRowHeightChange, which uses sgTilan. Nothing
    // may write to the field between this point and BuildCenter, where the grid is created; the
    // initial "0" is set before the connection.
    connect(edtRowHeight, &QLineEdit::textChanged, this, &TfmEditTilanGrid::edtRowHeightChange);
    connect(udHeight, &vkl::UpDownButtons::changing, this, &TfmEditTilanGrid::udHeightChangingEx);
    connect(btnFont, &QPushButton::clicked, this, &TfmEditTilanGrid::btnFontClick);
    // A click on either group only asks for a repaint. The model takes the two alignments later,
    // in btnOkClick.
    connect(rgHplacemode, &vkl::RadioGroup::clicked, this, &TfmEditTilanGrid::RepaintGrid);
    connect(rgVplacemode, &vkl::RadioGroup::clicked, this, &TfmEditTilanGrid::RepaintGrid);
}

void TfmEditTilanGrid::BuildRight()
{
    pnlRight = Panel(QStringLiteral("pnlRight"), this);
    pnlRight->setFixedWidth(RightWidth);
    auto* column = new QVBoxLayout(pnlRight);
    column->setContentsMargins(6, 8, 6, 8);
    column->setSpacing(6);
    // Each entry holds the address of a button member, so the loop can create the button, store it
    // and connect it in one place. The order of the entries is the order on the panel.
    const struct {
        QPushButton** button;
        const char16_t* name;
        const char16_t* text;
        void (TfmEditTilanGrid::*handler)();
    } buttons[] = {
        {&btnAddRow, u"btnAddRow", u"增加行", &TfmEditTilanGrid::btnAddRowClick},
        {&btnInsRow, u"btnInsRow", u"插入行", &TfmEditTilanGrid::btnInsRowClick},
        {&btnDelRow, u"btnDelRow", u"删除行", &TfmEditTilanGrid::btnDelRowClick},
        {&btnAddCol, u"btnAddCol", u"增加列", &TfmEditTilanGrid::btnAddColClick},
        {&btnInsCol, u"btnInsCol", u"插入列", &TfmEditTilanGrid::btnInsColClick},
        {&btnDelCol, u"btnDelCol", u"删除列", &TfmEditTilanGrid::btnDelColClick},
        {&btnHebing, u"btnHebing", u"合并单元格", &TfmEditTilanGrid::btnHebingClick},
        {&btnChaifen, u"btnChaifen", u"拆分单元格", &TfmEditTilanGrid::btnChaifenClick},
    };
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one of these and alter the table.
    for (const auto& b : buttons) {
        *b.button = Button(QString::fromUtf16(b.name), QString::fromUtf16(b.text), pnlRight);
        (*b.button)->setAutoDefault(false);
        column->addWidget(*b.button);
        connect(*b.button, &QPushButton::clicked, this, b.handler);
    }
    column->addStretch(1);
}

void TfmEditTilanGrid::BuildBottom()
{
    pnlBot = Panel(QStringLiteral("pnlBot"), this);
    pnlBot->setFixedHeight(BottomHeight);
    chkShowTilan = new QCheckBox(QStringLiteral("显示该题栏"), pnlBot);
    chkShowTilan->setObjectName(QStringLiteral("chkShowTilan"));
    btnOk = Button(QStringLiteral("btnOk"), QStringLiteral("确定"), pnlBot);
    btnCancel = Button(QStringLiteral("btnCancel"), QStringLiteral("取消"), pnlBot);
    for (QPushButton* b : {btnOk, btnCancel}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(75);
    }
    auto* row = new QHBoxLayout(pnlBot);
    row->setContentsMargins(12, 4, 12, 4);
    row->addWidget(chkShowTilan);
    row->addStretch(1);
    row->addWidget(btnOk);
    row->addWidget(btnCancel);
    connect(btnOk, &QPushButton::clicked, this, &TfmEditTilanGrid::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfmEditTilanGrid::btnCancelClick);
}

void TfmEditTilanGrid::BuildCenter()
{
    pnlCenter = new QScrollArea(this);
    pnlCenter->setObjectName(QStringLiteral("pnlCenter"));
    pnlCenter->setFrameShape(QFrame::NoFrame);
    // The scroll area must leave the size of gridHost_ alone, because UpdateScrollBars sets it
    // from the table's full extent. The table never scrolls by itself: its own bars and
    // auto-scroll are switched off below, and this area moves it as a whole.
    pnlCenter->setWidgetResizable(false);
    pnlCenter->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette white = pnlCenter->palette();
    white.setColor(QPalette::Window, Qt::white);
    pnlCenter->setPalette(white);
    pnlCenter->viewport()->setPalette(white);
    pnlCenter->viewport()->setAutoFillBackground(true);

    scrlbrV = pnlCenter->verticalScrollBar();
    scrlbrV->setObjectName(QStringLiteral("scrlbrV"));
    scrlbrH = pnlCenter->horizontalScrollBar();
    scrlbrH->setObjectName(QStringLiteral("scrlbrH"));
    for (QScrollBar* bar : {scrlbrV, scrlbrH}) {
        bar->setSingleStep(ScrollSmallChange);
        bar->setPageStep(ScrollLargeChange);
    }

    // Created without a parent; setWidget below hands it to the scroll area, which then owns it.
    // Table and cell editor are both its children, so they share one coordinate system and the
    // editor may reach beyond the table's edge.
    gridHost_ = new QWidget;
    gridHost_->setObjectName(QStringLiteral("gridHost"));
    gridHost_->setPalette(white);
    gridHost_->setAutoFillBackground(true);

    sgTilan = new QTableWidget(gridHost_);
    sgTilan->setObjectName(QStringLiteral("sgTilan"));
    sgTilan->setFrameShape(QFrame::NoFrame);
    sgTilan->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgTilan->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgTilan->setAutoScroll(false);
    sgTilan->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A selection is one block, which suits SelectedRange: it reduces whatever is selected to a
    // single rectangle for merging and splitting.
    sgTilan->setSelectionMode(QAbstractItemView::ContiguousSelection);
    sgTilan->setSelectionBehavior(QAbstractItemView::SelectItems);
    sgTilan->setTabKeyNavigation(true);
    sgTilan->setWordWrap(false);
    sgTilan->setCornerButtonEnabled(false);
    InstallGridPainting();
    for (QHeaderView* header : {sgTilan->horizontalHeader(), sgTilan->verticalHeader()}) {
        // With the style's own minimum a narrow section could come out wider than asked, and
        // RefreshGrid would then store that larger width in the model.
        header->setMinimumSectionSize(0);
        header->setSectionResizeMode(QHeaderView::Interactive);
        header->setHighlightSections(false);
        header->setSectionsClickable(true);
    }

    mmoEditcell = new QPlainTextEdit(gridHost_);
    mmoEditcell->setObjectName(QStringLiteral("mmoEditcell"));
    QFont memoFont(QStringLiteral("宋体"));
    memoFont.setPixelSize(EditorFontPixels);
    mmoEditcell->setFont(memoFont);
    mmoEditcell->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmoEditcell->setTabChangesFocus(false);
    mmoEditcell->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mmoEditcell->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mmoEditcell->setFrameShape(QFrame::Box);
    mmoEditcell->setLineWidth(1);
    mmoEditcell->document()->setDocumentMargin(0);
    mmoEditcell->hide();

    pnlCenter->setWidget(gridHost_);

    sgTilan->installEventFilter(this);
    mmoEditcell->installEventFilter(this);
    // These signals also fire when the code sizes sections itself. The handlers tell the two cases
    // apart by sizingGrid_, so code that resizes sections from the model has to set that flag
    // around it.
    connect(sgTilan->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int newSize) { sgTilanColumnResized(column, newSize); });
    connect(sgTilan->verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int newSize) { sgTilanRowResized(row, newSize); });
    connect(sgTilan, &QTableWidget::cellDoubleClicked, this, &TfmEditTilanGrid::sgTilanDblClick);
    // Takes the place of the table's own auto-scroll. The cell's centre is converted from viewport
    // to gridHost_ coordinates, since that is the widget being scrolled, and the margins of half a
    // cell bring the whole cell into view: a cell of 94 by 23 pixels gets margins of 48 and 12.
    // Row or column is -1 when there is no current cell.
    connect(sgTilan, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (row < 0 || column < 0)
            return;
        const QRect r = sgTilan->visualRect(sgTilan->model()->index(row, column));
        const QPoint centre = sgTilan->viewport()->mapTo(gridHost_, r.center());
        pnlCenter->ensureVisible(centre.x(), centre.y(), r.width() / 2 + 1, r.height() / 2 + 1);
    });
    connect(mmoEditcell, &QPlainTextEdit::textChanged, this, &TfmEditTilanGrid::mmoEditcellChange);
}

int TfmEditTilanGrid::HorizontalPlacement() const
{
    return rgHplacemode->ItemIndex();
}

int TfmEditTilanGrid::VerticalPlacement() const
{
    return rgVplacemode->ItemIndex();
}

double TfmEditTilanGrid::GridDpi() const
{
    // One averaged resolution serves widths and heights alike, so every conversion in both
    // directions has to use this value for a size to survive the round trip.
    return (sgTilan->logicalDpiX() + sgTilan->logicalDpiY()) * 0.5;
}

void TfmEditTilanGrid::ShowModel()
{
    if (const TFontRec* font = model_.GetFirstCellFont())
        sgTilan->setFont(vkl::FontFromRecord(nullptr, *font));
    {
        // Without the blocker, setText would run edtRowHeightChange, which gives all rows the
        // height in the field. Opening a table with rows of 6 and 10 mm would flatten it to 6.
        const QSignalBlocker quiet(edtRowHeight);
        edtRowHeight->setText(FloatToWStrN(RoundDecimals(model_.GetFirstRowHeight(), 2), 2));
    }
    // The buttons hold whole steps from 0 to 30 only. A first row of 45 mm puts them at 30 while
    // the field still shows 45; udHeightChangingEx copes with this by using the difference between
    // positions, not the position itself.
    udHeight->SetPosition(
        static_cast<int>(std::clamp<int64_t>(RoundInt(model_.GetFirstRowHeight()), 0, RowHeightSteps)));
    chkShowTilan->setChecked(model_.show);
    rgHplacemode->SetItemIndex(model_.hAlign);
    rgVplacemode->SetItemIndex(model_.vAlign);
    RefreshGrid();
}

void TfmEditTilanGrid::RefreshGrid()
{
    const double dpi = GridDpi();
    // Keeps the two resize handlers out while sections are set from the model. Otherwise they
    // would write sizes back halfway through, while rowHeights_ still describes the previous
    // layout.
    sizingGrid_ = true;
    sgTilan->clearSpans();
    sgTilan->setColumnCount(model_.GetColumnCount());
    sgTilan->setRowCount(model_.GetRowCount());
    for (int32_t c = 0; c < model_.GetColumnCount(); ++c) {
        const int pixels = ColumnPixels(model_.GetColumnWidth(c), dpi);
        sgTilan->horizontalHeader()->resizeSection(c, pixels);
        // The grid shows whole pixels; the model takes them as shown.
        model_.SetColumnWidth(c, PixelsToMmAt(sgTilan->horizontalHeader()->sectionSize(c), dpi));
    }
    rowHeights_.clear();
    for (int32_t r = 0; r < model_.GetRowCount(); ++r) {
        const double mm = model_.GetRowHeight(r);
        const int pixels = RowPixels(mm, dpi);
        // Rows differ from columns: the exact millimetres are kept beside the pixels and the model
        // is not changed. A row of 6 mm shown as 23 pixels stays 6 mm instead of becoming
        // 6.085417.
        rowHeights_.push_back({pixels, mm});
        sgTilan->verticalHeader()->resizeSection(r, pixels);
    }
    sizingGrid_ = false;
    UpdateSpans();
    UpdateScrollBars();
}

void TfmEditTilanGrid::UpdateSpans()
{
    // The spans are rebuilt from the model's cell list each time, so a merge that no longer exists
    // there leaves no trace in the grid.
    sgTilan->clearSpans();
    const int32_t columns = model_.GetColumnCount();
    const int32_t rows = model_.GetRowCount();
    // One mark for each grid position, stored row by row: with 4 columns, row 2, column 1 is entry
    // 9.
    std::vector<char> covered(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
    for (const TTilanCell& cell : model_.cells) {
        if (cell.column < 0 || cell.row < 0 || cell.column >= columns || cell.row >= rows)
            continue;
        // The sum is made in 64 bits because a damaged span may be close to the 32-bit limit. The
        // result is cut at the table's edge: column 2 with span 5 in a table of 4 columns ends at
        // column 3.
        const auto lastColumn =
            static_cast<int32_t>(std::min<int64_t>(int64_t{cell.column} + cell.columnSpan, columns) - 1);
        const auto lastRow = static_cast<int32_t>(std::min<int64_t>(int64_t{cell.row} + cell.rowSpan, rows) - 1);
        // A cell of a single position needs no span, and it leaves its position unmarked.
        if (lastColumn <= cell.column && lastRow <= cell.row)
            continue;
        // Cells of a damaged table may overlap: the first in list order is
        // shown merged, as lookups find it first.
        bool free = true;
        // The whole area is tested before any of it is marked, so a cell that is turned down does
        // not block later ones.
        for (int32_t c = cell.column; c <= lastColumn && free; ++c)
            for (int32_t r = cell.row; r <= lastRow && free; ++r)
                free = covered[static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c)] == 0;
        if (!free)
            continue;
        for (int32_t c = cell.column; c <= lastColumn; ++c)
            for (int32_t r = cell.row; r <= lastRow; ++r)
                covered[static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c)] = 1;
        // Qt takes the row before the column, for the position and for the counts, the reverse of
        // the column-first order used by the model's calls.
        sgTilan->setSpan(cell.row, cell.column, lastRow - cell.row + 1, lastColumn - cell.column + 1);
    }
    RepaintGrid();
}

void TfmEditTilanGrid::UpdateScrollBars()
{
    // The table is made as large as its headers and sections together, so it has nothing to scroll
    // itself. Call this after any change of section sizes, or the table stays cut off or leaves an
    // empty margin.
    const int width = sgTilan->verticalHeader()->width() + sgTilan->horizontalHeader()->length();
    const int height = sgTilan->horizontalHeader()->height() + sgTilan->verticalHeader()->length();
    sgTilan->resize(width, height);
    QRect extent(0, 0, width, height);
    // An open editor may stick out past the last row or column; the host grows with it so that it
    // can be scrolled to.
    if (mmoEditcell->isVisible())
        extent = extent.united(mmoEditcell->geometry());
    // QRect::right() is the last pixel inside: for a width of 200 it is 199, hence the + 1.
    gridHost_->resize(extent.right() + 1, extent.bottom() + 1);
}

void TfmEditTilanGrid::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    UpdateScrollBars();
}

void TfmEditTilanGrid::RepaintGrid()
{
    // The cells are drawn on the viewport, so that is the widget to update. The call only queues a
    // paint, so several in a row cost little.
    sgTilan->viewport()->update();
}

QRect TfmEditTilanGrid::GetMergedCellRect(const TTilanCell& cell) const
{
    const QHeaderView* across = sgTilan->horizontalHeader();
    const QHeaderView* down = sgTilan->verticalHeader();
    // The end of the cell is limited to the sections the headers really have, with the same 64-bit
    // sum as in UpdateSpans.
    const auto lastColumn =
        static_cast<int32_t>(std::min<int64_t>(int64_t{cell.column} + cell.columnSpan, across->count()) - 1);
    const auto lastRow = static_cast<int32_t>(std::min<int64_t>(int64_t{cell.row} + cell.rowSpan, down->count()) - 1);
    const int left = across->sectionViewportPosition(cell.column);
    const int top = down->sectionViewportPosition(cell.row);
    // The far edges are the largest section ends found. Starting from left and top keeps the size
    // from going negative when the span covers nothing. With columns of 94 and 50 pixels from 0, a
    // span of 2 gives a right edge of 144. The result is in the table's viewport coordinates.
    int right = left;
    for (int32_t c = cell.column; c <= lastColumn; ++c)
        right = std::max(right, across->sectionViewportPosition(c) + across->sectionSize(c));
    int bottom = top;
    for (int32_t r = cell.row; r <= lastRow; ++r)
        bottom = std::max(bottom, down->sectionViewportPosition(r) + down->sectionSize(r));
    return QRect(left, top, right - left, bottom - top);
}

void TfmEditTilanGrid::sgTilanColumnResized(int column, int newSize)
{
    if (sizingGrid_)
        return;
    // A dragged column takes the millimetres of its new pixel width at once; there is no separate
    // record as there is for rows.
    model_.SetColumnWidth(column, PixelsToMmAt(newSize, GridDpi()));
    UpdateScrollBars();
}

void TfmEditTilanGrid::sgTilanRowResized(int row, int newSize)
{
    // Besides the layout flag, the index is checked against rowHeights_, which RefreshGrid and
    // edtRowHeightChange refill and which must have one entry per row.
    if (sizingGrid_ || row < 0 || static_cast<size_t>(row) >= rowHeights_.size())
        return;
    RowHeightEntry& entry = rowHeights_[static_cast<size_t>(row)];
    // Only a size that differs from the recorded one replaces the millimetres. A signal that
    // repeats the 23 pixels of a 6 mm row leaves the exact 6 in the model.
    if (entry.pixels != newSize) {
        entry = {newSize, PixelsToMmAt(newSize, GridDpi())};
        model_.SetRowHeight(row, entry.mm);
    }
    UpdateScrollBars();
}

double TfmEditTilanGrid::GetRowHeightValue() const
{
    const QString text = edtRowHeight->text();
    // Text that is no number, such as a field being retyped, counts as 0 and not as an error.
    if (!IsRealNumberText(text))
        return 0.0;
    // A row cannot be less than nothing high.
    return std::max(0.0, RoundDecimals(text.trimmed().toDouble(), 2));
}

void TfmEditTilanGrid::edtRowHeightChange()
{
    // Runs at every change of the text and sets all rows, whatever their heights were. Typing 12
    // over an empty field sets them to 1 mm first and then to 12.
    const double mm = GetRowHeightValue();
    const int pixels = RowPixels(mm, GridDpi());
    // The record is filled with the typed value and its pixels before the sections change, so a
    // later drag is compared with the right size. The flag below stops the row handler from doing
    // the same work for each row.
    rowHeights_.assign(static_cast<size_t>(model_.GetRowCount()), RowHeightEntry{pixels, mm});
    sizingGrid_ = true;
    for (int32_t r = 0; r < model_.GetRowCount(); ++r) {
        model_.SetRowHeight(r, mm);
        sgTilan->verticalHeader()->resizeSection(r, pixels);
    }
    sizingGrid_ = false;
    UpdateScrollBars();
}

void TfmEditTilanGrid::udHeightChangingEx(int newPosition)
{
    // Only the step is added, so the fraction in the field survives: 6.25 with the buttons going
    // from 6 to 7 gives 7.25. This counts on Position() still being the old position during the
    // signal. Setting the text then runs edtRowHeightChange, which resizes the rows.
    edtRowHeight->setText(FloatToWStrN(GetRowHeightValue() + (newPosition - udHeight->Position()), 2));
}

void TfmEditTilanGrid::btnAddRowClick()
{
    model_.AddRow(NewRowHeight);
    RefreshGrid();
}

void TfmEditTilanGrid::btnAddColClick()
{
    // The new column is 25 mm only until RefreshGrid, which replaces its width with that of the
    // whole pixels shown.
    model_.AddColumn(NewColumnWidth);
    RefreshGrid();
}

void TfmEditTilanGrid::btnInsRowClick()
{
    const int row = sgTilan->currentRow();
    // Inserting needs a current cell as its place; without one the row is -1 and nothing happens.
    // Adding has no such condition, so it also works on an empty table.
    if (row < 0)
        return;
    model_.InsertRow(row, NewRowHeight);
    RefreshGrid();
}

void TfmEditTilanGrid::btnInsColClick()
{
    const int column = sgTilan->currentColumn();
    if (column < 0)
        return;
    model_.InsertColumn(column, NewColumnWidth);
    RefreshGrid();
}

void TfmEditTilanGrid::btnDelRowClick()
{
    model_.DeleteRow(sgTilan->currentRow());
    RefreshGrid();
}

void TfmEditTilanGrid::btnDelColClick()
{
    model_.DeleteColumn(sgTilan->currentColumn());
    RefreshGrid();
}

bool TfmEditTilanGrid::SelectedRange(int32_t& column1, int32_t& row1, int32_t& column2, int32_t& row2) const
{
    const QModelIndexList selected = sgTilan->selectionModel()->selectedIndexes();
    // Leaves the four outputs untouched. The test for an empty table also protects the clamps
    // below, whose upper limit would be -1.
    if (selected.isEmpty() || model_.GetColumnCount() == 0 || model_.GetRowCount() == 0)
        return false;
    column1 = row1 = std::numeric_limits<int32_t>::max();
    column2 = row2 = std::numeric_limits<int32_t>::min();
    for (const QModelIndex& index : selected) {
        column1 = std::min<int32_t>(column1, index.column());
        row1 = std::min<int32_t>(row1, index.row());
        column2 = std::max<int32_t>(column2, index.column());
        row2 = std::max<int32_t>(row2, index.row());
        // A merged cell is selected through its first position, and then
        // counts with everything it covers.
        const TTilanCell* cell = model_.FindMergedCell(index.column(), index.row());
        // Only the merged cell's own first position widens the range. Selecting just a cell at
        // column 1, row 0 that spans 2 columns and 3 rows gives columns 1 to 2 and rows 0 to 2,
        // both ends included.
        if (cell && cell->column == index.column() && cell->row == index.row()) {
            int32_t lastColumn = 0, lastRow = 0;
            cell->GetLastColumnRow(lastColumn, lastRow);
            column2 = std::max(column2, lastColumn);
            row2 = std::max(row2, lastRow);
        }
    }
    // The first column and row are limited before the last ones, because they serve as the lower
    // bound there; std::clamp needs its lower bound not to exceed the upper one.
    column1 = std::clamp<int32_t>(column1, 0, model_.GetColumnCount() - 1);
    column2 = std::clamp<int32_t>(column2, column1, model_.GetColumnCount() - 1);
    row1 = std::clamp<int32_t>(row1, 0, model_.GetRowCount() - 1);
    row2 = std::clamp<int32_t>(row2, row1, model_.GetRowCount() - 1);
    return true;
}

void TfmEditTilanGrid::btnHebingClick()
{
    int32_t c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    if (!SelectedRange(c1, r1, c2, r2))
        return;
    // The range is split before it is merged, so that merges already inside it are dealt with
    // first. Section sizes do not change, so UpdateSpans is enough and the column widths are not
    // converted again.
    model_.SplitCells(c1, r1, c2, r2);
    model_.MergeCells(c1, r1, c2, r2);
    UpdateSpans();
}

void TfmEditTilanGrid::btnChaifenClick()
{
    int32_t c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    if (!SelectedRange(c1, r1, c2, r2))
        return;
    model_.SplitCells(c1, r1, c2, r2);
    UpdateSpans();
}

void TfmEditTilanGrid::btnFontClick()
{
    const TFontRec* first = model_.GetFirstCellFont();
    // The dialog edits this copy, so leaving it without OK keeps the model as it was. A table
    // without a first cell starts from a default font record.
    TFontRec font = first ? *first : TFontRec();
    std::int32_t showColor = font.color;
    // TFontSetfm wants a target for a print colour, which the table has no use for; this local
    // takes it, and the controls for it are hidden.
    std::int32_t printColor = 0;
    TFontSetfm dialog(&font, &printColor, &showColor, this);
    dialog.clboxPrint->hide();
    dialog.lblPrintcl->hide();
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The chosen screen colour comes back in showColor, apart from the record, and must be put
    // into the font before it goes to all cells.
    font.color = showColor;
    model_.SetFontAll(font);
    sgTilan->setFont(vkl::FontFromRecord(nullptr, font));
    RepaintGrid();
}

void TfmEditTilanGrid::btnOkClick()
{
    // Text typed into a cell that is still open belongs to the table.
    CommitEditor();
    // These three settings enter the model only here, while sizes, merges and fonts went in as
    // they were made. accept comes last, so the model is complete when exec() returns.
    model_.show = chkShowTilan->isChecked();
    model_.hAlign = HorizontalPlacement();
    model_.vAlign = VerticalPlacement();
    accept();
}

void TfmEditTilanGrid::btnCancelClick()
{
    // Edits already made stay in model_, so after a cancel it is the dialog's result, not the
    // model, that tells the caller to drop them.
    reject();
}
