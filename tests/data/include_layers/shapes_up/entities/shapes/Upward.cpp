// A shape reaching up into the construction symbols built on it: must fail.
#include "entities/core/CLine.h"
#include "entities/construction/CGangjin.h"
