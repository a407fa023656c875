// One class folder reaching into another: must fail.
#include "entities/core/CLine.h"
#include "entities/shapes/CRectangle.h"
