#include "entities/shapes/ShapeHelpers.h"

#include "entities/core/CEntity.h"

#include <cmath>

namespace vkl {

void AppendToFigure(QPainterPath& path, const QPainterPath& piece)
{
    if (piece.isEmpty())
        return;
    if (path.isEmpty())
        path.addPath(piece);
    else
        path.connectPath(piece);
}

double NormalizeDegrees(double degrees)
{
    if (!std::isfinite(degrees))
        return 0.0;
    double d = std::fmod(degrees, 360.0);
    if (d < 0.0)
        d += 360.0;
    if (d >= 360.0)
        d -= 360.0;
    return d;
}

void AssignStyleKeepName(CEntity& piece, const CEntity& source)
{
    const QString name = piece.displayName;
    piece.AssignStyle(source);
    piece.displayName = name;
}

} // namespace vkl
