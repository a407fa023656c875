/*
 * Gives the frame-pick switch its single definition, shared by every includer.
 */
#include "commands/window/ViewSwitches.h"

bool FramePickMode = false;
