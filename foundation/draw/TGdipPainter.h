// The short-lived painter of one drawing operation.
//
// It works on the canvas's own QPainter: the constructor saves the painter's
// state and sets antialiasing, the pen and the brush made from a drawing
// attribute record and the transform; the destructor restores the state, so
// nothing set for one shape leaks into the next. Shapes are given in device
// pixels from the canvas's top-left corner, with pixel centres on whole
// coordinates (a one-pixel line at y = 10 covers exactly pixel row 10); the
// rotating form takes them relative to a device point, in their own
// unrotated frame.
//
// A canvas without a device gives a painter whose `graphics` is null: every
// operation through it draws nothing.
#pragma once

#include "foundation/draw/GdiHelpers.h"

#include <QBrush>
#include <QPainterPath>
#include <QPen>

#include <memory>

class ZCanvas;
class TCanvasProp;

class TGdipPainter {
public:
    // The plain painter: shapes in device pixels.
    TGdipPainter(const ZCanvas* canvas, const TCanvasProp& prop);
    // The rotating painter: shapes relative to (dx, dy) device pixels, turned
    // about that point by `angle` radians, counter-clockwise on the screen.
    TGdipPainter(const ZCanvas* canvas, const TCanvasProp& prop, double dx, double dy, double angle);
    ~TGdipPainter();

    TGdipPainter(const TGdipPainter&) = delete;
    TGdipPainter& operator=(const TGdipPainter&) = delete;

    // True when there is a device to draw on.
    bool Ready() const { return graphics != nullptr; }
    // True when the record's pen style is 5 (no line): operations that fill
    // and outline a closed shape leave the outline out.
    bool OutlineHidden() const { return outlineHidden_; }

    // Fills with the painter's brush (nothing without one).
    void Fill(const QPainterPath& path) const;
    // Fills with a brush of the caller's, in the coordinates of the shape (a
    // texture brush turns with the rotating painter; its texels meet the
    // pixels of the plain painter squarely). Hatches made by CreateFillBrush
    // keep to the device grid as the painter's own brush.
    void Fill(const QPainterPath& path, const QBrush& callerBrush) const;
    // Strokes with the painter's pen.
    void Stroke(const QPainterPath& path) const;

private:
    vkl::DrawOperationScope scope_;
    QPainter* activePainter_ = nullptr;
    bool outlineHidden_ = false;

    void Begin(const ZCanvas* canvas, const TCanvasProp& prop);
    // The path to fill: cut to the device when it reaches far past it.
    QPainterPath OnDevice(const QPainterPath& path) const;

public:
    // The canvas's painter with this operation's state, or null without a
    // device.
    QPainter* graphics = nullptr;
    // The fill brush of the record (hatches aligned to the device origin);
    // none for fill style 1.
    std::unique_ptr<QBrush> brush;
    // The outline pen of the record.
    QPen pen;
    // The angle of the rotating painter; 0 for the plain one.
    double rotation = 0.0;
};
