// Small helpers of the shape entities: outline paths in device pixels,
// degrees, and the style that pieces of a broken shape take over.
#pragma once

#include <QPainterPath>

class CEntity;

namespace vkl {

// Degrees in one radian, for the arc angles kept in degrees.
inline constexpr double kDegPerRad = 57.29577951308232;

// Appends a piece to an outline path the way a figure is continued: an empty
// path takes the piece as it is, otherwise a line joins the path's last
// point to the piece's first.
void AppendToFigure(QPainterPath& path, const QPainterPath& piece);

// The angle brought into [0, 360) degrees by whole turns (0 for values that
// are not finite).
double NormalizeDegrees(double degrees);

// The piece takes the source's pen, fill, layer and pattern brush and keeps
// its own display name (an arc cut from a circle stays an arc).
void AssignStyleKeepName(CEntity& piece, const CEntity& source);

} // namespace vkl
