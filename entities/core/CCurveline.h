// The spline curve, type code 23, display name "样条曲线": the cardinal
// spline (tension 0.5) through the polyline's vertices, open or closed.
//
// Only drawing, the outline path, grips, point insertion and the record are
// the spline's own. Picking, grips under the pointer, drags, breaking and
// the geometric queries are the polyline's and work on the control polygon
// (the straight segments between the control points), not on the curve.
#pragma once

#include "entities/core/CBreakLine.h"

#include <memory>
#include <vector>

class CCurveline : public CBreakLine {
public:
    // The curve returns from the last control point to the first.
    bool closed = false;

    // The polyline's default state with the style reset, type 23, open.
    CCurveline();
    // The default state, then the given control points in order.
    explicit CCurveline(const std::vector<CVklPos>& points);
    CCurveline(const CCurveline& other);
    CCurveline& operator=(const CCurveline& other) = default;

    // An open polyline (type 9) through the control points, this style.
    std::unique_ptr<CBreakLine> ToBreakLine() const;
    // Gives the target the Bézier control points of this spline's outline
    // (world coordinates, rounded to whole device pixels on the way) as its
    // vertices, and this spline's style.
    void FillWithBezierPoints(CBreakLine& target, const CVklDrawMode& dm) const;
    // Those Bézier control points: 3(n − 1) + 1 for n ≥ 2 control points,
    // every third one a control point.
    std::vector<CVklPos> GetBezierPoints(const CVklDrawMode& dm) const;

    // ---- CEntity operations, in their fixed order ----
    ~CCurveline() override;
    std::unique_ptr<CEntity> Clone() const override;
    bool IsEqual(const CEntity& other) const override;
    void InitDefaults() override;
    void Draw(const CVklDrawMode& dm) override;
    // The open spline in device pixels (control points truncated toward
    // zero); when closed, the figure is closed by a straight edge.
    void AddOutlineToPath(const CVklDrawMode& dm, QPainterPath& path) const override;
    void DrawGrips(const CVklDrawMode& dm) override;
    // Inserts the point after the control point that starts the stretch of
    // the drawn curve passing under it.
    bool AddPoint(const CVklDrawMode& dm, CVklPos& point) override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;
};
