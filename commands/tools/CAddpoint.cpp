/*
 * Splits the work between moves and the click: a move stores the place for the vertex, and the
 * click ignores its own coordinates and uses that stored place. Only the first click, counted by
 * step, tries to insert, and it sets finished whether or not a vertex was added. Ending by double
 * click, right button or release goes through the helpers shared with the break tool.
 */
#include "commands/tools/CAddpoint.h"

#include "commands/tools/PointEditEnding.h"
#include "document/TVklGra.h"
#include "foundation/base/Prompt.h"
#include "foundation/geometry/Geometry.h"

CAddpoint::~CAddpoint() = default;

std::int32_t CAddpoint::GetCmdType() const
{
    return CmdAddpoint;
}

std::int32_t CAddpoint::OnLButtonDown(CVklDrawMode dm, TVklGra& document, int, const CVklPos&)
{
    if (dblClicked) {
        vkl::EndPointEdit(*this);
        return 0;
    }
    const std::int32_t taken = step++;
    state = 1;
    if (taken == 0) {
        if (document.selection.empty()) {
            vkl::ShowMessage(QStringLiteral("请先选中一个要加点的图元!"), QStringLiteral("提示"),
                             vkl::PromptIcon::Warning);
        } else {
            const vkl::EntityPtrList selection = document.selection;
            for (CEntity* entity : selection) {
                // A fresh copy for each entity, so a refused attempt cannot shift the point
                // offered to the next one.
                CVklPos at = insertPoint;
                if (entity && entity->AddPoint(dm, at))
                    break;
            }
        }
    }
    finished = true;
    return 0;
}

std::int32_t CAddpoint::OnMouseMove(CVklDrawMode dm, TVklGra& document, int, const CVklPos& point)
{
    // Stored before the hit test, so a click away from the selected entities still uses the latest
    // pointer.
    insertPoint = point;
    const CEntity* target = nullptr;
    for (const CEntity* entity : document.selection) {
        if (entity && entity->HitTest(dm, point, PickTolerancePx)) {
            target = entity;
            break;
        }
    }
    if (!target)
        return 0;
    CVklPos crossing;
    if (document.FindIntersectionNear(*target, point, crossing, dm)) {
        insertPoint = crossing;
        DrawWhiteSquareMarkerAt(crossing, dm);
    } else {
        DrawCirclePlusMarker(insertPoint, dm);
    }
    return 0;
}

std::int32_t CAddpoint::OnRButtonDown(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    vkl::EndPointEdit(*this);
    return 0;
}

std::int32_t CAddpoint::OnRButtonUp(CVklDrawMode)
{
    vkl::EndPointEdit(*this);
    return 0;
}

std::int32_t CAddpoint::OnLButtonUp(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    vkl::EndPointEditOnRelease(*this);
    return 0;
}
