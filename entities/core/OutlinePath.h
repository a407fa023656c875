// Building outline paths (device pixels) the way the entities' outlines are
// joined: a line appended to a path continues the path's current figure, so
// that the outlines of consecutive members (a compound polyline) form one
// figure that can be filled. A class that closes its figure (closeSubpath)
// begins the next one with moveTo itself.
#pragma once

#include <QPainterPath>
#include <QPointF>

namespace vkl {

// Appends the line from a to b; from the current point to a first when the
// path already has a figure and a is not its current point.
void AddPathLine(QPainterPath& path, const QPointF& a, const QPointF& b);

} // namespace vkl
