// Clipping a canvas's painter to a region for the span of one drawing step.
//
// The region is given in device pixels, whatever world transform the painter
// has. It narrows the clip the painter already has (or starts one), and the
// clip in force before (or its absence) is back when the object goes, also
// when the drawing in between turned the painter.
#pragma once

#include <QPainterPath>

class QPainter;

namespace vkl {

class PainterClip {
public:
    // A null painter clips nothing.
    PainterClip(QPainter* painter, const QPainterPath& regionPixels);
    ~PainterClip();
    PainterClip(const PainterClip&) = delete;
    PainterClip& operator=(const PainterClip&) = delete;

private:
    QPainter* painter_;
};

} // namespace vkl
