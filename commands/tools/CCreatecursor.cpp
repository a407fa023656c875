/*
 * An idle tool that builds nothing and ends when the right button is released, together with the
 * drawing of a crosshair. DrawCrosshair converts a world point to device pixels and DrawCrossLines
 * draws a horizontal and a vertical line through it across the clip box.
 */
#include "commands/tools/CCreatecursor.h"

#include "foundation/base/Numbers.h"
#include "foundation/draw/GdipLines.h"
#include "foundation/draw/TCanvasProp.h"

#include <cmath>

namespace {

// Red, a quarter point wide.
constexpr std::int32_t CrosshairColour = 255;
constexpr double CrosshairWidthPt = 0.25;

} // namespace

CCreatecursor::~CCreatecursor() = default;

std::int32_t CCreatecursor::GetCmdType() const
{
    return CmdCursor;
}

std::int32_t CCreatecursor::OnLButtonDown(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    return 0;
}

std::int32_t CCreatecursor::OnMouseMove(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    return 0;
}

std::int32_t CCreatecursor::OnRButtonDown(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    return 0;
}

std::int32_t CCreatecursor::OnRButtonUp(CVklDrawMode)
{
    step = 0;
    finished = true;
    return 0;
}

std::int32_t CCreatecursor::OnLButtonUp(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    return 0;
}

void CCreatecursor::DrawCrosshair(const CVklDrawMode& dm, double x, double y)
{
    double px = x;
    double py = y;
    dm.WorldToDevice(px, py);
    double clip[4] = {0.0, 0.0, 0.0, 0.0};
    dm.GetClipBox(clip[0], clip[1], clip[2], clip[3]);
    // The test must come before the casts, because converting a double that does not fit an int is
    // undefined. The limit of 1e9 stays below the largest 32-bit int, about 2.147e9.
    if (!std::isfinite(px) || !std::isfinite(py) || std::fabs(px) > 1e9 || std::fabs(py) > 1e9)
        return;
    DrawCrossLines(dm, clip, static_cast<int>(std::trunc(px)), static_cast<int>(std::trunc(py)));
}

void CCreatecursor::DrawCrossLines(const CVklDrawMode& dm, const double clip[4], int px, int py)
{
    if (!dm.canvas)
        return;
    TCanvasProp prop;
    prop.penColor = CrosshairColour;
    // Points become millimetres at 72 points and 25.4 mm to the inch: 0.25 / 72 * 25.4 is 0.08819,
    // rounded to 0.0882.
    prop.penWidthMm = RoundDecimals(CrosshairWidthPt / 72.0 * 25.4, 4);
    // The clip edges are cut to whole pixels, as the centre was.
    const auto left = static_cast<float>(std::trunc(clip[0]));
    const auto top = static_cast<float>(std::trunc(clip[1]));
    const auto right = static_cast<float>(std::trunc(clip[2]));
    const auto bottom = static_cast<float>(std::trunc(clip[3]));
    DrawLinePx(dm.canvas, prop, left, static_cast<float>(py), right, static_cast<float>(py));
    DrawLinePx(dm.canvas, prop, static_cast<float>(px), top, static_cast<float>(px), bottom);
}
