/*
 * Runs a three-click sequence held in step: two picks, each with the entity under it, then the
 * point that shapes the arc. OnLButtonDown advances the sequence, while OnMouseMove previews the
 * current stage, first as a line and then as an arc. At the third click one shared entity goes to
 * FilletSingle and two different ones to FilletPair; both add the new entities before the old ones
 * are deleted. The picked entities are borrowed, so they must stay in the document between the
 * clicks.
 */
#include "commands/tools/CFilletCmd.h"

#include "commands/tools/ToolView.h"
#include "document/TVklGra.h"
#include "entities/EntityFillet.h"
#include "entities/core/CLine.h"
#include "entities/shapes/CArc.h"

CFilletCmd::CFilletCmd()
{
    kind = CmdFillet;
}

CFilletCmd::~CFilletCmd() = default;

std::int32_t CFilletCmd::GetCmdType() const
{
    return CmdFillet;
}

std::int32_t CFilletCmd::OnLButtonDown(CVklDrawMode dm, TVklGra& document, int, const CVklPos& point)
{
    ++step;
    CVklPos p = point;
    if (step == 1) {
        firstPick = p;
        secondPick = p;
        // The raw point is stored first, so the picks hold even when nothing snaps; after a snap
        // the entity search below uses the snapped point.
        if (SnapPoint(dm, document, p)) {
            firstPick = p;
            secondPick = p;
        }
        firstEntity = document.FindEntityAt(dm, p);
        if (!firstEntity)
            step = 0;
    } else if (step == 2) {
        if (dragging) {
            CVklDrawMode band = dm;
            band.mode = DrawModeGuide;
            CLine(firstPick, lastPoint).Draw(band);
        }
        // Unlike the first pick, this search uses the raw click; p is snapped only once an entity
        // was found.
        secondEntity = document.FindEntityAt(dm, p);
        if (!secondEntity) {
            step = 0;
            finished = true;
        } else {
            SnapPoint(dm, document, p);
            secondPick = p;
            // A double click on one spot: the segment under it gives both picks.
            if (secondEntity == firstEntity &&
                PosDistance(firstPick, secondPick) < dm.WorldPerPixel() * PickTolerancePx * 0.5) {
                // The limit above is half the pick tolerance in drawing units: at 0.5 units per
                // pixel, a quarter of PickTolerancePx. If no segment is hit, the two nearly equal
                // picks stay as they are.
                CVklPos a;
                CVklPos b;
                if (firstEntity->HitSegment(dm, firstPick, PickTolerancePx, a, b)) {
                    firstPick = a;
                    secondPick = b;
                }
            }
        }
    } else if (step >= 3) {
        if (firstEntity && secondEntity) {
            if (firstEntity == secondEntity) {
                // FilletSingle copies the style from the old entity, so the deletion has to follow
                // it; on false the old entity stays.
                if (FilletSingle(*firstEntity, document, p, dm))
                    document.DeleteEntity(firstEntity);
            } else if (FilletPair(document, p, dm)) {
                document.DeleteEntity(firstEntity);
                document.DeleteEntity(secondEntity);
            }
        }
        // Cleared on success and failure alike, so that no pointer to a deleted entity is carried
        // into the next use.
        firstEntity = nullptr;
        secondEntity = nullptr;
        step = 0;
        finished = true;
    }
    dragging = false;
    lastPoint = p;
    return 0;
}

std::int32_t CFilletCmd::OnMouseMove(CVklDrawMode dm, TVklGra& document, int, const CVklPos& point)
{
    CVklPos r = point;
    SnapPoint(dm, document, r);
    if (CEntity* under = document.FindEntityAt(dm, r)) {
        CVklPos vertex;
        if (under->GetVertexAt(dm, r, vertex, PickTolerancePx))
            DrawWhiteSquareMarkerAt(r, dm);
        else
            DrawHourglassMarkerAt(r, dm);
    } else {
        vkl::ResetToolViewCursor();
    }
    if (step == 1) {
        secondPick = r;
        CLine(firstPick, r).Draw(dm);
    } else if (step == 2) {
        CVklDrawMode preview = dm;
        preview.mode = DrawModeGuide;
        CArc(firstPick, secondPick, r).Draw(preview);
    }
    if (step != 0) {
        dragging = true;
        lastPoint = r;
    }
    return 0;
}

std::int32_t CFilletCmd::OnRButtonDown(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    step = 0;
    finished = true;
    return 0;
}

std::int32_t CFilletCmd::OnRButtonUp(CVklDrawMode)
{
    return 0;
}

std::int32_t CFilletCmd::OnLButtonUp(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    return 0;
}

bool CFilletCmd::FilletSingle(CEntity& entity, TVklGra& document, const CVklPos& third, const CVklDrawMode& dm)
{
    std::vector<std::unique_ptr<CEntity>> made = entity.FilletCorner(dm, firstPick, secondPick, third);
    if (made.empty())
        return false;
    for (std::unique_ptr<CEntity>& e : made) {
        if (!e)
            continue;
        e->AssignStyle(entity);
        document.AddEntity(std::move(e));
    }
    document.SetModified(1);
    return true;
}

bool CFilletCmd::FilletPair(TVklGra& document, const CVklPos& third, const CVklDrawMode& dm)
{
    vkl::EntityList made = FilletTwoEntities(nullptr, *firstEntity, firstPick, *secondEntity, secondPick, third, dm);
    if (made.empty())
        return false;
    // Reached only when there is a result, so a failed fillet leaves the user's selection as it
    // was.
    document.ClearSelection();
    for (std::unique_ptr<CEntity>& e : made) {
        if (!e)
            continue;
        // The raw pointer is taken first because the move leaves e empty.
        CEntity* added = e.get();
        document.AddEntity(std::move(e));
        document.selection.push_back(added);
    }
    document.SetModified(1);
    return true;
}
