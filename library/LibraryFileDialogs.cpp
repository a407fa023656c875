/*
 * Lets the user choose block files to open or one path to save to, with both dialogs sharing a
 * filter and default suffix. Opening takes two steps, Execute and then SelectedFiles, while saving
 * hands its path back at once. Neither reads or writes a block file.
 */
#include "library/LibraryFileDialogs.h"

#include "document/forms/FileDialogCompletion.h"

#include <QFileDialog>

namespace vkl {

namespace {

const QString& BlockFileFilter()
{
    static const QString filter = QStringLiteral("ztk (*.ztk)");
    return filter;
}

} // namespace

BlockFileOpenDialog::BlockFileOpenDialog(QWidget* owner) : owner_(owner) {}

bool BlockFileOpenDialog::Execute()
{
    QFileDialog dialog(owner_);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilter(BlockFileFilter());
    dialog.setDefaultSuffix(QStringLiteral("ztk"));
    CloseCompletionWhenFinished(dialog);
    // Only acceptance replaces `files_`; after a cancel, SelectedFiles still returns the list from
    // the last accepted run, or an empty one.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    files_ = dialog.selectedFiles();
    return true;
}

QStringList BlockFileOpenDialog::SelectedFiles() const
{
    return files_;
}

bool RunBlockFileSaveDialog(QWidget* owner, const QString& proposedName, QString& path)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(BlockFileFilter());
    dialog.setDefaultSuffix(QStringLiteral("ztk"));
    dialog.selectFile(proposedName);
    CloseCompletionWhenFinished(dialog);
    // `path` stays untouched when this returns false, so the caller must test the result before
    // using it.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = dialog.selectedFiles().constFirst();
    return true;
}

} // namespace vkl
