// The small symbols the drawing window shows over entities while editing:
// the move handle, the open cross of a shape grip, the white square of a
// snapped point, the red cross of an aligned vertex, the hourglass, the
// rotate symbol of a rotation grip and the letter "T" of a text grip.
//
// Points are in device millimetres (the rotate symbol takes a world point
// and the view mapping), so a symbol has the same size on the screen at
// every zoom. Each symbol is one drawing operation.
#pragma once

#include "foundation/geometry/TPos2D.h"

#include <cstdint>

class ZCanvas;
struct TViewMapping;

void DrawMoveMarker(const ZCanvas* canvas, const TPos2D& point);
void DrawCrossMarker(const ZCanvas* canvas, const TPos2D& point);
void DrawWhiteSquareMarker(const ZCanvas* canvas, const TPos2D& point);
void DrawRedXMarker(const ZCanvas* canvas, const TPos2D& point);
void DrawHourglassMarker(const ZCanvas* canvas, const TPos2D& point);
void DrawRotateMarker(const ZCanvas* canvas, const TViewMapping& mapping, const TPos2D& worldPoint);
void DrawTextMarker(const ZCanvas* canvas, std::int32_t colour, const TPos2D& point);
