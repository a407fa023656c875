/*
 * Cuts the one selected entity at points gathered during mouse moves; the clicks only advance step
 * and trigger the cut. At step 0 a move sets both points, at step 1 only the second, so the first
 * stays fixed while a guide line follows the pointer. A Shift click cuts at once at the first
 * point; otherwise the second click hands both points to BreakBetween. That method picks the cut
 * by the entity's kind, and the local helpers swap the resulting pieces into the document.
 */
#include "commands/tools/CBreakpoint.h"

#include "commands/tools/PointEditEnding.h"
#include "document/TVklGra.h"
#include "entities/annotation/CAllEntity.h"
#include "entities/core/CLine.h"
#include "entities/core/CPolygon.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CChord.h"
#include "entities/shapes/CCircle.h"
#include "entities/shapes/CEllipse.h"
#include "entities/shapes/CPie.h"
#include "entities/shapes/CRectangle.h"
#include "entities/shapes/CRoudRect.h"
#include "foundation/base/Prompt.h"
#include "foundation/geometry/Geometry.h"

namespace {

using PiecePair = std::pair<std::unique_ptr<CEntity>, std::unique_ptr<CEntity>>;

// The outline pieces of a chord or a pie become one compound polyline in the
// shape's style, which takes the shape's place at the end of the drawing.
void ReplaceByCompound(TVklGra& document, CEntity& shape, vkl::EntityList pieces)
{
    // No pieces means the cut failed, and the shape stays in the drawing untouched.
    if (pieces.empty())
        return;
    auto compound = std::make_unique<CAllEntity>(std::move(pieces));
    // The style is read while the shape is still in the document, so this has to come before
    // DeleteEntity.
    compound->AssignStyle(shape);
    compound->displayName = vkl::EntityTypeDisplayName(vkl::TypeAllEntity);
    document.DeleteEntity(&shape);
    document.AddEntity(std::move(compound));
}

// A closed shape broken into two pieces: both take its place, and the first
// is the selection.
void ReplaceByTwoPieces(TVklGra& document, CEntity& shape, PiecePair pieces)
{
    // Both pieces are required: with only one, nothing changes, so a half-made cut never removes
    // the shape.
    if (!pieces.first || !pieces.second)
        return;
    // Kept as a plain pointer because moving the piece into the document empties the unique_ptr,
    // and the selection needs it afterwards.
    CEntity* first = pieces.first.get();
    document.DeleteEntity(&shape);
    document.AddEntity(std::move(pieces.first));
    document.AddEntity(std::move(pieces.second));
    document.ClearSelection();
    document.selection.push_back(first);
}

// An open piece that replaces the shape it was cut from.
void ReplaceByPiece(TVklGra& document, CEntity& shape, std::unique_ptr<CEntity> piece)
{
    if (!piece)
        return;
    // The deletion is reached only with a piece in hand, so a failed cut leaves the shape in
    // place.
    document.AddEntity(std::move(piece));
    document.DeleteEntity(&shape);
}

} // namespace

CBreakpoint::~CBreakpoint() = default;

std::int32_t CBreakpoint::GetCmdType() const
{
    return CmdBreakpoint;
}

std::int32_t CBreakpoint::OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos&)
{
    // Tested before step is counted, so a double click ends the tool without cutting.
    if (dblClicked) {
        vkl::EndPointEdit(*this);
        return 0;
    }
    // taken is the count before this click: 0 for the first click, 1 for the second.
    const std::int32_t taken = step++;
    state = 1;
    if (taken == 0) {
        if (document.selection.size() != 1 || !document.selection.front()) {
            vkl::ShowMessage(QStringLiteral("请先选中一个要打断的图元!"), QStringLiteral("提示"),
                             vkl::PromptIcon::Warning);
            finished = true;
            return 0;
        }
        // Without Shift the first click only fixes firstPoint: step is now 1, and moves from here
        // on change secondPoint alone.
        if (modifier != ModifierShift)
            return 0;
        // One click with Shift: the entity keeps the first part.
        std::unique_ptr<CEntity> rest = document.selection.front()->BreakAt(dm, firstPoint);
        if (rest)
            document.AddEntity(std::move(rest));
        finished = true;
        return 0;
    }
    // The selection is checked again because the second click arrives as a separate event, after
    // the first click's check.
    if (taken == 1 && document.selection.size() == 1 && document.selection.front())
        BreakBetween(*document.selection.front(), firstPoint, secondPoint, document, dm);
    finished = true;
    return 0;
}

std::int32_t CBreakpoint::OnMouseMove(CVklDrawMode dm, TVklGra& document, int, const CVklPos& point)
{
    if (document.selection.empty() || !document.selection.front())
        return 0;
    // Starts at the pointer, since SnapBreakPoint leaves it alone unless it lands on a grip or a
    // crossing.
    CVklPos p = point;
    SnapBreakPoint(*document.selection.front(), point, p, document, dm);
    if (step == 0) {
        firstPoint = p;
        // Keeps the second point defined before it is chosen: two clicks with no move between them
        // give BreakBetween two equal points.
        secondPoint = p;
    } else if (step == 1) {
        CVklDrawMode guide = dm;
        guide.mode = DrawModeGuide;
        CLine(firstPoint, p).Draw(guide);
        secondPoint = p;
    }
    return 0;
}

std::int32_t CBreakpoint::OnRButtonDown(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    vkl::EndPointEdit(*this);
    return 0;
}

std::int32_t CBreakpoint::OnRButtonUp(CVklDrawMode)
{
    vkl::EndPointEdit(*this);
    return 0;
}

std::int32_t CBreakpoint::OnLButtonUp(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    vkl::EndPointEditOnRelease(*this);
    return 0;
}

void CBreakpoint::SnapBreakPoint(const CEntity& entity, const CVklPos& point, CVklPos& snapped, const TVklGra& document,
                                 const CVklDrawMode& dm) const
{
    if (!entity.HitTest(dm, point, PickTolerancePx))
        return;
    CVklPos landed;
    // Grips win over crossings: the intersection search runs only when no grip is caught.
    if (entity.GetGripAt(dm, point, landed, PickTolerancePx) > GripNone ||
        document.FindIntersectionNear(entity, point, landed, dm)) {
        snapped = landed;
        DrawWhiteSquareMarkerAt(snapped, dm);
        return;
    }
    // On the entity but near no grip or crossing, the point is not moved; the hourglass only marks
    // where the cut would be.
    DrawHourglassMarkerAt(snapped, dm);
}

void CBreakpoint::BreakBetween(CEntity& entity, const CVklPos& a, const CVklPos& b, TVklGra& document,
                               const CVklDrawMode& dm) const
{
    CVklPos first = a;
    CVklPos second = b;
    // The type code chooses the case, not the cast alone: an ellipse or a rounded box is also a
    // CRectangle and would pass that cast. If the cast fails, the case breaks out to the general
    // cut at the end. Once it succeeds, the case returns even when no pieces came back, so the
    // general cut is not tried on that entity.
    switch (entity.GetType()) {
    case vkl::TypePie:
        if (auto* pie = dynamic_cast<CPie*>(&entity)) {
            ReplaceByCompound(document, entity, pie->BreakOutlineBetween(dm, first, second));
            return;
        }
        break;
    case vkl::TypeChord:
        if (auto* chord = dynamic_cast<CChord*>(&entity)) {
            ReplaceByCompound(document, entity, chord->BreakClosedBetween(dm, first, second));
            return;
        }
        break;
    case vkl::TypeEllipse:
    case vkl::TypeEllipseArc:
        if (auto* ellipse = dynamic_cast<CEllipse*>(&entity)) {
            ReplaceByTwoPieces(document, entity, ellipse->BreakClosedBetween(dm, first, second));
            return;
        }
        break;
    case vkl::TypeRoudRect:
        if (auto* box = dynamic_cast<CRoudRect*>(&entity)) {
            ReplaceByTwoPieces(document, entity, box->BreakClosedBetween(dm, first, second));
            return;
        }
        break;
    case vkl::TypeCircle:
        if (auto* circle = dynamic_cast<CCircle*>(&entity)) {
            ReplaceByTwoPieces(document, entity, circle->BreakClosedBetween(dm, first, second));
            return;
        }
        break;
    case vkl::TypePolygon:
        if (auto* polygon = dynamic_cast<CPolygon*>(&entity)) {
            // A polygon is opened at a single place, the midpoint of the two clicks: (10, 0) and
            // (20, 0) give (15, 0).
            ReplaceByPiece(document, entity, polygon->BreakToPolyline(dm, (a + b) * 0.5));
            return;
        }
        break;
    case vkl::TypeRectangle:
        if (auto* box = dynamic_cast<CRectangle*>(&entity)) {
            ReplaceByPiece(document, entity, box->BreakOutlineBetween(dm, a, b));
            return;
        }
        break;
    case vkl::TypeAllEntity:
        if (auto* compound = dynamic_cast<CAllEntity*>(&entity)) {
            PiecePair pieces = compound->BreakAtPoints(dm, a, b);
            // Worked out before the moves below, which empty both pointers. Here one piece is
            // enough to replace the compound; with none it stays.
            const bool any = pieces.first || pieces.second;
            if (pieces.first)
                document.AddEntity(std::move(pieces.first));
            if (pieces.second)
                document.AddEntity(std::move(pieces.second));
            if (any)
                document.DeleteEntity(&entity);
            return;
        }
        break;
    default:
        break;
    }
    // Any other kind: both points become vertices where they lie on the
    // entity, and the entity keeps one side of the cut.
    if (entity.HitTest(dm, first, PickTolerancePx))
        entity.AddPoint(dm, first);
    if (entity.HitTest(dm, second, PickTolerancePx))
        entity.AddPoint(dm, second);
    // Runs after both points have been offered as vertices, so the cut can fall on them. When it
    // returns nothing, no entity is added, but vertices already inserted remain.
    std::unique_ptr<CEntity> rest = entity.BreakBetween(dm, first, second);
    if (rest)
        document.AddEntity(std::move(rest));
}
