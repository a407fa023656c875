// The drawing state of a GDI device context, replayed onto a QPainter.
//
// The metafile players (EMF and WMF) decode their records and call these
// operations with logical coordinates; this class keeps the selected pen,
// brush and font, the colours and modes, the mapping (window, viewport, world
// transform), the clipping, the path under construction and the saved states,
// and draws through the painter. "Device" here is the metafile's reference
// device; `deviceToTarget` places it on the painter.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <cstdint>
#include <map>
#include <variant>
#include <vector>

class QPainter;

namespace vkl {

struct GdiPen {
    bool null = false;
    bool cosmetic = true;
    double width = 0.0; // logical units; cosmetic pens are one device pixel
    QColor color = Qt::black;
    Qt::PenStyle style = Qt::SolidLine;
    std::vector<double> dashes; // user style entries in logical units
    Qt::PenCapStyle cap = Qt::RoundCap;
    Qt::PenJoinStyle join = Qt::RoundJoin;
};

struct GdiBrush {
    enum class Kind { Null, Solid, Hatch, Pattern };
    Kind kind = Kind::Solid;
    QColor color = Qt::white;
    int hatch = 0;
    QImage pattern;
};

struct GdiFont {
    QString face;
    double height = 0.0;     // logical units, negative for the character height
    double escapement = 0.0; // tenths of a degree
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

using GdiObject = std::variant<std::monostate, GdiPen, GdiBrush, GdiFont>;

// Page mapping modes of GDI.
enum GdiMapMode {
    kMapText = 1,
    kMapLoMetric,
    kMapHiMetric,
    kMapLoEnglish,
    kMapHiEnglish,
    kMapTwips,
    kMapIsotropic,
    kMapAnisotropic
};

// Region combination modes.
enum GdiRegionMode { kRgnAnd = 1, kRgnOr, kRgnXor, kRgnDiff, kRgnCopy };

struct GdiState {
    GdiPen pen;
    GdiBrush brush;
    GdiFont font;
    QColor textColor = Qt::black;
    QColor bkColor = Qt::white;
    bool bkOpaque = true;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    uint32_t textAlign = 0;
    int mapMode = kMapText;
    QPointF windowOrg;
    QPointF viewportOrg;
    QSizeF windowExt{1.0, 1.0};
    QSizeF viewportExt{1.0, 1.0};
    QTransform world;
    QPointF position; // current position, logical
    bool clockwiseArcs = false;
    // Longest miter, as a multiple of the pen width; sharper miter joins are
    // bevelled.
    double miterLimit = 10.0;
    bool hasClip = false;
    QPainterPath clip; // device coordinates
};

class MetafilePlayback {
public:
    // Text alignment flags of GDI.
    static constexpr uint32_t kAlignUpdateCp = 1;
    static constexpr uint32_t kAlignRight = 2;
    static constexpr uint32_t kAlignCenter = 6;
    static constexpr uint32_t kAlignBottom = 8;
    static constexpr uint32_t kAlignBaseline = 24;
    // Text-output options.
    static constexpr uint32_t kTextOpaque = 2;
    static constexpr uint32_t kTextClipped = 4;

    MetafilePlayback(QPainter& painter, const QTransform& deviceToTarget, double devicePixelsPerMm);
    ~MetafilePlayback();
    MetafilePlayback(const MetafilePlayback&) = delete;
    MetafilePlayback& operator=(const MetafilePlayback&) = delete;

    GdiState& State() { return state_; }
    const GdiState& State() const { return state_; }

    // Object table.
    void StoreObject(uint32_t index, GdiObject object);
    void SelectObject(uint32_t index);
    void DeleteObject(uint32_t index);

    void SaveState();
    void RestoreState(int32_t which);
    void SetClipDirty() { clipDirty_ = true; }
    // A miter limit below 1 is refused, as GDI refuses it.
    void SetMiterLimit(double limit);

    QTransform LogicalToDevice() const;

    // Drawing in logical coordinates; inside a path bracket they add to the path.
    void MoveTo(QPointF p);
    void LineTo(QPointF p);
    void PolylineTo(const QPolygonF& points);
    void PolyBezierTo(const QPolygonF& points);
    void PolyBezier(const QPolygonF& points);
    void Polyline(const QPolygonF& points);
    void Polygons(const std::vector<QPolygonF>& polygons);
    void Polylines(const std::vector<QPolygonF>& polylines);
    void Rectangle(const QRectF& box);
    void RoundRect(const QRectF& box, QSizeF corner);
    void Ellipse(const QRectF& box);
    enum class ArcKind { Arc, ArcTo, Chord, Pie };
    void Arc(ArcKind kind, const QRectF& box, QPointF start, QPointF end);
    void AngleArc(QPointF centre, double radius, double startDeg, double sweepDeg);
    void FillRegion(const QPainterPath& logicalRegion, const GdiBrush& brush);

    // Paths.
    void BeginPath();
    void EndPath();
    void AbortPath();
    void CloseFigure();
    void FillPath();
    void StrokePath();
    void StrokeAndFillPath();
    void SelectClipPath(int mode);

    // Clipping by a device region, by logical rectangles, offset.
    void SelectClipRegion(const QPainterPath& deviceRegion, int mode);
    void ClearClip();
    void IntersectClipRect(const QRectF& logical);
    void ExcludeClipRect(const QRectF& logical);
    void OffsetClip(QPointF logicalOffset);

    void Text(QPointF reference, const QString& text, const std::vector<double>& dx, uint32_t options,
              const QRectF& rect);
    void Image(const QRectF& destination, const QImage& image, const QRectF& source);
    // A block transfer without a source bitmap: fills with the brush, black or white.
    void PatternFill(const QRectF& destination, uint32_t rop);

    const GdiObject* Object(uint32_t index) const;

private:
    QPainterPath ToDevice(const QPainterPath& logical) const;
    void DrawShape(const QPainterPath& logical, bool fill, bool stroke);
    void DrawDevicePath(const QPainterPath& device, bool fill, bool stroke);
    // Puts the current clip on the painter when it differs from the one
    // already there.
    void Prepare();
    // The clip as it goes to the painter: held to the device's range.
    QPainterPath LimitedClip() const;
    // A rectangle of logical coordinates held to the device's range.
    QRectF LimitedLogicalRect(const QRectF& logical) const;
    bool Usable(const QTransform& t) const;
    // The selected pen for a painter whose unit is `deviceScale` reference
    // pixels (1 for logical units mapped by `logicalToDevice`). Its width is
    // held to twice the diagonal of the device's range: a wider pen shows
    // nothing more, and stroking it costs without bound.
    QPen MakePen(double deviceScale, const QTransform& logicalToDevice) const;
    QBrush MakeBrush(const GdiBrush& brush, const QTransform& full) const;
    void CombineClip(const QPainterPath& device, int mode);
    QPainterPath ArcPath(ArcKind kind, const QRectF& box, QPointF start, QPointF end) const;

    QPainter& painter_;
    QTransform base_;
    QTransform deviceToTarget_;
    double pixelsPerMm_;
    bool baseHasClip_ = false;
    QPainterPath baseClip_;
    // The part of the reference device that can reach the painter's device
    // (with a margin): clips and clip rectangles are cut to it, so that no
    // coordinate far beyond the device reaches the rasteriser.
    QRectF deviceLimit_;
    bool clipDirty_ = true;
    // The clip last put on the painter.
    bool clipApplied_ = false;
    bool appliedHasClip_ = false;
    QPainterPath appliedClip_;
    GdiState state_;
    std::vector<GdiState> saved_;
    std::map<uint32_t, GdiObject> objects_;
    bool inPath_ = false;
    QPainterPath path_; // device coordinates
    bool pathReady_ = false;
};

} // namespace vkl
