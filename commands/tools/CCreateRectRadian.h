// The three-point ellipse (id 55, "椭圆") and rounded-rectangle (id 56,
// "圆矩") tool: the first two clicks fix the ends of one axis, whose
// length becomes the shape's width and whose direction its rotation; the
// third fixes the other half-axis by its distance from the first axis.
//
// The first axis is drawn as a polyline segment, with the polyline tool's
// snap chain; after the second click the shape follows the pointer. Clicks
// take the point of the last move. The right button does nothing: the tool
// ends with its third click (without an entity when the shape has no width
// or no height) or when another tool is chosen.
#pragma once

#include "commands/tools/CCreateBreakLine.h"

inline constexpr std::int32_t CmdEllipse = 55;
inline constexpr std::int32_t CmdRoundRect = 56;

class CCreateRectRadian : public CCreateBreakLine {
public:
    // `shapeKind` is CmdEllipse or CmdRoundRect.
    explicit CCreateRectRadian(std::int32_t shapeKind);

    // ---- CCommand operations, in their fixed order.
    ~CCreateRectRadian() override;
    std::int32_t GetCmdType() const override;
    std::int32_t OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnMouseMove(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnRButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnLButtonUp(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;

    // The rounded rectangle (corner radii half the shorter side) or the
    // ellipse of the kind, centred on the point and turned by the angle.
    std::unique_ptr<CEntity> MakeShape(const CVklPos& centre, double width, double height, double angle) const;
    // The shape over the axis a–b through the point c: centred on the
    // axis's midpoint, as wide as the axis is long, twice as high as c lies
    // from the axis's line, turned by the axis's direction.
    std::unique_ptr<CEntity> ShapeThrough(const CVklPos& a, const CVklPos& b, const CVklPos& c) const;
};
