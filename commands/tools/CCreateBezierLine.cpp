/*
 * Clicked points gather in vertices, while curve holds the Bézier control points computed from
 * them. A press adds curPoint, the release rebuilds curve through CurveThrough, and BuildEntity
 * clones curve, so a press counts in the result only after its release. Moves preview a temporary
 * curve and leave the stored one alone.
 */
#include "commands/tools/CCreateBezierLine.h"

#include "document/TVklGra.h"
#include "entities/core/BezierGeometry.h"
#include "entities/core/CCurveline.h"

#include <algorithm>
#include <cstdint>

CCreateBezierLine::CCreateBezierLine()
{
    kind = CmdBezierLine;
}

CCreateBezierLine::CCreateBezierLine(const CBezierLine& bezier) : CCreateBezierLine()
{
    // curve keeps the last anchor that vertices loses below, so finishing before the next release
    // gives back the curve unchanged.
    curve = bezier;
    vertices = bezier.GetAnchorPoints();
    if (!vertices.empty())
        vertices.pop_back();
    // step follows the remaining points: a curve with 4 anchors reopens with 3 vertices and step
    // 3, so the next press adds the fourth.
    step = static_cast<std::int32_t>(std::min<std::size_t>(vertices.size(), INT32_MAX));
    if (!vertices.empty()) {
        lastPoint = vertices.back();
        curPoint = lastPoint;
    }
}

CCreateBezierLine::~CCreateBezierLine() = default;

std::int32_t CCreateBezierLine::GetCmdType() const
{
    return CmdBezierLine;
}

std::int32_t CCreateBezierLine::OnLButtonDown(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    ++step;
    lastPoint = curPoint;
    vertices.push_back(curPoint);
    return 0;
}

std::int32_t CCreateBezierLine::OnMouseMove(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point)
{
    CVklPos p = point;
    if (step == 0) {
        SnapPoint(dm, document, p);
        curPoint = p;
        lastPoint = p;
        return 0;
    }
    // The own points offered for snapping are the anchors of the last built curve, not vertices.
    TrackPoint(dm, vkl::EntityPointers(document), curve.GetAnchorPoints(), modifier, p);
    DrawCurvePreview(p, dm);
    curPoint = p;
    return 0;
}

std::int32_t CCreateBezierLine::OnLButtonUp(CVklDrawMode dm, TVklGra&, int, const CVklPos&)
{
    if (step > 0)
        curve.SetPointList(CurveThrough(vertices, dm));
    return 0;
}

std::unique_ptr<CEntity> CCreateBezierLine::BuildEntity()
{
    // A curve of less than one whole segment would be neither drawn nor hit.
    if (vkl::BezierSegmentCount(curve.GetPointList().size()) == 0)
        return nullptr;
    return curve.Clone();
}

std::int32_t CCreateBezierLine::UndoLastVertex()
{
    if (vertices.empty())
        return 0;
    vertices.pop_back();
    // Recounted so that removing the only point brings step to 0 and the next move snaps a new
    // first point.
    step = static_cast<std::int32_t>(std::min<std::size_t>(vertices.size(), INT32_MAX));
    if (!vertices.empty())
        lastPoint = vertices.back();
    return 1;
}

void CCreateBezierLine::DrawCurvePreview(const CVklPos& point, CVklDrawMode dm) const
{
    std::vector<CVklPos> points = vertices;
    points.push_back(point);
    CBezierLine preview(CurveThrough(points, dm));
    // The guide mode draws the handle lines too.
    dm.mode = DrawModeGuide;
    preview.Draw(dm);
}

std::vector<CVklPos> CCreateBezierLine::CurveThrough(const std::vector<CVklPos>& points, const CVklDrawMode& dm)
{
    return CCurveline(points).GetBezierPoints(dm);
}
