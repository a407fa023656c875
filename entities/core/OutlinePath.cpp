#include "entities/core/OutlinePath.h"

namespace vkl {

namespace {

// Starts the figure at the point, or continues the current one to it. A path
// without a figure may still hold the one move to (0, 0) that Qt puts into
// every path whose fill rule has been set: isEmpty() is true for it, and a
// moveTo replaces it, so that no line runs from the canvas corner.
void JoinFigureAt(QPainterPath& path, const QPointF& point)
{
    if (path.isEmpty())
        path.moveTo(point);
    else if (path.currentPosition() != point)
        path.lineTo(point);
}

} // namespace

void AddPathLine(QPainterPath& path, const QPointF& a, const QPointF& b)
{
    JoinFigureAt(path, a);
    path.lineTo(b);
}

void AddPathPolyline(QPainterPath& path, const std::vector<QPointF>& points)
{
    if (points.empty())
        return;
    JoinFigureAt(path, points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
}

} // namespace vkl
