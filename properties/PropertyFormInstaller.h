// The property form as the tools and the windows open it: the commands
// layer calls ShowEntityProperties, which runs the editor installed here.
// The application installs it at start-up.
#pragma once

#include "entities/core/CEntity.h"

namespace vkl {

// Runs the property form modally on the entities, with its unit labels
// hidden; true when the user confirmed with OK (the entities then changed).
bool RunPropertyForm(const EntityPtrList& entities);

// Makes RunPropertyForm the editor behind ShowEntityProperties.
void InstallPropertyForm();

} // namespace vkl
