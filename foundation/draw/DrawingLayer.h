// Start-up and shut-down of the drawing layer: reads the screen's resolution
// into `ScreenDpiX`, keeps the screen canvas `DrawModeScreenCanvas` until
// shut-down and gives the screen's metrics, which the application hands to its
// document windows. Call once, after the QGuiApplication exists and before
// anything is drawn.
#pragma once

#include "foundation/draw/CVklDrawMode.h"

namespace vkl {

// Uses the primary screen's logical resolution (96 without a screen).
ScreenMetrics StartDrawingLayer();
// Uses the given resolution instead of the screen's (tests use 96).
ScreenMetrics StartDrawingLayer(double screenDpi);
// Frees the screen canvas; safe to call more than once.
void StopDrawingLayer();

} // namespace vkl
