/*
 * Implements a table's cell as an entity: exchange with the editing model, placement and drawing
 * inside a table, and storage. A cell knows only its grid position, so the caller supplies origin,
 * angle and sizes. TableAxes turns the sizes into running sums, GetCellRect looks up the cell's
 * rectangle in them, and DrawInTable rotates that rectangle and lets a CTextCell draw it. Loading
 * accepts three record forms, while saving writes the newest.
 */
#include "document/TVklCell.h"

#include "document/TTilanCell.h"

#include "entities/annotation/CTextCell.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CRText.h"
#include "entities/shapes/CRectangle.h"

#include "foundation/base/Numbers.h"
#include "foundation/base/TextCodec.h"
#include "foundation/base/Units.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/io/StreamIO.h"

#include <algorithm>

namespace {

// Version markers of the cell record: 2 is written; 1 held narrow lines; 0
// held a slanted-text record for its one line. Negative markers end the record.
constexpr std::int32_t CellMarkerCurrent = 2;
constexpr std::int32_t CellMarkerNarrowLines = 1;
constexpr std::int32_t CellMarkerSlantedText = 0;

TFontRec DefaultCellFont()
{
    return TFontRec(QStringLiteral("宋体"), 12, 0);
}

// A line as far as its first zero character.
QString UpToZero(const QString& line)
{
    const qsizetype zero = line.indexOf(QChar(u'\0'));
    return zero < 0 ? line : line.left(zero);
}

// The order must match the end of SaveToStream. All the record forms that LoadFromStream accepts
// end with these four values.
void ReadPlacement(TVklCell& cell, vkl::FileStream* stream)
{
    vkl::ReadValue(stream, cell.column);
    vkl::ReadValue(stream, cell.row);
    vkl::ReadValue(stream, cell.columnSpan);
    vkl::ReadValue(stream, cell.rowSpan);
}

} // namespace

namespace vkl {

TableAxes::TableAxes(const std::vector<double>& columnWidths, const std::vector<double>& rowHeights, double lineWidth)
{
    // Entry i is where column or row i starts, and one more entry marks the end. Widths 10 and 20
    // with a line of 0.5 give 0, 10.5 and 31.
    const auto sums = [lineWidth](const std::vector<double>& sizes, std::vector<double>& out) {
        out.reserve(sizes.size() + 1);
        double total = 0.0;
        out.push_back(total);
        for (const double size : sizes) {
            total += size + lineWidth;
            out.push_back(total);
        }
    };
    sums(columnWidths, columns_);
    sums(rowHeights, rows_);
}

double TableAxes::Start(const std::vector<double>& sums, std::int64_t i)
{
    // The constructor stores a 0 even for an empty list, so last is at least 0 and the clamp has a
    // valid range. With sums 0, 10.5 and 31, index -1 gives 0 and index 5 gives 31.
    const std::int64_t last = static_cast<std::int64_t>(sums.size()) - 1;
    return sums[static_cast<std::size_t>(std::clamp<std::int64_t>(i, 0, last))];
}

double TableAxes::Length(const std::vector<double>& sums, std::int64_t i, std::int64_t span)
{
    if (span <= 0)
        return 0.0;
    // Both ends are clamped, so a span past the table stops at its edge: from column 1 with span
    // 5, the sums 0, 10.5 and 31 give 31 - 10.5 = 20.5. Adding in 64 bits cannot overflow for two
    // int32 values.
    return Start(sums, i + span) - Start(sums, i);
}

double TableLineWidthMm(float penWidthPoints)
{
    return RoundedPointsToMm(static_cast<double>(penWidthPoints));
}

} // namespace vkl

TVklCell::TVklCell()
{
    // The qualified name fixes the call to this class's version, the only one a constructor could
    // reach.
    TVklCell::InitDefaults();
}

TVklCell::TVklCell(const TVklCell& other) : CEntity(other)
{
    CopyCell(other);
}

TVklCell& TVklCell::operator=(const TVklCell& other)
{
    if (this != &other) {
        CEntity::operator=(other);
        CopyCell(other);
    }
    return *this;
}

// Copy constructor, assignment and, through the former, Clone all rely on this list; a new member
// missing here would be lost in copies.
void TVklCell::CopyCell(const TVklCell& other)
{
    typeCode = other.typeCode;
    lines = other.lines;
    font = other.font;
    column = other.column;
    row = other.row;
    columnSpan = other.columnSpan;
    rowSpan = other.rowSpan;
}

TVklCell::~TVklCell() = default;

void TVklCell::ToTilanCell(TTilanCell& modelCell) const
{
    std::vector<QString> cut;
    cut.reserve(lines.size());
    // Only the model's copy is cut at a zero character; the entity's own lines stay as they are.
    for (const QString& line : lines)
        cut.push_back(UpToZero(line));
    modelCell.Set(cut, column, row, columnSpan, rowSpan);
    modelCell.font = font;
}

void TVklCell::AssignFromTilanCell(const TTilanCell& modelCell)
{
    // Text, font and placement are taken over; the entity's style is left alone.
    lines = modelCell.lines;
    font = modelCell.font;
    column = modelCell.column;
    row = modelCell.row;
    columnSpan = modelCell.columnSpan;
    rowSpan = modelCell.rowSpan;
}

void TVklCell::GetCellRect(CRectangle& rect, const CVklPos& origin, const std::vector<double>& columnWidths,
                           const std::vector<double>& rowHeights, double w) const
{
    GetCellRect(rect, origin, vkl::TableAxes(columnWidths, rowHeights, w));
}

void TVklCell::GetCellRect(CRectangle& rect, const CVklPos& origin, const vkl::TableAxes& axes) const
{
    const double left = origin.x + axes.ColumnStart(column);
    // Rows run downward while y grows upward, hence the subtraction: with the origin at y 100, a
    // row starting at 10.5 has its top at 89.5.
    const double top = origin.y - axes.RowStart(row);
    // The length includes the line widths, so a cell ends exactly where the next one starts: 10.5
    // + 20.5 = 31.
    const double width = axes.ColumnLength(column, columnSpan);
    const double height = axes.RowLength(row, rowSpan);
    // The corners go in as top left, bottom right, bottom left, top right, so the order is not a
    // walk round the rectangle.
    rect.SetCorners(CVklPos(left, top), CVklPos(left + width, top - height), CVklPos(left, top - height),
                    CVklPos(left + width, top));
    rect.AssignStyle(*this);
}

void TVklCell::DrawInTable(const CVklPos& origin, double angle, const std::vector<double>& columnWidths,
                           const std::vector<double>& rowHeights, std::int32_t hAlign, std::int32_t vAlign,
                           const CVklDrawMode& view) const
{
    // The sums are rebuilt at each call. For many cells the overload taking TableAxes lets one set
    // serve them all.
    DrawInTable(origin, angle, vkl::TableAxes(columnWidths, rowHeights, vkl::TableLineWidthMm(penWidth)), hAlign,
                vAlign, view);
}

void TVklCell::DrawInTable(const CVklPos& origin, double angle, const vkl::TableAxes& axes, std::int32_t hAlign,
                           std::int32_t vAlign, const CVklDrawMode& view) const
{
    CRectangle rect;
    GetCellRect(rect, origin, axes);
    // Each cell turns about the table's origin, not its own corner, so neighbouring cells stay
    // joined at any angle. This has to happen before the text box is made from the rectangle.
    rect.Rotate(origin, angle);
    CTextCell box(rect, lines, font);
    box.hAlign = hAlign;
    box.vAlign = vAlign;
    // Left and top borders are drawn only in the first column and row; elsewhere the neighbour's
    // right or bottom border is already that edge.
    box.SetBorders(column == 0, row == 0, true, true);
    box.Draw(view);
}

std::unique_ptr<CEntity> TVklCell::Clone() const
{
    return std::make_unique<TVklCell>(*this);
}

void TVklCell::InitDefaults()
{
    // The base defaults come first, so that the type code and empty name set below stand.
    CEntity::InitDefaults();
    typeCode = vkl::TypeVklCell;
    displayName.clear();
    font = DefaultCellFont();
    column = 0;
    row = 0;
    columnSpan = 1;
    rowSpan = 1;
}

void TVklCell::SetFont(const TFontRec& value)
{
    font = value;
}

// Draws nothing, because a cell alone has no origin or sizes to draw with; DrawInTable receives
// them.
void TVklCell::Draw(const CVklDrawMode&) {}

void TVklCell::SaveToStream(vkl::FileStream* stream) const
{
    // The marker precedes even the base record, as the loader needs it to choose how to read what
    // follows the base. The order of all writes here must match LoadFromStream.
    vkl::WriteValue(stream, CellMarkerCurrent);
    CEntity::SaveToStream(stream);
    TStreamIO().WriteWStringVector(stream, lines);
    WriteFontRec(font, stream);
    vkl::WriteValue(stream, column);
    vkl::WriteValue(stream, row);
    vkl::WriteValue(stream, columnSpan);
    vkl::WriteValue(stream, rowSpan);
}

void TVklCell::LoadFromStream(vkl::FileStream* stream)
{
    // A missing marker and a negative one both end the load with the cell unchanged.
    std::int32_t marker = -1;
    vkl::ReadValue(stream, marker);
    if (vkl::StreamFailed(stream) || marker < 0)
        return;
    CEntity::LoadFromStream(stream);
    // Markers above 2 are read in the current form too.
    if (marker >= CellMarkerCurrent) {
        // Read into a local, so that a list cut short leaves the old lines in place.
        std::vector<QString> read = TStreamIO().ReadWStringVector(stream);
        if (!vkl::StreamFailed(stream))
            lines = std::move(read);
        ReadFontRec(font, stream);
    } else if (marker == CellMarkerNarrowLines) {
        ReadNarrowLines(stream, lines);
        ReadFontRec(font, stream);
    } else if (marker == CellMarkerSlantedText) {
        // This form gives the cell one line and no font: only the text is taken from the
        // slanted-text record, and the cell's font stays as it was.
        CRText text;
        text.LoadFromStream(stream);
        if (!vkl::StreamFailed(stream))
            lines = {text.GetText()};
    }
    ReadPlacement(*this, stream);
}
