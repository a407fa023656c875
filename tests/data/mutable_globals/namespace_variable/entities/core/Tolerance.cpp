// A pick tolerance kept at namespace scope, which every hit test would read.
#include "entities/core/Tolerance.h"

namespace vkl {

double PickTolerance(double scale);

} // namespace vkl

double PickTolerancePx = 3.779528;
