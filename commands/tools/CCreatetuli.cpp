/*
 * Counts clicks in step: the first sets both corners, moves after it draw a temporary legend, and
 * the second hands a new CTuli to CommitNewEntity and resets the count.
 */
#include "commands/tools/CCreatetuli.h"

#include "commands/tools/ToolCommit.h"
#include "entities/annotation/CTuli.h"

CCreatetuli::CCreatetuli()
{
    kind = CmdTuli;
}

CCreatetuli::~CCreatetuli() = default;

std::int32_t CCreatetuli::GetCmdType() const
{
    return CmdTuli;
}

std::int32_t CCreatetuli::OnLButtonDown(CVklDrawMode, TVklGra& document, int, const CVklPos& point)
{
    const std::int32_t taken = step++;
    if (taken == 0) {
        legendFirst = point;
        legendSecond = point;
        return 0;
    }
    if (taken != 1)
        return 0;
    legendSecond = point;
    vkl::CommitNewEntity(document, std::make_unique<CTuli>(legendFirst, legendSecond));
    step = 0;
    finished = true;
    return 0;
}

std::int32_t CCreatetuli::OnMouseMove(CVklDrawMode dm, TVklGra&, int, const CVklPos& point)
{
    if (step != 1)
        return 0;
    // The preview lives only for this call, so moving the pointer leaves the document untouched
    // and a cancel has nothing to remove.
    CTuli preview(legendFirst, point);
    preview.Draw(dm);
    legendSecond = point;
    return 0;
}

std::int32_t CCreatetuli::OnRButtonDown(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    step = 0;
    finished = true;
    return 0;
}
