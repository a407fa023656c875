#include "commands/tools/ShowEntityProperties.h"

#include "document/TTilanGrid.h"
#include "document/TVklGrid.h"
#include "document/forms/TfmEditTilanGrid.h"
#include "entities/core/EntityTypes.h"

#include <QApplication>
#include <QCheckBox>

namespace vkl {

namespace {

EntityPropertiesEditor& InstalledEditor()
{
    static EntityPropertiesEditor editor;
    return editor;
}

// The table editor on the table's model; on OK the model goes back into the
// table.
bool EditTable(TVklGrid& table)
{
    TTilanGrid model;
    table.ToTilanGrid(model);
    TfmEditTilanGrid editor(QApplication::activeWindow(), model);
    editor.chkShowTilan->hide();
    if (editor.exec() != QDialog::Accepted)
        return false;
    table.FromTilanGrid(editor.GetModel());
    return true;
}

} // namespace

void SetEntityPropertiesEditor(EntityPropertiesEditor editor)
{
    InstalledEditor() = std::move(editor);
}

} // namespace vkl

bool ShowEntityProperties(const vkl::EntityPtrList& entities)
{
    if (entities.empty())
        return false;
    if (entities.size() == 1 && entities.front() && entities.front()->GetType() == vkl::TypeVklGrid) {
        if (auto* table = dynamic_cast<TVklGrid*>(entities.front()))
            return vkl::EditTable(*table);
    }
    const vkl::EntityPropertiesEditor& editor = vkl::InstalledEditor();
    if (!editor)
        return false;
    // The form works on a copy of the caller's list, which may be the
    // document's selection and change while the form is open.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
    const vkl::EntityPtrList copy = entities;
    return editor(copy);
}
