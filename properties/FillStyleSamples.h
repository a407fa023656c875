// Painting of fill-style samples: the cells of the style chooser's grid and
// the fill sample of the property form. A fill style is drawn as its hatch in
// black (styles 2 to 54) or named by a word ("实心" solid, "空心" none),
// always inside a frame.
#pragma once

#include <QColor>
#include <QPen>
#include <QRect>
#include <QString>

#include <cstdint>

class QPainter;

namespace vkl {

// The word a sample of fill style 0 or 1 shows; empty for the hatches.
QString FillStyleWord(std::int32_t style);

// How one sample is painted.
struct FillSampleLook {
    QColor hatchBackground = Qt::white;
    QPen frame = QPen(Qt::black, 1);
    // Whether the solid style's cell is first filled white.
    bool whiteSolid = false;
};

// Paints the sample of `style` into the cell (device pixels of the painter):
// the hatch over the whole cell or the word centred in 10-point type, then
// the frame along the cell's edge.
void PaintFillSample(QPainter& painter, const QRect& cell, std::int32_t style, const FillSampleLook& look);

} // namespace vkl
