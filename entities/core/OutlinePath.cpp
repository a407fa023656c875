/*
 * Extends a path by one line, bridging any gap to the current point first.
 */
#include "entities/core/OutlinePath.h"

namespace vkl {

void AddPathLine(QPainterPath& path, const QPointF& a, const QPointF& b)
{
    if (path.elementCount() == 0)
        path.moveTo(a);
    else if (path.currentPosition() != a)
        path.lineTo(a);
    path.lineTo(b);
}

} // namespace vkl
