/*
 * Collects three points and turns them into an arc, with the step counting the points taken so
 * far. Moves store the snapped pointer and draw the preview, and a press hands that stored point
 * to TakeClickPoint, so a move has to precede each click. On the third point the arc goes to the
 * given document, and BuildEntity can still make another for the compound tool.
 */
#include "commands/tools/CCreateArc.h"

#include "commands/tools/ToolCommit.h"
#include "entities/shapes/CArc.h"

CCreateArc::CCreateArc() = default;

CCreateArc::CCreateArc(const CArc& arc)
{
    // Two points count as taken, so a single click completes the arc; the old bulge is not kept.
    step = 2;
    startPoint = arc.startPoint;
    endPoint = arc.GetEndPoint();
}

CCreateArc::~CCreateArc() = default;

std::int32_t CCreateArc::GetCmdType() const
{
    return CmdArc;
}

std::int32_t CCreateArc::OnLButtonDown(CVklDrawMode, TVklGra& document, int, const CVklPos&)
{
    bool three = false;
    if (!TakeClickPoint(curPoint, three) || !three)
        return 0;
    // The step stays at 3, so that BuildEntity still answers the arc.
    if (!SamePos(startPoint, endPoint))
        vkl::CommitNewEntity(document, std::make_unique<CArc>(startPoint, endPoint, thirdPoint));
    finished = true;
    return 0;
}

std::int32_t CCreateArc::OnMouseMove(CVklDrawMode dm, TVklGra& document, int, const CVklPos& point)
{
    CVklPos p = point;
    SnapPoint(dm, document, p);
    curPoint = p;
    // The context is this method's own copy, so the guide mode does not reach the caller.
    dm.mode = DrawModeGuide;
    if (step == 1) {
        // The half circle over the start and the pointer.
        CArc preview((startPoint + p) * 0.5, startPoint, p, true);
        preview.Draw(dm);
    } else if (step == 2) {
        CArc preview(startPoint, endPoint, p);
        preview.Draw(dm);
    }
    return 0;
}

std::int32_t CCreateArc::OnRButtonDown(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    // Below step 3 BuildEntity answers null, so a cancelled arc yields nothing.
    step = 0;
    finished = true;
    return 0;
}

std::int32_t CCreateArc::OnRButtonUp(CVklDrawMode)
{
    return 0;
}

std::int32_t CCreateArc::OnLButtonUp(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    return 0;
}

std::unique_ptr<CEntity> CCreateArc::BuildEntity()
{
    if (step < 3)
        return nullptr;
    return std::make_unique<CArc>(startPoint, endPoint, thirdPoint);
}

bool CCreateArc::StepBack()
{
    // Expects the first point to be in already. Steps 2 and 3 both drop to 1, and clearing the
    // finished flag lets a completed arc take clicks again.
    if (step == 1)
        return false;
    step = 1;
    endPoint = startPoint;
    finished = false;
    return true;
}

bool CCreateArc::TakeClickPoint(const CVklPos& point, bool& three)
{
    three = false;
    // Counted up first, so the cases name the point being taken now.
    ++step;
    switch (step) {
    case 1:
        startPoint = point;
        endPoint = point;
        return true;
    case 2:
        endPoint = point;
        if (SamePos(startPoint, endPoint)) {
            step = 0;
            finished = true;
            return false;
        }
        return true;
    case 3:
        thirdPoint = point;
        three = true;
        return true;
    default:
        return true;
    }
}
