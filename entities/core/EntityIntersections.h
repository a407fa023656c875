// The one crossing kernel of the entities: every IntersectionsWith and
// IntersectionsWithInfiniteLine is answered here, from the outlines the
// entities describe (EntityOutline.h), so that no class needs to know any
// other.
//
// The pair rules, by the first operand's role and the second operand's type
// code (which must come with the matching role). "Chain" is the entity's
// crossing chain (CEntity::DescribeCrossingChain), "outline" its outline:
//   Line     × line (2)                 the crossing of the two unbounded lines
//            × polyline (9), circle (4) answered as the pair the other way round
//   Polyline × line (2)                 its own outline × the unbounded line
//   Polygon, Box × line (2)             its closed chain's segments × the line
//   Polyline, Polygon, Box
//            × rectangle (3), polyline (9), polygon (13)
//                                       every edge of the other (a rectangle's
//                                       and a polygon's closing edge included)
//                                       × every segment of its chain, bounded
//            × circle, arc, ellipse, rounded rectangle, elliptic arc
//              (4, 5, 8, 12, 46)        every segment of its chain, unbounded,
//                                       × the other's outline
//   Circle   × polyline (9)             answered the other way round
//            × line (2)                 the circle × the unbounded line
// Every other pair meets nowhere. Points come in the order of the loops
// above; the straight crossings use the slope form of the line entity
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
