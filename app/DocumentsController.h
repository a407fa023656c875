// The main window's document commands: a new drawing, open, the sample and
// autosave folders, save and save as, the creation of the document windows
// and the autosave pacing timer. It works on IMainFrame (the document area,
// the recent files, the forms' parent, the file-dialog runner), owns the open
// and save dialogs and the timer, and installs its handlers in the command
// table.
#pragma once

#include "app/IMainFrame.h"
#include "app/MainCommandTable.h"

#include <memory>

class QFileDialog;
class QString;
class QTimer;
class TVklGra;
class Tvklfm;

namespace vkl {

class DocumentsController {
public:
    DocumentsController(IMainFrame& frame, MainCommandTable& commands);

    // Opens a drawing file in a new document window; every way of opening
    // a file comes here. A missing file is reported ("打开文件") and opens
    // nothing; a file that exists goes to the top of the recent files before
    // it is read. Returns the new window, or null.
    Tvklfm* OpenDocumentFile(const QString& path);
    // The document window for a document it then owns, titled (and with the
    // file name) `title`, maximised, the sheet fitted into it.
    Tvklfm* CreateChildWindow(std::unique_ptr<TVklGra> document, const QString& title);
    // Runs the save dialog; true with the chosen path.
    bool ExecuteSaveDialog(QString& path);
    // Saves the document under the path with the extension ".vkl" (a path
    // with another extension is told so and corrected; a corrected path that
    // names an existing file is replaced only when the user agrees) and
    // records it among the recent files. Returns the path written; empty
    // when nothing was written.
    QString SaveAsFile(TVklGra& document, const QString& path);
    // The folders of the sample drawings and of the autosave copies, without
    // a trailing '/'.
    QString SampleFolder() const;
    QString AutoSaveFolder() const;

    // The autosave pacing timer. A tick only stops it: the document windows
    // write an autosave copy while it is stopped and start it again, so that
    // copies follow one another at least a minute apart.
    void TimeSaveTimer();
    bool IsSaveTimerActive() const;
    void StartSaveTimer();

private:
    // A new drawing named "平面图" + (open document windows + 1), after the
    // drawing-settings form has been confirmed for it; Cancel creates
    // nothing.
    void NewDrawing();
    // The open dialog, then OpenDocumentFile.
    void Open();
    // Saves the active drawing to its file; a drawing without one asks for a
    // name first.
    void Save();
    void SaveAs();
    // The save dialog, then SaveAsFile; the window takes the written path as
    // its title and file name.
    void SaveWindowAs(Tvklfm& window);
    // An open dialog on the drawings of a folder, then OpenDocumentFile.
    void OpenFromFolder(const QString& folder);

    IMainFrame& frame_;
    MainCommandTable& commands_;
    QTimer* saveTimer_ = nullptr;
    QFileDialog* openDialog_ = nullptr;
    QFileDialog* saveDialog_ = nullptr;
};

} // namespace vkl
