// The mixed entities of the drawing benchmarks of the commands layer: lines,
// polylines, turned rectangles, circles, arcs and multi-line texts, one in
// turn, each about 3 × 2 drawing units from (x, y).
#pragma once

#include "entities/core/CBreakLine.h"
#include "entities/core/CLine.h"
#include "entities/shapes/CArc.h"
#include "entities/shapes/CCircle.h"
#include "entities/shapes/CMText.h"
#include "entities/shapes/CRectangle.h"

#include <memory>

namespace vkl::bench {

inline std::unique_ptr<CEntity> MakeMixedEntity(int i, double x, double y)
{
    switch (i % 6) {
    case 0:
        return std::make_unique<CLine>(CVklPos(x, y), CVklPos(x + 3, y + 1));
    case 1:
        return std::make_unique<CBreakLine>(
            std::vector<CVklPos>{CVklPos(x, y), CVklPos(x + 1, y + 2), CVklPos(x + 2, y), CVklPos(x + 3, y + 2)});
    case 2:
        return std::make_unique<CRectangle>(CVklPos(x + 1.5, y + 1.2), 3.0, 2.0, 0.1 * (i % 7));
    case 3:
        return std::make_unique<CCircle>(CVklPos(x + 1.5, y + 1.5), 1.4);
    case 4:
        return std::make_unique<CArc>(CVklPos(x, y), CVklPos(x + 3, y), CVklPos(x + 1.5, y + 1));
    default: {
        TFontRec font;
        font.pointSize = 6.0f;
        const CRectangle box(CVklPos(x, y + 2), CVklPos(x + 3.5, y));
        return std::make_unique<CMText>(box, std::vector<QString>{QStringLiteral("基坑 %1").arg(i)}, font);
    }
    }
}

} // namespace vkl::bench
