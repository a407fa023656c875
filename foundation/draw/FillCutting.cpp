#include "foundation/draw/FillCutting.h"

#include <QPolygonF>

#include <algorithm>
#include <array>
#include <vector>

namespace vkl {

namespace {

// A corner of a subpath and the edge that reaches it from the one before: a
// straight edge, or a cubic curve (the curves kept lie wholly in the window,
// so no side of it ever cuts them).
struct Corner {
    QPointF point;
    bool curve = false;
    QPointF control1;
    QPointF control2;

    static Corner Straight(const QPointF& to) { return {to, false, {}, {}}; }
};

// One side of the convex window: points p with a·p + b·p + c >= 0 are in.
struct HalfPlane {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double Side(const QPointF& p) const { return a * p.x() + b * p.y() + c; }
};

// Sutherland–Hodgman against one side; the subpath is taken as closed, its
// first corner reached by the closing straight edge.
std::vector<Corner> ClipBy(const std::vector<Corner>& corners, const HalfPlane& plane)
{
    std::vector<Corner> out;
    if (corners.empty())
        return out;
    out.reserve(corners.size() + 2);
    QPointF previous = corners.back().point;
    double previousSide = plane.Side(previous);
    for (std::size_t i = 0; i < corners.size(); ++i) {
        Corner current = corners[i];
        if (i == 0)
            current.curve = false;
        const double side = plane.Side(current.point);
        const bool in = side >= 0.0;
        if (in != (previousSide >= 0.0)) {
            const double t = previousSide / (previousSide - side);
            out.push_back(Corner::Straight(previous + (current.point - previous) * t));
            current.curve = false;
        }
        if (in)
            out.push_back(current);
        previous = current.point;
        previousSide = side;
    }
    return out;
}

// Splits a cubic at its middle (de Casteljau).
void Halve(const std::array<QPointF, 4>& c, std::array<QPointF, 4>& first, std::array<QPointF, 4>& second)
{
    const QPointF ab = (c[0] + c[1]) / 2, bc = (c[1] + c[2]) / 2, cd = (c[2] + c[3]) / 2;
    const QPointF abc = (ab + bc) / 2, bcd = (bc + cd) / 2, mid = (abc + bcd) / 2;
    first = {c[0], ab, abc, mid};
    second = {mid, bcd, cd, c[3]};
}

// Where a piece of a cubic lies against the window (device pixels).
enum class CurvePlace { Inside, Outside, TooDeep };

// Splits a cubic by the window, in order along it: each piece whose hull lies
// in the window or misses it, or that is still across the window's edge at a
// depth that brings a curve of the largest doubles down to the window, goes
// to `piece` with its place; the rest is halved.
template <typename Sink>
void SplitCubicByWindow(const std::array<QPointF, 4>& curve, const QTransform& toDevice, const QRectF& window,
                        const Sink& piece)
{
    constexpr int kMaxDepth = 1100;
    struct Part {
        std::array<QPointF, 4> points;
        int depth;
    };
    std::vector<Part> stack{{curve, 0}};
    while (!stack.empty()) {
        const Part part = stack.back();
        stack.pop_back();
        const QRectF hull =
            toDevice.map(QPolygonF({part.points[0], part.points[1], part.points[2], part.points[3]})).boundingRect();
        if (window.contains(hull)) {
            piece(part.points, CurvePlace::Inside);
        } else if (!window.intersects(hull)) {
            piece(part.points, CurvePlace::Outside);
        } else if (part.depth >= kMaxDepth) {
            piece(part.points, CurvePlace::TooDeep);
        } else {
            std::array<QPointF, 4> first, second;
            Halve(part.points, first, second);
            stack.push_back({second, part.depth + 1}); // taken after the first
            stack.push_back({first, part.depth + 1});
        }
    }
}

class Cutter {
public:
    Cutter(const QTransform& toDevice, const QRectF& window) : toDevice_(toDevice), window_(window) {}

    // Appends a cubic from the current corner: kept where its hull lies in
    // the window, a straight chord where its hull misses the window (the
    // winding of every point in the window stays), halved in between.
    void AddCurve(const std::array<QPointF, 4>& curve, std::vector<Corner>& corners) const
    {
        // A piece still across the window's edge at the deepest split
        // becomes its chord.
        SplitCubicByWindow(curve, toDevice_, window_, [&](const std::array<QPointF, 4>& points, CurvePlace place) {
            if (place == CurvePlace::Inside)
                corners.push_back({points[3], true, points[1], points[2]});
            else
                corners.push_back(Corner::Straight(points[3]));
        });
    }

private:
    QTransform toDevice_;
    QRectF window_;
};

// The sides of the window around the device, in the path's own
// coordinates: each keeps what lies on the window's side of it.
std::array<HalfPlane, 4> WindowSides(const QTransform& toWorld, const QRectF& window)
{
    const QPolygonF windowCorners = toWorld.map(QPolygonF(window));
    const QPointF centre = toWorld.map(window.center());
    std::array<HalfPlane, 4> sides;
    for (int i = 0; i < 4; ++i) {
        const QPointF from = windowCorners.at(i);
        const QPointF to = windowCorners.at(i + 1);
        HalfPlane plane{-(to.y() - from.y()), to.x() - from.x(), 0.0};
        plane.c = -(plane.a * from.x() + plane.b * from.y());
        if (plane.Side(centre) < 0.0)
            plane = {-plane.a, -plane.b, -plane.c};
        sides[static_cast<std::size_t>(i)] = plane;
    }
    return sides;
}

// One edge of an outline being cut: straight or a cubic kept whole.
struct StrokeEdge {
    QPointF from;
    QPointF to;
    bool curve = false;
    QPointF control1;
    QPointF control2;
};
using StrokePiece = std::vector<StrokeEdge>;

// Collects the visible pieces of one subpath of an outline.
class StrokeCutter {
public:
    StrokeCutter(const std::array<HalfPlane, 4>& sides, const QTransform& toDevice, const QRectF& window)
        : sides_(sides), toDevice_(toDevice), window_(window)
    {
    }

    void Line(const QPointF& from, const QPointF& to)
    {
        // Liang–Barsky against the four sides.
        double t0 = 0.0, t1 = 1.0;
        for (const HalfPlane& plane : sides_) {
            const double a = plane.Side(from), b = plane.Side(to);
            if (a < 0.0 && b < 0.0) {
                Break();
                return;
            }
            if (a < 0.0)
                t0 = std::max(t0, a / (a - b));
            else if (b < 0.0)
                t1 = std::min(t1, a / (a - b));
        }
        if (t0 > t1) {
            Break();
            return;
        }
        const QPointF start = t0 > 0.0 ? from + (to - from) * t0 : from;
        const QPointF end = t1 < 1.0 ? from + (to - from) * t1 : to;
        if (t0 > 0.0)
            Break();
        Add({start, end, false, {}, {}});
        if (t1 < 1.0)
            Break();
    }

    void Curve(const std::array<QPointF, 4>& curve)
    {
        SplitCubicByWindow(curve, toDevice_, window_, [&](const std::array<QPointF, 4>& points, CurvePlace place) {
            if (place == CurvePlace::Inside)
                Add({points[0], points[3], true, points[1], points[2]});
            else if (place == CurvePlace::Outside)
                Break();
            else
                Line(points[0], points[3]);
        });
    }

    // The pieces of the subpath; a closed subpath whose first piece starts
    // where its last ends goes on through that point.
    std::vector<StrokePiece> Finish(bool closed)
    {
        Break();
        if (closed && pieces_.size() > 1 && cut_ && pieces_.front().front().from == pieces_.back().back().to &&
            startsAtStart_ && endsAtStart_) {
            StrokePiece joined = std::move(pieces_.back());
            joined.insert(joined.end(), pieces_.front().begin(), pieces_.front().end());
            pieces_.front() = std::move(joined);
            pieces_.pop_back();
        }
        return std::move(pieces_);
    }

    bool Cut() const { return cut_; }
    void MarkStart(bool atStart) { startsAtStart_ = atStart; }
    void MarkEnd(bool atStart) { endsAtStart_ = atStart; }
    bool Open() const { return !current_.empty(); }
    bool NoPieceYet() const { return pieces_.empty() && current_.empty(); }

private:
    void Add(const StrokeEdge& edge) { current_.push_back(edge); }
    void Break()
    {
        cut_ = true;
        if (!current_.empty())
            pieces_.push_back(std::move(current_));
        current_.clear();
    }

    std::array<HalfPlane, 4> sides_;
    QTransform toDevice_;
    QRectF window_;
    StrokePiece current_;
    std::vector<StrokePiece> pieces_;
    bool cut_ = false;
    bool startsAtStart_ = false;
    bool endsAtStart_ = false;
};

} // namespace

QPainterPath CutFillToDevice(const QPainterPath& path, const QTransform& toDevice, const QRectF& deviceRect)
{
    const QRectF window = deviceRect.adjusted(-kFillCutMargin, -kFillCutMargin, kFillCutMargin, kFillCutMargin);
    if (path.isEmpty() || window.contains(toDevice.mapRect(path.controlPointRect())))
        return path;
    bool invertible = false;
    const QTransform toWorld = toDevice.inverted(&invertible);
    if (!invertible)
        return path;

    const std::array<HalfPlane, 4> sides = WindowSides(toWorld, window);

    // Curves are judged in device pixels, with a pixel of slack so that the
    // curves kept never reach a side of the window.
    const Cutter cutter(toDevice, window.adjusted(1, 1, -1, -1));
    QPainterPath cut;
    cut.setFillRule(path.fillRule());
    std::vector<Corner> corners;
    const auto flush = [&] {
        for (const HalfPlane& plane : sides)
            corners = ClipBy(corners, plane);
        if (corners.size() >= 3) {
            cut.moveTo(corners.front().point);
            for (std::size_t i = 1; i < corners.size(); ++i) {
                const Corner& corner = corners[i];
                if (corner.curve)
                    cut.cubicTo(corner.control1, corner.control2, corner.point);
                else
                    cut.lineTo(corner.point);
            }
            cut.closeSubpath();
        }
        corners.clear();
    };
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (element.isMoveTo()) {
            flush();
            corners.push_back(Corner::Straight(QPointF(element.x, element.y)));
        } else if (element.isCurveTo() && i + 2 < count && !corners.empty()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            cutter.AddCurve(
                {corners.back().point, QPointF(element.x, element.y), QPointF(c2.x, c2.y), QPointF(end.x, end.y)},
                corners);
            i += 2;
        } else {
            corners.push_back(Corner::Straight(QPointF(element.x, element.y)));
        }
    }
    flush();
    return cut;
}

QPainterPath CutStrokeToDevice(const QPainterPath& path, const QTransform& toDevice, const QRectF& deviceRect,
                               double penWidth)
{
    const QRectF window = deviceRect.adjusted(-kFillCutMargin, -kFillCutMargin, kFillCutMargin, kFillCutMargin);
    // The cut ends lie at least the margin from the device; a pen must be
    // far narrower for their caps to stay off it.
    if (path.isEmpty() || !(penWidth < kFillCutMargin / 8) ||
        window.contains(toDevice.mapRect(path.controlPointRect())))
        return path;
    bool invertible = false;
    const QTransform toWorld = toDevice.inverted(&invertible);
    if (!invertible)
        return path;
    const std::array<HalfPlane, 4> sides = WindowSides(toWorld, window);
    const QRectF curveWindow = window.adjusted(1, 1, -1, -1);

    QPainterPath cut;
    const int count = path.elementCount();
    int i = 0;
    while (i < count) {
        // One subpath: from its move to the next move.
        const int first = i;
        const QPointF start(path.elementAt(i).x, path.elementAt(i).y);
        ++i;
        StrokeCutter cutter(sides, toDevice, curveWindow);
        QPointF at = start;
        bool firstEdge = true;
        while (i < count && !path.elementAt(i).isMoveTo()) {
            const QPainterPath::Element element = path.elementAt(i);
            const bool startsHere = cutter.NoPieceYet();
            if (element.isCurveTo() && i + 2 < count) {
                const QPainterPath::Element c2 = path.elementAt(i + 1);
                const QPainterPath::Element end = path.elementAt(i + 2);
                const QPointF to(end.x, end.y);
                cutter.Curve({at, QPointF(element.x, element.y), QPointF(c2.x, c2.y), to});
                at = to;
                i += 3;
            } else {
                const QPointF to(element.x, element.y);
                cutter.Line(at, to);
                at = to;
                ++i;
            }
            if (firstEdge)
                cutter.MarkStart(startsHere && !cutter.NoPieceYet());
            firstEdge = false;
        }
        // A subpath that ends where it began is closed: Qt joins its last
        // edge to its first.
        const bool closed = i - first > 1 && at == start;
        cutter.MarkEnd(cutter.Open() && at == start);
        if (!cutter.Cut()) {
            // Wholly within the window: as it was.
            for (int k = first; k < i; ++k) {
                const QPainterPath::Element element = path.elementAt(k);
                if (element.isMoveTo()) {
                    cut.moveTo(element.x, element.y);
                } else if (element.isCurveTo()) {
                    const QPainterPath::Element c2 = path.elementAt(k + 1);
                    const QPainterPath::Element end = path.elementAt(k + 2);
                    cut.cubicTo(element.x, element.y, c2.x, c2.y, end.x, end.y);
                    k += 2;
                } else {
                    cut.lineTo(element.x, element.y);
                }
            }
            continue;
        }
        for (const StrokePiece& piece : cutter.Finish(closed)) {
            cut.moveTo(piece.front().from);
            for (const StrokeEdge& edge : piece) {
                if (edge.curve)
                    cut.cubicTo(edge.control1, edge.control2, edge.to);
                else
                    cut.lineTo(edge.to);
            }
        }
    }
    return cut;
}

} // namespace vkl
