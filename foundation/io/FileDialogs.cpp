/*
 * Asks the dialog for its files only after Execute returned true.
 */
#include "foundation/io/FileDialogs.h"

bool GetOpenDialogFiles(vkl::IOpenFileDialog& dialog, QStringList& files)
{
    if (!dialog.Execute()) {
        return false;
    }
    files.append(dialog.SelectedFiles());
    return true;
}
