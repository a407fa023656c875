/*
 * Overrides the click alone: the inherited TakeClickPoint stores both points and ends the tool,
 * and the stirrup is built from them when it returns true.
 */
#include "commands/tools/CCreateCircleGangjin.h"

#include "commands/tools/ToolCommit.h"
#include "entities/construction/CCircleGangjin.h"

CCreateCircleGangjin::~CCreateCircleGangjin() = default;

std::int32_t CCreateCircleGangjin::GetCmdType() const
{
    return CmdCircleGangjin;
}

std::int32_t CCreateCircleGangjin::OnLButtonDown(CVklDrawMode dm, TVklGra& document, int, const CVklPos& point)
{
    if (TakeClickPoint(dm, document, point))
        vkl::CommitNewEntity(document, std::make_unique<CCircleGangjin>(centre, rimPoint));
    return 0;
}
