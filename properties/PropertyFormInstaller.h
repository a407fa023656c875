// The property form as the tools and the windows open it: the commands
// layer calls ShowEntityProperties, which runs the editor installed here;
// and the style chooser as the document forms open it. The application
// installs both at start-up.
#pragma once

#include "entities/core/CEntity.h"

namespace vkl {

// Runs the property form modally on the entities, with its unit labels
// hidden; true when the user confirmed with OK (the entities then changed).
bool RunPropertyForm(const EntityPtrList& entities);

// Makes RunPropertyForm the editor behind ShowEntityProperties.
void InstallPropertyForm();

// Makes the style chooser's line-style page the pen-style chooser of the
// document forms (the grid's line style of the drawing settings).
void InstallStyleChooser();

} // namespace vkl
