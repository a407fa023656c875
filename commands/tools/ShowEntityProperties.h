// The one way in to the editors of entities: a single table opens the table
// editor, anything else the property form. Tools call it after creating or
// double-clicking an entity; the document window's and the main window's
// property commands call it for the selection. The caller redraws
// afterwards.
#pragma once

#include "entities/core/CEntity.h"

#include <functional>

namespace vkl {

// Runs the property form modally on a list of entities and answers whether
// the user confirmed with OK. The property layer installs it at start-up;
// the form keeps its own copy of the list.
using EntityPropertiesEditor = std::function<bool(const EntityPtrList& entities)>;

// Installs the property form (an empty function removes it).
void SetEntityPropertiesEditor(EntityPropertiesEditor editor);

} // namespace vkl

// True when the user confirmed the editor with OK; false after Cancel, for
// an empty list, and while no property form is installed. Nothing of the
// entities changes unless it returns true.
bool ShowEntityProperties(const vkl::EntityPtrList& entities);
