/*
 * Translates QPainter calls into EMF records. State changes are mostly just stored; the matching
 * pen, brush, font and mode records are written when something is drawn, and only if they differ
 * from what the file already has in force. Shapes are mapped to device pixels here and written in
 * sub-pixel logical units, which a baseline world transform scales back. Images and text set a
 * world transform of their own and must restore the baseline afterwards, since the other records
 * rely on it. Painted areas are also reported to the writer as bounds.
 */
#include "foundation/metafile/EmfPaintEngine.h"

#include "foundation/base/Units.h"
#include "foundation/draw/GdiHelpers.h"
#include "foundation/metafile/EmfDib.h"
#include "foundation/metafile/EmfRecordWriter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>

#include <uemf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vkl {

namespace {

// Largest pattern-brush tile kept at full size; bigger textures are scaled down.
constexpr int kMaxPatternSide = 256;
// Logical font height that text records are written with (the world
// transform scales it to the real size), so small fonts keep their precision.
constexpr double kTextLogicalHeight = 1024.0;
// Smallest pen drawn, in device pixels, as a cosmetic Qt pen is.
constexpr double kMinPenPixels = 1.0;

constexpr uint32_t kResetClipRecordType = U_EMR_EXTSELECTCLIPRGN;

// Rounds to the nearest integer. The limit of 2.0e9 lies below the int32 maximum of 2147483647, so
// the conversion cannot overflow; NaN and infinities become 0.
int32_t ToLogicalUnit(double v)
{
    if (!std::isfinite(v))
        return 0;
    constexpr double limit = 2.0e9;
    return static_cast<int32_t>(std::lround(std::clamp(v, -limit, limit)));
}

// Device pixels to logical units. With 16 units to the pixel, x = 10.3 becomes 164.8 and is stored
// as 165, which the baseline transform turns back into 10.3125.
U_POINTL ToLogical(const QPointF& device)
{
    return U_POINTL{ToLogicalUnit(device.x() * EmfPaintEngine::kSubPixel),
                    ToLogicalUnit(device.y() * EmfPaintEngine::kSubPixel)};
}

// Record bounds are in whole device pixels, not logical units, and are rounded outwards: 2.3 to
// 7.1 becomes 2 to 8.
U_RECTL DeviceBounds(const QRectF& r)
{
    return U_RECTL{ToLogicalUnit(std::floor(r.left())), ToLogicalUnit(std::floor(r.top())),
                   ToLogicalUnit(std::ceil(r.right())), ToLogicalUnit(std::ceil(r.bottom()))};
}

// Colour references of the records are the program's 0x00BBGGRR values.
uint32_t ColorRef(const QColor& c)
{
    return static_cast<uint32_t>(vkl::FromQColor(c));
}

// Takes the channels from the low byte up: 0x00332211 gives red 0x11, green 0x22 and blue 0x33.
// The top byte is dropped.
U_COLORREF ToColorRef(uint32_t value)
{
    return colorref3_set(static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>((value >> 8) & 0xFF),
                         static_cast<uint8_t>((value >> 16) & 0xFF));
}

// The even scale that changes areas as much as t does: stretching by 2 across and 8 down gives 4,
// a pure rotation gives 1. A mirroring transform has a negative determinant, hence the absolute
// value.
double TransformScale(const QTransform& t)
{
    return std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21()));
}

uint32_t CapStyle(Qt::PenCapStyle cap)
{
    switch (cap) {
    case Qt::SquareCap:
        return U_PS_ENDCAP_SQUARE;
    case Qt::RoundCap:
        return U_PS_ENDCAP_ROUND;
    default:
        return U_PS_ENDCAP_FLAT;
    }
}

// Both of Qt's miter joins, MiterJoin and SvgMiterJoin, take the default branch.
uint32_t JoinStyle(Qt::PenJoinStyle join)
{
    switch (join) {
    case Qt::BevelJoin:
        return U_PS_JOIN_BEVEL;
    case Qt::RoundJoin:
        return U_PS_JOIN_ROUND;
    default:
        return U_PS_JOIN_MITER;
    }
}

// The GDI hatch style of Qt's line patterns, or -1 for the other patterns.
int HatchStyle(Qt::BrushStyle style)
{
    switch (style) {
    case Qt::HorPattern:
        return U_HS_HORIZONTAL;
    case Qt::VerPattern:
        return U_HS_VERTICAL;
    case Qt::FDiagPattern:
        return U_HS_FDIAGONAL;
    case Qt::BDiagPattern:
        return U_HS_BDIAGONAL;
    case Qt::CrossPattern:
        return U_HS_CROSS;
    case Qt::DiagCrossPattern:
        return U_HS_DIAGCROSS;
    default:
        return -1;
    }
}

// Stock objects have the top bit set in their handle. They are never created by a record, so they
// must not be deleted or have their handle released either.
bool IsStock(uint32_t handle)
{
    return (handle & 0x80000000u) != 0;
}

// An 8 × 8 tile of a Qt pattern brush that GDI has no hatch for.
QImage PatternTile(const QBrush& brush, const QBrush& background, bool opaque)
{
    // The tile is filled before the pattern is painted, so the gaps between the strokes show the
    // background colour in opaque mode and are transparent otherwise.
    QImage tile(8, 8, QImage::Format_ARGB32);
    tile.fill(opaque ? background.color() : QColor(Qt::transparent));
    QPainter p(&tile);
    p.fillRect(tile.rect(), brush);
    return tile;
}

// Scales down only, keeping the proportions: 8192 × 2048 with a limit of 4096 becomes 4096 × 1024.
QImage LimitSize(const QImage& image, int maxSide)
{
    if (image.width() <= maxSide && image.height() <= maxSide)
        return image;
    return image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

EmfPaintEngine::EmfPaintEngine(EmfRecordWriter& writer) : QPaintEngine(QPaintEngine::AllFeatures), writer_(writer)
{
    // Maps logical units back to device pixels; in force whenever no image or text is being
    // written.
    baseline_ = QTransform::fromScale(1.0 / kSubPixel, 1.0 / kSubPixel);
}

// The opening records go out only while the file is empty. A later painter on the same device
// continues the recording, and the remembered modes and handles still match what was written.
// Baseline alignment is what lets drawTextItem use the text origin unchanged.
bool EmfPaintEngine::begin(QPaintDevice*)
{
    if (writer_.RecordCount() == 0) {
        SetWorldTransform(baseline_);
        writer_.Append(U_EMRSETTEXTALIGN_set(U_TA_BASELINE));
        SetBackgroundMode(U_TRANSPARENT);
        SetFillMode(Qt::OddEvenFill);
    }
    setActive(true);
    return true;
}

// Writes nothing, because the end record comes from the writer when the file is assembled.
bool EmfPaintEngine::end()
{
    setActive(false);
    return true;
}

// Copies the changed parts and leaves the records to the Select functions, so state that is never
// used for drawing costs nothing. The clip is the exception and is written at once. It must come
// last, because ApplyClip maps the clip with transform_.
void EmfPaintEngine::updateState(const QPaintEngineState& state)
{
    const DirtyFlags flags = state.state();
    if (flags & DirtyTransform)
        transform_ = state.transform();
    if (flags & DirtyPen)
        pen_ = state.pen();
    if (flags & DirtyBrush)
        brush_ = state.brush();
    if (flags & DirtyBackground)
        background_ = state.backgroundBrush();
    if (flags & DirtyBackgroundMode)
        backgroundMode_ = state.backgroundMode();
    if (flags & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled))
        ApplyClip(state);
}

// Pen width in device pixels. A cosmetic pen ignores the transform; any other is scaled with it,
// so width 2 under a scale of 3 gives 6. Width 0 is raised to kMinPenPixels.
double EmfPaintEngine::PenDeviceWidth() const
{
    double width = pen_.widthF();
    if (!pen_.isCosmetic())
        width *= TransformScale(transform_);
    return std::max(width, kMinPenPixels);
}

// A stroke reaches half its width beyond the outline, so a 4 pixel pen widens the bounds by 2 on
// each side. Without a pen the rectangle is passed on as it is.
void EmfPaintEngine::AddStrokedBounds(const QRectF& deviceRect)
{
    const double half = HasPen() ? PenDeviceWidth() / 2.0 : 0.0;
    writer_.AddBounds(deviceRect.adjusted(-half, -half, half, half));
}

// Creates and selects the new object before deleting the old one, since an object should not be
// deleted while it is selected. Callers allocate the new handle first, so it cannot be the one
// released here. A current value of 0 means nothing has been selected yet.
uint32_t EmfPaintEngine::ReplaceObject(uint32_t& current, char* createRecord, uint32_t handle)
{
    writer_.Append(createRecord);
    writer_.Append(U_EMRSELECTOBJECT_set(handle));
    if (current != 0 && !IsStock(current)) {
        writer_.Append(U_EMRDELETEOBJECT_set(current));
        writer_.ReleaseHandle(current);
    }
    current = handle;
    return handle;
}

// Stock objects need no create record. The object created earlier is deleted as in ReplaceObject,
// so the caller must also mark its remembered key as invalid.
void EmfPaintEngine::SelectStock(uint32_t& current, uint32_t stock)
{
    if (current == stock)
        return;
    writer_.Append(U_EMRSELECTOBJECT_set(stock));
    if (current != 0 && !IsStock(current)) {
        writer_.Append(U_EMRDELETEOBJECT_set(current));
        writer_.ReleaseHandle(current);
    }
    current = stock;
}

// Brings the file's pen in line with pen_ and the current transform. The key holds the final width
// in logical units, so a change of scale leads to a new pen while a mere shift reuses the old one.
void EmfPaintEngine::SelectPen()
{
    if (!HasPen()) {
        SelectStock(penHandle_, U_NULL_PEN);
        penValid_ = false;
        return;
    }
    const double width = PenDeviceWidth();
    PenKey key;
    // In logical units and at least 1: a 1.5 pixel pen becomes 24 at 16 units to the pixel. A dash
    // of 4 pen widths then becomes 4 * 1.5 * 16 = 96.
    key.width = static_cast<uint32_t>(std::max<int32_t>(1, ToLogicalUnit(width * kSubPixel)));
    key.color = ColorRef(pen_.color());
    // Geometric, because a cosmetic GDI pen is always one pixel wide and has no caps or joins.
    key.style = U_PS_GEOMETRIC | CapStyle(pen_.capStyle()) | JoinStyle(pen_.joinStyle());
    if (pen_.style() == Qt::SolidLine) {
        key.style |= U_PS_SOLID;
    } else {
        key.style |= U_PS_USERSTYLE;
        // Qt gives the dash pattern in pen widths, GDI in logical units.
        for (qreal d : pen_.dashPattern())
            key.dashes.push_back(static_cast<uint32_t>(std::max<int32_t>(1, ToLogicalUnit(d * width * kSubPixel))));
        // A user style needs at least one entry, so an empty dash pattern is drawn as a solid
        // line.
        if (key.dashes.empty())
            key.style = (key.style & ~U_PS_STYLE_MASK) | U_PS_SOLID;
    }
    if (penValid_ && key == penKey_ && !IsStock(penHandle_))
        return;
    std::vector<U_STYLEENTRY> entries(key.dashes.begin(), key.dashes.end());
    PU_EXTLOGPEN elp =
        extlogpen_set(key.style, key.width, U_BS_SOLID, ToColorRef(key.color), 0,
                      static_cast<U_NUM_STYLEENTRY>(entries.size()), entries.empty() ? nullptr : entries.data());
    const uint32_t handle = writer_.AllocateHandle();
    ReplaceObject(penHandle_, U_EMREXTCREATEPEN_set(handle, nullptr, 0, nullptr, elp), handle);
    // The pen description only served to build the record and is still owned here.
    std::free(elp);
    penKey_ = key;
    penValid_ = true;
}

// Brings the file's brush in line with brush_. Line patterns become GDI hatches, solid brushes and
// gradients a single colour, and everything else a bitmap tile.
void EmfPaintEngine::SelectBrush()
{
    if (!HasBrush()) {
        SelectStock(brushHandle_, U_NULL_BRUSH);
        brushValid_ = false;
        return;
    }
    // Background mode and colour are handled before the early return below: the key compares only
    // the brush, so an unchanged hatch still needs these records when the painter's background has
    // changed.
    const int hatch = HatchStyle(brush_.style());
    if (hatch >= 0) {
        // Hatches show the background colour where the painter is opaque.
        if (backgroundMode_ == Qt::OpaqueMode) {
            const uint32_t bk = ColorRef(background_.color());
            if (bk != bkColor_) {
                writer_.Append(U_EMRSETBKCOLOR_set(ToColorRef(bk)));
                bkColor_ = bk;
            }
            SetBackgroundMode(U_OPAQUE);
        } else {
            SetBackgroundMode(U_TRANSPARENT);
        }
    }
    if (brushValid_ && brush_ == brushKey_ && !IsStock(brushHandle_))
        return;
    const uint32_t handle = writer_.AllocateHandle();
    char* record = nullptr;
    if (brush_.style() == Qt::SolidPattern || brush_.gradient() != nullptr) {
        QColor color = brush_.color();
        // A gradient is reduced to the colour of its first stop, so one from white to blue fills
        // with white.
        if (brush_.gradient() != nullptr && !brush_.gradient()->stops().isEmpty())
            color = brush_.gradient()->stops().first().second;
        record = U_EMRCREATEBRUSHINDIRECT_set(handle, logbrush_set(U_BS_SOLID, ToColorRef(ColorRef(color)), 0));
    } else if (hatch >= 0) {
        record = U_EMRCREATEBRUSHINDIRECT_set(handle,
                                              logbrush_set(U_BS_HATCHED, ToColorRef(ColorRef(brush_.color())), hatch));
    } else {
        QImage tile = brush_.style() == Qt::TexturePattern
                          ? brush_.textureImage()
                          : PatternTile(brush_, background_, backgroundMode_ == Qt::OpaqueMode);
        // A missing texture is replaced by a tile of the brush colour, so that no empty image
        // reaches MakeEmfDib.
        if (tile.isNull())
            tile = PatternTile(QBrush(brush_.color()), background_, false);
        // Must outlive the building of the record, which reads both its header and its pixels.
        const EmfDib dib = MakeEmfDib(LimitSize(tile, kMaxPatternSide));
        record = U_EMRCREATEDIBPATTERNBRUSHPT_set(handle, U_DIB_RGB_COLORS, dib.info,
                                                  static_cast<uint32_t>(dib.pixels.size()), dib.pixels.constData());
    }
    ReplaceObject(brushHandle_, record, handle);
    brushKey_ = brush_;
    brushValid_ = true;
}

void EmfPaintEngine::SelectFont(const QFont& font, double logicalHeight)
{
    // In GDI a negative height asks for the character height, without internal leading, which
    // corresponds to Qt's pixel size.
    const int32_t height = -std::max<int32_t>(1, ToLogicalUnit(logicalHeight));
    if (fontValid_ && font == fontKey_ && height == fontHeightKey_)
        return;
    // Cut one unit short of the array, so that the zero-filled face always ends in a 0.
    const QString family = font.family().left(U_LF_FACESIZE - 1);
    uint16_t face[U_LF_FACESIZE] = {};
    for (int i = 0; i < family.size(); ++i)
        face[i] = family.at(i).unicode();
    const U_LOGFONT lf = logfont_set(height, 0, 0, 0, font.weight(), font.italic() ? 1 : 0, font.underline() ? 1 : 0,
                                     font.strikeOut() ? 1 : 0, U_DEFAULT_CHARSET, U_OUT_DEFAULT_PRECIS,
                                     U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY, U_DEFAULT_PITCH, face);
    const uint32_t handle = writer_.AllocateHandle();
    ReplaceObject(fontHandle_, U_EMREXTCREATEFONTINDIRECTW_set(handle, reinterpret_cast<const char*>(&lf), nullptr),
                  handle);
    fontKey_ = font;
    fontHeightKey_ = height;
    fontValid_ = true;
}

// Like the two setters below, writes a record only when the value changes. That holds only as long
// as each such record goes through its setter, since the member has to mirror the state in the
// file.
void EmfPaintEngine::SetFillMode(Qt::FillRule rule)
{
    const int mode = rule == Qt::WindingFill ? U_WINDING : U_ALTERNATE;
    if (mode == fillMode_)
        return;
    writer_.Append(U_EMRSETPOLYFILLMODE_set(static_cast<uint32_t>(mode)));
    fillMode_ = mode;
}

void EmfPaintEngine::SetBackgroundMode(uint32_t mode)
{
    if (mode == bkMode_)
        return;
    writer_.Append(U_EMRSETBKMODE_set(mode));
    bkMode_ = mode;
}

void EmfPaintEngine::SetTextColor(uint32_t color)
{
    if (color == textColor_)
        return;
    writer_.Append(U_EMRSETTEXTCOLOR_set(ToColorRef(color)));
    textColor_ = color;
}

// Writes a record on each call, with nothing remembered. Qt and GDI both multiply row vectors from
// the left, so the matrix elements keep their places.
void EmfPaintEngine::SetWorldTransform(const QTransform& t)
{
    const U_XFORM x =
        xform_set(static_cast<U_FLOAT>(t.m11()), static_cast<U_FLOAT>(t.m12()), static_cast<U_FLOAT>(t.m21()),
                  static_cast<U_FLOAT>(t.m22()), static_cast<U_FLOAT>(t.dx()), static_cast<U_FLOAT>(t.dy()));
    writer_.Append(U_EMRSETWORLDTRANSFORM_set(x));
}

// Writes the painter's clip: a reset when clipping is off, otherwise the new region or path as a
// clip path in device coordinates.
void EmfPaintEngine::ApplyClip(const QPaintEngineState& state)
{
    const DirtyFlags flags = state.state();
    if (!state.isClipEnabled() || state.clipOperation() == Qt::NoClip) {
        // Selecting no region with RGN_COPY removes the clipping.
        QByteArray reset(16, '\0');
        // Type, record size of 16 bytes, region data size of 0 and mode, written low byte first by
        // the loops below.
        const uint32_t fields[4] = {kResetClipRecordType, 16, 0, U_RGN_COPY};
        for (int i = 0; i < 4; ++i)
            for (int b = 0; b < 4; ++b)
                reset[i * 4 + b] = static_cast<char>((fields[i] >> (8 * b)) & 0xFF);
        writer_.AppendRaw(reset);
        return;
    }
    if (!(flags & (DirtyClipPath | DirtyClipRegion)))
        return;
    QPainterPath clip;
    if (flags & DirtyClipRegion)
        clip.addRegion(state.clipRegion());
    else
        clip = state.clipPath();
    // The polygon fill mode also decides what counts as inside a clip path, so it has to be set
    // before the path is selected.
    SetFillMode(clip.fillRule());
    EmitPathRecords(transform_.map(clip));
    // An intersecting clip narrows the one in force; other operations replace it.
    const uint32_t mode = state.clipOperation() == Qt::IntersectClip ? U_RGN_AND : U_RGN_COPY;
    writer_.Append(U_EMRSELECTCLIPPATH_set(mode));
}

// Writes a path, already in device coordinates, between begin and end records. Nothing is painted
// here: the caller's next record strokes, fills or clips with it. Consecutive lines or curves are
// gathered into one record, so a move, three lines and a curve give a move, one line record with 3
// points and one curve record with 3 points.
void EmfPaintEngine::EmitPathRecords(const QPainterPath& path)
{
    writer_.Append(U_EMRBEGINPATH_set());
    std::vector<U_POINTL> lineRun;
    std::vector<U_POINTL> curveRun;
    const U_RECTL bounds = DeviceBounds(path.boundingRect());
    // At most one of the two runs holds points, because a change of kind flushes the other first;
    // this keeps the segments in order.
    auto flush = [&] {
        if (!lineRun.empty())
            writer_.Append(U_EMRPOLYLINETO_set(bounds, static_cast<uint32_t>(lineRun.size()), lineRun.data()));
        if (!curveRun.empty())
            writer_.Append(U_EMRPOLYBEZIERTO_set(bounds, static_cast<uint32_t>(curveRun.size()), curveRun.data()));
        lineRun.clear();
        curveRun.clear();
    };
    QPointF start;
    QPointF last;
    int elementsInFigure = 0;
    // Flushes first, so that the figure's last points precede the close record. A figure that
    // returns to its start is closed explicitly, which gives it a join there instead of two caps.
    // The count keeps a lone move, or the call before the first figure, from being closed.
    auto endFigure = [&] {
        flush();
        if (elementsInFigure > 1 && last == start)
            writer_.Append(U_EMRCLOSEFIGURE_set());
        elementsInFigure = 0;
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            endFigure();
            start = last = QPointF(e.x, e.y);
            writer_.Append(U_EMRMOVETOEX_set(ToLogical(start)));
            elementsInFigure = 1;
        } else if (e.isLineTo()) {
            if (!curveRun.empty())
                flush();
            last = QPointF(e.x, e.y);
            lineRun.push_back(ToLogical(last));
            ++elementsInFigure;
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            if (!lineRun.empty())
                flush();
            // A Qt curve takes three consecutive elements, two control points and the end point,
            // just as a GDI Bézier segment does. The i += 2 below steps over the two that follow
            // the first.
            for (int k = 0; k < 3; ++k) {
                const QPainterPath::Element c = path.elementAt(i + k);
                curveRun.push_back(ToLogical(QPointF(c.x, c.y)));
            }
            const QPainterPath::Element endPoint = path.elementAt(i + 2);
            last = QPointF(endPoint.x, endPoint.y);
            i += 2;
            ++elementsInFigure;
        }
    }
    endFigure();
    writer_.Append(U_EMRENDPATH_set());
}

void EmfPaintEngine::drawPath(const QPainterPath& path)
{
    if ((!HasPen() && !HasBrush()) || path.isEmpty())
        return;
    // Objects and fill mode are written before the path, so that the painting record can follow
    // the path records directly.
    SelectPen();
    SelectBrush();
    SetFillMode(path.fillRule());
    const QPainterPath device = transform_.map(path);
    EmitPathRecords(device);
    const U_RECTL bounds = DeviceBounds(device.boundingRect());
    if (HasPen() && HasBrush())
        writer_.Append(U_EMRSTROKEANDFILLPATH_set(bounds));
    else if (HasBrush())
        writer_.Append(U_EMRFILLPATH_set(bounds));
    else
        writer_.Append(U_EMRSTROKEPATH_set(bounds));
    AddStrokedBounds(device.boundingRect());
}

// Points are mapped here one by one, so rotation and shear need no special handling. A polyline
// needs a pen and leaves the brush alone; the other modes are closed by the polygon record.
void EmfPaintEngine::drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode)
{
    if (pointCount < 2 || (mode == PolylineMode && !HasPen()) || (!HasPen() && !HasBrush()))
        return;
    std::vector<U_POINTL> logical;
    logical.reserve(static_cast<size_t>(pointCount));
    QPolygonF device;
    for (int i = 0; i < pointCount; ++i) {
        const QPointF d = transform_.map(points[i]);
        device << d;
        logical.push_back(ToLogical(d));
    }
    const U_RECTL bounds = DeviceBounds(device.boundingRect());
    const auto count = static_cast<uint32_t>(logical.size());
    SelectPen();
    if (mode == PolylineMode) {
        writer_.Append(U_EMRPOLYLINE_set(bounds, count, logical.data()));
    } else {
        SelectBrush();
        // Convex polygons also use the odd-even rule; for them both rules fill the same area.
        SetFillMode(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        writer_.Append(U_EMRPOLYGON_set(bounds, count, logical.data()));
    }
    AddStrokedBounds(device.boundingRect());
}

void EmfPaintEngine::drawPolygon(const QPoint* points, int pointCount, PolygonDrawMode mode)
{
    QPolygonF poly;
    for (int i = 0; i < pointCount; ++i)
        poly << QPointF(points[i]);
    drawPolygon(poly.constData(), static_cast<int>(poly.size()), mode);
}

// Writes all lines as one record of two-point polylines: 3 lines give the counts 2, 2, 2 and 6
// points.
void EmfPaintEngine::drawLines(const QLineF* lines, int lineCount)
{
    if (lineCount <= 0 || !HasPen())
        return;
    std::vector<U_POINTL> logical;
    std::vector<uint32_t> counts(static_cast<size_t>(lineCount), 2);
    QPolygonF device;
    for (int i = 0; i < lineCount; ++i) {
        const QPointF a = transform_.map(lines[i].p1());
        const QPointF b = transform_.map(lines[i].p2());
        device << a << b;
        logical.push_back(ToLogical(a));
        logical.push_back(ToLogical(b));
    }
    SelectPen();
    writer_.Append(U_EMRPOLYPOLYLINE_set(DeviceBounds(device.boundingRect()), static_cast<uint32_t>(lineCount),
                                         counts.data(), static_cast<uint32_t>(logical.size()), logical.data()));
    AddStrokedBounds(device.boundingRect());
}

void EmfPaintEngine::drawLines(const QLine* lines, int lineCount)
{
    std::vector<QLineF> converted;
    // A negative count would turn into a huge size when converted, so it is treated as 0; the
    // overload called below then returns without drawing.
    converted.reserve(static_cast<std::size_t>(std::max(lineCount, 0)));
    for (int i = 0; i < lineCount; ++i)
        converted.emplace_back(lines[i]);
    drawLines(converted.data(), static_cast<int>(converted.size()));
}

void EmfPaintEngine::drawRects(const QRectF* rects, int rectCount)
{
    for (int i = 0; i < rectCount; ++i) {
        const QRectF& r = rects[i];
        // Drawn as a polygon, since a rotated or sheared rectangle no longer fits a rectangle
        // record.
        const QPointF corners[4] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
        drawPolygon(corners, 4, OddEvenMode);
    }
}

void EmfPaintEngine::drawRects(const QRect* rects, int rectCount)
{
    for (int i = 0; i < rectCount; ++i) {
        // QRectF takes over position and size, so a 10 × 5 rectangle at the origin reaches (10,
        // 5), not the last pixel (9, 4) that QRect reports as its corner.
        const QRectF r(rects[i]);
        drawRects(&r, 1);
    }
}

// Goes through drawPath as curves, which stay correct under any rotation.
void EmfPaintEngine::drawEllipse(const QRectF& rect)
{
    QPainterPath path;
    path.addEllipse(rect);
    drawPath(path);
}

void EmfPaintEngine::drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source)
{
    drawImage(target, pixmap.toImage(), source, Qt::AutoColor);
}

void EmfPaintEngine::drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                               Qt::ImageConversionFlags)
{
    if (image.isNull() || target.isEmpty())
        return;
    // The source is widened to whole pixels, and the copy is skipped when it covers the entire
    // image.
    QImage part = source.toAlignedRect() == image.rect() ? image : image.copy(source.toAlignedRect());
    part = LimitSize(part, kMaxDibSide);
    if (part.isNull())
        return;
    // The image is placed by its own world transform: logical units are
    // 1/16 of an image pixel and the transform maps them onto the target.
    const double lw = static_cast<double>(part.width()) * kSubPixel;
    const double lh = static_cast<double>(part.height()) * kSubPixel;
    // Uses the size after any scaling down, so a reduced image still fills the target. A part 100
    // pixels wide is 1600 units; on a target 200 wide the factor is 200 / 1600 = 0.125.
    const QTransform world = QTransform::fromScale(target.width() / lw, target.height() / lh) *
                             QTransform::fromTranslate(target.x(), target.y()) * transform_;
    const QRectF device = transform_.mapRect(target);
    const EmfDib dib = MakeEmfDib(part);
    SetWorldTransform(world);
    const U_POINTL size{static_cast<int32_t>(lw), static_cast<int32_t>(lh)};
    writer_.Append(U_EMRSTRETCHDIBITS_set(DeviceBounds(device), U_POINTL{0, 0}, size, U_POINTL{0, 0},
                                          U_POINTL{part.width(), part.height()}, U_DIB_RGB_COLORS, U_SRCCOPY, dib.info,
                                          static_cast<uint32_t>(dib.pixels.size()),
                                          const_cast<char*>(dib.pixels.constData())));
    // Shapes drawn next are in sub-pixel units and would be misplaced under the image's transform.
    SetWorldTransform(baseline_);
    writer_.AddBounds(device);
}

// Writes the text at a fixed large logical height and lets a world transform shrink it to its real
// size and move it to the origin.
void EmfPaintEngine::drawTextItem(const QPointF& origin, const QTextItem& item)
{
    const QString text = item.text();
    if (text.isEmpty())
        return;
    const QFont font = item.font();
    QPaintDevice* device = paintDevice();
    const double dpi = device != nullptr ? device->logicalDpiY() : EmfRecordWriter::kReferenceDpi;
    // A font set in points has no pixel size and is converted: 12 points at 96 dpi are 16 pixels.
    // The scale is then 1024 / 16 = 64, and an advance of 9 pixels is stored as 576.
    const double pixelSize = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * dpi / vkl::kPointsPerInch;
    // Written as a negation so that NaN is turned away too, before the division below.
    if (!(pixelSize > 0.0))
        return;
    const double scale = kTextLogicalHeight / pixelSize;
    const QFontMetricsF metrics = device != nullptr ? QFontMetricsF(font, device) : QFontMetricsF(font);
    std::vector<uint32_t> advances;
    advances.reserve(static_cast<std::size_t>(text.size()));
    // One advance per UTF-16 unit, as the text record expects, so that spacing follows the metrics
    // measured here and not those of the player's font.
    for (int i = 0; i < text.size(); ++i)
        advances.push_back(
            static_cast<uint32_t>(std::max<int32_t>(0, ToLogicalUnit(metrics.horizontalAdvance(text.at(i)) * scale))));

    SelectFont(font, kTextLogicalHeight);
    SetTextColor(ColorRef(pen_.color()));
    // Keeps a mode left by an opaque hatch from painting a box behind the text; SelectBrush sets
    // the mode again for the next hatch.
    SetBackgroundMode(U_TRANSPARENT);
    const QTransform world = QTransform::fromScale(1.0 / scale, 1.0 / scale) *
                             QTransform::fromTranslate(origin.x(), origin.y()) * transform_;
    const QRectF deviceBounds = transform_.mapRect(metrics.boundingRect(text).translated(origin));
    SetWorldTransform(world);
    // The reference point is 0, 0 because the world transform already contains the origin. The
    // block is only input for the record and is freed below.
    char* emrtext = emrtext_set(U_POINTL{0, 0}, static_cast<U_NUM_STR>(text.size()), 2,
                                const_cast<ushort*>(text.utf16()), 0, U_RECTL{0, 0, -1, -1}, advances.data());
    writer_.Append(U_EMREXTTEXTOUTW_set(DeviceBounds(deviceBounds), U_GM_ADVANCED, 0.0F, 0.0F,
                                        reinterpret_cast<PU_EMRTEXT>(emrtext)));
    std::free(emrtext);
    SetWorldTransform(baseline_);
    writer_.AddBounds(deviceBounds);
}

} // namespace vkl
