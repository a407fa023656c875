#include "foundation/metafile/MetafilePlayback.h"

#include "foundation/base/Units.h"
#include "foundation/draw/HatchPatterns.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vkl {

namespace {

constexpr uint32_t kStockFlag = 0x80000000u;
constexpr uint32_t kMaxObjectIndex = 0xFFFF;
constexpr size_t kMaxSavedStates = 4096;
constexpr size_t kMaxDashEntries = 32;
// Text outside these device sizes is not drawn: invisible, or an absurd font
// (the font engine cannot rasterise glyphs thousands of pixels large).
constexpr double kMinTextPixels = 0.5;
constexpr double kMaxTextPixels = 4000.0;
constexpr double kDefaultTextPixels = 12.0;
// The glyphs go to the font engine only under a map that keeps their shape:
// a turn and a scale equal in every direction, within this ratio of the
// largest to the smallest stretch. Under anything else (axes stretched
// unequally, a shear) the font engine would rasterise glyphs thousands of
// pixels long and a fraction of a pixel thin, which it cannot; such text is
// filled from the glyphs' outlines instead.
constexpr double kMaxGlyphAnisotropy = 1.5;
// Miter limits beyond this are taken as this: a longer miter is a needle.
constexpr double kMaxMiterLimit = 10000.0;
// Clips are held to the painter's device (or its clip) grown by this many
// device pixels.
constexpr double kClipLimitMargin = 16.0;
// A clip of "everything", in reference pixels, where the device sets no range.
constexpr double kUnboundedDevice = 1.0e7;

constexpr uint32_t kRopPatCopy = 0x00F00021u;
constexpr uint32_t kRopBlackness = 0x00000042u;
constexpr uint32_t kRopWhiteness = 0x00FF0062u;

double Scale(const QTransform& t)
{
    return std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21()));
}

// The largest factor by which the transform stretches any direction (its
// largest singular value). Unlike the determinant it grows under shear and
// under scales that differ between the axes.
double LargestStretch(const QTransform& t)
{
    const double sum = t.m11() * t.m11() + t.m12() * t.m12() + t.m21() * t.m21() + t.m22() * t.m22();
    const double det = t.m11() * t.m22() - t.m12() * t.m21();
    return std::sqrt((sum + std::sqrt(std::max(0.0, sum * sum - 4.0 * det * det))) / 2.0);
}

// The smallest factor by which the transform stretches any direction (its
// smallest singular value); 0 for a transform that flattens the plane.
double SmallestStretch(const QTransform& t)
{
    const double largest = LargestStretch(t);
    const double det = std::abs(t.m11() * t.m22() - t.m12() * t.m21());
    return largest > 0.0 ? det / largest : 0.0;
}

// GDI's six hatch styles are the first six of the drawing layer's; other
// values fill solid.
constexpr int kGdiHatchStyles = 6;

QImage GdiHatchTile(int hatch, const QColor& fore, const QColor& back)
{
    if (hatch < 0 || hatch >= kGdiHatchStyles) {
        QImage solid(HatchCellSize, HatchCellSize, QImage::Format_ARGB32_Premultiplied);
        solid.fill(fore);
        return solid;
    }
    return HatchTile(hatch, fore.rgba(), back.rgba());
}

GdiObject StockObject(uint32_t index)
{
    auto solid = [](QColor c) {
        GdiBrush b;
        b.color = c;
        return b;
    };
    auto pen = [](QColor c, bool null) {
        GdiPen p;
        p.color = c;
        p.null = null;
        return p;
    };
    switch (index & ~kStockFlag) {
    case 0:
        return solid(Qt::white);
    case 1:
        return solid(QColor(0xC0, 0xC0, 0xC0));
    case 2:
        return solid(QColor(0x80, 0x80, 0x80));
    case 3:
        return solid(QColor(0x40, 0x40, 0x40));
    case 4:
        return solid(Qt::black);
    case 5: {
        GdiBrush b;
        b.kind = GdiBrush::Kind::Null;
        return b;
    }
    case 6:
        return pen(Qt::white, false);
    case 7:
        return pen(Qt::black, false);
    case 8:
        return pen(Qt::black, true);
    case 18:
        return solid(Qt::white);
    case 19:
        return pen(Qt::black, false);
    default:
        if ((index & ~kStockFlag) >= 10 && (index & ~kStockFlag) <= 17)
            return GdiFont{};
        return std::monostate{};
    }
}

bool Finite(const QRectF& r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height());
}

} // namespace

MetafilePlayback::MetafilePlayback(QPainter& painter, const QTransform& deviceToTarget, double devicePixelsPerMm)
    : painter_(painter), deviceToTarget_(deviceToTarget), pixelsPerMm_(devicePixelsPerMm)
{
    painter_.save();
    base_ = painter_.transform();
    baseHasClip_ = painter_.hasClipping();
    if (baseHasClip_)
        baseClip_ = painter_.clipPath();

    // What can show: the painter's clip, or a raster device's pixels; other
    // devices (recorders, printers) set no range.
    QRectF area;
    if (baseHasClip_)
        area = painter_.combinedTransform().map(baseClip_).boundingRect();
    else if (painter_.paintEngine() && painter_.paintEngine()->type() == QPaintEngine::Raster && painter_.device())
        area = QRectF(0, 0, painter_.device()->width(), painter_.device()->height());
    bool invertible = false;
    const QTransform back = (deviceToTarget_ * painter_.combinedTransform()).inverted(&invertible);
    if (!area.isNull() && invertible)
        deviceLimit_ =
            back.mapRect(area.adjusted(-kClipLimitMargin, -kClipLimitMargin, kClipLimitMargin, kClipLimitMargin));
    else
        deviceLimit_ = QRectF(-kUnboundedDevice, -kUnboundedDevice, 2 * kUnboundedDevice, 2 * kUnboundedDevice);
}

MetafilePlayback::~MetafilePlayback()
{
    painter_.restore();
}

void MetafilePlayback::StoreObject(uint32_t index, GdiObject object)
{
    if (index == 0 || index > kMaxObjectIndex)
        return;
    objects_[index] = std::move(object);
}

const GdiObject* MetafilePlayback::Object(uint32_t index) const
{
    const auto it = objects_.find(index);
    return it == objects_.end() ? nullptr : &it->second;
}

void MetafilePlayback::SelectObject(uint32_t index)
{
    GdiObject stock;
    const GdiObject* object = nullptr;
    if (index & kStockFlag) {
        stock = StockObject(index);
        object = &stock;
    } else {
        object = Object(index);
    }
    if (object == nullptr)
        return;
    if (const auto* pen = std::get_if<GdiPen>(object))
        state_.pen = *pen;
    else if (const auto* brush = std::get_if<GdiBrush>(object))
        state_.brush = *brush;
    else if (const auto* font = std::get_if<GdiFont>(object))
        state_.font = *font;
}

void MetafilePlayback::DeleteObject(uint32_t index)
{
    objects_.erase(index);
}

void MetafilePlayback::SaveState()
{
    if (saved_.size() < kMaxSavedStates)
        saved_.push_back(state_);
}

void MetafilePlayback::RestoreState(int32_t which)
{
    const auto depth = static_cast<int64_t>(saved_.size());
    const int64_t pops = which < 0 ? -static_cast<int64_t>(which) : depth - which + 1;
    if (pops <= 0 || pops > depth)
        return;
    state_ = saved_[static_cast<size_t>(depth - pops)];
    saved_.resize(static_cast<size_t>(depth - pops));
    clipDirty_ = true;
}

QTransform MetafilePlayback::LogicalToDevice() const
{
    double sx = 1.0;
    double sy = 1.0;
    const GdiState& s = state_;
    switch (s.mapMode) {
    case kMapLoMetric:
        sx = 0.1 * pixelsPerMm_;
        sy = -sx;
        break;
    case kMapHiMetric:
        sx = 0.01 * pixelsPerMm_;
        sy = -sx;
        break;
    case kMapLoEnglish:
        sx = 0.254 * pixelsPerMm_;
        sy = -sx;
        break;
    case kMapHiEnglish:
        sx = 0.0254 * pixelsPerMm_;
        sy = -sx;
        break;
    case kMapTwips:
        sx = vkl::kMmPerInch / 1440.0 * pixelsPerMm_;
        sy = -sx;
        break;
    case kMapIsotropic:
    case kMapAnisotropic: {
        const double wx = s.windowExt.width() != 0.0 ? s.windowExt.width() : 1.0;
        const double wy = s.windowExt.height() != 0.0 ? s.windowExt.height() : 1.0;
        sx = s.viewportExt.width() / wx;
        sy = s.viewportExt.height() / wy;
        if (s.mapMode == kMapIsotropic) {
            const double m = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(m, sx);
            sy = std::copysign(m, sy);
        }
        break;
    }
    default:
        break;
    }
    const QTransform page = QTransform::fromTranslate(-s.windowOrg.x(), -s.windowOrg.y()) *
                            QTransform::fromScale(sx, sy) *
                            QTransform::fromTranslate(s.viewportOrg.x(), s.viewportOrg.y());
    return s.world * page;
}

bool MetafilePlayback::Usable(const QTransform& t) const
{
    const double v[] = {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()};
    for (double x : v)
        if (!std::isfinite(x) || std::abs(x) > 1.0e12)
            return false;
    return t.isInvertible();
}

QPainterPath MetafilePlayback::ToDevice(const QPainterPath& logical) const
{
    return LogicalToDevice().map(logical);
}

void MetafilePlayback::SetMiterLimit(double limit)
{
    if (std::isfinite(limit) && limit >= 1.0)
        state_.miterLimit = std::min(limit, kMaxMiterLimit);
}

// Setting a clip costs the rasteriser work along all its edges, so it is
// done only when the clip really changed (a restored state often brings the
// same clip back).
void MetafilePlayback::Prepare()
{
    if (!clipDirty_)
        return;
    clipDirty_ = false;
    if (clipApplied_ && appliedHasClip_ == state_.hasClip && (!state_.hasClip || appliedClip_ == state_.clip))
        return;
    painter_.setTransform(base_);
    if (baseHasClip_)
        painter_.setClipPath(baseClip_, Qt::ReplaceClip);
    else
        painter_.setClipping(false);
    if (state_.hasClip) {
        painter_.setTransform(deviceToTarget_ * base_);
        painter_.setClipPath(LimitedClip(), baseHasClip_ ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    clipApplied_ = true;
    appliedHasClip_ = state_.hasClip;
    appliedClip_ = state_.clip;
}

QPainterPath MetafilePlayback::LimitedClip() const
{
    if (deviceLimit_.contains(state_.clip.boundingRect()))
        return state_.clip;
    QPainterPath limit;
    limit.addRect(deviceLimit_);
    return state_.clip.intersected(limit);
}

QRectF MetafilePlayback::LimitedLogicalRect(const QRectF& logical) const
{
    bool invertible = false;
    const QTransform back = LogicalToDevice().inverted(&invertible);
    if (!invertible)
        return logical;
    return logical.intersected(back.mapRect(deviceLimit_));
}

QPen MetafilePlayback::MakePen(double deviceScale, const QTransform& logicalToDevice) const
{
    const GdiPen& p = state_.pen;
    if (p.null || p.style == Qt::NoPen)
        return Qt::NoPen;
    // The widest pen in painter units: twice the range's diagonal in
    // reference pixels, through the largest stretch of the painter's units.
    const double stretch = deviceScale * LargestStretch(logicalToDevice);
    const double widest = 2.0 * std::hypot(deviceLimit_.width(), deviceLimit_.height()) / std::max(stretch, 1.0e-12);
    const double width = p.cosmetic || !std::isfinite(p.width) ? 0.0 : std::min(p.width * deviceScale, widest);
    QPen pen(p.color, width);
    pen.setCapStyle(p.cap);
    // GDI bevels a join whose miter would be longer than the limit; Qt's
    // plain miter join cuts it off at the limit instead, so that a sharp
    // join grows a spike.
    pen.setJoinStyle(p.join == Qt::MiterJoin ? Qt::SvgMiterJoin : p.join);
    pen.setMiterLimit(state_.miterLimit);
    if (!p.dashes.empty()) {
        const double unit = p.cosmetic || width <= 0.0 ? 1.0 : width;
        QList<qreal> pattern;
        for (size_t i = 0; i < p.dashes.size() && i < kMaxDashEntries; ++i)
            pattern.append(std::max(0.1, p.dashes[i] * (p.cosmetic ? 1.0 : deviceScale) / unit));
        if (pattern.size() % 2 != 0)
            pattern.append(pattern);
        pen.setDashPattern(pattern);
    } else {
        pen.setStyle(p.style);
    }
    return pen;
}

QBrush MetafilePlayback::MakeBrush(const GdiBrush& b, const QTransform& full) const
{
    QBrush brush;
    switch (b.kind) {
    case GdiBrush::Kind::Null:
        return Qt::NoBrush;
    case GdiBrush::Kind::Solid:
        return QBrush(b.color);
    case GdiBrush::Kind::Hatch:
        brush = QBrush(GdiHatchTile(b.hatch, b.color, state_.bkOpaque ? state_.bkColor : QColor(Qt::transparent)));
        break;
    case GdiBrush::Kind::Pattern:
        if (b.pattern.isNull())
            return QBrush(b.color);
        brush = QBrush(b.pattern);
        break;
    }
    // Pattern cells stay in device pixels of the target, as GDI's do.
    brush.setTransform(full.inverted());
    return brush;
}

void MetafilePlayback::DrawShape(const QPainterPath& logical, bool fill, bool stroke)
{
    if (inPath_) {
        path_.addPath(ToDevice(logical));
        return;
    }
    const QTransform l2d = LogicalToDevice();
    const QTransform full = l2d * deviceToTarget_ * base_;
    if (!Usable(full))
        return;
    Prepare();
    painter_.setTransform(full);
    QPainterPath shape = logical;
    shape.setFillRule(state_.fillRule);
    painter_.setPen(stroke ? MakePen(1.0, l2d) : QPen(Qt::NoPen));
    painter_.setBrush(fill ? MakeBrush(state_.brush, full) : QBrush(Qt::NoBrush));
    painter_.drawPath(shape);
}

void MetafilePlayback::DrawDevicePath(const QPainterPath& device, bool fill, bool stroke)
{
    const QTransform full = deviceToTarget_ * base_;
    if (!Usable(full) || !Usable(LogicalToDevice()))
        return;
    Prepare();
    painter_.setTransform(full);
    QPainterPath shape = device;
    shape.setFillRule(state_.fillRule);
    painter_.setPen(stroke ? MakePen(Scale(LogicalToDevice()), QTransform()) : QPen(Qt::NoPen));
    painter_.setBrush(fill ? MakeBrush(state_.brush, full) : QBrush(Qt::NoBrush));
    painter_.drawPath(shape);
}

// Continuing primitives (LineTo, PolylineTo, ArcTo ...) start from the current
// position; in a path they join the current figure.
namespace {
void Continue(QPainterPath& target, const QPainterPath& device)
{
    if (target.elementCount() == 0)
        target.addPath(device);
    else
        target.connectPath(device);
}
} // namespace

void MetafilePlayback::MoveTo(QPointF p)
{
    state_.position = p;
    if (inPath_)
        path_.moveTo(LogicalToDevice().map(p));
}

void MetafilePlayback::LineTo(QPointF p)
{
    PolylineTo(QPolygonF{p});
}

void MetafilePlayback::PolylineTo(const QPolygonF& points)
{
    if (points.isEmpty())
        return;
    QPainterPath line(state_.position);
    for (const QPointF& p : points)
        line.lineTo(p);
    state_.position = points.last();
    if (inPath_)
        Continue(path_, ToDevice(line));
    else
        DrawShape(line, false, true);
}

void MetafilePlayback::PolyBezierTo(const QPolygonF& points)
{
    const qsizetype usable = points.size() - points.size() % 3;
    if (usable == 0)
        return;
    QPainterPath curve(state_.position);
    for (qsizetype i = 0; i < usable; i += 3)
        curve.cubicTo(points[i], points[i + 1], points[i + 2]);
    state_.position = points[usable - 1];
    if (inPath_)
        Continue(path_, ToDevice(curve));
    else
        DrawShape(curve, false, true);
}

void MetafilePlayback::PolyBezier(const QPolygonF& points)
{
    if (points.size() < 4)
        return;
    QPainterPath curve(points.first());
    for (qsizetype i = 1; i + 2 < points.size(); i += 3)
        curve.cubicTo(points[i], points[i + 1], points[i + 2]);
    DrawShape(curve, false, true);
}

void MetafilePlayback::Polyline(const QPolygonF& points)
{
    if (points.size() < 2)
        return;
    QPainterPath line;
    line.addPolygon(points);
    DrawShape(line, false, true);
}

void MetafilePlayback::Polylines(const std::vector<QPolygonF>& polylines)
{
    QPainterPath lines;
    for (const QPolygonF& p : polylines)
        if (p.size() >= 2)
            lines.addPolygon(p);
    if (!lines.isEmpty())
        DrawShape(lines, false, true);
}

void MetafilePlayback::Polygons(const std::vector<QPolygonF>& polygons)
{
    QPainterPath shape;
    for (const QPolygonF& p : polygons) {
        if (p.size() < 2)
            continue;
        shape.addPolygon(p);
        shape.closeSubpath();
    }
    if (!shape.isEmpty())
        DrawShape(shape, true, true);
}

void MetafilePlayback::Rectangle(const QRectF& box)
{
    QPainterPath shape;
    shape.addRect(box.normalized());
    DrawShape(shape, true, true);
}

void MetafilePlayback::RoundRect(const QRectF& box, QSizeF corner)
{
    QPainterPath shape;
    shape.addRoundedRect(box.normalized(), std::abs(corner.width()) / 2.0, std::abs(corner.height()) / 2.0);
    DrawShape(shape, true, true);
}

void MetafilePlayback::Ellipse(const QRectF& box)
{
    QPainterPath shape;
    shape.addEllipse(box.normalized());
    DrawShape(shape, true, true);
}

QPainterPath MetafilePlayback::ArcPath(ArcKind kind, const QRectF& rawBox, QPointF start, QPointF end) const
{
    const QRectF box = rawBox.normalized();
    QPainterPath path;
    if (box.width() <= 0.0 || box.height() <= 0.0)
        return path;
    const QPointF c = box.center();
    // Qt's arc angles are those of the ellipse's parameter, counter-clockwise
    // on the screen: the radial through a point gives them directly.
    auto angle = [&](QPointF p) {
        return vkl::RadiansToDegrees(
            std::atan2(-(p.y() - c.y()) / (box.height() / 2.0), (p.x() - c.x()) / (box.width() / 2.0)));
    };
    const double a0 = angle(start);
    double sweep = angle(end) - a0;
    while (sweep <= 0.0)
        sweep += 360.0;
    while (sweep > 360.0)
        sweep -= 360.0;
    if (state_.clockwiseArcs)
        sweep -= 360.0;
    if (kind == ArcKind::ArcTo) {
        path.moveTo(state_.position);
        path.arcTo(box, a0, sweep);
    } else if (kind == ArcKind::Pie) {
        path.moveTo(c);
        path.arcTo(box, a0, sweep);
        path.closeSubpath();
    } else {
        path.arcMoveTo(box, a0);
        path.arcTo(box, a0, sweep);
        if (kind == ArcKind::Chord)
            path.closeSubpath();
    }
    return path;
}

void MetafilePlayback::Arc(ArcKind kind, const QRectF& box, QPointF start, QPointF end)
{
    const QPainterPath path = ArcPath(kind, box, start, end);
    if (path.isEmpty())
        return;
    if (kind == ArcKind::ArcTo) {
        state_.position = path.currentPosition();
        if (inPath_)
            Continue(path_, ToDevice(path));
        else
            DrawShape(path, false, true);
        return;
    }
    DrawShape(path, kind != ArcKind::Arc, true);
}

void MetafilePlayback::AngleArc(QPointF centre, double radius, double startDeg, double sweepDeg)
{
    if (!(radius > 0.0) || !std::isfinite(startDeg) || !std::isfinite(sweepDeg))
        return;
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath path(state_.position);
    QPainterPath arc;
    arc.arcMoveTo(box, startDeg);
    path.lineTo(arc.currentPosition());
    path.arcTo(box, startDeg, std::clamp(sweepDeg, -3600.0, 3600.0));
    state_.position = path.currentPosition();
    if (inPath_)
        Continue(path_, ToDevice(path));
    else
        DrawShape(path, false, true);
}

void MetafilePlayback::FillRegion(const QPainterPath& logicalRegion, const GdiBrush& brush)
{
    const GdiBrush selected = state_.brush;
    state_.brush = brush;
    const bool wasInPath = inPath_;
    inPath_ = false;
    DrawShape(logicalRegion, true, false);
    inPath_ = wasInPath;
    state_.brush = selected;
}

void MetafilePlayback::Text(QPointF reference, const QString& text, const std::vector<double>& dx, uint32_t options,
                            const QRectF& rect)
{
    const QTransform l2d = LogicalToDevice();
    const QTransform full = l2d * deviceToTarget_ * base_;
    if (!Usable(full))
        return;
    Prepare();
    painter_.save();
    painter_.setTransform(full);
    if ((options & kTextOpaque) && Finite(rect) && !rect.isEmpty())
        painter_.fillRect(LimitedLogicalRect(rect.normalized()), state_.bkColor);
    if ((options & kTextClipped) && Finite(rect))
        painter_.setClipRect(LimitedLogicalRect(rect.normalized()), Qt::IntersectClip);

    // The glyphs are rasterised at `pixels` and then mapped by the rest of
    // the transform: their size on the device is the height times the
    // transform's largest stretch, which a shear or unequal axes make far
    // larger than the determinant says.
    // Both directions count: the glyphs' size along the most stretched one
    // is bounded, and a map that does not keep their shape (unequal axes, a
    // shear) sends them as outlines rather than to the font engine.
    const double scale = Scale(full);
    const double height = state_.font.height != 0.0 ? std::abs(state_.font.height) : kDefaultTextPixels / scale;
    const double pixels = height * scale;
    const double largest = LargestStretch(full);
    const double deviceSize = height * largest;
    if (text.isEmpty() || !std::isfinite(pixels) || !std::isfinite(deviceSize) || pixels < kMinTextPixels ||
        deviceSize > kMaxTextPixels) {
        painter_.restore();
        return;
    }
    const bool asOutlines = !(SmallestStretch(full) * kMaxGlyphAnisotropy >= largest);
    QFont font(state_.font.face.isEmpty() ? QStringLiteral("SimSun") : state_.font.face);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(state_.font.weight == 0 ? 400 : state_.font.weight, 1, 1000)));
    font.setItalic(state_.font.italic);
    font.setUnderline(state_.font.underline);
    font.setStrikeOut(state_.font.strikeOut);
    const QFontMetricsF metrics(font);

    // Local frame: target pixels, upright, turned by the font's escapement.
    const double flip = l2d.determinant() < 0.0 ? -1.0 : 1.0;
    const QPointF ref = (state_.textAlign & kAlignUpdateCp) ? state_.position : reference;
    QTransform local;
    local.rotate(-std::fmod(state_.font.escapement, 3600.0) / 10.0);
    local *= QTransform::fromScale(1.0 / scale, flip / scale);
    local *= QTransform::fromTranslate(ref.x(), ref.y());
    painter_.setTransform(local * full);

    double width = 0.0;
    if (!dx.empty())
        for (double d : dx)
            width += d * scale;
    else
        width = metrics.horizontalAdvance(text);
    double x = 0.0;
    if ((state_.textAlign & kAlignCenter) == kAlignCenter)
        x = -width / 2.0;
    else if (state_.textAlign & kAlignRight)
        x = -width;
    double y = metrics.ascent();
    if ((state_.textAlign & kAlignBaseline) == kAlignBaseline)
        y = 0.0;
    else if (state_.textAlign & kAlignBottom)
        y = -metrics.descent();

    if (state_.bkOpaque)
        painter_.fillRect(QRectF(x, y - metrics.ascent(), width, metrics.height()), state_.bkColor);
    painter_.setFont(font);
    painter_.setPen(state_.textColor);
    QPainterPath outlines;
    const auto draw = [&](QPointF at, const QString& part) {
        if (asOutlines)
            outlines.addText(at, font, part);
        else
            painter_.drawText(at, part);
    };
    if (dx.empty()) {
        draw(QPointF(x, y), text);
    } else {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size();
            draw(QPointF(x, y), text.mid(i, pair ? 2 : 1));
            x += (static_cast<size_t>(i) < dx.size() ? dx[static_cast<size_t>(i)] : 0.0) * scale;
            if (pair) {
                ++i;
                x += (static_cast<size_t>(i) < dx.size() ? dx[static_cast<size_t>(i)] : 0.0) * scale;
            }
        }
    }
    if (asOutlines)
        painter_.fillPath(outlines, state_.textColor);
    // Restoring brings back the clip that Prepare put on the painter.
    painter_.restore();
    if (state_.textAlign & kAlignUpdateCp)
        state_.position = ref + QPointF(width / scale, 0.0);
}

void MetafilePlayback::Image(const QRectF& destination, const QImage& image, const QRectF& source)
{
    if (image.isNull() || !Finite(destination) || destination.width() == 0.0 || destination.height() == 0.0)
        return;
    const QTransform full = LogicalToDevice() * deviceToTarget_ * base_;
    if (!Usable(full))
        return;
    // Cut to the bitmap before going to whole pixels: a hostile source far
    // outside it would not fit an int.
    const QRect src = source.intersected(QRectF(image.rect())).toAlignedRect();
    if (src.isEmpty())
        return;
    QImage part = image.copy(src);
    part = part.mirrored(destination.width() < 0.0, destination.height() < 0.0);
    Prepare();
    painter_.setTransform(full);
    painter_.drawImage(destination.normalized(), part);
}

void MetafilePlayback::PatternFill(const QRectF& destination, uint32_t rop)
{
    GdiBrush brush = state_.brush;
    if (rop == kRopBlackness) {
        brush = GdiBrush{GdiBrush::Kind::Solid, Qt::black, 0, {}};
    } else if (rop == kRopWhiteness) {
        brush = GdiBrush{GdiBrush::Kind::Solid, Qt::white, 0, {}};
    } else if (rop != kRopPatCopy) {
        return;
    }
    QPainterPath shape;
    shape.addRect(destination.normalized());
    FillRegion(shape, brush);
}

} // namespace vkl
