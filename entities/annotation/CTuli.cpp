/*
 * Draws a box holding a grid of thumbnails, each with its name to the right. Draw walks the
 * entries, drops those whose LegendKey is negative, asks CellOrigin for the place of each
 * remaining one and passes it to DrawEntry, which ends with DrawName. The entries are plain
 * pointers to entities that must outlive their use here. They are not part of the record, which
 * holds only the box, the grid measures and the font. The grid arithmetic relies on an
 * axis-parallel box, so turning is disabled.
 */
#include "entities/annotation/CTuli.h"

#include "entities/annotation/CGraphic.h"
#include "entities/annotation/CZuhe.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CMText.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/io/StreamIO.h"
#include "foundation/text/PlatformFont.h"

#include <algorithm>

namespace {

// The current record; −1 and unmarked records hold the older font layout.
constexpr std::int32_t LegendMarker = -2;
// Margin between the box and the grid, drawing units.
constexpr double GridMargin = 1.0;

} // namespace

CTuli::CTuli()
{
    CTuli::InitDefaults();
}

CTuli::CTuli(const CVklPos& corner1, const CVklPos& corner2) : CTuli()
{
    SetCorners(corner1, corner2, CVklPos(corner1.x, corner2.y), CVklPos(corner2.x, corner1.y));
}

CTuli::CTuli(const CTuli& other)
    : CRectangle(other), pictureWidth(other.pictureWidth), pictureHeight(other.pictureHeight),
      rowSpacing(other.rowSpacing), nameGap(other.nameGap), columns(other.columns), font(other.font),
      entries(other.entries)
{
    // Set after the base copy so that the copy carries the legend's own code.
    typeCode = vkl::TypeTuli;
}

CTuli& CTuli::operator=(const CTuli& other)
{
    Assign(other);
    return *this;
}

CTuli::~CTuli() = default;

// The entry list is copied as pointers: both legends then refer to the same entities, and none is
// cloned.
void CTuli::Assign(const CTuli& other)
{
    CRectangle::Assign(other);
    pictureWidth = other.pictureWidth;
    pictureHeight = other.pictureHeight;
    rowSpacing = other.rowSpacing;
    nameGap = other.nameGap;
    columns = other.columns;
    font = other.font;
    entries = other.entries;
}

// A negative result means the entity is not shown. Groups and graphics, including classes derived
// from them, carry their own index; other entities have none and get -1.
std::int32_t CTuli::LegendKey(const CEntity& entity)
{
    if (const auto* group = dynamic_cast<const CZuhe*>(&entity))
        return group->legendIndex;
    if (const auto* picture = dynamic_cast<const CGraphic*>(&entity))
        return picture->legendIndex;
    return -1;
}

// Shares the width left between the two margins. A box from x = 0 to x = 22 with two columns gives
// (22 - 2) / 2 = 10. The lower limit of 1 prevents a division by zero.
double CTuli::CellWidth() const
{
    return (bottomRight.x - topLeft.x - 2.0 * GridMargin) / std::max(columns, 1);
}

// Top-left corner of a cell; y grows upwards, so later rows are subtracted. With a top-left corner
// at (0, 30), cells 10 wide, pictures 4 high and a row spacing of 5, column 1 in row 2 starts at x
// = 0 + 1 + 10 = 11 and y = 30 - 1 - 18 = 11.
CVklPos CTuli::CellOrigin(int column, int row) const
{
    return CVklPos(topLeft.x + GridMargin + CellWidth() * column,
                   topLeft.y - GridMargin - (pictureHeight + rowSpacing) * row);
}

std::unique_ptr<CEntity> CTuli::Clone() const
{
    return std::make_unique<CTuli>(*this);
}

bool CTuli::IsEqual(const CEntity& other) const
{
    // Only what the rectangle compares counts; grid measures, font and entries do not enter.
    return CRectangle::IsEqual(other);
}

void CTuli::InitDefaults()
{
    CRectangle::InitDefaults();
    typeCode = vkl::TypeTuli;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeTuli);
    pictureWidth = 4.0;
    pictureHeight = 4.0;
    rowSpacing = 5.0;
    nameGap = 1.5;
    columns = 2;
    font = TFontRec(QStringLiteral("宋体"), 10, 0);
}

TFontRec CTuli::GetFont() const
{
    return font;
}

void CTuli::Draw(const CVklDrawMode& dm)
{
    CVklDrawMode boxContext(dm);
    CRectangle::Draw(boxContext);
    // In guide mode the box alone stands for the legend.
    if (dm.mode == DrawModeGuide)
        return;
    // A copy: drawing an entry must not disturb the list being walked.
    const vkl::EntityPtrList shown = entries;
    // The same lower limit as in CellWidth, so that the wrapping and the cell width agree on the
    // number of columns.
    const int perRow = std::max(columns, 1);
    int column = 0;
    int row = 0;
    for (CEntity* entry : shown) {
        // Skipped entries do not advance the column, so they leave no hole in the grid.
        if (entry == nullptr || LegendKey(*entry) < 0)
            continue;
        const CVklPos p = CellOrigin(column, row);
        const CVklPos q(p.x + pictureWidth, p.y - pictureHeight);
        DrawEntry(dm, *entry, p, q);
        // The grid fills row by row: with two columns the third shown entry lands in column 0 of
        // row 1.
        if (++column >= perRow) {
            column = 0;
            ++row;
        }
    }
}

void CTuli::DrawEntry(const CVklDrawMode& dm, CEntity& entry, const CVklPos& p, const CVklPos& q) const
{
    CVklDrawMode entryContext(dm);
    // Thumbnails and names use the ordinary mode even if the legend itself is being drawn in
    // another.
    entryContext.mode = DrawModeOrdinary;
    if (const auto* group = dynamic_cast<const CZuhe*>(&entry)) {
        // A copy of the group fitted into the cell, its proportions kept.
        CZuhe thumbnail(entryContext, p, q, *group);
        thumbnail.Draw(entryContext);
    } else if (const auto* picture = dynamic_cast<const CGraphic*>(&entry)) {
        // The thumbnail is recognised by its bytes alone.
        CGraphic thumbnail(p, q);
        // QByteArray shares its data between copies, so the image is not duplicated for each draw.
        thumbnail.imageData = picture->imageData;
        thumbnail.Draw(entryContext);
    }
    DrawName(entryContext, entry.displayName, p, q);
}

void CTuli::DrawName(const CVklDrawMode& dm, const QString& name, const CVklPos& p, const CVklPos& q) const
{
    const double left = p.x + pictureWidth + nameGap;
    // The width of 1 is provisional, because the text object must exist before it can measure the
    // name. The corners run top-left, bottom-right, bottom-left, top-right.
    CMText text(CRectangle(CVklPos(left, p.y), CVklPos(left + 1.0, q.y), CVklPos(left, q.y), CVklPos(left + 1.0, p.y)),
                {name}, font);
    text.singleLine = 1;
    // The box holds the name: as wide as it is measured on this canvas, in
    // drawing units.
    const double width = text.TextWidthDevice(dm, name) * dm.scale;
    // The right edge equals left plus the measured width, as q.x is p.x plus the picture width.
    // With p.x = 11, a picture 4 wide, a gap of 1.5 and a name 3 wide, the box runs from 16.5 to
    // 19.5. A width of 0 keeps the provisional box.
    if (width > 0.0)
        text.SetCorners(CVklPos(left, p.y), CVklPos(q.x + nameGap + width, q.y), CVklPos(left, q.y),
                        CVklPos(q.x + nameGap + width, p.y));
    CVklDrawMode textContext(dm);
    text.Draw(textContext);
}

void CTuli::DrawGrips(const CVklDrawMode& dm)
{
    DrawCornerAndEdgeGrips(dm);
}

int CTuli::GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const
{
    return GetShapeGripAt(dm, point, grip, tolerance);
}

void CTuli::MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode)
{
    // Where a box keeps its rotation grip, a legend has none: a drag from
    // there moves the legend instead of turning it.
    CVklPos grip;
    // The other grips are asked first, so a corner or edge grip lying close to the rotation point
    // still stretches the box.
    if (mode < MoveWhole && GetGripAt(dm, from, grip, dm.PickTolerancePx) == GripNone &&
        IsNearPos(GetRotateGripPoint(dm), from, dm.WorldPerPixel() * dm.PickTolerancePx)) {
        Translate(from, to);
        return;
    }
    CRectangle::MoveOrStretch(dm, from, to, mode);
}

// Does nothing on purpose: CellWidth and CellOrigin read the corners as those of an upright box,
// and a turned one would misplace the grid.
void CTuli::Rotate(const CVklPos& /*centre*/, double /*angle*/) {}

void CTuli::SaveToStream(vkl::FileStream* stream) const
{
    // The marker tells the reader which font layout closes the record; the fields between must
    // keep the order in which LoadFromStream reads them.
    vkl::WriteValue(stream, LegendMarker);
    CRectangle::SaveToStream(stream);
    vkl::WriteValue(stream, columns);
    vkl::WriteValue(stream, pictureWidth);
    vkl::WriteValue(stream, pictureHeight);
    vkl::WriteValue(stream, rowSpacing);
    vkl::WriteValue(stream, nameGap);
    WriteFontRec(font, stream);
}

void CTuli::LoadFromStream(vkl::FileStream* stream)
{
    std::int32_t marker = LegendMarker;
    vkl::ReadValue(stream, marker);
    // A value of 0 or more is no marker but the start of the rectangle's record, so the reading
    // position goes back four bytes.
    if (marker >= 0)
        FileIOTable.FileSeek(stream, -4, 1);
    CRectangle::LoadFromStream(stream);
    vkl::ReadValue(stream, columns);
    // The grid shares the width among the columns: never fewer than one.
    columns = std::max(columns, 1);
    vkl::ReadValue(stream, pictureWidth);
    vkl::ReadValue(stream, pictureHeight);
    vkl::ReadValue(stream, rowSpacing);
    vkl::ReadValue(stream, nameGap);
    // Stops before the font, which therefore keeps its earlier value when the record breaks off.
    if (vkl::StreamFailed(stream))
        return;
    if (marker <= LegendMarker) {
        ReadFontRec(font, stream);
        return;
    }
    vkl::PlatformFont oldFont;
    ReadOldFontRecord(stream, oldFont);
    // The old font is converted only after a complete read; otherwise the present font stays.
    if (!vkl::StreamFailed(stream))
        FontRecFromTFont(oldFont, font);
}
