// Segment tests of the polyline family as free functions over vertex pairs,
// so that long vertex lists are scanned without building a line entity per
// segment. Each gives the answer of the same test on a CLine from a to b.
#pragma once

#include "entities/core/CVklPos.h"

#include <QPainterPath>
#include <QPoint>

#include <vector>

class CVklDrawMode;

namespace vkl {

// CLine::HitTest of the segment a–b: an end point within `tolerancePx`
// screen pixels, or the point inside the segment's box grown by that
// length and closer than it to the segment's line.
bool SegmentHitTest(const CVklPos& a, const CVklPos& b, const CVklDrawMode& dm, const CVklPos& point,
                    double tolerancePx);

// CLine::GetMidpointAt of the segment a–b: its midpoint when it lies closer
// than `tolerancePx` screen pixels to the point.
bool SegmentMidpointNear(const CVklPos& a, const CVklPos& b, const CVklDrawMode& dm, const CVklPos& point,
                         double tolerancePx, CVklPos& midpoint);

// Curves of a path replaced by straight pieces that stay within `flatness`
// (path units) of them; the points of every figure in order, rounded to
// integers. Cubic pieces are halved at most a fixed number of times.
std::vector<QPoint> FlattenPathToPoints(const QPainterPath& path, double flatness);

} // namespace vkl
