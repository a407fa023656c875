// Program-wide switches of the drawing windows.
#pragma once

// The red crosshair through the pointer; on at start, switched in the
// drawing settings.
extern bool ShowBigCursor;
// Every entity's pick frame drawn as well; off at start, toggled by the main
// window's frame-pick button.
extern bool FramePickMode;
