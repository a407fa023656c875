// Tables and their cells: defaults and the factory, building with columns,
// rows and merges, the standard blocks of a document, cell layout and the
// cells box, the rotation grip, copies and the editor's model, drawing, and
// both records byte for byte with their older forms and damaged counts.
#include "TableTestSupport.h"

#include "document/DocumentEntityClasses.h"
#include "document/TTilanGrid.h"
#include "document/TVklGra.h"
#include "document/TVklGrid.h"

#include "entities/core/EntityTypes.h"
#include "entities/shapes/CRText.h"

#include "foundation/base/TextCodec.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Geometry.h"

#include "support/EntityContract.h"
#include "support/PosExpectations.h"
#include "support/RecordBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

using vkl::test::ExpectPos;
using vkl::test::RecordBytes;
using vkl::test::TableCanvas;
using vkl::test::WriteThroughStream;

using Pos = std::pair<std::int32_t, std::int32_t>;

// The tolerance of the point checks.
constexpr double kEps = 1e-9;

// The layout adds this width once for each column or row passed, so column c starts at the sum of
// the widths before it plus c * W.
constexpr double W = 0.1764; // grid line width of the default pen, mm

// Adds the columns first, so the cells are stored row by row and cells[r * columns + c] starts at
// (c, r). The tests rely on this when they index the cells.
TVklGrid Table(int columns, int rows, double width = 20.0, double height = 6.0)
{
    TVklGrid table;
    for (int c = 0; c < columns; ++c)
        table.AddColumn(width);
    for (int r = 0; r < rows; ++r)
        table.AddRow(height);
    return table;
}

// A table of 3 × 2 cells with a merged row, lines, a bold cell and its own
// placement, hidden and coloured: the one of the copy test and of the entity
// contract's states.
TVklGrid FilledTable()
{
    TVklGrid table = Table(3, 2);
    // Removes (0, 1) and (1, 1) and appends the merged cell. The first three entries are still row
    // 0, so cells[1] and cells[2] below are its columns 1 and 2.
    table.MergeCells(0, 1, 1, 1);
    table.cells[1].lines = {QStringLiteral("甲"), QStringLiteral("乙")};
    table.cells[2].font.bold = 1;
    table.show = false;
    table.hAlign = 2;
    table.vAlign = 1;
    table.SetPenColor(0x112233);
    return table;
}

// The variable exists for its initializer, which registers the sample before main runs; nothing
// reads it, hence maybe_unused. The lambda builds a new table on each call, so users of the sample
// can't affect one another.
[[maybe_unused]] const bool kFilledTableSample = vkl::test::AddContractSample(
    vkl::TypeVklGrid, "3 x 2 cells, merged, filled, hidden", [] { return std::make_unique<TVklGrid>(FilledTable()); });

// A cell over two columns with two lines in a bold face.
[[maybe_unused]] const bool kSpanningCellSample =
    vkl::test::AddContractSample(vkl::TypeVklCell, "two lines over two columns", [] {
        auto cell = std::make_unique<TVklCell>();
        cell->lines = {QStringLiteral("甲"), QStringLiteral("乙")};
        cell->font.bold = 1;
        cell->column = 1;
        cell->row = 2;
        cell->columnSpan = 2;
        return cell;
    });

// Gives (column, row) in list order, which is also the order in which the cells are stored in a
// record.
std::vector<Pos> Positions(const TVklGrid& table)
{
    std::vector<Pos> list;
    for (const TVklCell& cell : table.cells)
        list.emplace_back(cell.column, cell.row);
    return list;
}

TEST(TVklGrid, TheFactoryMakesEmptyTablesAndDefaultCells)
{
    // Registration comes before the first CreateEntityByType call, so this test doesn't depend on
    // another one having registered the classes.
    vkl::RegisterDocumentEntityClasses();
    const auto made = CreateEntityByType(28);
    auto* table = dynamic_cast<TVklGrid*>(made.get());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetType(), 28);
    EXPECT_EQ(table->displayName, QStringLiteral("表格"));
    EXPECT_TRUE(table->cells.empty());
    EXPECT_TRUE(table->show);
    EXPECT_EQ(table->hAlign, 0);
    EXPECT_EQ(table->vAlign, 2);
    CBoundRect box;
    // Filled with other values first, so the zeros below show that an empty table overwrites the
    // box instead of leaving it as it was.
    box.SetCorners(5, 5, 6, 6);
    table->GetBoundRect(box);
    EXPECT_EQ(box.minX, 0.0);
    EXPECT_EQ(box.maxY, 0.0);
    // Without cells there is no font to return, so the table falls back to a default one.
    EXPECT_TRUE(table->GetFont() == TFontRec());
    // The table's defaults are the rectangle's.
    table->InitDefaults();
    // InitDefaults doesn't keep the table's identity: the type goes from 28 to 3 and the name
    // changes as well. Code that calls it on a table has to set both again.
    EXPECT_EQ(table->GetType(), 3);
    EXPECT_EQ(table->displayName, QStringLiteral("矩形"));

    const auto cellMade = CreateEntityByType(27);
    const auto* cell = dynamic_cast<const TVklCell*>(cellMade.get());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetType(), 27);
    EXPECT_TRUE(cell->displayName.isEmpty());
    EXPECT_TRUE(cell->lines.empty());
    EXPECT_TRUE(cell->font == TFontRec(QStringLiteral("宋体"), 12, 0));
    EXPECT_EQ(std::vector<std::int32_t>({cell->column, cell->row, cell->columnSpan, cell->rowSpan}),
              std::vector<std::int32_t>({0, 0, 1, 1}));

    // A table from a drawn rectangle keeps its corners and style.
    CRectangle drawn(CVklPos(0, 10), CVklPos(30, 0));
    drawn.SetPenColor(0x0000FF);
    // The type and the name come from the table, while the corners and the pen come from the
    // rectangle.
    const TVklGrid fromBox(drawn);
    EXPECT_EQ(fromBox.GetType(), 28);
    EXPECT_EQ(fromBox.displayName, QStringLiteral("表格"));
    EXPECT_EQ(fromBox.penColor, 0x0000FF);
    ExpectPos(fromBox.bottomRight, 30, 0, kEps);
}

TEST(TVklGrid, ColumnsFirstGiveEmptyCellsRowByRowAndRowsFirstNumberedColumnByColumn)
{
    const TVklGrid columnsFirst = Table(4, 4);
    ASSERT_EQ(columnsFirst.cells.size(), 16u);
    std::vector<Pos> rowMajor;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            rowMajor.emplace_back(c, r);
    EXPECT_EQ(Positions(columnsFirst), rowMajor);
    // A cell added with a row holds one empty line, whereas a cell from the factory holds no lines
    // at all. Comparisons of the text must keep the two apart.
    for (const TVklCell& cell : columnsFirst.cells)
        EXPECT_EQ(cell.lines, std::vector<QString>{QString()});

    TVklGrid rowsFirst;
    for (int r = 0; r < 4; ++r)
        rowsFirst.AddRow(6.0);
    // Rows alone create no cells, as there is no column to put them in.
    EXPECT_TRUE(rowsFirst.cells.empty());
    for (int c = 0; c < 4; ++c)
        rowsFirst.AddColumn(20.0);
    std::vector<Pos> columnMajor;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            columnMajor.emplace_back(c, r);
    EXPECT_EQ(Positions(rowsFirst), columnMajor);
    // A new column's cells hold the number of their row.
    EXPECT_EQ(rowsFirst.cells[2].lines, std::vector<QString>{QStringLiteral("2")});
}

TEST(TVklGrid, MergeRemovesTheCellsStartingInTheRangeAndAppendsOne)
{
    TVklGrid table = Table(4, 4);
    table.MergeCells(1, 0, 3, 1);
    // The 3 × 2 range held 6 cells.
    ASSERT_EQ(table.cells.size(), 16u - 6u + 1u);
    const TVklCell& merged = table.cells.back();
    EXPECT_EQ(Pos(merged.column, merged.row), Pos(1, 0));
    EXPECT_EQ(Pos(merged.columnSpan, merged.rowSpan), Pos(3, 2));
    // The merged cell starts with one empty line, like a cell from AddRow, not with the text of
    // the cells it replaces.
    EXPECT_EQ(merged.lines, std::vector<QString>{QString()});
}

TEST(TVklGrid, TheBlocksOfANewDocument)
{
    const TVklGra doc;
    const TVklGrid& title = doc.titleBlock;
    EXPECT_EQ(title.columnWidths, std::vector<double>(4, 20.0));
    EXPECT_EQ(title.rowHeights, std::vector<double>(4, 6.0));
    ASSERT_EQ(title.cells.size(), 12u);
    // Rows 0 and 1 keep their first cell; their columns 1 to 3 are merged. The merged cells were
    // appended, so they stand last, at indices 10 and 11, after the cells of rows 2 and 3.
    EXPECT_EQ(Positions(title),
              (std::vector<Pos>{
                  {0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}, {1, 0}, {1, 1}}));
    EXPECT_EQ(Pos(title.cells[10].columnSpan, title.cells[10].rowSpan), Pos(3, 1));
    EXPECT_EQ(Pos(title.cells[11].columnSpan, title.cells[11].rowSpan), Pos(3, 1));
    // A table counts one line per column: 4 * 20 + 4 * 0.1764 = 80.7056. The editor's TTilanGrid
    // counts one line more, so their totals differ for the same sizes.
    EXPECT_NEAR(title.GetTotalWidth(), 80.7056, 1e-9);
    EXPECT_NEAR(title.GetTotalHeight(), 24.7056, 1e-9);

    const TVklGrid& countersign = doc.countersignBlock;
    EXPECT_EQ(Positions(countersign), (std::vector<Pos>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    EXPECT_NEAR(countersign.GetTotalWidth(), 80.7056, 1e-9);
    EXPECT_NEAR(countersign.GetTotalHeight(), 6.1764, 1e-9);
    // No columns means no line either, so the total is 0, where TTilanGrid returns the width of
    // one line.
    EXPECT_EQ(TVklGrid().GetTotalWidth(), 0.0);
}

TEST(TVklGrid, CellsAreLaidOutByTheirColumnsAndRowsPlusTheGridLine)
{
    // Equal columns but unequal rows, so a layout that mixes up the two row heights gives a wrong
    // top or height.
    const std::vector<double> widths{20, 20, 20, 20};
    const std::vector<double> heights{6, 8};
    const CVklPos origin(100, 50);
    struct Case {
        std::int32_t column, row, columnSpan, rowSpan;
        double left, top, width, height;
    };
    // The left edge is 100 plus the widths and lines of the columns before the cell; the top is 50
    // minus the same for the rows, as y grows upwards. Column 2 starts at 100 + 2 * 20 + 2 *
    // 0.1764 = 140.3528. The size adds one line per spanned column or row. A start of -1 with span
    // 2 covers columns -1 and 0, of which only 0 has a width, and a span of 0 or less gives no
    // size.
    const Case cases[] = {
        {0, 0, 1, 1, 100, 50, 20 + W, 6 + W},
        {2, 0, 1, 1, 100 + 40.3528, 50, 20 + W, 6 + W},
        {1, 1, 3, 1, 100 + 20 + W, 50 - 6 - W, 60 + 3 * W, 8 + W},
        // Spans beyond the last column or row count the sizes that exist.
        {3, 1, 5, 4, 100 + 60 + 3 * W, 50 - 6 - W, 20 + W, 8 + W},
        // A cell beyond the lists lies at their end, with no size.
        {6, 3, 1, 1, 100 + 80 + 4 * W, 50 - 14 - 2 * W, 0, 0},
        {-1, 0, 2, 1, 100, 50, 20 + W, 6 + W},
        {1, 0, 0, -2, 100 + 20 + W, 50, 0, 0},
    };
    for (const Case& c : cases) {
        TVklCell cell;
        cell.column = c.column;
        cell.row = c.row;
        cell.columnSpan = c.columnSpan;
        cell.rowSpan = c.rowSpan;
        // GetCellRect also hands the cell's pen to the rectangle, which the colour check at the
        // end of the loop confirms.
        cell.SetPenColor(0x00FF00);
        CRectangle rect;
        cell.GetCellRect(rect, origin, widths, heights, W);
        ExpectPos(rect.topLeft, c.left, c.top, 1e-9);
        ExpectPos(rect.bottomRight, c.left + c.width, c.top - c.height, 1e-9);
        ExpectPos(rect.bottomLeft, c.left, c.top - c.height, 1e-9);
        ExpectPos(rect.topRight, c.left + c.width, c.top, 1e-9);
        EXPECT_EQ(rect.penColor, 0x00FF00);
    }
}

TEST(TVklGrid, TheCellsBoxTurnsWithTheTableAndDecidesBoundsHitsAndWindows)
{
    TVklGrid table = Table(2, 2, 20.0, 6.0);
    // The stored corners span 5 by 5, much less than the cells. From them the box takes the top
    // left corner and the direction; its size comes from the column widths and row heights.
    table.SetCorners(CVklPos(10, 20), CVklPos(15, 15), CVklPos(10, 15), CVklPos(15, 20));
    CRectangle box;
    table.GetCellsBox(box);
    ExpectPos(box.topLeft, 10, 20, kEps);
    ExpectPos(box.bottomRight, 10 + 40 + 2 * W, 20 - 12 - 2 * W, kEps);
    CBoundRect bounds;
    table.GetBoundRect(bounds);
    // The right edge is 10 + 40 + 0.3528 = 50.3528 and the bottom 20 - 12 - 0.3528 = 7.6472, so
    // the window up to 51 holds the table and the one up to 40 does not.
    EXPECT_NEAR(bounds.maxX, 50 + 2 * W, 1e-9);
    EXPECT_NEAR(bounds.minY, 8 - 2 * W, 1e-9);
    EXPECT_TRUE(table.IsInsideRect(9, 7, 51, 21));
    EXPECT_FALSE(table.IsInsideRect(9, 7, 40, 21)); // the stored corners alone would fit

    // Turned by 90°: the cells hang to the left of the anchor's top edge.
    table.Rotate(CVklPos(10, 20), Pi / 2);
    table.GetCellsBox(box);
    ExpectPos(box.topLeft, 10, 20, kEps);
    ExpectPos(box.topRight, 10, 20 + 40 + 2 * W, kEps);
    ExpectPos(box.bottomLeft, 10 + 12 + 2 * W, 20, kEps);

    TableCanvas view(200, 200, 100, 100);
    EXPECT_TRUE(table.HitTest(view.dm, CVklPos(10, 40), vkl::kReferencePickTolerancePx));
    // This point is inside the box, 6 from its nearest edge and 0.1764 from the line between the
    // rows. It is no hit, so neither the inside nor the inner grid lines count, just the outline.
    EXPECT_FALSE(table.HitTest(view.dm, CVklPos(16, 40), vkl::kReferencePickTolerancePx));
    // A hidden table is still hit and bounded.
    table.show = false;
    EXPECT_TRUE(table.HitTest(view.dm, CVklPos(10, 40), vkl::kReferencePickTolerancePx));
}

TEST(TVklGrid, TheRotationGripTurnsAboutTheCellsBoxCentreWithTheAxisSnap)
{
    TableCanvas view(200, 200, 100, 100);
    // Returns a new unturned table each time, because the last part of the test must not start
    // from the turned one.
    const auto fresh = [] {
        TVklGrid table = Table(2, 2, 20.0, 6.0);
        table.SetCorners(CVklPos(0, 0), CVklPos(10, -5), CVklPos(0, -5), CVklPos(10, 0));
        return table;
    };
    TVklGrid table = fresh();
    CRectangle box;
    table.GetCellsBox(box);
    const CVklPos grip = box.GetRotateGripPoint(view.dm);
    // The midpoint of opposite corners is the centre at any angle. Here it is (20.1764, -6.1764),
    // far from the centre of the stored corners at (5, -2.5), so turning about the wrong one would
    // show.
    const CVklPos centre = (box.topLeft + box.bottomRight) * 0.5;

    CVklPos found;
    EXPECT_EQ(table.GetGripAt(view.dm, grip, found, vkl::kReferencePickTolerancePx), GripRotate);
    ExpectPos(found, grip.x, grip.y, kEps);
    // A corner of the cells box is no grip: the cells set the size of the box, so there is nothing
    // to stretch there.
    EXPECT_EQ(table.GetGripAt(view.dm, box.bottomRight, found, vkl::kReferencePickTolerancePx), GripNone);

    // Straight above the centre: the grip already points there, no turn.
    table.MoveOrStretch(view.dm, grip, CVklPos(centre.x, centre.y + 50), 0);
    ExpectPos(table.topRight, 10, 0, kEps);
    // To the right (a direction just above the axis snaps to it): a quarter turn clockwise.
    table.MoveOrStretch(view.dm, grip, CVklPos(centre.x + 50, centre.y + 5), 0);
    // The angle is reported as 270 degrees, not as -90.
    EXPECT_NEAR(table.GetAngle(), 3 * Pi / 2, 1e-9);
    CRectangle turned;
    table.GetCellsBox(turned);
    // The top left corner has moved, so the turn is right only if the centre of the box is still
    // the one computed before it.
    ExpectPos((turned.topLeft + turned.bottomRight) * 0.5, centre.x, centre.y, 1e-9);

    // Away from the grip the rectangle's moves apply to the stored corners.
    TVklGrid moved = fresh();
    // The start point is far from the rotation grip, so the whole table shifts by the difference
    // of the two points, (3, 4).
    moved.MoveOrStretch(view.dm, CVklPos(100, 100), CVklPos(103, 104), 2);
    ExpectPos(moved.topLeft, 3, 4, kEps);
    EXPECT_EQ(moved.columnWidths, table.columnWidths);
}

TEST(TVklGrid, ScalingMovesTheAnchorAndKeepsTheSizes)
{
    TVklGrid table = Table(3, 2);
    table.SetCorners(CVklPos(10, 10), CVklPos(20, 0), CVklPos(10, 0), CVklPos(20, 10));
    // The anchor (10, 10) doubles to (20, 20) about the origin. Widths and heights are sizes on
    // paper that the scale doesn't touch, so the drawn table keeps its size.
    table.Scale(CVklPos(0, 0), 2.0, 2.0);
    ExpectPos(table.topLeft, 20, 20, kEps);
    EXPECT_EQ(table.columnWidths, std::vector<double>(3, 20.0));
    EXPECT_EQ(table.rowHeights, std::vector<double>(2, 6.0));
}

TEST(TVklGrid, FontsFollowTheFirstCell)
{
    TVklGrid table = FilledTable();
    TFontRec font(QStringLiteral("黑体"), 9, 0xFF);
    // Replaces the whole font in each cell, so the bold face that FilledTable gives one cell is
    // lost.
    table.SetFont(font);
    for (const TVklCell& cell : table.cells)
        EXPECT_TRUE(cell.font == font);
    // GetFont has to match what SetFont stored, as it reads the first cell.
    EXPECT_TRUE(table.GetFont() == font);
}

TEST(TVklGrid, TheEditorsModelAndBack)
{
    TVklGrid table = Table(2, 2);
    table.SetCorners(CVklPos(1, 2), CVklPos(3, 0), CVklPos(1, 0), CVklPos(3, 2));
    table.SetPenColor(0x445566);
    // A 0 character inside the line. Passing to the model cuts the line there, so "cd" doesn't
    // arrive.
    table.cells[0].lines = {QString(QStringLiteral("ab")) + QChar(u'\0') + QStringLiteral("cd")};

    TTilanGrid model;
    // Set to a value the table doesn't have, so the check below shows that the conversion
    // overwrites it.
    model.hAlign = 2;
    table.ToTilanGrid(model);
    EXPECT_EQ(model.hAlign, 0); // the table's value, not the empty model's
    EXPECT_EQ(model.vAlign, 2);
    EXPECT_TRUE(model.show);
    ASSERT_EQ(model.cells.size(), 4u);
    EXPECT_EQ(model.cells[0].lines, std::vector<QString>{QStringLiteral("ab")});
    EXPECT_EQ(model.columnWidths, table.columnWidths);

    // The model now has 6 cells in three columns. The merge replaces four of them by one, which
    // leaves 3, with the merged cell at the end.
    model.AddColumn(15.0);
    model.MergeCells(0, 0, 1, 1);
    model.cells.back().lines = {QStringLiteral("合并")};
    model.show = false;
    model.vAlign = 0;
    // Takes cells, sizes, visibility and placement from the model. The corners and the pen have no
    // counterpart there, so the table must keep its own, as the last two checks confirm.
    table.FromTilanGrid(model);
    ASSERT_EQ(table.cells.size(), model.cells.size());
    EXPECT_EQ(table.cells.back().lines, std::vector<QString>{QStringLiteral("合并")});
    EXPECT_EQ(table.cells.back().columnSpan, 2);
    EXPECT_EQ(table.columnWidths, (std::vector<double>{20.0, 20.0, 15.0}));
    EXPECT_FALSE(table.show);
    EXPECT_EQ(table.vAlign, 0);
    ExpectPos(table.topLeft, 1, 2, kEps);
    EXPECT_EQ(table.penColor, 0x445566);
}

TEST(TVklGrid, DrawingDrawsEachSharedEdgeAndTheTextInTheTablesStyle)
{
    TVklGrid table = Table(2, 2, 20.0, 6.0);
    table.cells[0].lines = {QStringLiteral("工")};
    table.SetPenColor(0x0000FF);          // red
    table.cells[3].SetPenColor(0x00FF00); // a cell's own style is never drawn
    TableCanvas view(300, 200, 20, 20);
    // The mode is changed on a copy, so view.dm keeps the one it was made with.
    CVklDrawMode guide = view.dm;
    guide.mode = DrawModeGuide;
    table.Draw(guide);
    // The checks below read the finished image, so the drawing has to be complete before this
    // call.
    const QImage& image = view.Finish();

    // Every grid line of the 2 × 2 table.
    for (const double x : {0.0, 20 + W, 40 + 2 * W})
        EXPECT_GT(view.InkNear(x, -3), 0) << x;
    for (const double y : {0.0, -(6 + W), -(12 + 2 * W)})
        EXPECT_GT(view.InkNear(10, y), 0) << y;
    // In the table's colour.
    const QPoint onEdge = view.Pixel(40 + 2 * W, -9);
    bool red = false;
    // Looks one pixel to either side, as the line may be rounded or blended into a neighbour. Red
    // blended with white keeps green and blue equal and below red, which is what the test asks
    // for.
    for (int dx = -1; dx <= 1; ++dx) {
        const QRgb c = vkl::test::PixelRgb(image, onEdge.x() + dx, onEdge.y());
        red = red || (qRed(c) > qGreen(c) + 60 && qGreen(c) == qBlue(c));
    }
    EXPECT_TRUE(red);
    // The first cell's text, at the bottom of the cell (left aligned).
    EXPECT_GT(vkl::test::CountDifferent(image, QRect(view.Pixel(0.5, -1).x(), view.Pixel(0, -1).y(), 30, 20)), 0);
}

TEST(TVklGrid, HiddenOrEmptyTablesDrawNothing)
{
    TableCanvas view(200, 200, 20, 20);
    TVklGrid hidden = Table(2, 2);
    // Stops the drawing only: the box test above shows that a hidden table can still be hit and
    // has bounds.
    hidden.show = false;
    hidden.Draw(view.dm);
    TVklGrid().Draw(view.dm);
    EXPECT_TRUE(vkl::test::IsBlank(view.Finish(), QRect(0, 0, 200, 200)));
}

class TableRecords : public vkl::test::RecordReadTest {};

TEST_F(TableRecords, ATableWritesExactlyTheseBytes)
{
    TVklGrid table = Table(1, 1, 25.0, 7.5);
    table.cells[0].lines = {QStringLiteral("A")};
    table.hAlign = 1;
    table.show = false;

    RecordBytes expected;
    // The order is marker, box, cell count and cells, column count and widths, row count and
    // heights, then the two counted lists that marker 1 adds: one show byte, and the two placement
    // values hAlign and vAlign.
    expected.Int(1);
    vkl::test::TableBox(expected, 0, 0);
    expected.Int(1);
    vkl::test::CellRecord(expected, {QStringLiteral("A")}, 0, 0);
    expected.Int(1).Double(25.0).Int(1).Double(7.5);
    expected.Int(1).Byte(0).Int(2).Int(1).Int(2);

    const QByteArray written =
        WriteThroughStream(TempPath(QStringLiteral("t.bin")), [&](vkl::FileStream* s) { table.SaveToStream(s); });
    EXPECT_EQ(written.toHex(' '), expected.Bytes().toHex(' '));

    TVklGrid back;
    // Starts with a column of its own, so the comparison of the widths fails if loading appends to
    // the lists instead of replacing them.
    back.AddColumn(1.0);
    EXPECT_TRUE(ReadAll(written, [&](vkl::FileStream* s) { back.LoadFromStream(s); }));
    EXPECT_EQ(Positions(back), Positions(table));
    EXPECT_EQ(back.cells[0].lines, table.cells[0].lines);
    EXPECT_EQ(back.columnWidths, table.columnWidths);
    EXPECT_EQ(back.rowHeights, table.rowHeights);
    EXPECT_FALSE(back.show);
    EXPECT_EQ(back.hAlign, 1);
    EXPECT_EQ(back.vAlign, 2);
}

TEST_F(TableRecords, ShowAndPlacementByMarker)
{
    // Builds a record that is the same for each case up to the row heights. The marker decides how
    // the tail after them is read, and the tail is what the cases vary.
    const auto tableWith = [](std::int32_t marker, const QByteArray& tail) {
        RecordBytes r;
        r.Int(marker);
        vkl::test::TableBox(r, 0, 0);
        r.Int(1);
        vkl::test::CellRecord(r, {QStringLiteral("x")}, 0, 0);
        r.Int(1).Double(10.0).Int(1).Double(5.0);
        return r.Raw(tail).Bytes();
    };
    struct Case {
        const char* name;
        std::int32_t marker;
        QByteArray tail;
        bool show;
        std::int32_t hAlign, vAlign;
    };
    // Marker 1 reads a counted list of show bytes and one of placement values; an empty show list
    // means visible and any nonzero byte does too. A single placement value sets hAlign and leaves
    // vAlign at 1, not at the default 2; a third value has no effect. Marker 0 has one 32-bit word
    // whose low byte decides: 0x100 hides, 0x101 shows. With another marker nothing follows the
    // heights and the defaults hold.
    const Case cases[] = {
        {"no show byte", 1, RecordBytes().Int(0).Int(2).Int(2).Int(0), true, 2, 0},
        {"first show byte counts", 1, RecordBytes().Int(2).Byte(0).Byte(1).Int(2).Int(2).Int(1), false, 2, 1},
        {"one placement value", 1, RecordBytes().Int(1).Byte(1).Int(1).Int(0), true, 0, 1},
        {"extra placement values", 1, RecordBytes().Int(1).Byte(7).Int(3).Int(2).Int(0).Int(9), true, 2, 0},
        {"show word", 0, RecordBytes().Int(0x100), false, 0, 2},
        {"show word set", 0, RecordBytes().Int(0x101), true, 0, 2},
        {"other marker", 5, QByteArray(), true, 0, 2},
        {"negative marker", -1, QByteArray(), true, 0, 2},
    };
    for (const Case& c : cases) {
        TVklGrid table;
        EXPECT_TRUE(ReadAll(tableWith(c.marker, c.tail), [&](vkl::FileStream* s) { table.LoadFromStream(s); }))
            << c.name;
        // The cell must arrive for each marker, even -1. A table doesn't treat a negative marker
        // as the end of its record, unlike a single cell.
        ASSERT_EQ(table.cells.size(), 1u) << c.name;
        EXPECT_EQ(table.cells[0].lines, std::vector<QString>{QStringLiteral("x")}) << c.name;
        EXPECT_EQ(table.columnWidths, std::vector<double>{10.0}) << c.name;
        EXPECT_EQ(table.show, c.show) << c.name;
        EXPECT_EQ(table.hAlign, c.hAlign) << c.name;
        EXPECT_EQ(table.vAlign, c.vAlign) << c.name;
    }
}

TEST_F(TableRecords, CellMarkersTwoOneAndZero)
{
    // 2: as written, with a font of its own.
    RecordBytes current;
    // Style, line count, the lines, the font, then column, row and both spans. The second line is
    // empty and must still come back as a line of its own.
    current.Int(2).DefaultStyle(27, QString()).Int(2).WideString(QStringLiteral("一")).WideString(QString());
    vkl::test::FontRecord(current, QStringLiteral("黑体"), 9.0f, 0xFF, 1).Int(1).Int(2).Int(3).Int(4);
    TVklCell cell;
    EXPECT_TRUE(ReadAll(current, [&](vkl::FileStream* s) { cell.LoadFromStream(s); }));
    EXPECT_EQ(cell.lines, (std::vector<QString>{QStringLiteral("一"), QString()}));
    EXPECT_EQ(cell.font.faceName, QStringLiteral("黑体"));
    EXPECT_EQ(cell.font.color, 0xFF);
    EXPECT_EQ(std::vector<std::int32_t>({cell.column, cell.row, cell.columnSpan, cell.rowSpan}),
              std::vector<std::int32_t>({1, 2, 3, 4}));

    // 1: narrow lines in code page 936, each cut at its first zero byte.
    RecordBytes narrow;
    narrow.Int(1).DefaultStyle(27, QString()).Int(2);
    // The length 5 is passed explicitly, because a QByteArray made from the literal alone would
    // end at the zero byte and the cut on loading would go untested.
    narrow.NarrowString(WStrToStr(QStringLiteral("图号"))).NarrowString(QByteArray("ab\0cd", 5));
    vkl::test::FontRecord(narrow, QStringLiteral("宋体"), 14.0f, 0, 1).Int(0).Int(1).Int(1).Int(1);
    TVklCell old;
    EXPECT_TRUE(ReadAll(narrow, [&](vkl::FileStream* s) { old.LoadFromStream(s); }));
    EXPECT_EQ(old.lines, (std::vector<QString>{QStringLiteral("图号"), QStringLiteral("ab")}));
    EXPECT_EQ(old.font.pointSize, 14.0f);
    EXPECT_EQ(old.row, 1);

    // 0: the one line of a slanted text; an empty text gives a single space.
    for (const QString& text : {QStringLiteral("比例"), QString()}) {
        CRText slanted;
        // An empty text is tried as well, because it has to load as one space and not as an empty
        // line.
        slanted.SetText(text);
        slanted.ownText = text;
        const QByteArray textRecord = WriteThroughStream(TempPath(QStringLiteral("rt.bin")),
                                                         [&](vkl::FileStream* s) { slanted.SaveToStream(s); });
        // The text record stands where the later forms have their lines and font; column 2, row 0
        // and the spans 1 and 1 follow it.
        const QByteArray bytes =
            RecordBytes().Int(0).DefaultStyle(27, QString()).Raw(textRecord).Int(2).Int(0).Int(1).Int(1);
        TVklCell oldest;
        // This form has no font for the cell, so the size set beforehand must survive the load,
        // even though the text record has a font of its own.
        oldest.font.pointSize = 20.0f;
        EXPECT_TRUE(ReadAll(bytes, [&](vkl::FileStream* s) { oldest.LoadFromStream(s); }));
        EXPECT_EQ(oldest.lines, std::vector<QString>{text.isEmpty() ? QStringLiteral(" ") : text});
        EXPECT_EQ(oldest.font.pointSize, 20.0f);
        EXPECT_EQ(oldest.column, 2);
    }

    // Negative: the marker alone.
    TVklCell none;
    EXPECT_TRUE(ReadAll(RecordBytes().Int(-1), [&](vkl::FileStream* s) { none.LoadFromStream(s); }));
    // The cell is still a valid cell with its own type after reading nothing but the marker.
    EXPECT_EQ(none.GetType(), 27);
}

TEST_F(TableRecords, DamagedCountsFailWithoutAllocating)
{
    // A valid marker and box, so that loading gets as far as the counts, where the damage is.
    const auto start = [] {
        RecordBytes r;
        r.Int(1);
        vkl::test::TableBox(r, 0, 0);
        return r;
    };
    // Each count is negative or promises more than the bytes behind it. Two are chosen to wrap:
    // 0x20000000 doubles of 8 bytes and 0x40000000 ints of 4 bytes both make 2^32 bytes, which is
    // 0 in 32 bits, so a size check has to divide or use a wider type.
    const QByteArray cases[] = {
        start().Int(0x7FFFFFFF).Int(2).Bytes(),                      // cells
        start().Int(-3).Int(0).Bytes(),                              // cells
        start().Int(0).Int(0x20000000).Double(1.0).Bytes(),          // widths
        start().Int(0).Int(0).Int(0x7FFFFFF0).Double(1).Bytes(),     // heights
        start().Int(0).Int(0).Int(0).Int(0x7FFFFFFF).Bytes(),        // show bytes
        start().Int(0).Int(0).Int(0).Int(0).Int(0x40000000).Bytes(), // placement values
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        TVklGrid table;
        EXPECT_TRUE(ReadFails(cases[i], [&](vkl::FileStream* s) { table.LoadFromStream(s); })) << i;
        // The table's visibility and placement must still be the defaults after the failure,
        // whichever count was damaged.
        EXPECT_TRUE(table.show) << i;
        EXPECT_EQ(table.hAlign, 0) << i;
    }
    // A cell whose line count lies.
    RecordBytes cell;
    // Nothing follows the count, so a loader that trusts it would try to make room for 268 million
    // lines before noticing the end of the data.
    cell.Int(2).DefaultStyle(27, QString()).Int(0x10000000);
    TVklCell read;
    EXPECT_TRUE(ReadFails(cell, [&](vkl::FileStream* s) { read.LoadFromStream(s); }));
}

} // namespace
