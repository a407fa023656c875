/*
 * Turns the selection about a point, either by two clicks or through a dialog. On the click path,
 * step tells which click is due: at 0 mouse moves set the centre pt3, at 1 they draw the preview
 * and store the direction point pt4, and the second click turns the selection by the angle from
 * pt3 to pt4. Clicks read these stored points, not their own point argument, so they depend on the
 * moves before them. The dialog path uses neither step nor the stored points.
 */
#include "commands/tools/CRotate.h"

#include "commands/dialogs/TfmRotateSet.h"
#include "commands/tools/SelectionTransform.h"
#include "commands/tools/ToolReadouts.h"
#include "document/TVklGra.h"
#include "entities/core/CBoundRect.h"
#include "entities/core/CLine.h"
#include "entities/core/EntityListHelpers.h"
#include "foundation/base/Prompt.h"

#include <QApplication>

namespace {

// The centre of the common box of the entities.
CVklPos BoxCentre(const vkl::EntityPtrList& entities)
{
    CBoundRect box;
    GetEntitiesBoundRect(entities, box);
    // Corners (2, 4) and (10, 8) give the centre (6, 6).
    return CVklPos((box.minX + box.maxX) * 0.5, (box.minY + box.maxY) * 0.5);
}

} // namespace

CRotate::~CRotate() = default;

std::int32_t CRotate::GetCmdType() const
{
    return CmdRotate;
}

std::int32_t CRotate::OnLButtonDown(CVklDrawMode, TVklGra& document, int, const CVklPos&)
{
    const std::int32_t taken = step++;
    if (taken == 0) {
        // The direction point starts on the new centre, so none is left over from before this
        // click.
        pt4 = pt3;
        return 0;
    }
    if (taken != 1)
        return 0;
    const CVklPos centre = pt3;
    const double angle = PosAngle(centre, pt4);
    vkl::TransformSelectionAsked(document, [&](CEntity& entity) { entity.Rotate(centre, angle); });
    finished = true;
    step = 0;
    HideInputBox();
    return 0;
}

std::int32_t CRotate::OnMouseMove(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point)
{
    if (step == 0) {
        TrackCentre(dm, document, point);
        return 0;
    }
    if (step != 1)
        return 0;
    const CVklPos p = DirectionPoint(modifier, point);
    DrawRotateMarkerAt(point, dm);
    CVklDrawMode guide = dm;
    guide.mode = DrawModeGuide;
    CLine(pt3, p).Draw(guide);
    const CVklPos centre = pt3;
    const double angle = PosAngle(centre, p);
    vkl::DrawTransformedSelection(document, dm, [&](CEntity& entity) { entity.Rotate(centre, angle); });
    // The second click takes its angle from this point, 45° pull included, so the result matches
    // the last preview.
    pt4 = p;
    return 0;
}

std::int32_t CRotate::OnRButtonDown(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    step = 0;
    finished = true;
    return 0;
}

std::int32_t CRotate::OnRButtonUp(CVklDrawMode)
{
    return 0;
}

std::int32_t CRotate::OnLButtonUp(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    return 0;
}

void CRotate::TrackCentre(const CVklDrawMode& dm, TVklGra& document, const CVklPos& point)
{
    pt3 = point;
    SnapPoint(dm, document, pt3);
}

CVklPos CRotate::DirectionPoint(int modifier, const CVklPos& point) const
{
    CVklPos p = point;
    if (modifier == ModifierNone)
        SnapDirection45(pt3, p);
    return p;
}

void CRotate::RotateByDialog(TVklGra& document, const CVklDrawMode&)
{
    const vkl::EntityPtrList selection = document.selection;
    if (selection.empty()) {
        vkl::ShowMessage(QStringLiteral("请先选中图元！"), QStringLiteral("提示"), vkl::PromptIcon::Warning);
        return;
    }
    const CVklPos centre = BoxCentre(selection);
    double angle = 0.0;
    std::int32_t copies = 0;
    {
        TfmRotateSet dialog(QApplication::activeWindow(), &angle, &copies);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    for (CEntity* entity : selection) {
        if (!entity || copies < 0)
            continue;
        if (copies == 0) {
            entity->Rotate(centre, angle);
            continue;
        }
        // A chain: each copy is the previous one turned on by the angle.
        const CEntity* previous = entity;
        for (std::int32_t k = 0; k < copies; ++k) {
            std::unique_ptr<CEntity> copy = previous->Clone();
            copy->Rotate(centre, angle);
            // Taken before the move below, after which copy may no longer hold the entity. With an
            // angle a and 3 copies, the copies stand at a, 2a and 3a.
            previous = copy.get();
            document.AddEntity(std::move(copy));
        }
    }
    document.SetModified(1);
}
