// An annotation class built on a shape and a construction symbol.
#pragma once
#include "entities/construction/CGangjin.h"
#include "entities/shapes/CRectangle.h"
