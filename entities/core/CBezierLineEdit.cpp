// CBezierLine: grip drags that keep the handles of an anchor mirrored, the
// transformations, inserting and deleting anchors, breaking at anchors and
// the corner fillet.
#include "entities/core/CBezierLine.h"

#include "entities/core/BezierGeometry.h"
#include "entities/core/EntityTypes.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Geometry.h"

namespace {

double PickDistance(const CVklDrawMode& dm)
{
    return dm.PickTolerancePx * dm.WorldPerPixel();
}

// The point moved by `pixels` device pixels to the right and down.
CVklPos OffsetInDevicePixels(const CVklDrawMode& dm, const CVklPos& point, double pixels)
{
    TPos2D device = dm.WorldToDevice(point);
    device.x += pixels;
    device.y += pixels;
    return dm.DeviceToWorld(device);
}

} // namespace

bool CBezierLine::DragControlPoint(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to)
{
    const double t = PickDistance(dm);
    const std::size_t n = vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!IsNearPos(vertices[i], from, t))
            continue;
        if ((i + 1) % vkl::BezierGroupStep == 0) {
            // The incoming handle of anchor i + 1: the outgoing one mirrors it.
            vertices[i] = to;
            if (i + 2 < n)
                vertices[i + 2] = RotatePos(vertices[i], vertices[i + 1], Pi);
        } else if (i >= 1 && (i - 1) % vkl::BezierGroupStep == 0) {
            // The outgoing handle of anchor i − 1: the incoming one mirrors it.
            vertices[i] = to;
            if (i >= 2)
                vertices[i - 2] = RotatePos(vertices[i], vertices[i - 1], Pi);
        } else {
            // An anchor takes its handles along, unless a handle sits on it.
            const CVklPos d = to - from;
            if (i > 0 && !SamePos(vertices[i - 1], vertices[i]))
                vertices[i - 1] = OffsetPos(vertices[i - 1], d);
            if (i + 1 < n && !SamePos(vertices[i + 1], vertices[i]))
                vertices[i + 1] = OffsetPos(vertices[i + 1], d);
            vertices[i] = to;
        }
        return true;
    }
    return false;
}

void CBezierLine::MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode)
{
    // Moving the whole curve is the polyline's; only the grip drag differs.
    if (mode >= MoveWhole)
        CBreakLine::MoveOrStretch(dm, from, to, mode);
    else
        DragControlPoint(dm, from, to);
}

void CBezierLine::Mirror(const CVklPos& axis1, const CVklPos& axis2)
{
    CBreakLine::Mirror(axis1, axis2);
}

bool CBezierLine::AddPoint(const CVklDrawMode& dm, CVklPos& point)
{
    for (std::size_t i = 0; i < vertices.size(); i += vkl::BezierGroupStep) {
        if (IsNearInPixels(vertices[i], dm, point, dm.PickTolerancePx)) {
            point = vertices[i];
            return false;
        }
    }
    const CVklPos r = OffsetInDevicePixels(dm, point, dm.PickTolerancePx);
    const std::size_t segments = vkl::BezierSegmentCount(vertices.size());
    for (std::size_t k = 0; k < segments; ++k) {
        const std::size_t first = k * vkl::BezierGroupStep;
        const CBezierLine group(std::vector<CVklPos>(vertices.begin() + static_cast<std::ptrdiff_t>(first),
                                                     vertices.begin() + static_cast<std::ptrdiff_t>(first) + 4));
        if (!group.HitTestSegments(dm, point, dm.PickTolerancePx))
            continue;
        // The new anchor with two short handles mirrored through it.
        const CVklPos m = RotatePos(r, point, Pi);
        vertices.insert(vertices.begin() + static_cast<std::ptrdiff_t>(first) + 2, {m, point, r});
        return true;
    }
    return false;
}

void CBezierLine::DeletePoint(const CVklDrawMode& dm, const CVklPos& point)
{
    const std::size_t n = vertices.size();
    if (n < 5)
        return;
    const double t = PickDistance(dm);
    for (std::size_t k = 0; k < n; k += vkl::BezierGroupStep) {
        if (!IsNearPos(vertices[k], point, t))
            continue;
        // The anchor goes with its two handles; at an end the neighbouring
        // anchor's inner handle goes too, so the curve starts or ends there.
        std::size_t from = k - 1;
        if (k == 0)
            from = 0;
        else if (k == n - 1)
            from = n - 3;
        vertices.erase(vertices.begin() + static_cast<std::ptrdiff_t>(from),
                       vertices.begin() + static_cast<std::ptrdiff_t>(from) + 3);
        return;
    }
}

std::unique_ptr<CEntity> CBezierLine::BreakAt(const CVklDrawMode& dm, const CVklPos& point)
{
    CVklPos snapped = point;
    if (SnapToVertex(dm, snapped, dm.PickTolerancePx)) {
        const std::int32_t index = IndexOfVertex(snapped);
        // A curve does not break at a handle.
        if (index >= 0 && !vkl::IsBezierAnchorIndex(static_cast<std::size_t>(index)))
            return nullptr;
    }
    return CBreakLine::BreakAt(dm, point);
}

std::unique_ptr<CEntity> CBezierLine::BreakBetween(const CVklDrawMode& dm, const CVklPos& a, const CVklPos& b)
{
    const std::int32_t ia = IndexOfVertex(a);
    const std::int32_t ib = IndexOfVertex(b);
    if (ia < 0 || ib < 0 || !vkl::IsBezierAnchorIndex(static_cast<std::size_t>(ia)) ||
        !vkl::IsBezierAnchorIndex(static_cast<std::size_t>(ib)))
        return nullptr;
    return CBreakLine::BreakBetween(dm, a, b);
}

std::vector<std::unique_ptr<CEntity>> CBezierLine::FilletCorner(const CVklDrawMode& dm, const CVklPos& a,
                                                                const CVklPos& b, const CVklPos& third)
{
    CVklPos pa = a;
    CVklPos pb = b;
    for (CVklPos* pick : {&pa, &pb}) {
        if (!SnapToAnchor(dm, *pick, dm.PickTolerancePx) && !AddPoint(dm, *pick))
            return {};
    }
    std::unique_ptr<CEntity> piece = BreakBetween(dm, pa, pb);
    std::unique_ptr<CEntity> arc = CreateArcFrom3Points(pa, pb, third);
    std::vector<std::unique_ptr<CEntity>> result;
    result.push_back(Clone());
    if (arc)
        result.push_back(arc->Clone());
    if (piece)
        result.push_back(std::move(piece));
    return result;
}
