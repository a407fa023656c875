// What the rotate and mirror tools do to the selection: show it transformed
// while the pointer moves, and on the last click transform either the
// selected entities themselves or copies of them, as the user answers.
#pragma once

#include "entities/core/CEntity.h"

#include <functional>

class CVklDrawMode;
class TVklGra;

namespace vkl {

// Changes one entity in place (a turn, a reflection).
using EntityTransform = std::function<void(CEntity& entity)>;

// Draws a transformed clone of each selected entity into the context (the
// overlay), in its own colours; the drawing is not changed.
void DrawTransformedSelection(const TVklGra& document, const CVklDrawMode& dm, const EntityTransform& transform);

// Asks "是否删除原对象?". Yes transforms the selected entities themselves; No
// appends a clone of each to the drawing and transforms the clone, leaving
// the selected entities as they were. The document is marked modified.
void TransformSelectionAsked(TVklGra& document, const EntityTransform& transform);

} // namespace vkl
