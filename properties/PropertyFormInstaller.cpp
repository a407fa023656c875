/*
 * Connects the property form and the line style chooser to the hooks through which other code
 * opens them.
 */
#include "properties/PropertyFormInstaller.h"

#include "commands/tools/ShowEntityProperties.h"
#include "document/forms/PenStyleChooser.h"
#include "properties/Tsetstylefm.h"
#include "properties/Tshuxingfm.h"

#include <QApplication>

namespace vkl {

bool RunPropertyForm(const EntityPtrList& entities)
{
    if (entities.empty())
        return false;
    Tshuxingfm form(entities, QApplication::activeWindow());
    // Has to come before exec, which blocks until the form closes.
    form.HideUnitLabels();
    return form.exec() == QDialog::Accepted;
}

void InstallPropertyForm()
{
    SetEntityPropertiesEditor(&RunPropertyForm);
}

void InstallStyleChooser()
{
    SetPenStyleChooser(&ChooseLineStyle);
}

} // namespace vkl
