/*
 * Places a crane with two clicks, the mast centre and the jib end. Moves keep the raw pointer in
 * `curPoint`, which presses read, and after the first click they also draw a temporary crane.
 * Preview and final entity take their size from CraneSize, so they match.
 */
#include "commands/tools/CCreateTadiao.h"

#include "commands/tools/ToolCommit.h"
#include "document/TVklGra.h"
#include "entities/construction/CTadiao.h"

CCreateTadiao::~CCreateTadiao() = default;

std::int32_t CCreateTadiao::GetCmdType() const
{
    return CmdTadiao;
}

std::int32_t CCreateTadiao::OnLButtonDown(CVklDrawMode, TVklGra& document, int, const CVklPos&)
{
    const std::int32_t taken = step++;
    if (taken == 0) {
        mastCentre = curPoint;
        jibEnd = curPoint;
    } else if (taken == 1) {
        jibEnd = curPoint;
        vkl::CommitNewEntity(document, std::make_unique<CTadiao>(mastCentre, jibEnd, CraneSize(document)));
        // The second press has raised `step` to 2; it goes back to 0 as the tool ends.
        step = 0;
        finished = true;
    }
    return 0;
}

std::int32_t CCreateTadiao::OnMouseMove(CVklDrawMode dm, TVklGra& document, int, const CVklPos& point)
{
    // Stored at every step, since both presses take this point and ignore their own.
    curPoint = point;
    if (step == 1) {
        CTadiao preview(mastCentre, point, CraneSize(document));
        document.DrawOneEntity(preview, dm);
    }
    return 0;
}

std::int32_t CCreateTadiao::OnRButtonDown(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    return 0;
}

std::int32_t CCreateTadiao::OnRButtonUp(CVklDrawMode)
{
    return 0;
}

std::int32_t CCreateTadiao::OnLButtonUp(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    return 0;
}

double CCreateTadiao::CraneSize(const TVklGra& document)
{
    // A damaged file may hold no usable scale; the crane is then drawn at 1:1
    // as the rest of the drawing is.
    return document.settings.DrawingScale();
}
