// The preview of the multi-point entity tools: the entity they will build,
// made from the vertices taken so far followed by the pointer, drawn into
// the overlay as it will look, then dropped.
#pragma once

#include "entities/core/CVklPos.h"
#include "foundation/draw/CVklDrawMode.h"

#include <vector>

namespace vkl {

// `extra` are the constructor's arguments after the point list.
template <typename Entity, typename... Extra>
void DrawPolylinePreview(std::vector<CVklPos> points, const CVklPos& pointer, CVklDrawMode dm, Extra... extra)
{
    points.push_back(pointer);
    Entity preview(points, extra...);
    preview.Draw(dm);
}

} // namespace vkl
