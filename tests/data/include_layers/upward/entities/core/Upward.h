// The core reaching up into a class folder: must fail.
#pragma once
#include "entities/core/CEntity.h"
#include "entities/shapes/CArc.h"
