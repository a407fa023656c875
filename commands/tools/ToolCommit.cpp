/*
 * Ownership passes through by unique_ptr: a refused entity dies with the parameter, an accepted
 * one moves into the document while its raw pointer stays for the selection.
 */
#include "commands/tools/ToolCommit.h"

#include "commands/tools/ShowEntityProperties.h"
#include "document/TVklGra.h"

namespace vkl {

CEntity* CommitNewEntity(TVklGra& document, std::unique_ptr<CEntity> entity)
{
    if (!entity)
        return nullptr;
    CEntity* added = entity.get();
    document.AddEntity(std::move(entity));
    document.ClearSelection();
    document.selection.push_back(added);
    document.SetModified(1);
    return added;
}

std::unique_ptr<CEntity> ConfirmInPropertyForm(std::unique_ptr<CEntity> entity)
{
    if (!entity || !ShowEntityProperties({entity.get()}))
        return nullptr;
    return entity;
}

} // namespace vkl
