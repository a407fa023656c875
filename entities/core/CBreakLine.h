// The polyline, type code 9, display name "折线": an open chain of straight
// segments through an ordered list of vertices. Segment i joins vertex i to
// vertex i + 1; the last vertex is not joined to the first.
//
// It is the base of every multi-point entity (polygon, Bézier and spline
// curves, double line and the symbols built on them). Whatever a derived
// class does not override behaves as here. Shapes that need its pick queries
// on points of their own use the vertex-chain functions of
// PolylineGeometry.h instead of building a polyline.
//
// The implementation is spread by concern: CBreakLine.cpp (construction,
// vertices, drawing, grips, hit tests, box), CBreakLineEdit.cpp (drags,
// transforms, vertex editing, breaking, fillet, linking, conversions),
// CBreakLineQuery.cpp (the outline for the crossing kernel, nearest point,
// perpendicular foot,
// segment and vertex lookup, key point) and CBreakLineRecord.cpp (the
// stored record).
#pragma once

#include "entities/core/CEntity.h"
#include "entities/core/CLine.h"

#include <QPoint>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CPolygon;

class CBreakLine : public CEntity {
public:
    // The vertices in drawing order, world millimetres. Any count is
    // possible, 0 and 1 included (damaged files, temporary outlines);
    // every operation checks the count before it indexes.
    std::vector<CVklPos> vertices;

    // Empty list, type code 9, name "折线", the base style defaults.
    CBreakLine();
    // The default state, then the given points in order.
    explicit CBreakLine(const std::vector<CVklPos>& points);
    // Style and vertices of the source; the type code is 9 whatever the
    // source's (a polygon copied this way becomes a polyline).
    CBreakLine(const CBreakLine& other);
    // Style and vertices; the type code stays.
    CBreakLine& operator=(const CBreakLine& other) = default;

    // Copies the other's vertices, then its style and display name; the
    // type code stays. The Clone of most derived classes ends with it.
    void Assign(const CBreakLine& other);

    // ---- Vertex access ----
    std::vector<CVklPos> GetPointList() const { return vertices; }
    void SetPointList(const std::vector<CVklPos>& points) { vertices = points; }
    std::int32_t GetPointCount() const;
    // The n − 1 segments as lines with the line's default style; empty for
    // fewer than two vertices.
    std::vector<CLine> GetSegmentLines() const;
    // Pulls the point onto the first vertex closer than `tolerance` screen
    // pixels; false (point unchanged) when there is none.
    bool SnapToVertex(const CVklDrawMode& dm, CVklPos& point, double tolerance) const;
    // The outline as the drawing layer flattens it: the path of
    // AddOutlineToPath with every curve replaced by straight pieces no
    // farther than 1 / (points in the path) pixels from it, as integer
    // device pixels. Empty when the outline has no segment.
    std::vector<QPoint> GetFlattenedOutline(const CVklDrawMode& dm) const;

    // ---- Editing (plain operations) ----
    // The segment drag: the first segment under `from` whose midpoint lies
    // within the pick tolerance moves parallel so that its line passes
    // through `to`; its two vertices follow, the count stays.
    void MoveSegmentAtMidpoint(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to);
    // Splits at an interior vertex: this keeps v[0] .. v[i], the returned
    // copy (same class and style) v[i] .. v[n − 1]; null for any other index.
    std::unique_ptr<CEntity> SplitAtVertex(std::int32_t index);
    // Cuts the stretch from the picked point to its neighbouring vertex in
    // the direction of `toward`; the point is pulled onto the grip or the
    // inserted vertex. Returns the part beyond the cut, if any.
    std::unique_ptr<CEntity> TrimToward(CVklPos& point, const CVklPos& toward, const CVklDrawMode& dm);
    // Which ends LinkWith joins: this polyline's end, then the other's.
    enum LinkMode : std::int32_t {
        LinkFirstToFirst = 0,
        LinkFirstToLast = 1,
        LinkLastToFirst = 2,
        LinkLastToLast = 3,
    };
    // Joins the other polyline's vertices to this one at the ends the mode
    // (a LinkMode) names. 1 when linked, else 0.
    std::int32_t LinkWith(const CBreakLine* other, std::int32_t mode);
    // A polygon of the same vertices and style; null below three vertices.
    std::unique_ptr<CPolygon> ToPolygon() const;
    // The spline curve through the same vertices with this style (the
    // display name included).
    std::unique_ptr<CEntity> ToCurveline() const;

    // ---- Geometry queries (plain operations) ----
    // The midpoint of the segment under the point, when it lies within the
    // pick tolerance of the point.
    bool GetSegmentMidpointAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& midpoint) const;
    // Index of the first vertex equal to the point (SamePos), −1 for none.
    std::int32_t IndexOfVertex(const CVklPos& point) const;
    bool HasVertex(const CVklPos& point) const;

    // ---- CEntity operations, in their fixed order ----
    ~CBreakLine() override;
    std::unique_ptr<CEntity> Clone() const override;
    bool IsEqual(const CEntity& other) const override;
    void InitDefaults() override;
    void Draw(const CVklDrawMode& dm) override;
    void AddOutlineToPath(const CVklDrawMode& dm, QPainterPath& path) const override;
    void DrawGrips(const CVklDrawMode& dm) override;
    bool HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const override;
    int GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const override;
    bool GetVertexAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& vertex, double tolerance) const override;
    bool GetMidpointAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& midpoint,
                       double tolerance) const override;
    bool HitSegment(const CVklDrawMode& dm, const CVklPos& point, double tolerance, CVklPos& first,
                    CVklPos& second) const override;
    bool HitSegmentIndex(const CVklDrawMode& dm, const CVklPos& point, double tolerance, int& index) const override;
    bool NearestPoint(const CVklDrawMode& dm, const CVklPos& point, CVklPos& nearest) const override;
    bool PerpendicularFoot(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& picked,
                           CVklPos& foot) const override;
    bool FindSegment(const vkl::Segment& line, int& firstIndex, int& secondIndex) const override;
    bool IsInsideRect(double minX, double minY, double maxX, double maxY) const override;
    void GetBoundRect(CBoundRect& box) const override;
    bool IntersectsRect(const CBoundRect& rect, const CVklDrawMode& dm) const override;
    CVklPos GetStartPoint() const override;
    CVklPos GetEndPoint() const override;
    void MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode) override;
    void Rotate(const CVklPos& centre, double angle) override;
    void Mirror(const CVklPos& axis1, const CVklPos& axis2) override;
    void Scale(const CVklPos& centre, double factorX, double factorY) override;
    bool AddPoint(const CVklDrawMode& dm, CVklPos& point) override;
    void DeletePoint(const CVklDrawMode& dm, const CVklPos& point) override;
    std::unique_ptr<CEntity> BreakAt(const CVklDrawMode& dm, const CVklPos& point) override;
    std::unique_ptr<CEntity> BreakBetween(const CVklDrawMode& dm, const CVklPos& a, const CVklPos& b) override;
    std::vector<std::unique_ptr<CEntity>> FilletCorner(const CVklDrawMode& dm, const CVklPos& a, const CVklPos& b,
                                                       const CVklPos& third) override;
    bool SnapKeyPoint(CVklPos& point) const override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;
    vkl::CrossingRole GetCrossingRole() const override;
    void DescribeOutline(vkl::OutlineSink& sink) const override;

    // ---- Operations of the polyline family, after CEntity's ----
    // Crossings of this polyline's segments with the line's segment: points
    // on both segments.
    virtual void IntersectWithLine(const vkl::Segment& line, std::vector<CVklPos>& points) const;
    // Crossings with the other's edges (its segments and, for a polygon, its
    // closing edge), grouped by the other's edges.
    virtual void IntersectWithPolyline(const CBreakLine& other, std::vector<CVklPos>& points) const;
    // The two pieces outside the vertices equal to A and B (v[0] .. v[lo] and
    // v[hi] .. v[n − 1], each only with two or more vertices), as copies of
    // this entity; this polyline is not changed.
    virtual std::pair<std::unique_ptr<CEntity>, std::unique_ptr<CEntity>>
    SubPointList(const CVklDrawMode& dm, const CVklPos& a, const CVklPos& b) const;

protected:
    // The vertices in device millimetres, as the drawing layer takes them.
    std::vector<TPos2D> DeviceVertices(const CVklDrawMode& dm) const;

    // The grip drag of one vertex: the first vertex closer than the pick
    // tolerance to `from` becomes `to`. False when no vertex is that close.
    bool DragVertex(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to);
    // The segment drag of MoveSegmentAtMidpoint; false when no segment
    // qualifies.
    bool DragSegment(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to);
};
