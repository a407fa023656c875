// A construction symbol built on a shape and a dimension line.
#pragma once
#include "entities/annotation/CArrowLine.h"
#include "entities/shapes/CRectangle.h"
