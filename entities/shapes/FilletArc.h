// The arc that rounds the corner between two legs: tangent to the leg from
// the corner to p1 at p1 and to the leg from the corner to p2 at p2. The
// fillet tool and the edges of roads build their corner arcs with it.
#pragma once

#include "entities/core/CVklPos.h"

#include <memory>

class CArc;

// A new arc from p1 to p2 through the point of the circle facing the corner;
// null when two of the points coincide or the legs' normals are parallel.
std::unique_ptr<CArc> MakeFilletArc(const CVklPos& p1, const CVklPos& p2, const CVklPos& corner);
