// A class folder including the core and the foundation only.
#pragma once
#include "entities/core/CEntity.h"
#include "foundation/geometry/Shapes.h"
#include "Shape2.h"
#include <vector>
