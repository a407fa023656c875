/*
 * Collects vertices for an orthogonal connector and builds the entity from them. Each click adds
 * curPoint, not its own argument, and copies it to lastPoint, from which SnapToAxis measures the
 * next direction. A click may also move or drop the previous vertex, and the right button splits a
 * lone segment before the inherited handler runs. SnapPoint and TrackPoint share the candidate
 * search and the side-midpoint snap, but the axis snap belongs to TrackPoint.
 */
#include "commands/tools/CCreateFlowLine.h"

#include "commands/dialogs/TfmKeyInput.h"
#include "commands/snap/SnapIndex.h"
#include "commands/tools/ToolView.h"
#include "document/TVklGra.h"
#include "entities/annotation/CFlowLine.h"
#include "entities/core/EntityListHelpers.h"
#include "entities/core/EntityTypes.h"
#include "entities/lists/EntityPicking.h"
#include "foundation/base/Numbers.h"
#include "foundation/geometry/Geometry.h"

#include <cmath>

namespace {

// Decimal places to which two angles, in radians, must agree to count as equal.
constexpr int AngleDecimals = 6;

bool SameAngle(double a, double b)
{
    return SameDouble(a, b, AngleDecimals);
}

bool IsConnectable(std::int32_t type)
{
    return type == vkl::TypeZuhe || type == vkl::TypeFlowChart || type == vkl::TypeFlowLine;
}

} // namespace

CCreateFlowLine::CCreateFlowLine()
{
    kind = CmdFlowLine;
}

CCreateFlowLine::~CCreateFlowLine() = default;

std::int32_t CCreateFlowLine::GetCmdType() const
{
    return CmdFlowLine;
}

std::int32_t CCreateFlowLine::OnLButtonDown(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    const std::int32_t taken = step++;
    if (taken == 0) {
        keyInput = ShowKeyInput();
        lastPoint = curPoint;
        vertices.push_back(lastPoint);
        return 0;
    }
    if (vertices.size() >= 2) {
        CVklPos& v = vertices.back();
        const CVklPos& u = vertices[vertices.size() - 2];
        // The angle is taken before v moves, so the tests below use the old direction. With u (0,
        // 0), v (10, 0) and curPoint (14, 6), v slides to (14, 0) and the new segment is vertical.
        const double a = PosAngle(u, v);
        // The last segment keeps its direction; its end slides so that the
        // new segment leaves it at a right angle.
        if (SameAngle(a, 0.0) || SameAngle(a, Pi))
            v.x = curPoint.x;
        else if (SameAngle(a, Pi / 2) || SameAngle(a, 3 * Pi / 2))
            v.y = curPoint.y;
        // A point straight on from the last segment extends it.
        if (SameAngle(PosAngle(u, curPoint), a))
            vertices.pop_back();
    }
    vertices.push_back(curPoint);
    lastPoint = curPoint;
    return 0;
}

std::int32_t CCreateFlowLine::OnRButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point)
{
    if (vertices.size() == 2) {
        // Copies, because the assignments below replace the vector they are read from.
        const CVklPos a = vertices[0];
        const CVklPos b = vertices[1];
        const double c = PosAngle(a, b);
        const CVklPos m = (a + b) * 0.5;
        // Less than 45 degrees from the horizontal, either way along it; the test near 7 * Pi / 4
        // covers angles just below a full turn. From (0, 0) to (10, 4) the angle is about 0.38, so
        // the path becomes (0, 0), (5, 0), (5, 4), (10, 4).
        const bool nearHorizontal = c < Pi / 4 || c > 7 * Pi / 4 || (c > 3 * Pi / 4 && c < 5 * Pi / 4);
        if (nearHorizontal)
            vertices = {a, CVklPos(m.x, a.y), CVklPos(m.x, b.y), b};
        else
            vertices = {a, CVklPos(a.x, m.y), CVklPos(b.x, m.y), b};
    }
    return CCreateBreakLine::OnRButtonDown(dm, document, modifier, point);
}

std::unique_ptr<CEntity> CCreateFlowLine::BuildEntity()
{
    if (vertices.size() < 2)
        return nullptr;
    return std::make_unique<CFlowLine>(vertices);
}

bool CCreateFlowLine::SnapPoint(CVklDrawMode dm, TVklGra& document, CVklPos& point)
{
    const vkl::EntityPtrList all = vkl::EntityPointers(document);
    // The list returned below may be this one, so it has to live as long as near is used.
    vkl::EntityPtrList narrowed;
    const vkl::EntityPtrList& near = vkl::SnapCandidates(all, dm, point, narrowed);
    if (SnapToNearSideMidpoint(point, near, dm))
        return true;
    CVklPos grip;
    if (PickGripInList(near, dm, point, grip)) {
        point = grip;
        DrawWhiteSquareMarkerAt(point, dm);
        return true;
    }
    // Nothing to attach to: the pointer shows plain again.
    vkl::ResetToolViewCursor();
    return false;
}

void CCreateFlowLine::ShowStatus() {}

TfmKeyInput* CCreateFlowLine::ShowKeyInput()
{
    return nullptr;
}

std::int32_t CCreateFlowLine::TrackPoint(const CVklDrawMode& dm, const vkl::EntityPtrList& entities,
                                         const std::vector<CVklPos>&, int, CVklPos& point)
{
    vkl::EntityPtrList narrowed;
    const vkl::EntityPtrList& near = vkl::SnapCandidates(entities, dm, point, narrowed);
    SnapToNearSideMidpoint(point, near, dm);
    CVklPos grip;
    if (PickGripInList(near, dm, point, grip)) {
        point = grip;
        return 0;
    }
    SnapToAxis(point);
    return 0;
}

void CCreateFlowLine::DrawPreview(const CVklPos& point, CVklDrawMode dm)
{
    // A copy, so the moving point does not become a vertex before it is clicked.
    std::vector<CVklPos> points = vertices;
    points.push_back(point);
    CFlowLine preview(points);
    dm.mode = DrawModeOrdinary;
    preview.Draw(dm);
}

// The first hit in list order wins, not the nearest. The midpoint can be far from the point: a
// side from (0, 0) to (100, 0) hit at (10, 0) gives (50, 0).
bool CCreateFlowLine::SnapToSideMidpoint(CVklPos& point, const vkl::EntityPtrList& entities, const CVklDrawMode& dm)
{
    for (CEntity* entity : entities) {
        CVklPos s1;
        CVklPos s2;
        if (!entity || !IsConnectable(entity->GetType()) || !entity->HitSegment(dm, point, PickTolerancePx, s1, s2))
            continue;
        point = (s1 + s2) * 0.5;
        DrawRedXMarkerAt(point, dm);
        return true;
    }
    return false;
}

bool CCreateFlowLine::SnapToNearSideMidpoint(CVklPos& point, const vkl::EntityPtrList& entities, const CVklDrawMode& dm)
{
    // Tried on a copy, so a midpoint out of range leaves the caller's point alone. The red cross
    // is drawn even then, the white square only on success.
    CVklPos m = point;
    if (!SnapToSideMidpoint(m, entities, dm) || !IsNearInPixels(m, dm, point, PickTolerancePx))
        return false;
    point = m;
    DrawWhiteSquareMarkerAt(point, dm);
    return true;
}

bool CCreateFlowLine::SnapToAxis(CVklPos& point) const
{
    // A quarter turn apart with Pi / 4 to each side, the directions cover the circle; 2 * Pi
    // repeats 0 for angles just below a full turn.
    for (const double angle : {0.0, Pi / 2, Pi, 3 * Pi / 2, 2 * Pi}) {
        if (SnapToDirection(lastPoint, angle, point, Pi / 4))
            return true;
    }
    return false;
}
