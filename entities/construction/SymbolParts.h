// The part list of the parametric construction symbols.
//
// A symbol such as the rebar or a stirrup stores only its defining points
// and sizes. Whenever an operation needs its shape (drawing, hit tests, the
// box, the window test, the outline), the symbol builds its parts: a short
// list of plain temporary entities in drawing order, each in the symbol's
// full style (pen, fill, display name, layer and a copy of the pattern
// brush). The list belongs to the operation that built it and is freed when
// that operation returns; nothing of it is stored. Each symbol builds its
// parts in one function, so every operation sees the same shape.
#pragma once

#include "entities/core/CEntity.h"

#include <memory>

class CVklDrawMode;

namespace vkl {

// The temporary parts of a symbol, in drawing order.
using PartList = EntityList;

// The parts of a symbol whose BuildParts(PartList&) makes them.
template <typename Symbol> PartList PartsOf(const Symbol& symbol)
{
    PartList parts;
    symbol.BuildParts(parts);
    return parts;
}

// Gives the part the owner's style and appends it; a null part is skipped.
void AddPart(PartList& parts, std::unique_ptr<CEntity> part, const CEntity& owner);

// Draws every part in list order, each with its own copy of the context.
void DrawParts(const PartList& parts, const CVklDrawMode& dm);
// True when every part lies inside the rectangle; an empty list counts as inside.
bool AllPartsInside(const PartList& parts, double minX, double minY, double maxX, double maxY);
// The outlines of the parts one after the other, in list order.
void DescribePartOutlines(const PartList& parts, OutlineSink& sink);

} // namespace vkl
