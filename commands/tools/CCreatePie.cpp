/*
 * Builds a pie from three clicks, each taken at `curPoint` rather than at the press.
 */
#include "commands/tools/CCreatePie.h"

#include "commands/tools/ToolCommit.h"
#include "entities/shapes/CPie.h"

CCreatePie::~CCreatePie() = default;

std::int32_t CCreatePie::GetCmdType() const
{
    return CmdPie;
}

std::int32_t CCreatePie::OnLButtonDown(CVklDrawMode, TVklGra& document, int, const CVklPos&)
{
    bool three = false;
    if (!TakeClickPoint(curPoint, three) || !three)
        return 0;
    // When the first two points coincide nothing is added, but the tool still ends.
    if (!SamePos(startPoint, endPoint))
        vkl::CommitNewEntity(document, std::make_unique<CPie>(startPoint, endPoint, thirdPoint));
    step = 0;
    finished = true;
    return 0;
}
