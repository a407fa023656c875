// Start-up and shut-down of the drawing layer: reads the screen's resolution
// into `ScreenDpiX` and `PickTolerancePx` and keeps the screen canvas
// `DrawModeScreenCanvas` until shut-down. Call once, after the
// QGuiApplication exists and before anything is drawn.
#pragma once

namespace vkl {

// Uses the primary screen's logical resolution (96 without a screen).
void StartDrawingLayer();
// Uses the given resolution instead of the screen's (tests use 96).
void StartDrawingLayer(double screenDpi);
// Frees the screen canvas; safe to call more than once.
void StopDrawingLayer();

} // namespace vkl
