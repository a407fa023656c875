// The rectangle, type code 3, display name "矩形", and the base of every
// box-framed entity (ellipse, elliptic arc, rounded rectangle, texts, the box
// symbols of the other folders).
//
// The box is kept as four corner points, so that it can lie at any angle.
// Two orders matter and must not be confused:
//   storage order  topLeft, bottomRight, bottomLeft, topRight (fields, record,
//                  SetCorners, the four-corner constructor);
//   outline order  topLeft, topRight, bottomRight, bottomLeft (the walk of
//                  the sides: temporary polygon, region, hit tests).
// Width, height, centre and rotation are derived from the corners on demand.
#pragma once

#include "entities/core/CEntity.h"

#include <QPainterPath>

#include <array>
#include <memory>
#include <vector>

class CCircle;
class CPolygon;

namespace vkl {

// A direction in [0, 2π) pulled onto an axis: to 0 below π/12, to π/2, π or
// 3π/2 strictly within π/12 of them; unchanged otherwise. The window at 0 is
// one-sided (angles just below a full turn stay). The rotation grips of the
// box entities and the text box's turn use it.
double SnapRotationToAxes(double angle);

} // namespace vkl

class CRectangle : public CEntity {
public:
    CVklPos topLeft;
    CVklPos bottomRight;
    CVklPos bottomLeft;
    CVklPos topRight;

    CRectangle();
    // The values are taken unsorted: topLeft (x1, y1), bottomRight (x2, y2).
    CRectangle(double x1, double y1, double x2, double y2);
    // Two opposite corners in any order: an axis-parallel box walked clockwise.
    CRectangle(const CVklPos& p1, const CVklPos& p2);
    // A w × h box centred on the point and turned by the angle (radians).
    CRectangle(const CVklPos& centre, double width, double height, double angle);
    explicit CRectangle(const CBoundRect& box);
    // The four corners in storage order.
    CRectangle(const CVklPos& tl, const CVklPos& br, const CVklPos& bl, const CVklPos& tr);
    CRectangle(const CRectangle& other);
    CRectangle& operator=(const CRectangle& other);

    // Style and corners of another box entity; the type code stays.
    void Assign(const CRectangle& other);
    CVklPos GetTopLeft() const { return topLeft; }
    CVklPos GetBottomRight() const { return bottomRight; }
    CVklPos GetBottomLeft() const { return bottomLeft; }
    CVklPos GetTopRight() const { return topRight; }
    // In storage order.
    void SetCorners(const CVklPos& tl, const CVklPos& br, const CVklPos& bl, const CVklPos& tr);
    // The corners in outline order.
    std::vector<CVklPos> OutlineCorners() const;
    // The same without allocating, for the geometry of the outline.
    std::array<CVklPos, 4> OutlineCornerArray() const { return {topLeft, topRight, bottomRight, bottomLeft}; }

    CVklPos GetCentre() const;
    double GetWidth() const;
    double GetHeight() const;
    // Direction of the top side in [0, 2π).
    double GetAngle() const;
    // Keep the left side; the right corners move along the top side's direction.
    void SetWidth(double width);
    // Keep the top side; the bottom corners move along the left side's direction.
    void SetHeight(double height);
    void Translate(const CVklPos& from, const CVklPos& to);
    // Moves p1 and p2 by one perpendicular offset so that their line passes
    // through the target.
    static void MoveSideThrough(CVklPos& p1, CVklPos& p2, const CVklPos& target);
    // The corners of a w × h box centred on the point and turned by the
    // angle (radians), in storage order: the box of the turned-box
    // constructors of every box entity.
    static std::array<CVklPos, 4> TurnedCorners(const CVklPos& centre, double width, double height, double angle);

    // A new polygon of the corners in outline order with this style.
    std::unique_ptr<CPolygon> ToPolygon() const;
    // Inside or on a side (the signed distances from opposite sides differ in sign).
    bool ContainsPoint(const CVklPos& point) const;
    // The circle of the box centre and half the shorter side, in a new
    // circle's default style.
    void GetInscribedCircle(CCircle& circle) const;
    bool NearSideMidpoint(const CVklDrawMode& dm, const CVklPos& point, CVklPos& midpoint) const;
    // The two corners of the side whose infinite line passes the point.
    bool GetSideAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& p1, CVklPos& p2) const;

    // The rotation grip: beyond the top side's midpoint on the line through
    // both side midpoints, 1.5 grip sizes away on the screen.
    CVklPos GetRotateGripPoint(const CVklDrawMode& dm) const;
    bool HitRotateGrip(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const;
    // The grips of a box that does not turn: a corner or a side midpoint
    // (GripShape), never the rotation grip (GripNone there).
    int GetShapeGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const;
    // Turns the box about its centre so that the grip points at the target,
    // snapped to an axis direction near 0, π/2, π and 3π/2.
    void RotateByGrip(const CVklPos& grip, const CVklPos& target);
    void DrawCornerAndEdgeGrips(const CVklDrawMode& dm);
    void DrawRotateGrip(const CVklDrawMode& dm);
    void DrawDiagonals(const CVklDrawMode& dm) const;
    // The open polyline left when the outline is cut between two points of
    // the same side; null otherwise.
    std::unique_ptr<CEntity> BreakOutlineBetween(const CVklDrawMode& dm, const CVklPos& a, const CVklPos& b) const;
    // The box in device pixels (coordinates truncated), winding fill.
    QPainterPath CreateRegion(const CVklDrawMode& dm) const;

    // ---- CEntity operations, in their fixed order ----
    ~CRectangle() override;
    std::unique_ptr<CEntity> Clone() const override;
    bool IsEqual(const CEntity& other) const override;
    void InitDefaults() override;
    void Draw(const CVklDrawMode& dm) override;
    void DrawGrips(const CVklDrawMode& dm) override;
    void DrawPickFrame(const CVklDrawMode& dm) override;
    bool HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const override;
    int GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const override;
    bool GetMidpointAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& midpoint,
                       double tolerance) const override;
    bool HitSegment(const CVklDrawMode& dm, const CVklPos& point, double tolerance, CVklPos& first,
                    CVklPos& second) const override;
    bool NearestPoint(const CVklDrawMode& dm, const CVklPos& point, CVklPos& nearest) const override;
    bool PerpendicularFoot(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& picked,
                           CVklPos& foot) const override;
    bool IsInsideRect(double minX, double minY, double maxX, double maxY) const override;
    void GetBoundRect(CBoundRect& box) const override;
    void MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode) override;
    void Rotate(const CVklPos& centre, double angle) override;
    void Mirror(const CVklPos& axis1, const CVklPos& axis2) override;
    void Scale(const CVklPos& centre, double factorX, double factorY) override;
    std::vector<std::unique_ptr<CEntity>> FilletCorner(const CVklDrawMode& dm, const CVklPos& a, const CVklPos& b,
                                                       const CVklPos& third) override;
    bool SnapKeyPoint(CVklPos& point) const override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;
    vkl::CrossingRole GetCrossingRole() const override;
    void DescribeOutline(vkl::OutlineSink& sink) const override;
    void DescribeCrossingChain(vkl::OutlineSink& sink) const override;

protected:
    // The midpoints of the top, left, bottom and right sides, in this order:
    // the order in which the side grips are drawn, searched and dragged.
    std::array<CVklPos, 4> SideMidpoints() const;
    // Moves the first side (top, left, bottom, right) whose midpoint lies
    // strictly within the tolerance (world units) of `from` parallel to itself
    // through the target; false when no midpoint is that near.
    bool DragSideAtMidpoint(const CVklPos& from, const CVklPos& to, double tolerance);
};
