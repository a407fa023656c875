/*
 * Applies a caller-supplied change to the selection, either on short-lived clones for the preview
 * or in the drawing once the user has answered; both loops skip null entries.
 */
#include "commands/tools/SelectionTransform.h"

#include "document/TVklGra.h"
#include "foundation/base/Prompt.h"
#include "foundation/draw/CVklDrawMode.h"

namespace vkl {

void DrawTransformedSelection(const TVklGra& document, const CVklDrawMode& dm, const EntityTransform& transform)
{
    for (const CEntity* entity : document.selection) {
        if (!entity)
            continue;
        std::unique_ptr<CEntity> clone = entity->Clone();
        // The change goes to the clone, which is destroyed at the end of the pass.
        transform(*clone);
        document.DrawOneEntity(*clone, dm);
    }
}

void TransformSelectionAsked(TVklGra& document, const EntityTransform& transform)
{
    const bool replace = AskYesNo(QStringLiteral("是否删除原对象?"), QStringLiteral("警告"), PromptAnswer::Yes);
    // The copies go to the end of the drawing; the selection stays as it is.
    const EntityPtrList selection = document.selection;
    for (CEntity* entity : selection) {
        if (!entity)
            continue;
        if (replace) {
            transform(*entity);
            continue;
        }
        std::unique_ptr<CEntity> clone = entity->Clone();
        // The address is taken first because the move empties clone, while the entity lives on in
        // the document.
        CEntity* target = clone.get();
        document.AddEntity(std::move(clone));
        transform(*target);
    }
    document.SetModified(1);
}

} // namespace vkl
