// The drawing attributes that an entity fills from its style and hands to the
// drawing layer: pen width (mm), colour and style, fill style and colour, the
// background of hatch fills, and a font record carried along.
#pragma once

#include "foundation/draw/StyleCodes.h"
#include "foundation/text/TFontRec.h"

#include <cstdint>

class TCanvasProp {
public:
    TCanvasProp() = default;

    double penWidthMm = 0.26458;                   // one pixel at 96 dpi
    std::int32_t penColor = 0;                     // 0x00BBGGRR; negative: a system colour
    std::uint8_t penStyle = vkl::PenStyleSolid;    // a vkl::PenStyleCode
    std::uint8_t penMode = 4;                      // the copy pen mode; not read by any drawing
    std::uint8_t brushStyle = vkl::FillStyleSolid; // a fill style code (StyleCodes.h)
    std::int32_t brushColor = 0;                   // fill colour, the foreground of hatches
    std::int32_t hatchBackColor = 0xFFFFFF;        // background of hatch fills
    TFontRec font;                                 // not read by the drawing operations
};
