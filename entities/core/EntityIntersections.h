// The one crossing kernel of the entities: every IntersectionsWith and
// IntersectionsWithInfiniteLine is answered here, from the outlines the
// entities describe (EntityOutline.h), so that no class needs to know any
// other.
//
// The pair rules, by the roles of the two operands. "Chain" is the entity's
// crossing chain (CEntity::DescribeCrossingChain), "outline" its outline:
//   Line     × Line                     the crossing of the two unbounded lines
//            × Polyline, Circle         answered as the pair the other way round
//   Polyline × Line                     its own outline × the unbounded line
//   Polygon, Box × Line                 its closed chain's segments × the line
//   Polyline, Polygon, Box
//            × Box, Polyline, Polygon   every edge of the other's chain (the
//                                       closing edge of a box and a polygon
//                                       included) × every segment of its
//                                       chain, bounded
//            × Circle and the curved kinds (arc, ellipse, rounded rectangle,
//              elliptic arc: 5, 8, 12, 46, whatever their roles)
//                                       every segment of its chain, unbounded,
//                                       × the other's outline
//   Circle   × Polyline                 answered the other way round
//            × Line                     the circle × the unbounded line
// Every other pair meets nowhere. Of the program's own kinds, only the line
// (2), the rectangle (3), the polyline (9), the polygon (13) and the curved
// kinds are met as the second operand, each only with its kind's role (an
// entity whose code names one of them but whose class has another role
// meets nothing); the others (the symbols and texts built on the line,
// polyline and box classes among them) meet nothing there. A class added
// later is met by its role, as the class of its family is. Points come in the order of the loops above; the
// straight crossings use the slope form of the line entity
// (vkl::SlopeFormCrossing), whose points are stored in drawings.
#pragma once

#include "entities/core/CVklPos.h"

#include "foundation/geometry/Shapes.h"

#include <vector>

class CEntity;

namespace vkl {

// The crossings of `first` with `second`, appended to `points`.
void EntityIntersections(const CEntity& first, const CEntity& second, std::vector<CVklPos>& points);

// The crossings of the entity's outline with the unbounded line through
// line.a and line.b, piece by piece, appended to `points`.
void OutlineLineCrossings(const CEntity& entity, const Segment& line, std::vector<CVklPos>& points);

} // namespace vkl
