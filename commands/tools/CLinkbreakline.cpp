/*
 * Ends a drag by looking for a grip at each end of it and merging the two polylines found there.
 * The press and the drag are CMove's; OnLButtonUp takes the release point, fills an empty
 * selection from the dragged window and calls LinkAtRelease. That finds both owners through
 * LinkableGripOwner, lets LinkModeFor turn their vertex indices into a mode, and has the target's
 * LinkWith do the join.
 */
#include "commands/tools/CLinkbreakline.h"

#include "document/TVklGra.h"
#include "entities/core/CBoundRect.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/EntityTypes.h"

namespace {

bool IsLinkable(std::int32_t type)
{
    return type == vkl::TypeBreakLine || type == vkl::TypeDBbreakLine || type == vkl::TypeBezierLine ||
           type == vkl::TypeZBreakLine;
}

// The first entity of the document with a grip under the point (the point
// moves onto it), unless it is `skip`; the entity as a polyline of a kind
// that links, else null.
CBreakLine* LinkableGripOwner(const TVklGra& document, const CVklDrawMode& dm, CVklPos& point, const CEntity* skip)
{
    for (const auto& entity : document.entities) {
        if (!entity || entity.get() == skip)
            continue;
        CVklPos grip;
        if (entity->GetGripAt(dm, point, grip, PickTolerancePx) <= GripNone)
            continue;
        // The caller's point becomes the exact grip position, which IndexOfVertex is later asked
        // about.
        point = grip;
        // The first grip hit settles the search: an entity of another kind gives null even when a
        // polyline with a grip here comes later in the list.
        if (!IsLinkable(entity->GetType()))
            return nullptr;
        return dynamic_cast<CBreakLine*>(entity.get());
    }
    return nullptr;
}

} // namespace

CLinkbreakline::~CLinkbreakline() = default;

std::int32_t CLinkbreakline::GetCmdType() const
{
    return CmdLink;
}

std::int32_t CLinkbreakline::OnLButtonUp(CVklDrawMode dm, TVklGra& document, int, const CVklPos& point)
{
    // Without a preceding press state is 0, and the release then links nothing and leaves the tool
    // running.
    if (dblClicked || state == 0) {
        step = 0;
        return 0;
    }
    pt2 = point;
    pt4 = point;
    if (document.selection.empty()) {
        CBoundRect window;
        window.SetCorners(pt1.x, pt1.y, pt2.x, pt2.y);
        document.SelectInRect(window);
    }
    LinkAtRelease(document, dm);
    document.SetModified(1);
    step = 0;
    state = 0;
    finished = true;
    dragging = false;
    return 0;
}

bool CLinkbreakline::LinkAtRelease(TVklGra& document, const CVklDrawMode& dm)
{
    CBreakLine* target = LinkableGripOwner(document, dm, pt4, document.hotEntity);
    CBreakLine* source = LinkableGripOwner(document, dm, pt3, nullptr);
    if (!target || !source || target == source || target->GetType() != source->GetType())
        return false;
    const std::int32_t mode = LinkModeFor(target->IndexOfVertex(pt4), target->GetPointCount(),
                                          source->IndexOfVertex(pt3), source->GetPointCount());
    // The source is deleted only after the target has accepted the link; a refusal leaves both in
    // the document.
    if (mode < 0 || !target->LinkWith(source, mode))
        return false;
    document.DeleteEntity(source);
    return true;
}

std::int32_t CLinkbreakline::LinkModeFor(std::int32_t target, std::int32_t targetCount, std::int32_t source,
                                         std::int32_t sourceCount)
{
    // With 5 target and 4 source vertices, indices 4 and 0 give LinkLastToFirst, 0 and 3 give
    // LinkFirstToLast, and 2 and 0 stay at -1.
    std::int32_t mode = -1;
    if (target == 0) {
        if (source == sourceCount - 1)
            mode = CBreakLine::LinkFirstToLast;
        else if (source == 0)
            mode = CBreakLine::LinkFirstToFirst;
    }
    // Not an else branch: in a target of one vertex, index 0 is also the last, and a mode set here
    // replaces the earlier one.
    if (target == targetCount - 1) {
        if (source == 0)
            mode = CBreakLine::LinkLastToFirst;
        if (source == sourceCount - 1)
            mode = CBreakLine::LinkLastToLast;
    }
    return mode;
}
