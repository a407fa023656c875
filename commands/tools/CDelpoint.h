// The delete-vertex tool (id 48): one click removes the vertex under it from
// the one selected entity; a circle with a diagonal cross marks a vertex
// under the pointer. With no entity or several selected the tool ends on the
// first move and changes nothing. How few vertices an entity keeps is its
// own DeletePoint (a polyline keeps three). The tool ends after its click;
// the right button ends it without a change.
#pragma once

#include "commands/tools/CCommand.h"

inline constexpr std::int32_t CmdDelpoint = 48;

class CDelpoint : public CCommand {
public:
    // ---- CCommand operations, in their fixed order.
    ~CDelpoint() override;
    std::int32_t GetCmdType() const override;
    std::int32_t OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnMouseMove(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnRButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnRButtonUp(CVklDrawMode dm) override;
    std::int32_t OnLButtonUp(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
};
