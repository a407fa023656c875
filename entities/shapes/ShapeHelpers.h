// Small helpers of the shape entities: outline paths in device pixels,
// degrees, and the style that pieces of a broken shape take over.
#pragma once

#include "foundation/geometry/ShapeQueries.h"

#include <QPainterPath>

class CEntity;

namespace vkl {

// Appends a piece to an outline path the way a figure is continued: an empty
// path takes the piece as it is, otherwise a line joins the path's last
// point to the piece's first.
void AppendToFigure(QPainterPath& path, const QPainterPath& piece);

// The piece takes the source's pen, fill, layer and pattern brush and keeps
// its own display name (an arc cut from a circle stays an arc).
void AssignStyleKeepName(CEntity& piece, const CEntity& source);

} // namespace vkl
