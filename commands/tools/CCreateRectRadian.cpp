/*
 * Builds an ellipse or a rounded rectangle from three clicks. Moves store the snapped pointer, and
 * presses append it to the inherited `vertices`, with `step` telling which point is due.
 * FrameThrough turns the three points into centre, size and angle for both the preview and the
 * final shape, so the two agree.
 */
#include "commands/tools/CCreateRectRadian.h"

#include "commands/tools/ToolCommit.h"
#include "document/TVklGra.h"
#include "entities/core/CLine.h"
#include "entities/shapes/CEllipse.h"
#include "entities/shapes/CRoudRect.h"

#include <cmath>

namespace {

// Below this a side counts as none: no shape is built.
constexpr double MinimumSide = 1e-8;

// The measures MakeShape needs; `angle` is the direction from the first axis point to the second.
struct ShapeFrame {
    CVklPos centre;
    double width = 0.0;
    double height = 0.0;
    double angle = 0.0;
};

ShapeFrame FrameThrough(const CVklPos& a, const CVklPos& b, const CVklPos& c)
{
    ShapeFrame frame;
    frame.centre = (a + b) * 0.5;
    frame.width = PosDistance(a, b);
    // The distance is signed by the side of the axis, so fabs lets the third point lie on either.
    // For a (0, 0), b (10, 0) and c (4, 3) the centre is (5, 0), the width 10 and the height 6.
    frame.height = 2.0 * std::fabs(CLine(a, b).SignedDistance(c));
    frame.angle = PosAngle(a, b);
    return frame;
}

bool HasArea(const ShapeFrame& frame)
{
    // Written so that a side that is not a number counts as none too.
    return frame.width >= MinimumSide && frame.height >= MinimumSide;
}

} // namespace

CCreateRectRadian::CCreateRectRadian(std::int32_t shapeKind)
{
    kind = shapeKind;
    step = 0;
}

CCreateRectRadian::~CCreateRectRadian() = default;

std::int32_t CCreateRectRadian::GetCmdType() const
{
    return kind;
}

std::int32_t CCreateRectRadian::OnLButtonDown(CVklDrawMode, TVklGra& document, int, const CVklPos&)
{
    const std::int32_t taken = step++;
    if (taken == 0) {
        vertices.push_back(lastPoint);
        return 0;
    }
    if (taken != 1 && taken != 2)
        return 0;
    vertices.push_back(curPoint);
    if (taken == 1)
        return 0;
    // Indexing below needs exactly three vertices; with another count nothing is added, yet the
    // tool ends.
    if (vertices.size() == 3) {
        const ShapeFrame frame = FrameThrough(vertices[0], vertices[1], vertices[2]);
        if (HasArea(frame))
            vkl::CommitNewEntity(document, MakeShape(frame.centre, frame.width, frame.height, frame.angle));
    }
    step = 0;
    finished = true;
    return 0;
}

std::int32_t CCreateRectRadian::OnMouseMove(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point)
{
    CVklPos p = point;
    switch (step) {
    case 0:
        SnapPoint(dm, document, p);
        lastPoint = p;
        curPoint = p;
        break;
    case 1:
        // The point is tracked against the first vertex before it is drawn and stored, so the
        // click takes the end shown.
        TrackPoint(dm, vkl::EntityPointers(document), vertices, modifier, p);
        DrawPreview(p, dm);
        curPoint = p;
        break;
    case 2: {
        SnapPoint(dm, document, p);
        if (vertices.size() >= 2) {
            const std::unique_ptr<CEntity> preview = ShapeThrough(vertices[0], vertices[1], p);
            if (preview)
                preview->Draw(dm);
        }
        curPoint = p;
        break;
    }
    default:
        break;
    }
    return 0;
}

std::int32_t CCreateRectRadian::OnRButtonDown(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    // `step` and `vertices` stay as they are, so a right press does not disturb a shape half
    // taken.
    return 0;
}

std::int32_t CCreateRectRadian::OnLButtonUp(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    return 0;
}

std::unique_ptr<CEntity> CCreateRectRadian::MakeShape(const CVklPos& centre, double width, double height,
                                                      double angle) const
{
    // Any kind other than CmdRoundRect gives an ellipse.
    if (kind == CmdRoundRect)
        return std::make_unique<CRoudRect>(centre, width, height, angle);
    return std::make_unique<CEllipse>(centre, width, height, angle);
}

std::unique_ptr<CEntity> CCreateRectRadian::ShapeThrough(const CVklPos& a, const CVklPos& b, const CVklPos& c) const
{
    const ShapeFrame frame = FrameThrough(a, b, c);
    // Only measures that are not finite are refused here; the minimum side is tested at the third
    // click.
    if (!std::isfinite(frame.width) || !std::isfinite(frame.height) || !std::isfinite(frame.angle))
        return nullptr;
    return MakeShape(frame.centre, frame.width, frame.height, frame.angle);
}
