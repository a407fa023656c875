/*
 * Builds one compound entity by steering an inner tool that collects the points of the current
 * segment. Moves are snapped here and passed on, clicks reach the inner tool with a throwaway
 * drawing, and the release after a click checks whether the segment is complete. NextSegment then
 * moves the built entity into the list and replaces the inner tool, while the right button's popup
 * leads to Commit, Undo or a change of kind. The document itself changes only in Commit.
 */
#include "commands/tools/CCreateAllEntity.h"

#include "commands/dialogs/TfmTransformCmd.h"
#include "commands/tools/CCreateArc.h"
#include "commands/tools/CCreateBezierLine.h"
#include "commands/tools/CCreateBreakLine.h"
#include "commands/tools/ToolCommit.h"
#include "commands/tools/ToolView.h"
#include "document/TVklGra.h"
#include "entities/annotation/CAllEntity.h"
#include "entities/core/CBezierLine.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CArc.h"

#include <QCursor>
#include <QWidget>

CCreateAllEntity::CCreateAllEntity() : inner(std::make_unique<CCreateBreakLine>())
{
    kind = CmdAllEntity;
}

CCreateAllEntity::~CCreateAllEntity() = default;

std::int32_t CCreateAllEntity::GetCmdType() const
{
    return CmdAllEntity;
}

std::int32_t CCreateAllEntity::OnLButtonDown(CVklDrawMode dm, TVklGra&, int modifier, const CVklPos& point)
{
    // Each click overwrites this, but NextSegment reads it only while the list is empty; later
    // segments start at the end of the one before.
    startPoint = curPoint;
    TVklGra scratch;
    inner->OnLButtonDown(dm, scratch, modifier, point);
    return 0;
}

std::int32_t CCreateAllEntity::OnMouseMove(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point)
{
    CVklPos p = point;
    SnapPoint(dm, document, p);
    curPoint = p;
    if (!segments.empty()) {
        // The finished segments stay in view under the inner tool's preview.
        CAllEntity done{vkl::EntityList()};
        // The compound owns its children and deletes them at the end of this block, so it gets
        // clones and the real segments survive every move.
        for (const auto& s : segments)
            done.children.push_back(s->Clone());
        done.Draw(dm);
    }
    inner->OnMouseMove(dm, document, modifier, p);
    return 0;
}

std::int32_t CCreateAllEntity::OnRButtonDown(CVklDrawMode dm, TVklGra& document, int, const CVklPos&)
{
    // Gives a switch of kind a place to start when no segment exists yet, even if nothing was
    // clicked.
    if (segments.empty())
        startPoint = curPoint;
    QWidget* view = vkl::ToolView();
    TfmTransformCmd popup(view ? view->window() : nullptr, CmdAllEntity);
    popup.PlaceAt(view ? vkl::ToolViewPointerGlobal() : QCursor::pos());
    switch (popup.exec()) {
    case TfmTransformCmd::ResultFinish:
        Commit(dm, document);
        break;
    case TfmTransformCmd::ResultCancel:
        finished = true;
        break;
    case TfmTransformCmd::ResultUndo:
        Undo(dm);
        break;
    case TfmTransformCmd::ResultSegment:
        NextSegment(popup.FSegmentKind, dm);
        break;
    // Any other result leaves the segments and the inner tool as they were, so drawing simply goes
    // on.
    default:
        break;
    }
    return 0;
}

std::int32_t CCreateAllEntity::OnKeyDown(CVklDrawMode dm, TVklGra& document, std::uint16_t& key, int modifier)
{
    return inner->OnKeyDown(dm, document, key, modifier);
}

std::int32_t CCreateAllEntity::OnLButtonUp(CVklDrawMode dm, TVklGra&, int modifier, const CVklPos& point)
{
    {
        TVklGra scratch;
        inner->OnLButtonUp(dm, scratch, modifier, point);
    }
    // An arc tool finishes on the press, but it is replaced only here, so the new tool never
    // receives the release of the old tool's click. If the inner tool ended without an entity, the
    // same kind starts again from the last end.
    if (inner->finished)
        NextSegment(inner->GetCmdType(), dm);
    return 0;
}

void CCreateAllEntity::NextSegment(std::int32_t segmentKind, const CVklDrawMode& dm)
{
    // An incomplete segment is dropped: an arc with only two points answers null, so switching
    // kind then starts again from the previous segment's end.
    if (std::unique_ptr<CEntity> segment = inner->BuildEntity())
        segments.push_back(std::move(segment));
    const CVklPos at = segments.empty() ? startPoint : segments.back()->GetEndPoint();
    inner = MakeInnerAt(segmentKind, at, dm);
}

void CCreateAllEntity::Commit(const CVklDrawMode&, TVklGra& document)
{
    if (std::unique_ptr<CEntity> segment = inner->BuildEntity())
        segments.push_back(std::move(segment));
    // Set before the test for an empty list, so finishing with nothing drawn still ends the tool.
    finished = true;
    if (segments.empty())
        return;
    vkl::EntityList copies;
    for (const auto& s : segments)
        copies.push_back(s->Clone());
    vkl::CommitNewEntity(document, std::make_unique<CAllEntity>(std::move(copies)));
}

bool CCreateAllEntity::Undo(const CVklDrawMode&)
{
    bool undone = false;
    switch (inner->GetCmdType()) {
    case CmdArc: {
        auto* arc = static_cast<CCreateArc*>(inner.get());
        if (arc->finished && !segments.empty())
            segments.pop_back();
        // With two points in, the first undo returns the arc to step 1; the next gets false here
        // and falls through to reopen the previous segment.
        undone = arc->StepBack();
        break;
    }
    case CmdBreakLine:
    case CmdBezierLine:
        // The cast is unchecked and serves both ids, so a tool answering either one must derive
        // from CCreateBreakLine.
        undone = static_cast<CCreateBreakLine*>(inner.get())->UndoLastVertex() != 0;
        break;
    default:
        return true;
    }
    if (undone)
        return true;
    if (segments.empty()) {
        // Nothing before the first point: the segment goes on as it is.
        inner->finished = false;
        return false;
    }
    std::unique_ptr<CEntity> last = std::move(segments.back());
    // The segment has to leave the list because the reopened tool will build it again; otherwise
    // it would appear twice. The local pointer keeps it alive while ContinueFrom reads it.
    segments.pop_back();
    inner = ContinueFrom(*last);
    return true;
}

std::unique_ptr<CCommand> CCreateAllEntity::ContinueFrom(const CEntity& segment)
{
    switch (segment.GetType()) {
    case vkl::TypeArc:
        if (const auto* arc = dynamic_cast<const CArc*>(&segment))
            return std::make_unique<CCreateArc>(*arc);
        break;
    case vkl::TypeBezierLine:
        if (const auto* curve = dynamic_cast<const CBezierLine*>(&segment))
            return std::make_unique<CCreateBezierLine>(*curve);
        break;
    default:
        if (const auto* polyline = dynamic_cast<const CBreakLine*>(&segment))
            return std::make_unique<CCreateBreakLine>(*polyline);
        break;
    }
    // Reached for a type that matches none of the casts: the new polyline tool has no first point
    // yet.
    return std::make_unique<CCreateBreakLine>();
}

std::unique_ptr<CCommand> CCreateAllEntity::MakeInnerAt(std::int32_t segmentKind, const CVklPos& at,
                                                        const CVklDrawMode& dm)
{
    std::unique_ptr<CCommand> tool;
    if (segmentKind == CmdArc)
        tool = std::make_unique<CCreateArc>();
    else if (segmentKind == CmdBezierLine)
        tool = std::make_unique<CCreateBezierLine>();
    else
        tool = std::make_unique<CCreateBreakLine>();
    TVklGra scratch;
    // The move must come before the press, since the arc tool takes its click from the last move
    // and ignores the point of the press. The empty drawing has no entity that could pull the
    // start away from the given point. An arc tool leaves here at step 1.
    tool->OnMouseMove(dm, scratch, ModifierNone, at);
    tool->OnLButtonDown(dm, scratch, ModifierNone, at);
    if (segmentKind == CmdBezierLine)
        tool->OnLButtonUp(dm, scratch, ModifierNone, at);
    return tool;
}
