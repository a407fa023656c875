// The value shapes of plane geometry: a segment, an axis-aligned box, a
// circle and a circular arc, an ellipse and an elliptic arc, and a polyline
// seen as a span of points. They hold numbers only (no allocation, no
// identity, no style), are copied freely, and are what the free functions of
// ShapeQueries.h and Crossings.h answer questions about. Entities describe
// themselves in these shapes instead of building other entities as
// temporaries.
//
// Units are those of the points (world millimetres in the entity code),
// angles radians counter-clockwise from +x with y up unless a field says
// otherwise.
#pragma once

#include "foundation/geometry/TPos2D.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <span>

namespace vkl {

// The tolerance of a hit test: a point hits a shape when it lies closer to it
// than `distance` (in the units of the points). Named, so that a tolerance is
// never confused with a coordinate or a length at a call site.
struct HitTolerance {
    double distance = 0.0;
};

// The straight piece from a to b; as an unbounded line, the line through a
// and b directed from a to b.
struct Segment {
    TPos2D a;
    TPos2D b;
};

// An axis-aligned box. Built only from its extremes, so that Min() ≤ Max()
// holds on both axes whatever order the corners come in.
class Box {
public:
    // The empty box at the origin.
    constexpr Box() = default;

    // The box spanned by two corners given in any order.
    static constexpr Box Spanning(const TPos2D& p, const TPos2D& q)
    {
        return Box({std::min(p.x, q.x), std::min(p.y, q.y)}, {std::max(p.x, q.x), std::max(p.y, q.y)});
    }
    static constexpr Box Of(const Segment& s) { return Spanning(s.a, s.b); }

    constexpr const TPos2D& Min() const { return min_; }
    constexpr const TPos2D& Max() const { return max_; }
    constexpr double Width() const { return max_.x - min_.x; }
    constexpr double Height() const { return max_.y - min_.y; }

    // The smallest box that holds this one and the point.
    constexpr Box Including(const TPos2D& p) const
    {
        return Box({std::min(min_.x, p.x), std::min(min_.y, p.y)}, {std::max(max_.x, p.x), std::max(max_.y, p.y)});
    }

private:
    constexpr Box(const TPos2D& lo, const TPos2D& hi) : min_(lo), max_(hi) {}

    TPos2D min_;
    TPos2D max_;
};

struct Circle {
    TPos2D centre;
    double radius = 0.0;
};

// A part of a circle: the directions from the centre that lie on the
// counter-clockwise way from startAngle to endAngle, or off it when
// `clockwise` is set (the arc then runs clockwise from start to end). Equal
// start and end angles hold every direction unless `clockwise` is set.
struct CircularArc {
    Circle circle;
    double startAngle = 0.0;
    double endAngle = 0.0;
    bool clockwise = false;
};

// An ellipse: half axes along its own x and y axes, the x axis turned by
// `rotation` about the centre.
struct Ellipse {
    TPos2D centre;
    double halfAxisX = 0.0;
    double halfAxisY = 0.0;
    double rotation = 0.0;
};

// A part of an ellipse, in the degrees of the drawing layer: polar angles
// measured clockwise on the screen (y down) from the screen's +x axis.
// `rotationDeg` is the ellipse's own x axis in that sense; the arc starts
// `startDeg` beyond it and sweeps `sweepDeg` (positive clockwise on the
// screen).
struct EllipticArc {
    Ellipse ellipse;
    double rotationDeg = 0.0;
    double startDeg = 0.0;
    double sweepDeg = 0.0;
};

// A polyline seen through the points of its vertices: segment i joins point i
// to point i + 1; a closed view also joins the last point back to the first.
// The view does not own the points. Points of any type that is a TPos2D and
// nothing more (the entity point) are viewed in place.
class PolylineView {
public:
    constexpr PolylineView() = default;
    constexpr PolylineView(std::span<const TPos2D> points, bool closed = false) : points_(points), closed_(closed) {}
    template <typename Point>
    requires(std::derived_from<Point, TPos2D> &&
             sizeof(Point) == sizeof(TPos2D)) constexpr PolylineView(std::span<const Point> points, bool closed = false)
        : points_(points.data(), points.size()), closed_(closed)
    {
    }

    constexpr std::size_t PointCount() const { return points_.size(); }
    constexpr const TPos2D& Point(std::size_t i) const { return points_[i]; }
    constexpr bool Closed() const { return closed_; }
    // Open: one fewer than the points; closed: as many as the points (two
    // points or more), the last one the closing segment.
    constexpr std::size_t SegmentCount() const
    {
        const std::size_t n = points_.size();
        if (n < 2)
            return 0;
        return closed_ ? n : n - 1;
    }
    constexpr Segment SegmentAt(std::size_t i) const
    {
        const std::size_t next = i + 1 == points_.size() ? 0 : i + 1;
        return {points_[i], points_[next]};
    }

private:
    std::span<const TPos2D> points_;
    bool closed_ = false;
};

} // namespace vkl
