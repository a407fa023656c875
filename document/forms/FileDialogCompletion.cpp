#include "document/forms/FileDialogCompletion.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>

namespace vkl {

void CloseCompletionWhenFinished(QFileDialog& dialog)
{
    QObject::connect(&dialog, &QDialog::finished, &dialog, [&dialog] {
        // The completers belong to the dialog; their lists are windows
        // without a parent, so they do not hide with it.
        const QList<QCompleter*> completers = dialog.findChildren<QCompleter*>();
        for (QCompleter* completer : completers) {
            if (QAbstractItemView* list = completer->popup(); list && list->isVisible())
                list->hide();
        }
    });
}

} // namespace vkl
