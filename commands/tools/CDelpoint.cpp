/*
 * Passes one click on to DeletePoint of the single selected entity, and marks the grip under the
 * pointer while hovering. The press sets finished whether or not a vertex went away, and the other
 * button events go to the shared point-edit endings.
 */
#include "commands/tools/CDelpoint.h"

#include "commands/tools/PointEditEnding.h"
#include "document/TVklGra.h"
#include "foundation/geometry/Geometry.h"

CDelpoint::~CDelpoint() = default;

std::int32_t CDelpoint::GetCmdType() const
{
    return CmdDelpoint;
}

std::int32_t CDelpoint::OnLButtonDown(CVklDrawMode dm, TVklGra& document, int, const CVklPos& point)
{
    // With dblClicked set the press only resets the counters, so it deletes nothing.
    if (dblClicked) {
        step = 0;
        state = 0;
    } else {
        const std::int32_t taken = step++;
        state = 1;
        // The size is tested before front(), which must not be called on an empty list; the one
        // entry may still be null.
        if (taken == 0 && document.selection.size() == 1 && document.selection.front())
            document.selection.front()->DeletePoint(dm, point);
    }
    finished = true;
    return 0;
}

std::int32_t CDelpoint::OnMouseMove(CVklDrawMode dm, TVklGra& document, int, const CVklPos& point)
{
    if (document.selection.size() != 1) {
        finished = true;
        return 0;
    }
    const CEntity* entity = document.selection.front();
    CVklPos grip;
    if (entity && entity->GetGripAt(dm, point, grip, PickTolerancePx) > GripNone)
        DrawCircleXMarker(grip, dm);
    return 0;
}

std::int32_t CDelpoint::OnRButtonDown(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    vkl::EndPointEdit(*this);
    return 0;
}

std::int32_t CDelpoint::OnRButtonUp(CVklDrawMode)
{
    vkl::EndPointEdit(*this);
    return 0;
}

std::int32_t CDelpoint::OnLButtonUp(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    vkl::EndPointEditOnRelease(*this);
    return 0;
}
