/*
 * Turns two clicks into one entity, with step counting the corners taken: 0 waits for the first, 1
 * for the second. OnMouseMove leaves the snapped position in curPoint, and OnLButtonDown passes
 * that to TakePoint, so a move must come before a click. TakePoint returns null until the box is
 * complete; the click handler then stores the entity, selects it and resets the tool.
 */
#include "commands/CCreateRect.h"

#include "commands/ObjectSnap.h"
#include "commands/ToolReadouts.h"
#include "document/TVklGra.h"
#include "entities/shapes/CRectangle.h"

#include <algorithm>
#include <cmath>

CCreateRect::CCreateRect()
{
    kind = CmdRect;
    step = 0;
}

CCreateRect::~CCreateRect() = default;

std::int32_t CCreateRect::GetCmdType() const
{
    return kind;
}

std::unique_ptr<CEntity> CCreateRect::MakeBox(double left, double top, double right, double bottom)
{
    return std::make_unique<CRectangle>(left, top, right, bottom);
}

std::unique_ptr<CEntity> CCreateRect::MakeBoxOver(const CVklPos& a, const CVklPos& b)
{
    // With y up, the top is the larger y: corners (5, 1) and (2, 4) give left 2, top 4, right 5,
    // bottom 1.
    return MakeBox(std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y));
}

std::unique_ptr<CEntity> CCreateRect::TakePoint(const CVklPos& point)
{
    const std::int32_t taken = step;
    // The step advances on every call, so a third call without a reset yields null.
    step = taken + 1;
    if (taken == 0) {
        firstCorner = point;
        secondCorner = point;
        return nullptr;
    }
    if (taken == 1) {
        secondCorner = point;
        return MakeBoxOver(firstCorner, secondCorner);
    }
    return nullptr;
}

std::int32_t CCreateRect::OnLButtonDown(CVklDrawMode, TVklGra& document, int, const CVklPos&)
{
    std::unique_ptr<CEntity> entity = TakePoint(curPoint);
    if (!entity)
        return 0;
    // The raw pointer is taken before the move empties entity; the document owns the object and
    // the selection only refers to it.
    CEntity* added = entity.get();
    document.AddEntity(std::move(entity));
    document.ClearSelection();
    document.selection.push_back(added);
    document.SetModified(1);
    step = 0;
    finished = true;
    HideInputBox();
    return 0;
}

std::int32_t CCreateRect::OnMouseMove(CVklDrawMode dm, TVklGra& document, int, const CVklPos& point)
{
    CVklPos p = point;
    // The box-side snap runs first, so SnapPoint starts from the position it leaves in p.
    SnapToBoxSide(vkl::EntityPointers(document), dm, p);
    SnapPoint(dm, document, p);
    curPoint = p;
    if (step != 1)
        return 0;
    const std::unique_ptr<CEntity> preview = MakeBoxOver(firstCorner, p);
    CVklDrawMode previewMode = dm;
    previewMode.mode = DrawModeGuide;
    preview->Draw(previewMode);
    // The cast holds in derived tools too: MakeBoxOver is static and builds a CRectangle whatever
    // TakePoint returns.
    const auto* box = static_cast<const CRectangle*>(preview.get());
    const double width = std::fabs(box->GetWidth());
    const double height = std::fabs(box->GetHeight());
    const QString unit = document.GetDisplayUnit();
    ShowInputBox(QStringLiteral("长：") + vkl::ReadoutLength(width, unit) + QStringLiteral("，") +
                 QStringLiteral("宽：") + vkl::ReadoutLength(height, unit));
    secondCorner = p;
    return 0;
}

std::int32_t CCreateRect::OnRButtonDown(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    // Dropping the step is enough to cancel, since nothing enters the document before the second
    // corner.
    step = 0;
    finished = true;
    HideInputBox();
    return 0;
}

std::int32_t CCreateRect::OnLButtonUp(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    return 0;
}
