/*
 * Collects two opposite corners and makes a rectangle over them. Moves snap the pointer into
 * `curPoint`, and a press hands that point to TakePoint, which counts the corners with `step`. A
 * derived tool that replaces TakePoint keeps the preview, the read-out and the commit.
 */
#include "commands/tools/CCreateRect.h"

#include "commands/snap/ObjectSnap.h"
#include "commands/tools/ToolCommit.h"
#include "commands/tools/ToolReadouts.h"
#include "document/TVklGra.h"
#include "entities/shapes/CRectangle.h"

#include <algorithm>
#include <cmath>

CCreateRect::CCreateRect()
{
    kind = CmdRect;
}

CCreateRect::~CCreateRect() = default;

std::int32_t CCreateRect::GetCmdType() const
{
    return kind;
}

std::int32_t CCreateRect::OnLButtonDown(CVklDrawMode, TVklGra& document, int, const CVklPos&)
{
    // The corner is where the last move snapped to, not the press itself.
    std::unique_ptr<CEntity> entity = TakePoint(curPoint);
    // Null after the first corner, and also when a derived TakePoint yields nothing for the
    // second. In that case `step` stays at 2, so later presses build nothing until the right
    // button resets it.
    if (!entity)
        return 0;
    vkl::CommitNewEntity(document, std::move(entity));
    step = 0;
    finished = true;
    HideInputBox();
    return 0;
}

std::int32_t CCreateRect::OnMouseMove(CVklDrawMode dm, TVklGra& document, int, const CVklPos& point)
{
    CVklPos p = point;
    SnapToBoxSide(vkl::EntityPointers(document), dm, p);
    SnapPoint(dm, document, p);
    // Stored before the `step` test because the first press needs it too.
    curPoint = p;
    if (step != 1)
        return 0;
    std::unique_ptr<CEntity> box = MakeBoxOver(firstCorner, p);
    box->Draw(dm);
    const auto& rectangle = static_cast<const CRectangle&>(*box);
    const QString unit = document.GetDisplayUnit();
    ShowInputBox(QStringLiteral("长：") + vkl::ReadoutLength(std::fabs(rectangle.GetWidth()), unit) +
                 QStringLiteral("，") + QStringLiteral("宽：") +
                 vkl::ReadoutLength(std::fabs(rectangle.GetHeight()), unit));
    secondCorner = p;
    return 0;
}

std::int32_t CCreateRect::OnRButtonDown(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    step = 0;
    finished = true;
    HideInputBox();
    return 0;
}

std::int32_t CCreateRect::OnLButtonUp(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    return 0;
}

std::unique_ptr<CEntity> CCreateRect::TakePoint(const CVklPos& point)
{
    const std::int32_t taken = step++;
    if (taken == 0) {
        firstCorner = point;
        secondCorner = point;
        return nullptr;
    }
    if (taken != 1)
        return nullptr;
    secondCorner = point;
    return MakeBoxOver(firstCorner, secondCorner);
}

std::unique_ptr<CEntity> CCreateRect::MakeBox(double left, double top, double right, double bottom)
{
    return std::make_unique<CRectangle>(left, top, right, bottom);
}

// Sorts the corners so that they may be clicked in any order. With y up the top is the larger y:
// (5, 1) and (2, 4) give left 2, top 4, right 5, bottom 1.
std::unique_ptr<CEntity> CCreateRect::MakeBoxOver(const CVklPos& a, const CVklPos& b)
{
    return MakeBox(std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y));
}
