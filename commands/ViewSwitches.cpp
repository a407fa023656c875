#include "commands/ViewSwitches.h"

bool ShowBigCursor = true;
bool FramePickMode = false;
