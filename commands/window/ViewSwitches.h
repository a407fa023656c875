// Program-wide switches of the drawing windows. The red crosshair through
// the pointer, ShowBigCursor, is switched in the drawing settings and lives
// with them.
#pragma once

#include "document/forms/BigCursorSwitch.h"

// Every entity's pick frame drawn as well; off at start, toggled by the main
// window's frame-pick button.
extern bool FramePickMode;
