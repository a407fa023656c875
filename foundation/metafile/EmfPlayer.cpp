/*
 * Draws an enhanced metafile held in memory into a target rectangle of a QPainter. PlayEnhMetafile
 * checks the header, derives a transform from the picture's frame to the target, then walks the
 * records from first to last, passing those that pass its size and type checks to EmfReplay.
 * EmfReplay decodes fields at fixed byte offsets and turns them into calls on MetafilePlayback,
 * which holds the GDI state, the object table and the current path. Records therefore depend on
 * the ones before them: a pen must be created before it is selected, and a path begun before it is
 * filled. IsEnhMetafile uses the same header check without drawing.
 */
#include "foundation/metafile/EmfPlayer.h"

#include "foundation/base/Units.h"
#include "foundation/draw/GdiHelpers.h"
#include "foundation/metafile/EmfDib.h"
#include "foundation/metafile/MetafileBytes.h"
#include "foundation/metafile/MetafilePlayback.h"

#include <QPainter>
#include <QStringDecoder>

#include <uemf.h>
#include <uemf_safe.h>

#include <algorithm>
#include <cmath>

namespace vkl {

namespace {

// In file order the bytes are 20 45 4D 46, so the constant shows them reversed as a little-endian
// number.
constexpr uint32_t kEmfSignature = 0x464D4520; // " EMF"
// The shortest header ends after the device size in millimetres, whose two fields lie at 80 and
// 84. ReadHeader reads up to there and no further.
constexpr qint64 kMinHeaderSize = 88;
constexpr qint64 kSignatureOffset = 40;
constexpr uint32_t kPsStyleMask = 0x0F;
constexpr uint32_t kPsGeometric = 0x00010000;
constexpr uint32_t kTextNoRect = 0x100;
constexpr uint32_t kTextPdy = 0x2000;
// Longest text drawn from one record; GDI itself draws no more.
constexpr uint32_t kMaxTextChars = 65536;
// Regions with more rectangles than this are taken as their bounding box.
constexpr uint32_t kMaxRegionRects = 4096;

// Fixed sizes of the records this player reads, so that no field is read
// from beyond a record that announces less.
qint64 MinimumSize(uint32_t type)
{
    // These sizes cover the fixed fields up to the last one a handler needs: MODIFYWORLDTRANSFORM
    // has six floats at 8 to 31 and its mode at 32, hence 36. Points, strings, bitmaps and regions
    // vary in length and are checked by their own handlers. A handler that starts to read a later
    // fixed field needs its size raised here. Too short a record ends the playback.
    switch (type) {
    case U_EMR_POLYBEZIER:
    case U_EMR_POLYGON:
    case U_EMR_POLYLINE:
    case U_EMR_POLYBEZIERTO:
    case U_EMR_POLYLINETO:
    case U_EMR_POLYBEZIER16:
    case U_EMR_POLYGON16:
    case U_EMR_POLYLINE16:
    case U_EMR_POLYBEZIERTO16:
    case U_EMR_POLYLINETO16:
    case U_EMR_POLYDRAW:
    case U_EMR_POLYDRAW16:
        return 28;
    case U_EMR_POLYPOLYLINE:
    case U_EMR_POLYPOLYGON:
    case U_EMR_POLYPOLYLINE16:
    case U_EMR_POLYPOLYGON16:
        return 32;
    case U_EMR_SETWINDOWEXTEX:
    case U_EMR_SETWINDOWORGEX:
    case U_EMR_SETVIEWPORTEXTEX:
    case U_EMR_SETVIEWPORTORGEX:
    case U_EMR_OFFSETCLIPRGN:
    case U_EMR_MOVETOEX:
    case U_EMR_LINETO:
        return 16;
    case U_EMR_SETMAPMODE:
    case U_EMR_SETBKMODE:
    case U_EMR_SETPOLYFILLMODE:
    case U_EMR_SETTEXTALIGN:
    case U_EMR_SETTEXTCOLOR:
    case U_EMR_SETBKCOLOR:
    case U_EMR_RESTOREDC:
    case U_EMR_SELECTOBJECT:
    case U_EMR_DELETEOBJECT:
    case U_EMR_SETARCDIRECTION:
    case U_EMR_SELECTCLIPPATH:
    case U_EMR_SETMITERLIMIT:
        return 12;
    case U_EMR_EXCLUDECLIPRECT:
    case U_EMR_INTERSECTCLIPRECT:
    case U_EMR_ELLIPSE:
    case U_EMR_RECTANGLE:
    case U_EMR_SCALEVIEWPORTEXTEX:
    case U_EMR_SCALEWINDOWEXTEX:
    case U_EMR_SETPIXELV:
        return 24;
    case U_EMR_SETWORLDTRANSFORM:
        return 32;
    case U_EMR_MODIFYWORLDTRANSFORM:
        return 36;
    case U_EMR_CREATEPEN:
        return 28;
    case U_EMR_CREATEBRUSHINDIRECT:
        return 24;
    case U_EMR_ANGLEARC:
        return 28;
    case U_EMR_ROUNDRECT:
        return 32;
    case U_EMR_ARC:
    case U_EMR_CHORD:
    case U_EMR_PIE:
    case U_EMR_ARCTO:
        return 40;
    case U_EMR_FILLRGN:
        return 32;
    case U_EMR_PAINTRGN:
        return 28;
    case U_EMR_EXTSELECTCLIPRGN:
        return 16;
    case U_EMR_BITBLT:
        return 100;
    case U_EMR_STRETCHBLT:
    case U_EMR_ALPHABLEND:
        return 108;
    case U_EMR_SETDIBITSTODEVICE:
        return 76;
    case U_EMR_STRETCHDIBITS:
        return 80;
    case U_EMR_EXTCREATEFONTINDIRECTW:
        return 104;
    case U_EMR_EXTTEXTOUTA:
    case U_EMR_EXTTEXTOUTW:
        return 56;
    case U_EMR_CREATEMONOBRUSH:
    case U_EMR_CREATEDIBPATTERNBRUSHPT:
        return 32;
    case U_EMR_EXTCREATEPEN:
        return 52;
    // Type and size alone take 8 bytes. This serves records whose handlers read no fields, such as
    // SAVEDC and BEGINPATH, and types that are not drawn.
    default:
        return 8;
    }
}

// A colour reference: 0x00BBGGRR (its flag byte, palette or system, ignored).
QColor ColorAt(const ByteReader& r, qint64 offset)
{
    return ToQColor(static_cast<int32_t>(r.U32(offset) & 0x00FFFFFFu));
}

// A small point is two signed 16-bit numbers, 4 bytes in all; the other form is two signed 32-bit
// numbers, 8 bytes. The strides in PointsAt and FiguresAt must agree with this.
QPointF PointAt(const ByteReader& r, qint64 offset, bool small)
{
    return small ? QPointF(r.I16(offset), r.I16(offset + 2)) : QPointF(r.I32(offset), r.I32(offset + 4));
}

// The four numbers are two corners, not a corner and a size, so width and height come out negative
// when the corners are swapped. Callers that need an upright box normalize it themselves.
QRectF BoxAt(const ByteReader& r, qint64 offset)
{
    return QRectF(QPointF(r.I32(offset), r.I32(offset + 4)), QPointF(r.I32(offset + 8), r.I32(offset + 12)));
}

// `count` points from `offset`, or none when they do not all fit.
QPolygonF PointsAt(const ByteReader& r, qint64 offset, uint32_t count, bool small)
{
    const qint64 each = small ? 4 : 8;
    QPolygonF points;
    // The count comes from the file. Widening it to 64 bits before multiplying keeps a huge count
    // from wrapping to a small size, and testing before reserve avoids a huge allocation for
    // points that are not there.
    if (!r.Has(offset, static_cast<qint64>(count) * each))
        return points;
    points.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        points << PointAt(r, offset + i * each, small);
    return points;
}

// Figures of a poly-poly record: nPolys counts, then the points of them all.
std::vector<QPolygonF> FiguresAt(const ByteReader& r, bool small)
{
    std::vector<QPolygonF> figures;
    const uint32_t polys = r.U32(24);
    const uint32_t total = r.U32(28);
    const qint64 countsAt = 32;
    // The points start right after the counts. With 2 figures of 3 and 4 small points, the counts
    // are at 32 and 36, the points start at 40 and the second figure at 40 + 3 * 4 = 52.
    const qint64 pointsAt = countsAt + 4LL * polys;
    const qint64 each = small ? 4 : 8;
    if (!r.Has(countsAt, 4LL * polys) || !r.Has(pointsAt, static_cast<qint64>(total) * each))
        return figures;
    qint64 used = 0;
    for (uint32_t i = 0; i < polys; ++i) {
        const uint32_t n = r.U32(countsAt + 4LL * i);
        // The counts must not add up to more than the announced total, since only that many points
        // were checked to fit. Figures before the offending count are kept and the rest dropped.
        // The sum is 64-bit, so a large count cannot wrap.
        if (used + n > total)
            break;
        figures.push_back(PointsAt(r, pointsAt + used * each, n, small));
        used += n;
    }
    return figures;
}

// The miter limit of its record: documented as an unsigned integer, but
// written by GDI as a float. A float of 1 or more has bits no sensible
// integer limit has; an integer limit read as a float is below 1.
double MiterLimitAt(const ByteReader& r, qint64 offset)
{
    // For example, a limit of 10 stored as a float has the bits 0x41200000 and is returned as
    // 10.0. Stored as the integer 10, the same bytes read as a float are about 1.4e-44, so the
    // integer reading is taken.
    const float asFloat = r.F32(offset);
    if (std::isfinite(asFloat) && asFloat >= 1.0F)
        return asFloat;
    return static_cast<double>(r.U32(offset));
}

// The six floats are stored in the order of QTransform's affine constructor: m11, m12, m21, m22,
// dx, dy. They take 24 bytes, and nothing here checks that they are finite, so callers test the
// result with FiniteTransform.
QTransform TransformAt(const ByteReader& r, qint64 offset)
{
    return QTransform(r.F32(offset), r.F32(offset + 4), r.F32(offset + 8), r.F32(offset + 12), r.F32(offset + 16),
                      r.F32(offset + 20));
}

// A world transform that can be applied: every factor finite. GDI refuses
// to set any other, and a NaN or an infinity reaching the painter's path
// code brings it down.
bool FiniteTransform(const QTransform& t)
{
    return std::isfinite(t.m11()) && std::isfinite(t.m12()) && std::isfinite(t.m21()) && std::isfinite(t.m22()) &&
           std::isfinite(t.dx()) && std::isfinite(t.dy());
}

// A DIB held in a record at the given header and bits offsets.
QImage DibAt(const ByteReader& r, qint64 offBmi, qint64 cbBmi, qint64 offBits, qint64 cbBits)
{
    // Offsets count from the start of the record. A missing header or a range that leaves the
    // record gives a null image, which Blit treats as nothing to draw.
    if (cbBmi <= 0 || !r.Has(offBmi, cbBmi) || !r.Has(offBits, cbBits))
        return {};
    return DecodeDib(r.Slice(offBmi, cbBmi), r.Slice(offBits, cbBits));
}

// Region data starts with a 32-byte header, with the rectangle count at 8 and the bounding box at
// 16, followed by 16 bytes for each rectangle. A region that is cut short or announces more
// rectangles than its size can hold gives an empty path. For example, 3 rectangles need a size of
// at least 32 + 48 = 80.
QPainterPath RegionAt(const ByteReader& r, qint64 offset, qint64 size)
{
    QPainterPath region;
    if (size < 32 || !r.Has(offset, size))
        return region;
    const uint32_t count = r.U32(offset + 8);
    if (static_cast<qint64>(count) * 16 > size - 32)
        return region;
    if (count > kMaxRegionRects) {
        region.addRect(BoxAt(r, offset + 16).normalized());
        return region;
    }
    for (uint32_t i = 0; i < count; ++i)
        region.addRect(BoxAt(r, offset + 32 + 16LL * i).normalized());
    return region;
}

// Decodes one record at a time and keeps nothing between records: what must last is in the
// playback it refers to. It does not own that object, which has to outlive it.
class EmfReplay {
public:
    EmfReplay(MetafilePlayback& playback) : gdi_(playback) {}
    void Play(uint32_t type, const ByteReader& r);

private:
    void Shape(uint32_t type, const ByteReader& r);
    void PolyDraw(const ByteReader& r, bool small);
    void CreatePen(const ByteReader& r);
    void ExtCreatePen(const ByteReader& r);
    void CreateBrush(const ByteReader& r);
    void CreatePatternBrush(const ByteReader& r);
    void CreateFont(const ByteReader& r);
    void TextOut(const ByteReader& r, bool wide);
    void Blit(uint32_t type, const ByteReader& r);
    void ModifyWorld(const ByteReader& r);

    MetafilePlayback& gdi_;
};

void EmfReplay::Play(uint32_t type, const ByteReader& r)
{
    // The state is fetched afresh for each record, so this reference is not carried across a
    // SAVEDC or RESTOREDC.
    GdiState& s = gdi_.State();
    switch (type) {
    case U_EMR_SETWINDOWEXTEX:
        s.windowExt = QSizeF(r.I32(8), r.I32(12));
        break;
    case U_EMR_SETWINDOWORGEX:
        s.windowOrg = QPointF(r.I32(8), r.I32(12));
        break;
    case U_EMR_SETVIEWPORTEXTEX:
        s.viewportExt = QSizeF(r.I32(8), r.I32(12));
        break;
    case U_EMR_SETVIEWPORTORGEX:
        s.viewportOrg = QPointF(r.I32(8), r.I32(12));
        break;
    case U_EMR_SCALEVIEWPORTEXTEX:
    case U_EMR_SCALEWINDOWEXTEX: {
        // Each extent is multiplied by a numerator and divided by a denominator: a width of 200
        // with 3 and 2 becomes 300. A zero denominator counts as 1, which keeps infinities out of
        // the mapping. Working in double avoids integer overflow and truncation.
        const double xd = r.I32(12) != 0 ? r.I32(12) : 1;
        const double yd = r.I32(20) != 0 ? r.I32(20) : 1;
        QSizeF& ext = type == U_EMR_SCALEVIEWPORTEXTEX ? s.viewportExt : s.windowExt;
        ext = QSizeF(ext.width() * r.I32(8) / xd, ext.height() * r.I32(16) / yd);
        break;
    }
    case U_EMR_SETMAPMODE:
        s.mapMode = static_cast<int>(r.U32(8));
        break;
    case U_EMR_SETBKMODE:
        s.bkOpaque = r.U32(8) == U_OPAQUE;
        break;
    case U_EMR_SETPOLYFILLMODE:
        s.fillRule = r.U32(8) == U_WINDING ? Qt::WindingFill : Qt::OddEvenFill;
        break;
    case U_EMR_SETTEXTALIGN:
        s.textAlign = r.U32(8);
        break;
    case U_EMR_SETTEXTCOLOR:
        s.textColor = ColorAt(r, 8);
        break;
    case U_EMR_SETBKCOLOR:
        s.bkColor = ColorAt(r, 8);
        break;
    case U_EMR_SETARCDIRECTION:
        s.clockwiseArcs = r.U32(8) == 2;
        break;
    case U_EMR_SETMITERLIMIT:
        gdi_.SetMiterLimit(MiterLimitAt(r, 8));
        break;
    case U_EMR_MOVETOEX:
        gdi_.MoveTo(PointAt(r, 8, false));
        break;
    case U_EMR_LINETO:
        gdi_.LineTo(PointAt(r, 8, false));
        break;
    case U_EMR_OFFSETCLIPRGN:
        gdi_.OffsetClip(PointAt(r, 8, false));
        break;
    case U_EMR_EXCLUDECLIPRECT:
        gdi_.ExcludeClipRect(BoxAt(r, 8));
        break;
    case U_EMR_INTERSECTCLIPRECT:
        gdi_.IntersectClipRect(BoxAt(r, 8));
        break;
    case U_EMR_SAVEDC:
        gdi_.SaveState();
        break;
    case U_EMR_RESTOREDC:
        // The number is signed because records name the saved state relative to the current one,
        // -1 being the latest.
        gdi_.RestoreState(r.I32(8));
        break;
    case U_EMR_SETWORLDTRANSFORM:
        // A record with a NaN or an infinity leaves the previous world transform in force.
        if (const QTransform world = TransformAt(r, 8); FiniteTransform(world))
            s.world = world;
        break;
    case U_EMR_MODIFYWORLDTRANSFORM:
        ModifyWorld(r);
        break;
    case U_EMR_SELECTOBJECT:
        gdi_.SelectObject(r.U32(8));
        break;
    case U_EMR_DELETEOBJECT:
        gdi_.DeleteObject(r.U32(8));
        break;
    case U_EMR_CREATEPEN:
        CreatePen(r);
        break;
    case U_EMR_EXTCREATEPEN:
        ExtCreatePen(r);
        break;
    case U_EMR_CREATEBRUSHINDIRECT:
        CreateBrush(r);
        break;
    case U_EMR_CREATEMONOBRUSH:
    case U_EMR_CREATEDIBPATTERNBRUSHPT:
        CreatePatternBrush(r);
        break;
    case U_EMR_EXTCREATEFONTINDIRECTW:
        CreateFont(r);
        break;
    case U_EMR_EXTTEXTOUTA:
        TextOut(r, false);
        break;
    case U_EMR_EXTTEXTOUTW:
        TextOut(r, true);
        break;
    case U_EMR_BEGINPATH:
        gdi_.BeginPath();
        break;
    case U_EMR_ENDPATH:
        gdi_.EndPath();
        break;
    case U_EMR_ABORTPATH:
        gdi_.AbortPath();
        break;
    case U_EMR_CLOSEFIGURE:
        gdi_.CloseFigure();
        break;
    case U_EMR_FILLPATH:
        gdi_.FillPath();
        break;
    case U_EMR_STROKEPATH:
        gdi_.StrokePath();
        break;
    case U_EMR_STROKEANDFILLPATH:
        gdi_.StrokeAndFillPath();
        break;
    case U_EMR_SELECTCLIPPATH:
        gdi_.SelectClipPath(static_cast<int>(r.U32(8)));
        break;
    case U_EMR_EXTSELECTCLIPRGN: {
        const qint64 size = r.U32(8);
        gdi_.SelectClipRegion(size == 0 ? QPainterPath() : RegionAt(r, 16, size), static_cast<int>(r.U32(12)));
        break;
    }
    case U_EMR_FILLRGN: {
        // This record names its brush by handle and does not select it. A handle that is unknown
        // or belongs to a pen or font draws nothing, and the selected brush stays as it was.
        const GdiObject* object = gdi_.Object(r.U32(28));
        const GdiBrush* brush = object != nullptr ? std::get_if<GdiBrush>(object) : nullptr;
        if (brush != nullptr)
            gdi_.FillRegion(RegionAt(r, 32, r.U32(24)), *brush);
        break;
    }
    case U_EMR_PAINTRGN:
        gdi_.FillRegion(RegionAt(r, 28, r.U32(24)), s.brush);
        break;
    case U_EMR_BITBLT:
    case U_EMR_STRETCHBLT:
    case U_EMR_ALPHABLEND:
    case U_EMR_SETDIBITSTODEVICE:
    case U_EMR_STRETCHDIBITS:
        Blit(type, r);
        break;
    case U_EMR_POLYDRAW:
        PolyDraw(r, false);
        break;
    case U_EMR_POLYDRAW16:
        PolyDraw(r, true);
        break;
    default:
        Shape(type, r);
        break;
    }
}

void EmfReplay::Shape(uint32_t type, const ByteReader& r)
{
    // The 16-bit poly types have consecutive numbers from POLYBEZIER16 to POLYPOLYGON16, so a
    // range test is enough to choose the point size. POLYDRAW16 lies outside this range and is
    // handled in Play.
    const bool small = type >= U_EMR_POLYBEZIER16 && type <= U_EMR_POLYPOLYGON16;
    switch (type) {
    case U_EMR_POLYBEZIER:
    case U_EMR_POLYBEZIER16:
        gdi_.PolyBezier(PointsAt(r, 28, r.U32(24), small));
        break;
    case U_EMR_POLYGON:
    case U_EMR_POLYGON16:
        // A single polygon goes through the same call as a poly-polygon, as a list of one figure.
        gdi_.Polygons({PointsAt(r, 28, r.U32(24), small)});
        break;
    case U_EMR_POLYLINE:
    case U_EMR_POLYLINE16:
        gdi_.Polyline(PointsAt(r, 28, r.U32(24), small));
        break;
    case U_EMR_POLYBEZIERTO:
    case U_EMR_POLYBEZIERTO16:
        gdi_.PolyBezierTo(PointsAt(r, 28, r.U32(24), small));
        break;
    case U_EMR_POLYLINETO:
    case U_EMR_POLYLINETO16:
        gdi_.PolylineTo(PointsAt(r, 28, r.U32(24), small));
        break;
    case U_EMR_POLYPOLYLINE:
    case U_EMR_POLYPOLYLINE16:
        gdi_.Polylines(FiguresAt(r, small));
        break;
    case U_EMR_POLYPOLYGON:
    case U_EMR_POLYPOLYGON16:
        gdi_.Polygons(FiguresAt(r, small));
        break;
    case U_EMR_RECTANGLE:
        gdi_.Rectangle(BoxAt(r, 8));
        break;
    case U_EMR_ELLIPSE:
        gdi_.Ellipse(BoxAt(r, 8));
        break;
    case U_EMR_ROUNDRECT:
        gdi_.RoundRect(BoxAt(r, 8), QSizeF(r.I32(24), r.I32(28)));
        break;
    case U_EMR_ARC:
        gdi_.Arc(MetafilePlayback::ArcKind::Arc, BoxAt(r, 8), PointAt(r, 24, false), PointAt(r, 32, false));
        break;
    case U_EMR_ARCTO:
        gdi_.Arc(MetafilePlayback::ArcKind::ArcTo, BoxAt(r, 8), PointAt(r, 24, false), PointAt(r, 32, false));
        break;
    case U_EMR_CHORD:
        gdi_.Arc(MetafilePlayback::ArcKind::Chord, BoxAt(r, 8), PointAt(r, 24, false), PointAt(r, 32, false));
        break;
    case U_EMR_PIE:
        gdi_.Arc(MetafilePlayback::ArcKind::Pie, BoxAt(r, 8), PointAt(r, 24, false), PointAt(r, 32, false));
        break;
    case U_EMR_ANGLEARC:
        gdi_.AngleArc(PointAt(r, 8, false), r.U32(16), r.F32(20), r.F32(24));
        break;
    case U_EMR_SETPIXELV: {
        // The pixel is filled as a square of one logical unit, so its size on the target follows
        // the current mapping. The brush is local, which leaves the selected one untouched.
        const QPointF p = PointAt(r, 8, false);
        GdiBrush brush;
        brush.color = ColorAt(r, 16);
        QPainterPath dot;
        dot.addRect(QRectF(p, QSizeF(1, 1)));
        gdi_.FillRegion(dot, brush);
        break;
    }
    default:
        break; // not drawn: palettes, colour spaces, escapes, comments (EMF+ included)
    }
}

void EmfReplay::PolyDraw(const ByteReader& r, bool small)
{
    const uint32_t count = r.U32(24);
    const QPolygonF points = PointsAt(r, 28, count, small);
    // The type bytes follow the points, one for each: with 5 small points they start at 28 + 5 * 4
    // = 48.
    const qint64 typesAt = 28 + static_cast<qint64>(count) * (small ? 4 : 8);
    // PointsAt returns an empty polygon when the points do not fit, so comparing the sizes catches
    // that case before points are indexed below. A count of 0 passes and draws nothing.
    if (points.size() != static_cast<qsizetype>(count) || !r.Has(typesAt, count))
        return;
    constexpr uint8_t kClose = 1, kLineTo = 2, kBezierTo = 4, kMoveTo = 6;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t t = r.U8(typesAt + i);
        // Bit 0 is a flag that can accompany a point's kind, so it is masked off before comparing:
        // a type of 3 gives the kind 2, a line.
        const uint8_t kind = t & 6;
        if (kind == kMoveTo) {
            gdi_.MoveTo(points[i]);
        } else if (kind == kLineTo) {
            gdi_.LineTo(points[i]);
        } else if (kind == kBezierTo && i + 2 < count) {
            gdi_.PolyBezierTo(QPolygonF{points[i], points[i + 1], points[i + 2]});
            i += 2;
        }
        if (t & kClose)
            gdi_.CloseFigure();
    }
}

void EmfReplay::CreatePen(const ByteReader& r)
{
    GdiPen pen;
    const uint32_t style = r.U32(12) & kPsStyleMask;
    pen.null = style == U_PS_NULL;
    pen.width = r.I32(16);
    // Widths of 0 and 1 make a cosmetic pen. The record stores the width as a point, of which x,
    // at 16, is used.
    pen.cosmetic = pen.width <= 1.0;
    pen.color = ColorAt(r, 24);
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine};
    // The table is indexed by the style number, so its order must follow the GDI values 0 to 4.
    // Styles beyond it, such as the inside-frame one, become solid; a null pen is already marked
    // by its own flag.
    pen.style = style < 5 ? styles[style] : Qt::SolidLine;
    gdi_.StoreObject(r.U32(8), pen);
}

void EmfReplay::ExtCreatePen(const ByteReader& r)
{
    GdiPen pen;
    const uint32_t style = r.U32(28);
    const uint32_t kind = style & kPsStyleMask;
    // An extended pen has a brush of its own, and it draws nothing if either its line style or
    // that brush is null.
    pen.null = kind == U_PS_NULL || r.U32(36) == U_BS_NULL;
    pen.cosmetic = (style & kPsGeometric) == 0;
    pen.width = r.U32(32);
    pen.color = ColorAt(r, 40);
    const uint32_t caps = style & U_PS_ENDCAP_MASK;
    pen.cap = caps == U_PS_ENDCAP_FLAT ? Qt::FlatCap : caps == U_PS_ENDCAP_SQUARE ? Qt::SquareCap : Qt::RoundCap;
    const uint32_t joins = style & U_PS_JOIN_MASK;
    pen.join = joins == U_PS_JOIN_MITER ? Qt::MiterJoin : joins == U_PS_JOIN_BEVEL ? Qt::BevelJoin : Qt::RoundJoin;
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine};
    pen.style = kind < 5 ? styles[kind] : Qt::SolidLine;
    // User dashes are 32-bit lengths starting at 52, right after their count. The whole announced
    // array must fit in the record, or the pen stays solid without dashes; of a longer array the
    // first 64 entries are kept.
    if (kind == U_PS_USERSTYLE) {
        const uint32_t entries = r.U32(48);
        if (r.Has(52, 4LL * entries))
            for (uint32_t i = 0; i < entries && i < 64; ++i)
                pen.dashes.push_back(r.U32(52 + 4LL * i));
    }
    gdi_.StoreObject(r.U32(8), pen);
}

void EmfReplay::CreateBrush(const ByteReader& r)
{
    GdiBrush brush;
    const uint32_t style = r.U32(12);
    brush.color = ColorAt(r, 16);
    if (style == U_BS_NULL) {
        brush.kind = GdiBrush::Kind::Null;
    } else if (style == U_BS_HATCHED) {
        brush.kind = GdiBrush::Kind::Hatch;
        // The clamp is done on the unsigned value, so a very large number becomes 6 and cannot
        // turn negative in the cast.
        brush.hatch = static_cast<int>(std::min<uint32_t>(r.U32(20), 6));
    }
    gdi_.StoreObject(r.U32(8), brush);
}

void EmfReplay::CreatePatternBrush(const ByteReader& r)
{
    GdiBrush brush;
    brush.kind = GdiBrush::Kind::Pattern;
    // The text colour is copied when the brush is created, so a later SETTEXTCOLOR does not change
    // this brush.
    brush.color = gdi_.State().textColor;
    brush.pattern = DibAt(r, r.U32(16), r.U32(20), r.U32(24), r.U32(28));
    // A pattern over 1024 pixels in either direction is replaced by a null image. The brush is
    // still stored, so later records that name its handle find an object there.
    if (brush.pattern.width() > 1024 || brush.pattern.height() > 1024)
        brush.pattern = QImage();
    gdi_.StoreObject(r.U32(8), brush);
}

void EmfReplay::CreateFont(const ByteReader& r)
{
    GdiFont font;
    font.height = r.I32(12);
    font.escapement = r.I32(20);
    font.weight = r.I32(28);
    font.italic = r.U8(32) != 0;
    font.underline = r.U8(33) != 0;
    font.strikeOut = r.U8(34) != 0;
    // The face name is a fixed array of 16-bit units that ends at the first zero or, if the name
    // fills it, at its last unit. It starts at 40, so 32 units end at 104, the minimum size of
    // this record.
    for (int i = 0; i < U_LF_FACESIZE; ++i) {
        const uint16_t unit = r.U16(40 + 2 * i);
        if (unit == 0)
            break;
        font.face.append(QChar(unit));
    }
    gdi_.StoreObject(r.U32(8), font);
}

void EmfReplay::TextOut(const ByteReader& r, bool wide)
{
    constexpr qint64 text = 36; // the EMRTEXT block
    const QPointF reference = PointAt(r, text, false);
    // A longer text is cut to its first kMaxTextChars characters, and the checks and loops below
    // use the reduced count.
    const uint32_t chars = std::min(r.U32(text + 8), kMaxTextChars);
    const qint64 offString = r.U32(text + 12);
    const uint32_t options = r.U32(text + 16);
    const bool hasRect = (options & kTextNoRect) == 0;
    const QRectF rect = hasRect ? BoxAt(r, text + 20) : QRectF();
    // The rectangle is absent when the no-rectangle option is set, which moves the offset of the
    // spacing array 16 bytes forward: it is read at 72 with a rectangle and at 56 without one.
    const qint64 offDx = r.U32(text + (hasRect ? 36 : 20));
    const qint64 unit = wide ? 2 : 1;
    if (!r.Has(offString, static_cast<qint64>(chars) * unit))
        return;
    QString string;
    if (wide) {
        string.reserve(chars);
        for (uint32_t i = 0; i < chars; ++i)
            string.append(QChar(r.U16(offString + 2LL * i)));
    } else {
        // Narrow text is read as GB18030, which includes ASCII. If this Qt build has no such
        // codec, the bytes are taken as Latin-1, so the text is still drawn.
        QStringDecoder decoder("GB18030");
        const QByteArrayView bytes = r.Slice(offString, chars);
        string = decoder.isValid() ? decoder.decode(bytes) : QString::fromLatin1(bytes);
    }
    std::vector<double> dx;
    // With the pdy option the array holds x and y pairs, so the step is 8 bytes and the y values
    // are passed over. If the array is missing or does not fit, dx stays empty and the text is
    // drawn all the same.
    const qint64 step = (options & kTextPdy) ? 8 : 4;
    if (offDx != 0 && r.Has(offDx, static_cast<qint64>(chars) * step))
        for (uint32_t i = 0; i < chars; ++i)
            dx.push_back(r.I32(offDx + step * i));
    gdi_.Text(reference, string, dx, options, rect);
}

void EmfReplay::Blit(uint32_t type, const ByteReader& r)
{
    QRectF destination;
    QRectF source;
    QImage image;
    switch (type) {
    case U_EMR_BITBLT:
    case U_EMR_STRETCHBLT:
    case U_EMR_ALPHABLEND: {
        destination = QRectF(r.I32(24), r.I32(28), r.I32(32), r.I32(36));
        const uint32_t cbBmi = r.U32(88);
        // Without a bitmap header the record has no source: it is a fill of the destination,
        // governed by the raster operation at 40. This has to come before DibAt, whose null image
        // would make the record draw nothing.
        if (cbBmi == 0) {
            gdi_.PatternFill(destination, r.U32(40));
            return;
        }
        image = DibAt(r, r.U32(84), cbBmi, r.U32(92), r.U32(96));
        // BITBLT copies without scaling and has no source size, so the destination size is used.
        // The two others store theirs at 100 and 104, which is why their minimum size is 108 and
        // not 100.
        const QSizeF size = type == U_EMR_BITBLT ? destination.size() : QSizeF(r.I32(100), r.I32(104));
        source = QRectF(QPointF(r.I32(44), r.I32(48)), size);
        break;
    }
    case U_EMR_SETDIBITSTODEVICE:
    case U_EMR_STRETCHDIBITS: {
        image = DibAt(r, r.U32(48), r.U32(52), r.U32(56), r.U32(60));
        const QSizeF sourceSize(r.I32(40), r.I32(44));
        // SETDIBITSTODEVICE has no destination size, so its source size is used and the bitmap is
        // mapped one to one. STRETCHDIBITS stores its own at 72 and 76.
        const QSizeF destSize = type == U_EMR_STRETCHDIBITS ? QSizeF(r.I32(72), r.I32(76)) : sourceSize;
        destination = QRectF(QPointF(r.I32(24), r.I32(28)), destSize);
        // DIB sources count rows from the bottom of a bottom-up bitmap.
        const bool bottomUp = r.I32(r.U32(48) + 8) > 0;
        const double ySrc = r.I32(36);
        // Image rows are counted from the top, so a bottom-up source is flipped: in a bitmap 100
        // rows high, 20 rows starting at 10 from the bottom begin at 100 - 10 - 20 = 70 from the
        // top.
        const double y = bottomUp ? image.height() - ySrc - sourceSize.height() : ySrc;
        source = QRectF(QPointF(r.I32(32), y), sourceSize);
        break;
    }
    default:
        return;
    }
    if (image.isNull())
        return;
    gdi_.Image(destination, image, source.normalized());
}

void EmfReplay::ModifyWorld(const ByteReader& r)
{
    GdiState& s = gdi_.State();
    const QTransform x = TransformAt(r, 8);
    QTransform world;
    // Qt applies the left factor first, so the two orders differ. With x scaling by 2 and a world
    // that shifts by 10, the point 5 goes to 5 * 2 + 10 = 20 for a left multiply and to (5 + 10) *
    // 2 = 30 for a right one. An unknown mode leaves the world as it was.
    switch (r.U32(32)) {
    case U_MWT_IDENTITY:
        break;
    case U_MWT_LEFTMULTIPLY:
        world = x * s.world;
        break;
    case U_MWT_RIGHTMULTIPLY:
        world = s.world * x;
        break;
    case 4: // set
        world = x;
        break;
    default:
        return;
    }
    // A product can overflow to infinity even from finite factors: the
    // record is refused then, as one with a non-finite factor is.
    if (FiniteTransform(x) && FiniteTransform(world))
        s.world = world;
}

// Holds what is needed to place the picture: its frame in hundredths of a millimetre, its bounds
// in device pixels and the resolution of the reference device. The initial resolution, for 96 dots
// per inch, stays when the header gives no usable device size.
struct EmfHeader {
    QRectF frameMm100;
    QRectF boundsPx;
    double pxPerMmX = 96.0 / vkl::kMmPerInch;
    double pxPerMmY = 96.0 / vkl::kMmPerInch;
};

bool ReadHeader(const ByteReader& r, EmfHeader& h)
{
    if (r.U32(0) != U_EMR_HEADER || r.U32(kSignatureOffset) != kEmfSignature)
        return false;
    const qint64 size = r.U32(4);
    if (size < kMinHeaderSize || !r.Has(0, size))
        return false;
    const QRectF bounds = BoxAt(r, 8);
    // The stored bounds include their last pixel, so one is added: 0 to 99 is 100 pixels wide.
    // Bounds of 0, 0, -1, -1 come out with no size, which FramePixels takes as empty.
    h.boundsPx = QRectF(bounds.topLeft(), bounds.size() + QSizeF(1, 1));
    h.frameMm100 = BoxAt(r, 24);
    const double devW = r.I32(72);
    const double devH = r.I32(76);
    const double mmW = r.I32(80);
    const double mmH = r.I32(84);
    // All four numbers must be positive, since they are used as a ratio. A device 1920 pixels and
    // 480 mm wide gives 4 pixels per millimetre.
    if (devW > 0 && devH > 0 && mmW > 0 && mmH > 0) {
        h.pxPerMmX = devW / mmW;
        h.pxPerMmY = devH / mmH;
    }
    return true;
}

// Where the frame lies on the reference device, in pixels.
QRectF FramePixels(const EmfHeader& h)
{
    const QRectF& f = h.frameMm100;
    // The frame is preferred, and the bounds serve when it is empty or inverted. At 4 pixels per
    // millimetre, a right edge of 10000 is 100 mm and lands at pixel 400. If neither has an area,
    // the result is empty and nothing is played.
    if (f.width() > 0 && f.height() > 0)
        return QRectF(QPointF(f.left() / 100.0 * h.pxPerMmX, f.top() / 100.0 * h.pxPerMmY),
                      QPointF(f.right() / 100.0 * h.pxPerMmX, f.bottom() / 100.0 * h.pxPerMmY));
    if (h.boundsPx.width() > 0 && h.boundsPx.height() > 0)
        return h.boundsPx;
    return {};
}

} // namespace

bool IsEnhMetafile(QByteArrayView bytes)
{
    const ByteReader r(bytes);
    EmfHeader header;
    return ReadHeader(r, header);
}

bool PlayEnhMetafile(QPainter& painter, QByteArrayView bytes, const QRectF& target)
{
    const ByteReader all(bytes);
    EmfHeader header;
    if (!painter.isActive() || !ReadHeader(all, header))
        return false;
    const QRectF frame = FramePixels(header);
    // Both must have an area: the frame's size is a divisor in the scale below.
    if (frame.isEmpty() || target.isEmpty())
        return false;
    // The steps apply from left to right: move the frame to the origin, scale it, move it to the
    // target. For a frame from 100 to 500 and a target 200 wide at 10, x = 300 becomes 200, then
    // 100, then 110. Each axis has its own scale, so the picture fills the target even if the
    // proportions differ.
    const QTransform deviceToTarget =
        QTransform::fromTranslate(-frame.left(), -frame.top()) *
        QTransform::fromScale(target.width() / frame.width(), target.height() / frame.height()) *
        QTransform::fromTranslate(target.left(), target.top());
    // The playback takes one resolution for both axes, so the mean is passed: 4 and 3 pixels per
    // millimetre give 3.5.
    MetafilePlayback playback(painter, deviceToTarget, (header.pxPerMmX + header.pxPerMmY) / 2.0);
    EmfReplay replay(playback);

    // The header is itself the first record, so its size is the offset of the next one.
    qint64 offset = all.U32(4);
    while (all.Has(offset, 8)) {
        const uint32_t type = all.U32(offset);
        const qint64 size = all.U32(offset + 4);
        // A record must be whole, aligned and at least as long as its fixed part.
        if (size < 8 || size % 4 != 0 || !all.Has(offset, size) || size < MinimumSize(type))
            break;
        if (type == U_EMR_EOF)
            break;
        // Types beyond libUEMF's table are not drawn and not handed to it.
        const ByteReader record(all.Slice(offset, size));
        // The order matters: the type range is tested before libUEMF sees the record. One that
        // fails either test is skipped, and the loop goes on because its size has already been
        // checked.
        if (type >= U_EMR_MIN && type <= U_EMR_MAX && U_emf_record_safe(record.Bytes().data()) != 0)
            replay.Play(type, record);
        offset += size;
    }
    // True means that the header was valid and playback was started. It is also returned when a
    // malformed record ended the loop early, and what was drawn up to then stays.
    return true;
}

} // namespace vkl
