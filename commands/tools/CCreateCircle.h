// The circle tool (id 3): a circle by its centre and a point on it, and
// the base of the circular-stirrup tool.
//
// Both clicks snap the clicked point itself. After the first a radius line
// and the circle follow the pointer, with the radius in the prompt panel.
// A second click on the centre ends the tool without a circle; the right
// button ends it at any time.
#pragma once

#include "commands/tools/CCommand.h"

inline constexpr std::int32_t CmdCircle = 3;

class CCreateCircle : public CCommand {
public:
    CVklPos centre;
    CVklPos rimPoint; // the point on the circle: the pointer while it moves

    // ---- CCommand operations, in their fixed order.
    ~CCreateCircle() override;
    std::int32_t GetCmdType() const override;
    std::int32_t OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnMouseMove(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnRButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnLButtonUp(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;

protected:
    // Takes the snapped clicked point; true when it was the second one, on
    // the circle (the tool has then ended).
    bool TakeClickPoint(const CVklDrawMode& dm, TVklGra& document, const CVklPos& point);
};
