// The Bézier curve, type code 11, display name "曲线": a chain of cubic
// Bézier segments whose control points are the polyline's vertex list.
// Anchors (indices 0, 3, 6, ...) lie on the curve; the points between them
// are the handles (see BezierGeometry.h). The class adds no fields.
//
// Drawing, the outline path, grips, hit tests, drags, point insertion and
// deletion, breaking and the corner fillet follow the meaning of the control
// points; everything else is the polyline's, on the control points (the box
// is the box of the control points, the record the polyline's with type 11).
//
// A stored list that is not 3k + 1 long is walked in whole segments only:
// the incomplete trailing group is neither drawn nor hit.
//
// CBezierLine.cpp holds construction, drawing, the outline and the hit
// tests; CBezierLineEdit.cpp the drags and the point and break operations.
#pragma once

#include "entities/core/CBreakLine.h"

#include <memory>
#include <vector>

class CBezierLine : public CBreakLine {
public:
    // The polyline's default state with the style reset, type 11, "曲线".
    CBezierLine();
    // The default state, then the given control points in order.
    explicit CBezierLine(const std::vector<CVklPos>& points);
    // The other's control points with the default style.
    CBezierLine(const CBezierLine& other);
    // Style, display name, brush and control points.
    CBezierLine& operator=(const CBezierLine& other) = default;

    // The anchors in order.
    std::vector<CVklPos> GetAnchorPoints() const;
    // One four-point copy (default style) per complete segment; for four
    // points or fewer one copy of the whole curve.
    std::vector<std::unique_ptr<CBezierLine>> SplitIntoSegments() const;
    // Pulls the point onto the first anchor closer than the tolerance.
    bool SnapToAnchor(const CVklDrawMode& dm, CVklPos& point, double tolerance) const;
    // True for the first segment whose control-point box holds the point
    // strictly inside and whose drawn outline passes under it.
    bool HitTestSegments(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const;
    // The point lies on the stroke of the outline path widened to twice the
    // tolerance times the pen's device width.
    bool IsOnOutline(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const;
    // The curve, filled and stroked in the entity's style.
    void DrawCurve(const CVklDrawMode& dm);
    // The curve and its dotted handle lines.
    void DrawWithHandles(const CVklDrawMode& dm);

    // ---- CEntity operations, in their fixed order ----
    ~CBezierLine() override;
    std::unique_ptr<CEntity> Clone() const override;
    void InitDefaults() override;
    void Draw(const CVklDrawMode& dm) override;
    void AddOutlineToPath(const CVklDrawMode& dm, QPainterPath& path) const override;
    void DrawGrips(const CVklDrawMode& dm) override;
    bool HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const override;
    int GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const override;
    CVklPos GetStartPoint() const override;
    CVklPos GetEndPoint() const override;
    void MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode) override;
    void Mirror(const CVklPos& axis1, const CVklPos& axis2) override;
    bool AddPoint(const CVklDrawMode& dm, CVklPos& point) override;
    void DeletePoint(const CVklDrawMode& dm, const CVklPos& point) override;
    std::unique_ptr<CEntity> BreakAt(const CVklDrawMode& dm, const CVklPos& point) override;
    std::unique_ptr<CEntity> BreakBetween(const CVklDrawMode& dm, const CVklPos& a, const CVklPos& b) override;
    std::vector<std::unique_ptr<CEntity>> FilletCorner(const CVklDrawMode& dm, const CVklPos& a, const CVklPos& b,
                                                       const CVklPos& third) override;

private:
    // The grip drag of a handle or an anchor; false when no control point
    // lies within the pick tolerance of `from`.
    bool DragControlPoint(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to);
};
