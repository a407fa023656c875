// The fillet tool (id 51, "圆角"): rounds a corner with an arc through a
// third point. The user clicks the first entity near the corner, then the
// second (or the same one again), and a third click gives a point of the
// rounding arc; there is no typed radius. Two different polylines or spline
// curves are joined by an arc and trimmed (the arc and the trimmed copies
// replace them and are selected); a corner of one entity is rounded by the
// entity itself. Two clicks on one spot of an entity take the segment under
// it as both picks. A first click on empty space is ignored, a second one
// ends the tool; the right button cancels at any step.
#pragma once

#include "commands/tools/CCreateArc.h"

inline constexpr std::int32_t CmdFillet = 51;

class CFilletCmd : public CCreateArc {
public:
    CVklPos firstPick;
    CVklPos secondPick;              // follows the pointer between the first and the second click
    CEntity* firstEntity = nullptr;  // borrowed from the document
    CEntity* secondEntity = nullptr; // borrowed from the document
    CVklPos lastPoint;               // the latest clicked or moved-to point

    CFilletCmd();

    // ---- CCommand operations, in their fixed order.
    ~CFilletCmd() override;
    std::int32_t GetCmdType() const override;
    std::int32_t OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnMouseMove(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnRButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnRButtonUp(CVklDrawMode dm) override;
    std::int32_t OnLButtonUp(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;

    // ---- The tool's own operations.
    // The corner of one entity between the two picks rounded through the
    // point: the new entities, in the entity's style, are added. False when
    // the entity made none.
    bool FilletSingle(CEntity& entity, TVklGra& document, const CVklPos& third, const CVklDrawMode& dm);
    // The two entities joined through the point: the arc and the trimmed
    // copies are added and become the selection. False when the kinds do
    // not fit.
    bool FilletPair(TVklGra& document, const CVklPos& third, const CVklDrawMode& dm);
};
