// Arc angles of the drawing layer as Qt takes them.
//
// The drawing layer gives elliptic arcs as polar angles in degrees, clockwise
// on the y-down device: the angle of the ray from the centre that meets the
// arc's end. Qt's arcs take parametric angles, counter-clockwise: the angle t
// of the point (a cos t, b sin t) of the ellipse. On a circle the two agree up
// to the sense; on an ellipse they differ except on the axes.
#pragma once

namespace vkl {

struct QtArcAngles {
    double start = 0.0; // degrees, counter-clockwise, parametric
    double sweep = 0.0; // degrees, positive counter-clockwise
};

// Parametric angle of the ellipse point that lies in polar direction
// `polarDeg` (degrees, either sense), for half axes a (x) and b (y); kept in
// the same turn as the polar angle.
double PolarToParametricDeg(double a, double b, double polarDeg);

// The clockwise polar arc of the width × height box as Qt angles. A sweep
// beyond a full turn is held to one turn.
QtArcAngles ClockwisePolarArcToQt(double width, double height, double startDeg, double sweepDeg);

} // namespace vkl
