/*
 * Stores a table as a flat list of cells plus column widths and row heights, and hangs it on the
 * corners of its base rectangle. Drawing builds the axes from the sizes and line width, then lets
 * each cell place itself by its column and row. Hit tests, grips and bounds first compute the box
 * around the cells and pass the question to that temporary rectangle. Cells refer to columns and
 * rows by index, so sizes and cells have to change together. Saving and loading must keep the same
 * field order, since the record has no field names.
 */
#include "document/TVklGrid.h"

#include "document/TTilanGrid.h"

#include "entities/core/EntityTypes.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/io/StreamIO.h"

#include <algorithm>
#include <cmath>

namespace {

// Version markers of the table record: 1 is written (show and placement as
// counted lists), 0 held the show byte in a plain int32; any other marker
// ends the record after the sizes.
constexpr std::int32_t TableMarkerCurrent = 1;
constexpr std::int32_t TableMarkerShowWord = 0;
// Counts written before the show byte and the placement values.
constexpr std::int32_t StoredShowCount = 1;
constexpr std::int32_t StoredPlacementCount = 2;
// A placement value missing from its stored list reads as this.
constexpr std::int32_t MissingPlacement = 1;
// The shortest cell record: a negative marker alone.
constexpr std::int64_t MinCellRecordBytes = 4;

// Must mirror ReadSizes: an int32 count, then the doubles.
void WriteSizes(vkl::FileStream* stream, const std::vector<double>& sizes)
{
    vkl::WriteValue(stream, vkl::StoredCount(sizes.size()));
    for (const double size : sizes)
        vkl::WriteValue(stream, size);
}

// An int32 count and that many doubles; the list ends where the stream fails.
void ReadSizes(vkl::FileStream* stream, std::vector<double>& sizes)
{
    std::int32_t count = 0;
    vkl::ReadValue(stream, count);
    // The count comes from the stream, so it is checked at 8 bytes per entry before it sizes the
    // reservation; a count of 3 needs 24 bytes.
    if (!vkl::CountFits(stream, count, sizeof(double)))
        return;
    sizes.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        double size = 0.0;
        vkl::ReadValue(stream, size);
        if (vkl::StreamFailed(stream))
            return;
        sizes.push_back(size);
    }
}

void ReadCells(vkl::FileStream* stream, std::vector<TVklCell>& cells)
{
    std::int32_t count = 0;
    vkl::ReadValue(stream, count);
    // The check uses the smallest possible record, so it is just a lower bound: 100 cells need at
    // least 400 bytes. The vector therefore grows as cells really arrive, and a cell that fails
    // halfway is dropped.
    if (!vkl::CountFits(stream, count, MinCellRecordBytes))
        return;
    for (std::int32_t i = 0; i < count; ++i) {
        TVklCell cell;
        cell.LoadFromStream(stream);
        if (vkl::StreamFailed(stream))
            return;
        cells.push_back(std::move(cell));
    }
}

// The cell gets one line even for empty text; spans stay at the cell's defaults until MergeCells
// sets them.
TVklCell NewCell(std::int32_t column, std::int32_t row, const QString& text)
{
    TVklCell cell;
    cell.column = column;
    cell.row = row;
    cell.lines = {text};
    return cell;
}

} // namespace

TVklGrid::TVklGrid()
{
    typeCode = vkl::TypeVklGrid;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeVklGrid);
}

TVklGrid::TVklGrid(const CRectangle& box) : TVklGrid()
{
    CRectangle::Assign(box);
    // Type and name are set again after the rectangle's values are copied, so the object remains a
    // table whatever Assign brings along.
    typeCode = vkl::TypeVklGrid;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeVklGrid);
}

TVklGrid::TVklGrid(const TVklGrid& other) : TVklGrid()
{
    Assign(other);
}

TVklGrid& TVklGrid::operator=(const TVklGrid& other)
{
    if (this != &other)
        Assign(other);
    return *this;
}

TVklGrid::~TVklGrid() = default;

// The copy constructor, operator= and Clone all rely on this, so a new field has to be added here
// to survive copying.
void TVklGrid::Assign(const TVklGrid& other)
{
    CRectangle::Assign(other);
    cells = other.cells;
    columnWidths = other.columnWidths;
    rowHeights = other.rowHeights;
    show = other.show;
    hAlign = other.hAlign;
    vAlign = other.vAlign;
}

// Together with AddRow this fills the grid in either order: whichever comes later creates the
// cells. With two rows present, a second column gets cells (1, 0) and (1, 1) with texts "0" and
// "1"; with no rows, just the width is stored.
void TVklGrid::AddColumn(double width)
{
    columnWidths.push_back(width);
    const auto column = static_cast<std::int32_t>(columnWidths.size() - 1);
    for (std::int32_t r = 0; r < static_cast<std::int32_t>(rowHeights.size()); ++r)
        cells.push_back(NewCell(column, r, QString::number(r)));
}

void TVklGrid::AddRow(double height)
{
    rowHeights.push_back(height);
    const auto row = static_cast<std::int32_t>(rowHeights.size() - 1);
    for (std::int32_t c = 0; c < static_cast<std::int32_t>(columnWidths.size()); ++c)
        cells.push_back(NewCell(c, row, QString()));
}

// Expects column1 <= column2 and row1 <= row2. Columns 1 to 2 and rows 0 to 2 give one cell at (1,
// 0) spanning 2 columns and 3 rows. A cell starting outside the range stays, even if its span
// reaches in.
void TVklGrid::MergeCells(std::int32_t column1, std::int32_t row1, std::int32_t column2, std::int32_t row2)
{
    std::erase_if(cells, [&](const TVklCell& cell) {
        return cell.column >= column1 && cell.column <= column2 && cell.row >= row1 && cell.row <= row2;
    });
    TVklCell merged = NewCell(column1, row1, QString());
    merged.columnSpan = column2 - column1 + 1;
    merged.rowSpan = row2 - row1 + 1;
    cells.push_back(std::move(merged));
}

double TVklGrid::GetLineWidth() const
{
    return vkl::TableLineWidthMm(penWidth);
}

double TVklGrid::GetTotalWidth() const
{
    // The start of the column after the last one is the table's full width: widths 20 and 30 with
    // a line width of 0.25 give 50.5.
    return Axes().ColumnStart(static_cast<std::int64_t>(columnWidths.size()));
}

double TVklGrid::GetTotalHeight() const
{
    return Axes().RowStart(static_cast<std::int64_t>(rowHeights.size()));
}

double TVklGrid::TableAngle() const
{
    return PosAngle(topLeft, topRight);
}

// Built anew on each call, so changed sizes or pen width take effect at once.
vkl::TableAxes TVklGrid::Axes() const
{
    return vkl::TableAxes(columnWidths, rowHeights, GetLineWidth());
}

// Origin and angle are parameters rather than the stored corners, which lets DrawFrame place the
// title block and the countersign block against the frame.
void TVklGrid::DrawCells(const CVklPos& origin, double angle, const CVklDrawMode& view) const
{
    if (!show || cells.empty())
        return;
    const vkl::TableAxes axes = Axes();
    for (const TVklCell& cell : cells) {
        // The table's style goes onto a temporary copy, so the stored cells keep their own.
        TVklCell styled(cell);
        styled.AssignStyle(*this);
        styled.DrawInTable(origin, angle, axes, hAlign, vAlign, view);
    }
}

// Cells are measured unturned and the finished box is rotated last. Bounding turned cells instead
// would inflate the box: a 10 by 10 cell at 45 degrees would measure about 14.1 each way.
void TVklGrid::GetCellsBox(CRectangle& box) const
{
    if (cells.empty())
        return;
    const vkl::TableAxes axes = Axes();
    CBoundRect bounds;
    bool first = true;
    for (const TVklCell& cell : cells) {
        CRectangle rect;
        cell.GetCellRect(rect, topLeft, axes);
        CBoundRect cellBounds;
        rect.GetBoundRect(cellBounds);
        // The first cell seeds the bounds, so the default rectangle does not enter the union.
        if (first)
            bounds = cellBounds;
        else
            bounds.UnionRect(cellBounds);
        first = false;
    }
    box.SetCorners(CVklPos(bounds.minX, bounds.maxY), CVklPos(bounds.maxX, bounds.minY),
                   CVklPos(bounds.minX, bounds.minY), CVklPos(bounds.maxX, bounds.maxY));
    box.AssignStyle(*this);
    // Turns about the same corner and by the same angle as Draw, which keeps the box on the drawn
    // cells.
    box.Rotate(topLeft, TableAngle());
}

void TVklGrid::ToTilanGrid(TTilanGrid& model) const
{
    model = TTilanGrid();
    std::vector<TTilanCell> modelCells;
    modelCells.reserve(cells.size());
    for (const TVklCell& cell : cells) {
        TTilanCell modelCell;
        cell.ToTilanCell(modelCell);
        modelCells.push_back(std::move(modelCell));
    }
    model.SetCells(modelCells);
    model.SetColumnWidths(columnWidths);
    model.SetRowHeights(rowHeights);
    model.show = show;
    model.hAlign = hAlign;
    model.vAlign = vAlign;
}

void TVklGrid::FromTilanGrid(const TTilanGrid& model)
{
    cells.clear();
    cells.reserve(model.cells.size());
    for (const TTilanCell& modelCell : model.cells) {
        TVklCell cell;
        cell.AssignFromTilanCell(modelCell);
        cells.push_back(std::move(cell));
    }
    columnWidths = model.columnWidths;
    rowHeights = model.rowHeights;
    show = model.show;
    hAlign = model.hAlign;
    vAlign = model.vAlign;
}

std::unique_ptr<CEntity> TVklGrid::Clone() const
{
    return std::make_unique<TVklGrid>(*this);
}

TFontRec TVklGrid::GetFont() const
{
    return cells.empty() ? TFontRec() : cells.front().font;
}

// Cells appended later do not inherit this font.
void TVklGrid::SetFont(const TFontRec& value)
{
    for (TVklCell& cell : cells)
        cell.SetFont(value);
}

void TVklGrid::Draw(const CVklDrawMode& dm)
{
    // Tables are always drawn plainly, whatever the mode of the caller.
    CVklDrawMode plain(dm);
    plain.mode = DrawModeOrdinary;
    DrawCells(topLeft, TableAngle(), plain);
}

void TVklGrid::DrawGrips(const CVklDrawMode& dm)
{
    CRectangle box;
    GetCellsBox(box);
    box.CRectangle::DrawGrips(dm);
}

// Empty on purpose of the override: a table shows no pick frame even when DrawEntities asks for
// one.
void TVklGrid::DrawPickFrame(const CVklDrawMode&) {}

bool TVklGrid::HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const
{
    CRectangle box;
    GetCellsBox(box);
    return box.CRectangle::HitTest(dm, point, tolerance);
}

// Rotation is the one grip a table reports, so corner grips cannot be picked here.
int TVklGrid::GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const
{
    CRectangle box;
    GetCellsBox(box);
    return box.HitRotateGrip(dm, point, grip, tolerance) ? GripRotate : GripNone;
}

bool TVklGrid::IsInsideRect(double minX, double minY, double maxX, double maxY) const
{
    CRectangle box;
    GetCellsBox(box);
    return box.CRectangle::IsInsideRect(minX, minY, maxX, maxY);
}

void TVklGrid::GetBoundRect(CBoundRect& bounds) const
{
    CRectangle box;
    GetCellsBox(box);
    box.CRectangle::GetBoundRect(bounds);
}

void TVklGrid::MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode)
{
    CRectangle box;
    GetCellsBox(box);
    const CVklPos grip = box.GetRotateGripPoint(dm);
    // The pixel tolerance is converted to world units before comparing: 5 pixels at 0.2 units each
    // allow a distance below 1.
    if (PosDistance(grip, from) < dm.PickTolerancePx * dm.WorldPerPixel()) {
        const CVklPos centre = (box.topLeft + box.bottomRight) * 0.5;
        const double target = vkl::SnapRotationToAxes(PosAngle(centre, to));
        // Rotates by the difference between the wanted and the present direction of the grip, both
        // seen from the centre. A grip at 60 degrees with a target snapped to 90 turns the table
        // by 30.
        Rotate(centre, target - PosAngle(centre, grip));
        return;
    }
    CRectangle::MoveOrStretch(dm, from, to, mode);
}

void TVklGrid::SaveToStream(vkl::FileStream* stream) const
{
    vkl::WriteValue(stream, TableMarkerCurrent);
    CRectangle::SaveToStream(stream);
    vkl::WriteValue(stream, vkl::StoredCount(cells.size()));
    for (const TVklCell& cell : cells)
        cell.SaveToStream(stream);
    WriteSizes(stream, columnWidths);
    WriteSizes(stream, rowHeights);
    vkl::WriteValue(stream, StoredShowCount);
    vkl::WriteValue<std::uint8_t>(stream, show ? 1 : 0);
    vkl::WriteValue(stream, StoredPlacementCount);
    vkl::WriteValue(stream, hAlign);
    vkl::WriteValue(stream, vAlign);
}

void TVklGrid::LoadFromStream(vkl::FileStream* stream)
{
    // If the marker cannot be read, -1 matches neither known layout.
    std::int32_t marker = -1;
    vkl::ReadValue(stream, marker);
    CRectangle::LoadFromStream(stream);
    cells.clear();
    columnWidths.clear();
    rowHeights.clear();
    // The cells and sizes come first whatever the marker says.
    ReadCells(stream, cells);
    ReadSizes(stream, columnWidths);
    ReadSizes(stream, rowHeights);
    if (vkl::StreamFailed(stream))
        return;
    TStreamIO io;
    if (marker == TableMarkerCurrent) {
        // The lists are prefilled so that missing entries have a fallback and the index reads
        // below find a value.
        std::vector<bool> shown{true};
        io.ReadBoolVector(stream, shown);
        std::vector<std::int32_t> placement{MissingPlacement, MissingPlacement};
        io.ReadIntArray(stream, placement);
        if (vkl::StreamFailed(stream))
            return;
        // Assigned after both lists were read without failure, so show and placement change
        // together or not at all.
        show = shown[0];
        hAlign = placement[0];
        vAlign = placement[1];
    } else if (marker == TableMarkerShowWord) {
        std::int32_t word = show ? 1 : 0;
        vkl::ReadValue(stream, word);
        if (!vkl::StreamFailed(stream))
            show = (word & 0xFF) != 0;
    }
}
