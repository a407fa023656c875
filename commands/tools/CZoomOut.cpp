/*
 * Scales the selection about the centre of its common box by two factors from a dialog. The dialog
 * appears even with nothing selected, as the selection is tested only after it is accepted.
 */
#include "commands/tools/CZoomOut.h"

#include "commands/dialogs/TfmZoomOutSet.h"
#include "document/TVklGra.h"
#include "entities/core/CBoundRect.h"
#include "entities/core/EntityListHelpers.h"

#include <QApplication>

CZoomOut::~CZoomOut() = default;

void CZoomOut::ScaleByDialog(TVklGra& document, const CVklDrawMode&)
{
    const vkl::EntityPtrList selection = document.selection;
    CBoundRect box;
    GetEntitiesBoundRect(selection, box);
    const CVklPos centre((box.minX + box.maxX) * 0.5, (box.minY + box.maxY) * 0.5);
    double xFactor = 1.0;
    double yFactor = 1.0;
    {
        TfmZoomOutSet dialog(QApplication::activeWindow(), &xFactor, &yFactor);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    // A factor of 0 would flatten the entities to nothing.
    if (xFactor == 0.0 || yFactor == 0.0 || selection.empty())
        return;
    // With centre (6, 6) and factors 2 and 0.5, the point (8, 10) goes to (10, 8).
    for (CEntity* entity : selection) {
        if (entity)
            entity->Scale(centre, xFactor, yFactor);
    }
    document.SetModified(1);
}
