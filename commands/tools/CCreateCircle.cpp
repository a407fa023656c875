/*
 * Turns two clicks into a circle. The first click fixes the centre, pointer moves redraw a radius
 * and a circle through the snapped pointer, and the second click fixes the rim and ends the tool.
 * TakeClickPoint keeps the step count and both points but builds nothing, which lets a derived
 * tool make another entity from the same clicks.
 */
#include "commands/tools/CCreateCircle.h"

#include "commands/tools/ToolCommit.h"
#include "commands/tools/ToolReadouts.h"
#include "document/TVklGra.h"
#include "entities/core/CLine.h"
#include "entities/shapes/CCircle.h"

CCreateCircle::~CCreateCircle() = default;

std::int32_t CCreateCircle::GetCmdType() const
{
    return CmdCircle;
}

std::int32_t CCreateCircle::OnLButtonDown(CVklDrawMode dm, TVklGra& document, int, const CVklPos& point)
{
    // TakeClickPoint must run first because it sets rimPoint; equal points still end the tool.
    if (TakeClickPoint(dm, document, point) && !SamePos(centre, rimPoint))
        vkl::CommitNewEntity(document, std::make_unique<CCircle>(centre, rimPoint));
    return 0;
}

std::int32_t CCreateCircle::OnMouseMove(CVklDrawMode dm, TVklGra& document, int, const CVklPos& point)
{
    CVklPos p = point;
    SnapPoint(dm, document, p);
    if (step != 1)
        return 0;
    dm.mode = DrawModeGuide;
    CLine radius(centre, p);
    radius.Draw(dm);
    CCircle circle(centre, p);
    circle.Draw(dm);
    rimPoint = p;
    ShowInputBox(QStringLiteral("半径：") + vkl::ReadoutLength(PosDistance(p, centre), document.GetDisplayUnit()));
    return 0;
}

std::int32_t CCreateCircle::OnRButtonDown(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    step = 0;
    finished = true;
    HideInputBox();
    return 0;
}

std::int32_t CCreateCircle::OnLButtonUp(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    HideInputBox();
    return 0;
}

bool CCreateCircle::TakeClickPoint(const CVklDrawMode& dm, TVklGra& document, const CVklPos& point)
{
    CVklPos p = point;
    SnapPoint(dm, document, p);
    // The count goes up before the test, so the first click leaves step at 1, the value
    // OnMouseMove needs to draw.
    const std::int32_t taken = step++;
    if (taken == 0) {
        centre = p;
        rimPoint = p;
        return false;
    }
    if (taken != 1)
        return false;
    rimPoint = p;
    step = 0;
    finished = true;
    return true;
}
