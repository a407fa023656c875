// The double line, type code 22, display name "平行线": a centre polyline
// (the vertex list) drawn as two parallel side outlines `spacing` apart,
// optionally closed, with optional caps across its two ends and a fill of
// the band between the outlines.
//
// The side outlines are those of OffsetPointList (first the right one, then
// the left one), computed anew by every operation that needs them. What is
// not overridden here is the polyline's and works on the centre line alone:
// the outline path, drags, transforms, deleting and breaking (the pieces are
// clones, so double lines with the same spacing and flags).
//
// CDBbreakLine.cpp holds construction, drawing and the record;
// CDBbreakLineQuery.cpp the grips, hit tests and geometric queries.
#pragma once

#include "entities/core/CBreakLine.h"
#include "entities/core/PolylineGeometry.h"

#include <memory>
#include <vector>

class CDBbreakLine : public CBreakLine {
public:
    // Distance between the side outlines (world mm); each lies half of it
    // from the centre line.
    double spacing = 2.0;
    // The centre line and both outlines are closed rings.
    bool closed = false;
    // Caps across the first and the last vertex (open double lines only).
    bool startCap = true;
    bool endCap = true;

    // The polyline's default state, type 22, "平行线", spacing 2, open, both
    // caps; the style keeps the entity defaults.
    CDBbreakLine();
    // The default state, then the given centre-line points in order.
    explicit CDBbreakLine(const std::vector<CVklPos>& points);
    CDBbreakLine(const CDBbreakLine& other);
    // Style, display name, brush, vertices, spacing and the three flags.
    CDBbreakLine& operator=(const CDBbreakLine& other) = default;

    void GetEndCaps(bool& start, bool& end) const;
    void SetEndCaps(bool start, bool end);
    // The two side outlines, one point per vertex; both empty below two
    // vertices.
    void GetSideOutlines(std::vector<CVklPos>& a, std::vector<CVklPos>& b) const;

    // ---- CEntity operations, in their fixed order ----
    ~CDBbreakLine() override;
    std::unique_ptr<CEntity> Clone() const override;
    bool IsEqual(const CEntity& other) const override;
    void InitDefaults() override;
    void Draw(const CVklDrawMode& dm) override;
    void DrawGrips(const CVklDrawMode& dm) override;
    bool HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const override;
    int GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const override;
    bool GetVertexAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& vertex, double tolerance) const override;
    bool HitSegmentIndex(const CVklDrawMode& dm, const CVklPos& point, double tolerance, int& index) const override;
    bool NearestPoint(const CVklDrawMode& dm, const CVklPos& point, CVklPos& nearest) const override;
    bool PerpendicularFoot(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& picked,
                           CVklPos& foot) const override;
    void GetBoundRect(CBoundRect& box) const override;
    bool IntersectsRect(const CBoundRect& rect, const CVklDrawMode& dm) const override;
    // Scales the centre line; the spacing by the mean of the two factors.
    void Scale(const CVklPos& centre, double factorX, double factorY) override;
    bool AddPoint(const CVklDrawMode& dm, CVklPos& point) override;
    // A double line has no corner fillet: empty, nothing changes.
    std::vector<std::unique_ptr<CEntity>> FilletCorner(const CVklDrawMode& dm, const CVklPos& a, const CVklPos& b,
                                                       const CVklPos& third) override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;
    void DescribeOutline(vkl::OutlineSink& sink) const override;

private:
    // Fills the band between the outlines (and the seam of a closed line)
    // in the entity's style without outline.
    void FillBand(const CVklDrawMode& dm) const;
    // The points as a chain that is closed when the double line is.
    vkl::VertexChain Ring(const std::vector<CVklPos>& points) const { return {points, closed}; }
};
