// Collecting the files chosen in an open dialog.
//
// The model layer sees the dialog only through this interface; the user
// interface implements it over its file dialog, tests over a fake.
#pragma once

#include <QStringList>

namespace vkl {

class IOpenFileDialog {
public:
    virtual ~IOpenFileDialog() = default;
    // Shows the dialog modally; false when the user cancels.
    virtual bool Execute() = 0;
    // The chosen files, in the dialog's order.
    virtual QStringList SelectedFiles() const = 0;
};

} // namespace vkl

// Runs `dialog`; false when it is cancelled (the list is then unchanged).
// Otherwise appends every selected file name, in order, to `files` and
// returns true, also when no file is listed.
bool GetOpenDialogFiles(vkl::IOpenFileDialog& dialog, QStringList& files);
