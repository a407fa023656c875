/*
 * Holds the definition behind the header's frame-pick switch, initially off.
 */
#include "commands/ViewSwitches.h"

bool FramePickMode = false;
