// How an entity shows itself to the crossing kernel (EntityIntersections.h):
// its outline as value shapes, and the part it takes as the first operand of
// IntersectionsWith.
//
// A class describes its outline once, in DescribeOutline, piece by piece in
// outline order: chains of its own vertices, single directed edges, circles,
// circular arcs, ellipses and elliptic arcs. The kernel crosses unbounded
// lines with these pieces (IntersectionsWithInfiniteLine) and walks the first
// chain of a polyline, polygon or box as its segments. Nothing is stored: a
// chain's vertices need only stay valid while DescribeOutline runs.
#pragma once

#include "entities/core/CVklPos.h"

#include "foundation/geometry/Shapes.h"

#include <cstdint>
#include <span>

namespace vkl {

// The part an entity takes as the first operand of IntersectionsWith, and
// the kind a type code of the other operand must come with for a rule to
// apply (a stored code can name a class the entity is not).
enum class CrossingRole : std::uint8_t {
    None,     // meets nothing as the first operand (arcs, chords, pies)
    Line,     // a straight line: one edge, crossed as an unbounded line
    Polyline, // a polyline class with an open chain of vertices
    Polygon,  // a polyline class whose chain closes back to its first vertex
    Box,      // the box family: the chain of its four corners, closed
    Circle,   // the circle
};

// Receives an outline piece by piece.
class OutlineSink {
public:
    // Segments from each vertex to the next, open.
    virtual void AddChain(std::span<const CVklPos> vertices) = 0;
    // One straight piece, from a to b.
    virtual void AddEdge(const Segment& edge) = 0;
    virtual void AddCircle(const Circle& circle) = 0;
    virtual void AddArc(const CircularArc& arc) = 0;
    virtual void AddEllipse(const Ellipse& ellipse) = 0;
    virtual void AddEllipticArc(const EllipticArc& arc) = 0;

protected:
    OutlineSink() = default;
    OutlineSink(const OutlineSink&) = default;
    OutlineSink& operator=(const OutlineSink&) = default;
    ~OutlineSink() = default;
};

// The pieces as values for VisitOutline.
struct ChainPiece {
    std::span<const CVklPos> vertices;
};

// Calls `visit` with every piece of an outline description: a ChainPiece, a
// Segment, a Circle, a CircularArc, an Ellipse or an EllipticArc (a generic
// lambda, or one overload per piece). `describe` is called with the sink,
// typically [&](OutlineSink& s) { entity.DescribeOutline(s); }.
template <typename Describe, typename Visit> void VisitOutline(Describe&& describe, Visit&& visit)
{
    class Forward final : public OutlineSink {
    public:
        explicit Forward(Visit& v) : visit_(v) {}
        void AddChain(std::span<const CVklPos> vertices) override { visit_(ChainPiece{vertices}); }
        void AddEdge(const Segment& edge) override { visit_(edge); }
        void AddCircle(const Circle& circle) override { visit_(circle); }
        void AddArc(const CircularArc& arc) override { visit_(arc); }
        void AddEllipse(const Ellipse& ellipse) override { visit_(ellipse); }
        void AddEllipticArc(const EllipticArc& arc) override { visit_(arc); }

    private:
        Visit& visit_;
    };
    Forward sink(visit);
    describe(static_cast<OutlineSink&>(sink));
}

} // namespace vkl
