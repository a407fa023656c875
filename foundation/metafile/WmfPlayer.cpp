/*
 * Replays a Windows metafile by walking its records and turning each into state changes or drawing
 * calls on a MetafilePlayback. ReadStart checks the headers and yields the optional placeable box,
 * which PlayWindowsMetafile uses as the first window. WmfReplay then receives one record at a
 * time, sliced to its own size, and picks the handler by function number. Created objects are
 * known only by the slot they fall into, so records must be played in order by a single WmfReplay
 * that keeps the slot table throughout.
 */
#include "foundation/metafile/WmfPlayer.h"

#include "foundation/base/Units.h"
#include "foundation/draw/GdiHelpers.h"
#include "foundation/metafile/EmfDib.h"
#include "foundation/metafile/MetafileBytes.h"
#include "foundation/metafile/MetafilePlayback.h"

#include <QPainter>
#include <QStringDecoder>

#include <set>

namespace vkl {

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr qint64 kPlaceableSize = 22;
constexpr qint64 kHeaderSize = 18;
constexpr uint32_t kMaxSlots = 0xFFFE;
constexpr qint64 kMinRecordWords = 3;

// Record functions.
enum : uint16_t {
    kEof = 0x0000,
    kSaveDc = 0x001E,
    kRealizePalette = 0x0035,
    kCreatePalette = 0x00F7,
    kSetBkMode = 0x0102,
    kSetPolyFillMode = 0x0106,
    kRestoreDc = 0x0127,
    kSelectObject = 0x012D,
    kSetTextAlign = 0x012E,
    kDibCreatePatternBrush = 0x0142,
    kDeleteObject = 0x01F0,
    kCreatePatternBrush = 0x01F9,
    kSetBkColor = 0x0201,
    kSetTextColor = 0x0209,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kOffsetWindowOrg = 0x020F,
    kLineTo = 0x0213,
    kMoveTo = 0x0214,
    kCreatePenIndirect = 0x02FA,
    kCreateFontIndirect = 0x02FB,
    kCreateBrushIndirect = 0x02FC,
    kPolygon = 0x0324,
    kPolyline = 0x0325,
    kScaleWindowExt = 0x0410,
    kExcludeClipRect = 0x0415,
    kIntersectClipRect = 0x0416,
    kEllipse = 0x0418,
    kRectangle = 0x041B,
    kTextOut = 0x0521,
    kPolyPolygon = 0x0538,
    kPatBlt = 0x061D,
    kRoundRect = 0x061C,
    kCreateRegion = 0x06FF,
    kArc = 0x0817,
    kPie = 0x081A,
    kChord = 0x0830,
    kDibBitBlt = 0x0940,
    kExtTextOut = 0x0A32,
    kDibStretchBlt = 0x0B41,
    kStretchDib = 0x0F43,
};

// Objects go into the lowest free slot of the table.
class SlotTable {
public:
    // Later records name an object by its slot number, so the choice of slot must be exact. With
    // 0, 1 and 2 taken and 1 released, the next calls give 1 and then 3. Returns -1 when the table
    // is full.
    int Take()
    {
        if (!free_.empty()) {
            const uint32_t slot = *free_.begin();
            free_.erase(free_.begin());
            return static_cast<int>(slot);
        }
        if (next_ >= kMaxSlots)
            return -1;
        return static_cast<int>(next_++);
    }
    void Release(uint32_t slot)
    {
        // Slots never handed out are ignored, since they would otherwise be given out again by
        // next_. Releasing a slot twice leaves one entry in the set.
        if (slot < next_)
            free_.insert(slot);
    }

private:
    std::set<uint32_t> free_;
    uint32_t next_ = 0;
};

// A colour reference: 0x00BBGGRR (its flag byte, palette or system, ignored).
QColor ColorAt(const ByteReader& r, qint64 offset)
{
    return ToQColor(static_cast<int32_t>(r.U32(offset) & 0x00FFFFFFu));
}

QPointF PointYX(const ByteReader& r, qint64 offset)
{
    // The y coordinate comes first in these records, unlike the x, y order of point arrays.
    return QPointF(r.I16(offset + 2), r.I16(offset));
}

// A box stored bottom, right, top, left.
QRectF BoxBRTL(const ByteReader& r, qint64 offset)
{
    return QRectF(QPointF(r.I16(offset + 6), r.I16(offset + 4)), QPointF(r.I16(offset + 2), r.I16(offset)));
}

QPolygonF PointsXY(const ByteReader& r, qint64 offset, qint64 count)
{
    QPolygonF points;
    // All or nothing: a count that is not positive, or more points than the record holds, gives an
    // empty polygon.
    if (count <= 0 || !r.Has(offset, count * 4))
        return points;
    points.reserve(count);
    for (qint64 i = 0; i < count; ++i)
        points << QPointF(r.I16(offset + 4 * i), r.I16(offset + 4 * i + 2));
    return points;
}

// Decodes as GB18030 where the decoder is available and as Latin-1 otherwise. Two or four bytes
// may become one character, so the result can be shorter than the input.
QString NarrowText(QByteArrayView bytes)
{
    QStringDecoder decoder("GB18030");
    return decoder.isValid() ? decoder.decode(bytes) : QString::fromLatin1(bytes);
}

// Translates records one by one. The slot table lives as long as the replay, because select and
// delete records refer to objects created by earlier ones.
class WmfReplay {
public:
    WmfReplay(MetafilePlayback& gdi) : gdi_(gdi) {}
    void Play(uint16_t function, const ByteReader& r);

private:
    void Store(GdiObject object);
    void CreatePen(const ByteReader& r);
    void CreateBrush(const ByteReader& r);
    void CreateFont(const ByteReader& r);
    void TextOut(const ByteReader& r);
    void ExtTextOut(const ByteReader& r);
    void PolyPolygon(const ByteReader& r);
    void Blit(uint16_t function, const ByteReader& r);

    MetafilePlayback& gdi_;
    SlotTable slots_;
};

void WmfReplay::Store(GdiObject object)
{
    const int slot = slots_.Take();
    // Playback indices are the slot plus one; the select and delete cases add the same one and
    // must stay in step. When no slot is free the object is dropped.
    if (slot >= 0)
        gdi_.StoreObject(static_cast<uint32_t>(slot) + 1, std::move(object));
}

// Offsets count from the start of the record: four bytes of size and two of function come first,
// so parameters begin at 6. Scalar parameters are mostly stored in reverse of the GDI call's
// order, which is why the last argument is often read first.
void WmfReplay::Play(uint16_t function, const ByteReader& r)
{
    GdiState& s = gdi_.State();
    switch (function) {
    case kSaveDc:
        gdi_.SaveState();
        break;
    case kRestoreDc:
        gdi_.RestoreState(r.I16(6));
        break;
    case kSetBkMode:
        s.bkOpaque = r.U16(6) == 2;
        break;
    case kSetPolyFillMode:
        s.fillRule = r.U16(6) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
        break;
    case kSetTextAlign:
        s.textAlign = r.U16(6);
        break;
    case kSetBkColor:
        s.bkColor = ColorAt(r, 6);
        break;
    case kSetTextColor:
        s.textColor = ColorAt(r, 6);
        break;
    case kSetWindowOrg:
        s.windowOrg = PointYX(r, 6);
        break;
    case kSetWindowExt: {
        const QPointF ext = PointYX(r, 6);
        s.windowExt = QSizeF(ext.x(), ext.y());
        break;
    }
    case kOffsetWindowOrg:
        s.windowOrg += PointYX(r, 6);
        break;
    case kScaleWindowExt: {
        // A zero divisor is taken as 1. The order is y divisor, y factor, x divisor, x factor: a
        // width of 200 with x factor 3 and divisor 2 becomes 300.
        const double yd = r.I16(6) != 0 ? r.I16(6) : 1;
        const double xd = r.I16(10) != 0 ? r.I16(10) : 1;
        s.windowExt = QSizeF(s.windowExt.width() * r.I16(12) / xd, s.windowExt.height() * r.I16(8) / yd);
        break;
    }
    case kMoveTo:
        gdi_.MoveTo(PointYX(r, 6));
        break;
    case kLineTo:
        gdi_.LineTo(PointYX(r, 6));
        break;
    case kExcludeClipRect:
        gdi_.ExcludeClipRect(BoxBRTL(r, 6));
        break;
    case kIntersectClipRect:
        gdi_.IntersectClipRect(BoxBRTL(r, 6));
        break;
    case kEllipse:
        gdi_.Ellipse(BoxBRTL(r, 6));
        break;
    case kRectangle:
        gdi_.Rectangle(BoxBRTL(r, 6));
        break;
    case kRoundRect:
        // The corner height is at 6 and its width at 8, ahead of the box.
        gdi_.RoundRect(BoxBRTL(r, 10), QSizeF(r.I16(8), r.I16(6)));
        break;
    case kArc:
        // The end point is stored at 6 and the start point at 10, so they are swapped here into
        // the start, end order that Arc takes.
        gdi_.Arc(MetafilePlayback::ArcKind::Arc, BoxBRTL(r, 14), PointYX(r, 10), PointYX(r, 6));
        break;
    case kPie:
        gdi_.Arc(MetafilePlayback::ArcKind::Pie, BoxBRTL(r, 14), PointYX(r, 10), PointYX(r, 6));
        break;
    case kChord:
        gdi_.Arc(MetafilePlayback::ArcKind::Chord, BoxBRTL(r, 14), PointYX(r, 10), PointYX(r, 6));
        break;
    case kPolygon:
        gdi_.Polygons({PointsXY(r, 8, r.I16(6))});
        break;
    case kPolyline:
        gdi_.Polyline(PointsXY(r, 8, r.I16(6)));
        break;
    case kPolyPolygon:
        PolyPolygon(r);
        break;
    case kTextOut:
        TextOut(r);
        break;
    case kExtTextOut:
        ExtTextOut(r);
        break;
    case kSelectObject:
        gdi_.SelectObject(static_cast<uint32_t>(r.U16(6)) + 1);
        break;
    case kDeleteObject:
        gdi_.DeleteObject(static_cast<uint32_t>(r.U16(6)) + 1);
        // The slot must be freed along with the object, so that the next created object lands
        // where later records expect it.
        slots_.Release(r.U16(6));
        break;
    case kCreatePenIndirect:
        CreatePen(r);
        break;
    case kCreateBrushIndirect:
        CreateBrush(r);
        break;
    case kCreateFontIndirect:
        CreateFont(r);
        break;
    case kDibCreatePatternBrush: {
        GdiBrush brush;
        brush.kind = GdiBrush::Kind::Pattern;
        // The packed bitmap follows two parameter words, at 6 and 8.
        brush.pattern = DecodePackedDib(r.Slice(10, r.Size() - 10));
        // A pattern over 1024 pixels on either side is dropped, but the brush is still stored,
        // which keeps the numbering of later objects right.
        if (brush.pattern.width() > 1024 || brush.pattern.height() > 1024)
            brush.pattern = QImage();
        Store(brush);
        break;
    }
    case kCreatePalette:
    case kCreatePatternBrush:
    case kCreateRegion:
        Store(std::monostate{});
        break; // they take a slot all the same
    case kPatBlt:
        // The raster operation takes four bytes at 6; then come height, width, y and x.
        gdi_.PatternFill(QRectF(r.I16(16), r.I16(14), r.I16(12), r.I16(10)), r.U32(6));
        break;
    case kDibBitBlt:
    case kDibStretchBlt:
    case kStretchDib:
        Blit(function, r);
        break;
    default:
        break;
    }
}

void WmfReplay::CreatePen(const ByteReader& r)
{
    GdiPen pen;
    // Only the low four bits choose the line style; higher bits are ignored.
    const uint16_t style = r.U16(6) & 0x0F;
    pen.null = style == 5;
    pen.width = r.I16(8);
    // Widths of 0 and 1, and negative ones, give a pen one device pixel wide whatever the mapping.
    pen.cosmetic = pen.width <= 1.0;
    pen.color = ColorAt(r, 12);
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine};
    // The table covers styles 0 to 4. Style 5 is the null pen, and larger values draw solid.
    pen.style = style < 5 ? styles[style] : Qt::SolidLine;
    Store(pen);
}

void WmfReplay::CreateBrush(const ByteReader& r)
{
    GdiBrush brush;
    const uint16_t style = r.U16(6);
    brush.color = ColorAt(r, 8);
    // Styles other than 1 and 2 keep the solid kind that GdiBrush starts with.
    if (style == 1) {
        brush.kind = GdiBrush::Kind::Null;
    } else if (style == 2) {
        brush.kind = GdiBrush::Kind::Hatch;
        brush.hatch = std::min<int>(r.U16(12), 6);
    }
    Store(brush);
}

void WmfReplay::CreateFont(const ByteReader& r)
{
    GdiFont font;
    font.height = r.I16(6);
    font.escapement = r.I16(10);
    font.weight = r.I16(14);
    font.italic = r.U8(16) != 0;
    font.underline = r.U8(17) != 0;
    font.strikeOut = r.U8(18) != 0;
    QByteArray face;
    // The face name ends at a zero byte, after 32 bytes or at the end of the record, whichever
    // comes first.
    for (qint64 i = 24; i < r.Size() && i < 24 + 32; ++i) {
        if (r.U8(i) == 0)
            break;
        face.append(static_cast<char>(r.U8(i)));
    }
    font.face = NarrowText(face);
    Store(font);
}

void WmfReplay::TextOut(const ByteReader& r)
{
    const qint64 count = r.I16(6);
    // The string is padded to an even length and the reference point follows it. A count of 5
    // occupies 6 bytes, so the point is at 14.
    const qint64 padded = count + (count & 1);
    if (count <= 0 || !r.Has(8, padded + 4))
        return;
    const QPointF at = PointYX(r, 8 + padded);
    gdi_.Text(at, NarrowText(r.Slice(8, count)), {}, 0, QRectF());
}

void WmfReplay::ExtTextOut(const ByteReader& r)
{
    const QPointF at = PointYX(r, 6);
    const qint64 count = r.I16(10);
    const uint16_t options = r.U16(12);
    qint64 offset = 14;
    QRectF rect;
    // The rectangle is present only when one of these options is set; it then moves the string
    // from 14 to 22.
    if (options & (MetafilePlayback::kTextOpaque | MetafilePlayback::kTextClipped)) {
        rect = QRectF(QPointF(r.I16(14), r.I16(16)), QPointF(r.I16(18), r.I16(20)));
        offset += 8;
    }
    if (count <= 0 || !r.Has(offset, count))
        return;
    const QString text = NarrowText(r.Slice(offset, count));
    std::vector<double> dx;
    // Spacing starts at the next even offset after the string: 3 bytes at 14 put it at 18.
    const qint64 dxAt = offset + count + (count & 1);
    // Spacing is per byte of the narrow text; it serves only when each byte is one character.
    if (text.size() == count && r.Has(dxAt, count * 2))
        for (qint64 i = 0; i < count; ++i)
            dx.push_back(r.I16(dxAt + 2 * i));
    gdi_.Text(at, text, dx, options, rect);
}

// The point counts come first, followed by the points of all figures in one run. For two figures
// of 3 and 4 points, the counts are at 8 and 10 and the points at 12 and 24. If a figure does not
// fit in the record, the ones before it are still drawn.
void WmfReplay::PolyPolygon(const ByteReader& r)
{
    const qint64 polys = r.U16(6);
    if (!r.Has(8, polys * 2))
        return;
    std::vector<QPolygonF> figures;
    qint64 at = 8 + polys * 2;
    for (qint64 i = 0; i < polys; ++i) {
        const qint64 n = r.U16(8 + 2 * i);
        if (!r.Has(at, n * 4))
            break;
        figures.push_back(PointsXY(r, at, n));
        at += n * 4;
    }
    gdi_.Polygons(figures);
}

// Each function has its own parameter layout, and the bitmap follows directly after. For a
// bottom-up bitmap the source is flipped to rows counted from the top: with 100 rows, a top of 10
// and a height of 20 become a top of 70.
void WmfReplay::Blit(uint16_t function, const ByteReader& r)
{
    QRectF destination;
    QRectF source;
    qint64 dibAt = 0;
    switch (function) {
    case kStretchDib:
        source = QRectF(r.I16(18), r.I16(16), r.I16(14), r.I16(12));
        destination = QRectF(r.I16(26), r.I16(24), r.I16(22), r.I16(20));
        dibAt = 28;
        break;
    case kDibStretchBlt:
        source = QRectF(r.I16(16), r.I16(14), r.I16(12), r.I16(10));
        destination = QRectF(r.I16(24), r.I16(22), r.I16(20), r.I16(18));
        dibAt = 26;
        break;
    default: // kDibBitBlt
        destination = QRectF(r.I16(20), r.I16(18), r.I16(16), r.I16(14));
        // This record carries no source size, so the destination's is used and the source is not
        // scaled in logical units.
        source = QRectF(QPointF(r.I16(12), r.I16(10)), destination.size());
        dibAt = 22;
        break;
    }
    const QImage image = DecodePackedDib(r.Slice(dibAt, r.Size() - dibAt));
    // A bitmap that cannot be decoded draws nothing, and playback goes on with the next record.
    if (image.isNull())
        return;
    // DIB sources count rows from the bottom of a bottom-up bitmap.
    if (r.I32(dibAt + 8) > 0)
        source.moveTop(image.height() - source.top() - source.height());
    gdi_.Image(destination, image, source.normalized());
}

// Accepts a file with or without the placeable header, which shifts the standard header to 22. The
// box is left untouched when there is none, so callers pass in an empty one. The header length is
// given in words: 9 words are the 18 bytes of kHeaderSize.
bool ReadStart(const ByteReader& r, qint64& headerAt, QRectF& box)
{
    headerAt = 0;
    if (r.U32(0) == kPlaceableKey) {
        if (!r.Has(0, kPlaceableSize))
            return false;
        box = QRectF(QPointF(r.I16(6), r.I16(8)), QPointF(r.I16(10), r.I16(12)));
        headerAt = kPlaceableSize;
    }
    const uint16_t type = r.U16(headerAt);
    const uint16_t headerWords = r.U16(headerAt + 2);
    return r.Has(headerAt, kHeaderSize) && (type == 1 || type == 2) && headerWords == 9;
}

} // namespace

bool IsWindowsMetafile(QByteArrayView bytes)
{
    qint64 headerAt = 0;
    QRectF box;
    return ReadStart(ByteReader(bytes), headerAt, box);
}

// True means that the start was recognised and playback ran; a damaged record ends the replay
// early but still gives true.
bool PlayWindowsMetafile(QPainter& painter, QByteArrayView bytes, const QRectF& target)
{
    const ByteReader all(bytes);
    qint64 headerAt = 0;
    QRectF box;
    if (!painter.isActive() || target.isEmpty() || !ReadStart(all, headerAt, box))
        return false;
    // The viewport is the target; the window (the placeable box, or what the
    // records set) is mapped onto it.
    MetafilePlayback playback(painter, QTransform::fromTranslate(target.left(), target.top()), 96.0 / vkl::kMmPerInch);
    GdiState& s = playback.State();
    // In this mode each axis scales on its own: a window 1000 wide on a target 200 wide gives 0.2
    // horizontally, whatever the vertical scale.
    s.mapMode = kMapAnisotropic;
    s.viewportExt = target.size();
    // A box with zero or reversed sides counts as empty and takes the fallback.
    if (!box.isEmpty()) {
        s.windowOrg = box.topLeft();
        s.windowExt = box.size();
    } else {
        // Without a box, one logical unit equals one target unit until a record sets the window.
        s.windowExt = target.size();
    }
    WmfReplay replay(playback);
    qint64 offset = headerAt + kHeaderSize;
    while (all.Has(offset, 6)) {
        // Sizes are in 16-bit words. Widening before doubling keeps a large value from wrapping
        // round to a small one.
        const qint64 size = static_cast<qint64>(all.U32(offset)) * 2;
        const uint16_t function = all.U16(offset + 4);
        // The minimum of 3 words also guarantees progress, since a size of zero would keep the
        // loop at the same offset. A record reaching past the end of the data stops playback.
        if (size < kMinRecordWords * 2 || !all.Has(offset, size) || function == kEof)
            break;
        // The slice makes r.Size() the record's own length, which the handlers use to find where a
        // bitmap or string ends.
        replay.Play(function, ByteReader(all.Slice(offset, size)));
        offset += size;
    }
    return true;
}

} // namespace vkl
