// The polygon, type code 13, display name "多边形": a polyline whose last
// vertex is joined back to its first by an implied closing edge. No closing
// vertex is stored; the edge from v[n − 1] to v[0] exists only in the
// overrides below. Everything else (equality, outline path, box, transforms,
// breaking, the record) is the polyline's and works on the open chain.
//
// The pick queries are the closed vertex chain's of PolylineGeometry.h, which
// the box family uses on its corners as well.
#pragma once

#include "entities/core/CBreakLine.h"
#include "entities/core/PolylineGeometry.h"

#include <QPainterPath>

class CPolygon : public CBreakLine {
public:
    // The polyline's default state with type code 13 and name "多边形".
    CPolygon();
    // The default state, then the given points in order.
    explicit CPolygon(const std::vector<CVklPos>& points);
    CPolygon(const CPolygon& other);
    CPolygon& operator=(const CPolygon& other) = default;

    // The midpoint of the edge under the point (the closing edge included)
    // when it lies within the pick tolerance.
    bool GetSegmentMidpointAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& midpoint) const;
    // Opens the polygon at the edge under the point: a new polyline (type 9,
    // this style) from that edge's end vertex round to its start vertex.
    // Null near v[0] or v[n − 1], off every edge, or below two vertices.
    std::unique_ptr<CBreakLine> BreakToPolyline(const CVklDrawMode& dm, const CVklPos& point) const;
    // The area of the polygon in device pixels (vertices truncated towards
    // zero) with the winding fill rule, for clipping.
    QPainterPath CreateRegion(const CVklDrawMode& dm) const;

    // ---- CEntity operations, in their fixed order ----
    ~CPolygon() override;
    std::unique_ptr<CEntity> Clone() const override;
    void InitDefaults() override;
    void Draw(const CVklDrawMode& dm) override;
    void DrawGrips(const CVklDrawMode& dm) override;
    bool HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const override;
    int GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const override;
    bool GetMidpointAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& midpoint,
                       double tolerance) const override;
    bool HitSegment(const CVklDrawMode& dm, const CVklPos& point, double tolerance, CVklPos& first,
                    CVklPos& second) const override;
    bool NearestPoint(const CVklDrawMode& dm, const CVklPos& point, CVklPos& nearest) const override;
    bool PerpendicularFoot(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& picked,
                           CVklPos& foot) const override;
    bool IntersectsRect(const CBoundRect& rect, const CVklDrawMode& dm) const override;
    // A grip drag also moves the closing edge by its midpoint grip.
    void MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode) override;
    bool AddPoint(const CVklDrawMode& dm, CVklPos& point) override;
    std::vector<std::unique_ptr<CEntity>> FilletCorner(const CVklDrawMode& dm, const CVklPos& a, const CVklPos& b,
                                                       const CVklPos& third) override;
    vkl::CrossingRole GetCrossingRole() const override;
    void DescribeOutline(vkl::OutlineSink& sink) const override;

private:
    // The vertices as a closed chain for the pick queries.
    vkl::VertexChain Chain() const { return {vertices, true}; }
    // The vertices followed by v[0] again, as a polyline: the material the
    // corner fillet cuts its pieces from.
    CBreakLine ClosedOutline() const;
};
