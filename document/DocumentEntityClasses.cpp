/*
 * Registers creators that build table cells and tables by type code.
 */
#include "document/DocumentEntityClasses.h"

#include "document/TVklCell.h"
#include "document/TVklGrid.h"

#include "entities/core/EntityTypes.h"

namespace vkl {

void RegisterDocumentEntityClasses()
{
    // Each call makes a fresh default object that the caller owns.
    RegisterEntityCreator(TypeVklCell, []() -> std::unique_ptr<CEntity> { return std::make_unique<TVklCell>(); });
    RegisterEntityCreator(TypeVklGrid, []() -> std::unique_ptr<CEntity> { return std::make_unique<TVklGrid>(); });
}

} // namespace vkl
