// The circular arc, type code 5, display name "圆弧", and the base of the
// chord and the pie. An arc is three points only: start, end and a third
// point on the arc that decides which of the two arcs between the ends is
// meant. Centre, radius, direction and sweep are worked out from them each
// time they are needed.
//
// A sweep is signed: positive when the arc runs clockwise from start to end
// (y up), negative counter-clockwise. Operations that work on the radius use
// it rounded to 2 decimals; the bounding box uses the exact one.
#pragma once

#include "entities/core/CEntity.h"

#include "foundation/geometry/Shapes.h"

#include <functional>
#include <utility>
#include <vector>

class CBreakLine;

class CArc : public CEntity {
public:
    CVklPos startPoint;
    CVklPos endPoint;
    CVklPos thirdPoint;

    CArc();
    CArc(const CArc& other);
    CArc(const CVklPos& start, const CVklPos& end, const CVklPos& third);
    // The arc about the centre from start to end, clockwise when set.
    CArc(const CVklPos& centre, const CVklPos& start, const CVklPos& end, bool clockwise);
    CArc& operator=(const CArc& other);

    // Style and the three points of the other arc; the type code stays.
    void Assign(const CArc& other);
    void SetPoints(const CVklPos& start, const CVklPos& end, const CVklPos& third);
    // Start and end as given; the third point in the middle of the requested arc.
    void SetFromCentre(const CVklPos& centre, const CVklPos& start, const CVklPos& end, bool clockwise);
    void GetEndPoints(CVklPos& start, CVklPos& end) const;
    // Centre of the circle through the three points; (0, 0) when collinear.
    CVklPos CircleThrough3Points() const;
    double GetSweep() const;
    // The point halfway along the arc.
    CVklPos GetMidPoint() const;
    // Whether the point's direction from the centre lies within the sweep.
    bool IsWithinSweep(const CVklPos& point) const;
    // The radius rounded to 2 decimals.
    double GetRadius() const;
    // The arc as a value shape: the circle through the three points with the
    // radius rounded as GetRadius, and the sweep IsWithinSweep tests.
    vkl::CircularArc GetArcShape() const;
    // Every point moves along its ray from the centre to the distance |r|.
    void SetRadiusAboutCentre(double r);
    // Keeps the ends and rebuilds the third point for the radius |r|; refuses
    // with a message a radius below half the chord.
    bool SetRadiusKeepEnds(double r);
    // Cuts the stretch between two picks out of the arc: the pieces before
    // and after it (clones of this arc), either possibly null.
    std::pair<std::unique_ptr<CArc>, std::unique_ptr<CArc>> SplitBetween(const CVklDrawMode& dm, const CVklPos& a,
                                                                         const CVklPos& b) const;
    // A plain arc of the same three points and style (display name included):
    // what a chord or a pie keeps of its arc when its lines go.
    std::unique_ptr<CArc> ToPlainArc() const;
    // The older record's centre, start and end: an arc counter-clockwise
    // from start to end about the centre.
    void SetFromLegacyPoints(const CVklPos& centre, const CVklPos& start, const CVklPos& end);

    // ---- CEntity operations, in their fixed order ----
    ~CArc() override;
    std::unique_ptr<CEntity> Clone() const override;
    bool IsEqual(const CEntity& other) const override;
    void InitDefaults() override;
    void Draw(const CVklDrawMode& dm) override;
    void AddOutlineToPath(const CVklDrawMode& dm, QPainterPath& path) const override;
    void DrawGrips(const CVklDrawMode& dm) override;
    bool HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const override;
    int GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const override;
    bool GetVertexAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& vertex, double tolerance) const override;
    bool NearestPoint(const CVklDrawMode& dm, const CVklPos& point, CVklPos& nearest) const override;
    bool IsInsideRect(double minX, double minY, double maxX, double maxY) const override;
    void GetBoundRect(CBoundRect& box) const override;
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
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;
    void DescribeOutline(vkl::OutlineSink& sink) const override;

protected:
    // Whether the third point's direction lies outside the counter-clockwise
    // way from start to end (the test behind direction and sweep).
    bool IsClockwise() const;
    // The break of an arc closed by straight lines (the chord line, the two
    // radii), the lines taken as one polyline through `lineVertices` in this
    // style. Both picks on the lines: the lines broken between them, the
    // whole arc as a plain arc and the second piece of the lines, or the arc
    // alone when `linesGone` (the lines with both picks inserted, A, B) says
    // nothing of the lines stays. Both picks on the arc: a plain copy of the
    // arc cut between them, the whole lines and the second arc piece.
    // Otherwise nothing. A and B take the points the cut was made at.
    std::vector<std::unique_ptr<CEntity>>
    BreakArcAndLines(const CVklDrawMode& dm, CVklPos& a, CVklPos& b, const std::vector<CVklPos>& lineVertices,
                     const std::function<bool(const CBreakLine&, const CVklPos&, const CVklPos&)>& linesGone) const;
};
