// The road, type code 41, display name "道路线": a double line whose centre
// polyline has rounded corners. Every interior vertex of the clicked centre
// line becomes a corner with a circular fillet, and the road is drawn as its
// two edges (the centre line offset by half the road width) with concentric
// arcs at the corners, the area between them filled with the fill style.
//
// Centre-line layout: S, T1in, C1, T1out, …, Tkin, Ck, Tkout, E: the first
// point, three points per corner (the tangent point on the incoming leg, the
// corner vertex, the tangent point on the outgoing leg) and the last point,
// 2 + 3k points in all; lists of 0, 1 or 2 points are roads without corners.
// The corner at index c (2, 5, 8, …) has its tangent points at c − 1 and
// c + 1, both at its radius |P[c] − P[c − 1]| from it. Lists of another
// length can only come from a file: every operation stays inside them.
//
// The road is the base of the crossroads and the three-way junction: the
// family adds BuildRoadOutline, the edge pieces that drawing, hit tests and
// the box work from, and AddRoadPieces, which turns one outline into pieces.
// The pieces are temporary plain entities (lines, arcs, polylines) that live
// for one call. What the road does not override is the double line's: the
// record, equality, rotation, mirroring, scaling (width by the mean factor),
// the window tests and the crossings of the centre line with other entities
// (the road reports none with an unbounded line).
//
// CDBLineArc.cpp holds construction, the outline pieces, drawing, hit tests
// and the box; CDBLineArcEdit.cpp the drags and point editing.
#pragma once

#include "entities/core/CDBbreakLine.h"

#include <cstdint>
#include <memory>
#include <vector>

class CDBLineArc : public CDBbreakLine {
public:
    // Empty centre line, type 41, "道路线", width 8, the three flags 0.
    CDBLineArc();
    // A road through a plain centre polyline: every interior vertex becomes a
    // corner of the wanted radius, cut to a third of a leg wherever it
    // exceeds half of that leg; two neighbouring corners never overlap.
    CDBLineArc(const std::vector<CVklPos>& points, double radius);
    CDBLineArc(const CDBLineArc& other);
    // Style, centre line, width and flags; the type code stays.
    CDBLineArc& operator=(const CDBLineArc& other) = default;

    // The centre-line layout with corner triples of a plain polyline and a
    // wanted radius (the construction above).
    static std::vector<CVklPos> CornerLayout(const std::vector<CVklPos>& points, double radius);
    // Appends the pieces of one outline laid out like the centre line: the
    // straight stretches (left out where they have no length) and, for
    // every triple, the arc tangent to its two legs or, where no arc can be
    // made, the three points as a polyline. An outline of two points is one
    // polyline; fewer give nothing.
    static void AddRoadPieces(vkl::EntityList& pieces, const std::vector<CVklPos>& outline);
    // Re-places the tangent points of the corner at `index` at the radius,
    // toward its neighbouring main vertices. False, nothing changed, when the
    // radius would pass a neighbouring tangent point or end; true without a
    // change for an index that is no interior corner.
    bool AdjustCorner(std::int32_t index, double radius);
    // |P[index] − P[index − 1]| for an interior index, else 0: the current
    // radius of a corner.
    double LegLength(std::int32_t index) const;

    // ---- CEntity operations, in their fixed order ----
    ~CDBLineArc() override;
    std::unique_ptr<CEntity> Clone() const override;
    void InitDefaults() override;
    void Draw(const CVklDrawMode& dm) override;
    void DrawGrips(const CVklDrawMode& dm) override;
    bool HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const override;
    int GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const override;
    void GetBoundRect(CBoundRect& box) const override;
    void MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode) override;
    bool AddPoint(const CVklDrawMode& dm, CVklPos& point) override;
    void DeletePoint(const CVklDrawMode& dm, const CVklPos& point) override;
    // A road is never broken: nothing changes, no piece is made.
    std::unique_ptr<CEntity> BreakAt(const CVklDrawMode& dm, const CVklPos& point) override;
    std::unique_ptr<CEntity> BreakBetween(const CVklDrawMode& dm, const CVklPos& a, const CVklPos& b) override;
    // Nothing meets an unbounded line; the centre line is the chain that
    // meets other entities.
    void DescribeOutline(vkl::OutlineSink& sink) const override;
    void DescribeCrossingChain(vkl::OutlineSink& sink) const override;

    // ---- Operation of the road family, after the polyline family's ----
    // Appends the edge pieces, new entities owned by the caller: along the
    // left edge from the start to the end, then back along the right edge.
    virtual void BuildRoadOutline(vkl::EntityList& pieces) const;

protected:
    // The road's drawing over the pieces of BuildRoadOutline: the area they
    // enclose filled with the fill style, then each piece in the pen.
    void DrawRoadPieces(const CVklDrawMode& dm) const;
    // The corner indices 2, 5, 8, … that lie inside the list.
    std::vector<std::size_t> CornerIndices() const;
};
