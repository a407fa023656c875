// How the table editor's grid paints: numbered header sections in the
// button-face colour, and each model cell once over all it covers, white,
// its selection marked, its right border black, its text in its own font
// with the placements now chosen.
#include "document/forms/TfmEditTilanGrid.h"

#include "foundation/draw/GdiHelpers.h"
#include "foundation/draw/ZCanvas.h"
#include "foundation/text/GdiText.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

constexpr int HeaderPixels = 15;
constexpr int FocusPenPixels = 2;
constexpr std::int32_t MoneyGreen = 0xC0DCC0;
constexpr std::int32_t ButtonFaceIndex = 15;

// Header sections: the row or column number centred in the default font
// record, on the button face, with a darker line at the far edges.
class TilanHeaderView : public QHeaderView {
public:
    // Uses the default font record instead of the form's font; paintSection draws with the same
    // font.
    TilanHeaderView(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent)
    {
        setFont(vkl::FontFromRecord(nullptr, TFontRec()));
        setDefaultAlignment(Qt::AlignCenter);
    }

protected:
    // Draws the whole section without calling the base class, so header labels and the
    // highlighting of selected sections don't appear.
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        if (!rect.isValid())
            return;
        // The header view uses one painter for its sections, so pen and font must be put back for
        // the next one.
        painter->save();
        painter->fillRect(rect, vkl::ToQColor(vkl::SystemColor(ButtonFaceIndex)));
        painter->setPen(QColor(160, 160, 160));
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        painter->setPen(Qt::black);
        painter->setFont(font());
        // Section 0 shows 1. A number wider than the 15-pixel section is drawn past its edges
        // instead of being cut.
        painter->drawText(rect, Qt::AlignCenter | Qt::TextDontClip, QString::number(logicalIndex + 1));
        painter->restore();
    }

    // The size hint is the same for every section and ignores the label.
    QSize sectionSizeFromContents(int) const override { return QSize(HeaderPixels, HeaderPixels); }
};

class TilanCellDelegate : public QStyledItemDelegate {
public:
    TilanCellDelegate(const TfmEditTilanGrid* form, QTableWidget* grid)
        : QStyledItemDelegate(grid), form_(form), grid_(grid)
    {
    }

    // Paints from the form's model, not from the table widget's items, so a change of the model
    // needs only a repaint to show. A position without a model cell is left unpainted.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const TTilanCell* cell = form_->GetModel().FindMergedCell(index.column(), index.row());
        if (!cell)
            return;
        painter->save();
        const QRect rect = option.rect;
        const QRect inset = rect.adjusted(1, 1, 0, 0);
        painter->fillRect(rect, Qt::white);
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        // The green frame marks a single cell while the grid has the focus. Several cells, or a
        // grid without the focus, get the plain fill below.
        if (selected && form_->SelectionIsSingleCell() && grid_->hasFocus()) {
            painter->setPen(QPen(QColor(0, 128, 0), FocusPenPixels, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            painter->setBrush(Qt::white);
            // The pen is centred on its path, so the rectangle is shrunk to keep the frame inside
            // the cell. For a cell from 0 with width 80, the path runs from 1 to 79 and the
            // 2-pixel pen covers 0 to 80.
            painter->drawRect(inset.adjusted(0, 0, -1, -1));
        } else if (selected) {
            painter->fillRect(inset, vkl::ToQColor(MoneyGreen));
        }
        // The cell's right border, on the grid line after its last column.
        painter->setPen(QPen(Qt::black, 1));
        painter->drawLine(rect.right() + 1, rect.top(), rect.right() + 1, rect.bottom());
        DrawCellText(painter, *cell, rect);
        painter->restore();
    }

private:
    void DrawCellText(QPainter* painter, const TTilanCell& cell, const QRect& rect) const
    {
        const QWidget* viewport = grid_->viewport();
        ZCanvas canvas(painter, viewport->logicalDpiX(), viewport->logicalDpiY());
        // QRect's right and bottom are the last pixels inside: a cell from 0 with width 80 has
        // right() 79, and the box is given 80.
        const vkl::TextRect box{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
        // The placements come from the form's current choice, so a new choice shows before OK
        // writes it to the model.
        DrawTextInRect(&canvas, cell.font, cell.lines, box, 0.0, form_->HorizontalPlacement(),
                       form_->VerticalPlacement(), true, true);
    }

    const TfmEditTilanGrid* form_;
    QTableWidget* grid_;
};

} // namespace

void TfmEditTilanGrid::InstallGridPainting()
{
    // The grid deletes the headers it had, along with their connections, so header signals must be
    // connected after this call. The fixed sizes below must follow too, or they would go to the
    // old headers.
    sgTilan->setHorizontalHeader(new TilanHeaderView(Qt::Horizontal, sgTilan));
    sgTilan->setVerticalHeader(new TilanHeaderView(Qt::Vertical, sgTilan));
    sgTilan->horizontalHeader()->setFixedHeight(HeaderPixels);
    sgTilan->verticalHeader()->setFixedWidth(HeaderPixels);
    // The grid doesn't take ownership through this call; the delegate is freed because its
    // constructor makes it a child of the grid.
    sgTilan->setItemDelegate(new TilanCellDelegate(this, sgTilan));
    sgTilan->setShowGrid(true);
    sgTilan->setGridStyle(Qt::SolidLine);
    sgTilan->setStyleSheet(QStringLiteral("QTableView { gridline-color: #000000; background: #ffffff; }"
                                          "QTableCornerButton::section { background: #f0f0f0; border: none; }"));
}

bool TfmEditTilanGrid::SelectionIsSingleCell() const
{
    const QModelIndexList selected = sgTilan->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return false;
    // Positions under one merged cell resolve to the same model cell, so comparing pointers is
    // enough. Selecting the four positions of a two-by-two merged cell counts as one cell, and
    // adding a neighbour makes the answer false.
    const TTilanCell* first = model_.FindMergedCell(selected.front().column(), selected.front().row());
    if (!first)
        return false;
    for (const QModelIndex& index : selected)
        if (model_.FindMergedCell(index.column(), index.row()) != first)
            return false;
    return true;
}
