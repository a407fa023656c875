// How the creation tools hand over what they made: the new entity goes to
// the end of the drawing, becomes the only selection and marks the drawing
// modified; some kinds are first shown in the property form and kept only
// when the user confirms it.
#pragma once

#include "entities/core/CEntity.h"

#include <memory>

class TVklGra;

namespace vkl {

// Adds the entity to the document, makes it the only selected entity and
// marks the document modified. Returns it (now owned by the document); null
// for a null entity, which changes nothing.
CEntity* CommitNewEntity(TVklGra& document, std::unique_ptr<CEntity> entity);

// Shows the property form on the entity alone: the entity back after OK,
// null (the entity destroyed) after Cancel.
std::unique_ptr<CEntity> ConfirmInPropertyForm(std::unique_ptr<CEntity> entity);

} // namespace vkl
