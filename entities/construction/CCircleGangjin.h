// The circular stirrup, type code 34, display name "圆箍筋": a circle with
// two semicircular hooks at its closing point, turned inwards towards the
// centre and standing symmetrically either side of a radius handle.
//
// The line's start point is the centre C, its end point the handle E on the
// circle: the stirrup's radius is |C − E| and the hooks sit either side of
// the ray C → E. Drawing, hit tests, the box, the window test and the
// outline go through the part list that BuildParts makes (the circle, then
// the two hooks); grips at C and E, drags, translation, rotation and
// mirroring are the line's.
#pragma once

#include "entities/construction/SymbolParts.h"
#include "entities/core/CLine.h"

#include <memory>

class CCircleGangjin : public CLine {
public:
    // The hooks are semicircles of diameter 2·|hookRadius| (world mm).
    double hookRadius = 2.0;
    // Angle between the ray C → E and each hook's attachment point (radians).
    double hookAngle = 0.0;

    CCircleGangjin();
    // The defaults with centre and handle point.
    CCircleGangjin(const CVklPos& centre, const CVklPos& handle);
    CCircleGangjin(const CCircleGangjin& other);
    CCircleGangjin& operator=(const CCircleGangjin& other);

    // The stirrup's radius |C − E|.
    double GetRadius() const;
    // Moves E to the radius along the direction C → E (the +x direction
    // when E lies on C).
    void SetRadius(double radius);

    // ---- CEntity operations, in their fixed order ----
    ~CCircleGangjin() override;
    std::unique_ptr<CEntity> Clone() const override;
    bool IsEqual(const CEntity& other) const override;
    void InitDefaults() override;
    void Draw(const CVklDrawMode& dm) override;
    bool HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const override;
    bool IsInsideRect(double minX, double minY, double maxX, double maxY) const override;
    void GetBoundRect(CBoundRect& box) const override;
    // Both points scale, so the stirrup stays a circle of radius |C' − E'|;
    // the hooks grow by the mean factor and keep their angle.
    void Scale(const CVklPos& centre, double factorX, double factorY) override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;
    void DescribeOutline(vkl::OutlineSink& sink) const override;

    // The circle, the hook turned counter-clockwise from E, then its mirror
    // image about C → E.
    void BuildParts(vkl::PartList& parts) const;
};
