/*
 * Joins outline pieces into one figure and copies style between entities.
 */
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

void AssignStyleKeepName(CEntity& piece, const CEntity& source)
{
    // Saved by value first, so whatever AssignStyle writes to displayName is undone.
    const QString name = piece.displayName;
    piece.AssignStyle(source);
    piece.displayName = name;
}

} // namespace vkl
