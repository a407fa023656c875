#include "foundation/draw/FillCutting.h"

#include <QPolygonF>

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

class Cutter {
public:
    Cutter(const QTransform& toDevice, const QRectF& window) : toDevice_(toDevice), window_(window) {}

    // Appends a cubic from the current corner: kept where its hull lies in
    // the window, a straight chord where its hull misses the window (the
    // winding of every point in the window stays), halved in between.
    void AddCurve(const std::array<QPointF, 4>& curve, std::vector<Corner>& corners) const
    {
        // Deep enough to bring a curve of the largest doubles down to the
        // window; a piece still across the window's edge at that depth
        // becomes its chord.
        constexpr int kMaxDepth = 1100;
        struct Piece {
            std::array<QPointF, 4> points;
            int depth;
        };
        std::vector<Piece> stack{{curve, 0}};
        while (!stack.empty()) {
            const Piece piece = stack.back();
            stack.pop_back();
            const QRectF hull = toDevice_.map(QPolygonF({piece.points[0], piece.points[1], piece.points[2],
                                                         piece.points[3]}))
                                    .boundingRect();
            if (window_.contains(hull)) {
                corners.push_back({piece.points[3], true, piece.points[1], piece.points[2]});
            } else if (!window_.intersects(hull) || piece.depth >= kMaxDepth) {
                corners.push_back(Corner::Straight(piece.points[3]));
            } else {
                std::array<QPointF, 4> first, second;
                Halve(piece.points, first, second);
                stack.push_back({second, piece.depth + 1}); // drawn after the first
                stack.push_back({first, piece.depth + 1});
            }
        }
    }

private:
    QTransform toDevice_;
    QRectF window_;
};

} // namespace

QPainterPath CutFillToDevice(const QPainterPath& path, const QTransform& toDevice, const QRectF& deviceRect)
{
    const QRectF window =
        deviceRect.adjusted(-kFillCutMargin, -kFillCutMargin, kFillCutMargin, kFillCutMargin);
    if (path.isEmpty() || window.contains(toDevice.mapRect(path.controlPointRect())))
        return path;
    bool invertible = false;
    const QTransform toWorld = toDevice.inverted(&invertible);
    if (!invertible)
        return path;

    // The window's corners in the path's own coordinates; each side keeps
    // what lies on the window's side of it.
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
            cutter.AddCurve({corners.back().point, QPointF(element.x, element.y), QPointF(c2.x, c2.y),
                             QPointF(end.x, end.y)},
                            corners);
            i += 2;
        } else {
            corners.push_back(Corner::Straight(QPointF(element.x, element.y)));
        }
    }
    flush();
    return cut;
}

} // namespace vkl
