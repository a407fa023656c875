// The straight line, type code 2, display name "直线": a segment from a start
// point to an end point, and the base of the two-point special entities,
// which write its record as the first part of their own. Its geometry is the
// value segment GetSegment() answered by foundation/geometry: the slope form
// of its foot, distance and crossings (vkl::SlopeFormFoot and the rest) is
// what its stored points have always come from.
#pragma once

#include "entities/core/CEntity.h"

#include "foundation/geometry/Shapes.h"

class CLine : public CEntity {
public:
    CVklPos startPoint;
    CVklPos endPoint;

    CLine();
    CLine(const CVklPos& start, const CVklPos& end);
    CLine(const CLine& other);
    CLine& operator=(const CLine& other);

    // Copies both points from another line, then its style; the type code stays.
    void Assign(const CLine& other);
    // The line as a value segment from start to end, for the free functions
    // of the plane geometry.
    vkl::Segment GetSegment() const { return {startPoint, endPoint}; }
    double GetLength() const;
    // Direction start → end in [0, 2π); 0 for a line shorter than 1e-6.
    double GetAngle() const;
    CVklPos GetMidPoint() const;
    // Distance from the infinite line, positive on the left of the direction
    // (in the slope form, vkl::SlopeFormSignedDistance).
    double SignedDistance(const CVklPos& point) const;
    // Foot of the perpendicular from the point on the infinite line (in the
    // slope form, vkl::SlopeFormFoot).
    CVklPos ProjectPoint(const CVklPos& point) const;
    // A perpendicular of this line's length starting at the point.
    void GetPerpendicularLine(const CVklPos& point, CLine& out) const;
    void Translate(const CVklPos& from, const CVklPos& to);
    // Moves the line sideways, positive to the left of the direction.
    void OffsetParallel(double distance);
    // Intersection of the two infinite lines; false when they are parallel.
    bool GetIntersection(const CLine& other, CVklPos& point) const;
    bool IsParallelTo(const CLine& other) const;
    bool ContainsPoint(const CVklPos& point) const;
    // The end Extend lengthens the line beyond.
    enum LineEnd : int {
        ExtendStart = 1,
        ExtendEnd = 2,
    };
    // Lengthens the line beyond the end `which` (a LineEnd) names; any other
    // value does nothing.
    void Extend(double length, int which);
    // The other's start and end equal this line's ends, in either order.
    bool IsSameSegment(const CEntity& other) const;
    // The point lies in the line's direction as seen from the start.
    bool IsAlongDirection(const CVklPos& point) const;
    // Draws a dotted red construction ray of 1000 world units from the start;
    // leaves the context in guide mode.
    void DrawGuideLine(CVklDrawMode& dm) const;
    // Where GetTextPlacement puts the text: its box above the line, centred
    // on it, or below it.
    enum TextPlacement : int {
        TextAbove = 0,
        TextCentred = 1,
        TextBelow = 2,
    };
    // The ends of a text baseline of the given device width centred on the
    // line at the placement (a TextPlacement), turned so that the text never
    // reads upside down.
    void GetTextPlacement(const CVklDrawMode& dm, double textWidth, double textHeight, int placement, CVklPos& first,
                          CVklPos& second) const;
    // The same placement on the line through a value segment.
    static void TextPlacementOn(const vkl::Segment& line, const CVklDrawMode& dm, double textWidth, double textHeight,
                                int placement, CVklPos& first, CVklPos& second);

    // ---- CEntity operations, in their fixed order ----
    ~CLine() override;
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
    bool NearestPoint(const CVklDrawMode& dm, const CVklPos& point, CVklPos& nearest) const override;
    bool PerpendicularFoot(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& picked,
                           CVklPos& foot) const override;
    bool IsInsideRect(double minX, double minY, double maxX, double maxY) const override;
    void GetBoundRect(CBoundRect& box) const override;
    bool IntersectsRect(const CBoundRect& rect, const CVklDrawMode& dm) const override;
    CVklPos GetStartPoint() const override;
    CVklPos GetEndPoint() const override;
    void MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode) override;
    void Rotate(const CVklPos& centre, double angle) override;
    void Mirror(const CVklPos& axis1, const CVklPos& axis2) override;
    void Scale(const CVklPos& centre, double factorX, double factorY) override;
    bool SnapKeyPoint(CVklPos& point) const override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;
    vkl::CrossingRole GetCrossingRole() const override;
    void DescribeOutline(vkl::OutlineSink& sink) const override;
};
