// The elliptic arc, type code 46, display name "椭圆弧": a piece of the
// ellipse inscribed in a box. The box stays the whole ellipse's box; a start
// angle and a signed sweep, in degrees, select the arc.
//
// Angles are measured from the box's own x axis (topLeft → topRight),
// clockwise on the screen, and name the ray from the centre that meets the
// ellipse (polar angles, as the drawing layer's arcs take them). A positive
// sweep runs clockwise on the screen. The start angle is kept in no range.
#pragma once

#include "entities/shapes/CEllipse.h"

class CEllipseArc : public CEllipse {
public:
    double startAngle = 0.0;
    double sweepAngle = 0.0;

    CEllipseArc();
    // The box's corners with the given start and sweep, in a new entity's style.
    CEllipseArc(const CRectangle& box, double start, double sweep);
    CEllipseArc(const CEllipseArc& other);
    CEllipseArc& operator=(const CEllipseArc& other);

    // Whether an absolute screen-sense angle (degrees) lies on the arc.
    bool IsAngleOnArc(double angle) const;
    // The end angle: start + sweep, brought back into the turn of the start.
    double GetEndAngle() const;
    // The box's rotation in screen-sense degrees.
    double GetRotationDegrees() const;
    // The arc as a value shape (the ellipse, the rotation and both angles).
    vkl::EllipticArc GetArcShape() const;
    // Screen-sense angle of a point relative to the box's x axis (degrees).
    double RelativeAngle(const CVklPos& point) const;
    // Offset of a point's relative angle from the start, along the arc's
    // direction: [0, 360) for a positive sweep, (−360, 0] for a negative one.
    double OffsetAlongArc(double relativeAngle) const;
    // Moves one end of the arc into the direction of the target; the other
    // end and the direction of turning stay.
    void DragEndTo(const CVklPos& target);
    void DragStartTo(const CVklPos& target);

    // ---- CEntity operations, in their fixed order ----
    ~CEllipseArc() override;
    std::unique_ptr<CEntity> Clone() const override;
    bool IsEqual(const CEntity& other) const override;
    void InitDefaults() override;
    void Draw(const CVklDrawMode& dm) override;
    void AddOutlineToPath(const CVklDrawMode& dm, QPainterPath& path) const override;
    void DrawGrips(const CVklDrawMode& dm) override;
    bool HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const override;
    int GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const override;
    bool NearestPoint(const CVklDrawMode& dm, const CVklPos& point, CVklPos& nearest) const override;
    bool IsInsideRect(double minX, double minY, double maxX, double maxY) const override;
    CVklPos GetStartPoint() const override;
    CVklPos GetEndPoint() const override;
    void MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode) override;
    std::unique_ptr<CEntity> BreakAt(const CVklDrawMode& dm, const CVklPos& point) override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;
    void DescribeOutline(vkl::OutlineSink& sink) const override;
    // Keeps the stretch from the start to the nearer pick and the one from
    // the farther pick to the end; the piece between is dropped.
    std::pair<std::unique_ptr<CEntity>, std::unique_ptr<CEntity>>
    BreakClosedBetween(const CVklDrawMode& dm, const CVklPos& a, const CVklPos& b) override;

private:
    // The point of the ellipse on the ray at a relative angle (degrees).
    CVklPos PointAtAngle(double angle) const;
};
