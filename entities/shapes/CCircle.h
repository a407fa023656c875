// The circle, type code 4, display name "圆": a centre and a radius (stored
// as given, no absolute value taken).
#pragma once

#include "entities/core/CEntity.h"

#include <QPainterPath>

#include <utility>

class CCircle : public CEntity {
public:
    CVklPos centre;
    double radius = 0.0;

    CCircle();
    CCircle(const CVklPos& centrePoint, double radiusValue);
    // The radius is the distance from the centre to the point.
    CCircle(const CVklPos& centrePoint, const CVklPos& point);
    CCircle(const CCircle& other);
    CCircle& operator=(const CCircle& other);

    // Style, centre and radius of the other circle.
    void Assign(const CCircle& other);
    double GetRadius() const { return radius; }
    void SetRadius(double value) { radius = value; }
    // The circle's region in device pixels (box corners truncated).
    QPainterPath CreateRegion(const CVklDrawMode& dm) const;
    // Where the tangents from the point touch the circle; false for a point
    // on or inside the circle, or at its centre.
    bool TangentPoints(const CVklPos& point, CVklPos& first, CVklPos& second) const;

    // ---- CEntity operations, in their fixed order ----
    ~CCircle() override;
    std::unique_ptr<CEntity> Clone() const override;
    bool IsEqual(const CEntity& other) const override;
    void InitDefaults() override;
    void Draw(const CVklDrawMode& dm) override;
    void DrawGrips(const CVklDrawMode& dm) override;
    bool HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const override;
    int GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const override;
    bool HitSegment(const CVklDrawMode& dm, const CVklPos& point, double tolerance, CVklPos& first,
                    CVklPos& second) const override;
    bool NearestPoint(const CVklDrawMode& dm, const CVklPos& point, CVklPos& nearest) const override;
    bool IsInsideRect(double minX, double minY, double maxX, double maxY) const override;
    void GetBoundRect(CBoundRect& box) const override;
    void MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode) override;
    void Rotate(const CVklPos& about, double angle) override;
    void Mirror(const CVklPos& axis1, const CVklPos& axis2) override;
    void Scale(const CVklPos& about, double factorX, double factorY) override;
    bool SnapKeyPoint(CVklPos& point) const override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;
    vkl::CrossingRole GetCrossingRole() const override;
    void DescribeOutline(vkl::OutlineSink& sink) const override;

    // ---- Added after CEntity's operations ----
    // Two arcs from the projection of A to that of B, clockwise and
    // counter-clockwise; both null when a pick misses the circle. A and B take
    // their projections. The arcs carry the circle's style.
    virtual std::pair<std::unique_ptr<CEntity>, std::unique_ptr<CEntity>> BreakClosedBetween(const CVklDrawMode& dm,
                                                                                             CVklPos& a, CVklPos& b);

private:
    // The point of the circle on the ray from the centre through the point.
    CVklPos ProjectOntoCircle(const CVklPos& point) const;
};
