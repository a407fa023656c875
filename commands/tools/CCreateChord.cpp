#include "commands/tools/CCreateChord.h"

#include "commands/tools/ToolCommit.h"
#include "entities/shapes/CChord.h"

CCreateChord::~CCreateChord() = default;

std::int32_t CCreateChord::GetCmdType() const
{
    return CmdChord;
}

std::int32_t CCreateChord::OnLButtonDown(CVklDrawMode dm, TVklGra& document, int, const CVklPos& point)
{
    // The start is the clicked point itself, snapped; the end and the point
    // on the arc are those of the last move.
    CVklPos clicked = point;
    SnapPoint(dm, document, clicked);
    bool three = false;
    if (!TakeClickPoint(step == 0 ? clicked : curPoint, three) || !three)
        return 0;
    if (!SamePos(startPoint, endPoint))
        vkl::CommitNewEntity(document, std::make_unique<CChord>(startPoint, endPoint, thirdPoint));
    step = 0;
    finished = true;
    return 0;
}
