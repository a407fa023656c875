// The file dialogs of the library manager: choosing the target of a backup
// and the block files to import ("ztk" files). Built over Qt's own dialog;
// the manager holds them as replaceable functions so that tests can answer
// instead of a user.
#pragma once

#include "foundation/io/FileDialogs.h"

#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace vkl {

// An open dialog for one or more block files.
class BlockFileOpenDialog : public IOpenFileDialog {
public:
    explicit BlockFileOpenDialog(QWidget* owner);
    bool Execute() override;
    QStringList SelectedFiles() const override;

private:
    QWidget* owner_;
    QStringList files_;
};

// A save dialog proposing `proposedName` (extension "ztk" added when the
// user gives none); it asks before an existing file is replaced. False when
// cancelled.
bool RunBlockFileSaveDialog(QWidget* owner, const QString& proposedName, QString& path);

} // namespace vkl
