/*
 * Finds the centre of a corner's rounding circle by crossing the perpendiculars to both legs at
 * their tangent points, then builds the arc through three points.
 */
#include "entities/shapes/FilletArc.h"

#include "entities/shapes/CArc.h"

#include "foundation/geometry/Crossings.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/geometry/ShapeQueries.h"

#include <optional>

std::unique_ptr<CArc> MakeFilletArc(const CVklPos& p1, const CVklPos& p2, const CVklPos& corner)
{
    if (SamePos(p1, p2) || SamePos(p1, corner) || SamePos(p2, corner))
        return nullptr;
    // The normals to the two legs at their tangent points meet in the centre.
    const vkl::Segment normal1{vkl::RotatedPoint(p1, p1, Pi / 2), vkl::RotatedPoint(corner, p1, Pi / 2)};
    const vkl::Segment normal2{vkl::RotatedPoint(p2, p2, Pi / 2), vkl::RotatedPoint(corner, p2, Pi / 2)};
    const std::optional<TPos2D> crossing = vkl::SlopeFormCrossing(normal1, normal2);
    if (!crossing)
        return nullptr;
    const CVklPos centre = *crossing;
    // Measured from p1 alone, so p1 and p2 must be equally far from the corner for the circle to
    // pass through both.
    const double r = PosDistance(p1, centre);
    // For corner (0, 0), p1 (10, 0) and p2 (0, 10) the centre is (10, 10), r is 10 and this point
    // is about (2.93, 2.93).
    const CVklPos middle = PolarPos(centre, r, PosAngle(centre, corner));
    return std::make_unique<CArc>(p1, p2, middle);
}
