// What the drawing windows and the tools need of the main window around them:
// its read-outs (the status panel, the prompt panel and the line-width box),
// its select-tool button, the autosave pacing timer, its save dialog and
// save-as, and the edit commands that the window's popup menu runs.
//
// The main window implements this interface and installs itself at start-up
// with SetDocumentWindowHost; tests install a host of their own. While no
// host is installed (the program starting or ending) the read-outs do
// nothing, the select tool cannot be pressed and nothing can be saved.
#pragma once

#include "entities/core/CVklPos.h"

#include <QString>

class TVklGra;

namespace vkl {

class IDocumentWindowHost {
public:
    virtual ~IDocumentWindowHost() = default;

    // ---- Read-outs.
    // Panel 0 of the bottom status bar.
    virtual void ShowPrompt(const QString& text) = 0;
    // The prompt panel made visible with the text in its edit; hidden again.
    virtual void ShowInputBox(const QString& text) = 0;
    virtual void HideInputBox() = 0;
    // The line-width box: its up-down control back to 0, and its text.
    virtual void ResetLineWidthStepper() = 0;
    virtual void SetLineWidthText(const QString& text) = 0;

    // ---- The select-tool button `movebut`.
    // Clicks it: its handler replaces the current tool (deleting it) by a new
    // select tool.
    virtual void ClickSelectTool() = 0;
    // Shows it pressed, and whether it is.
    virtual void SetSelectToolDown() = 0;
    virtual bool IsSelectToolDown() const = 0;

    // ---- Autosave pacing: the timer `TimeSave`. A window writes an autosave
    // copy only while the timer is not running, then starts it.
    virtual bool IsSaveTimerActive() const = 0;
    virtual void StartSaveTimer() = 0;
    // The program's data folder, with its trailing '/'.
    virtual QString AppDir() const = 0;

    // ---- Saving a drawing that has no file yet.
    // Runs the save dialog `SaveDialog`; true with the chosen path.
    virtual bool ExecuteSaveDialog(QString& path) = 0;
    // Saves the document under the path (with the drawing extension) and
    // records it among the recent files; returns the path written.
    virtual QString SaveAsFile(TVklGra& document, const QString& path) = 0;

    // ---- Commands of the window's popup menu.
    // Triggers one of the main window's menu items or actions by its name
    // (the copy, cut, delete, select-all, group, ungroup, compose,
    // decompose, save-as-block and save-as-fill-style commands).
    virtual void TriggerMainCommand(const QString& name) = 0;
    // Pastes the application clipboard into the active window at a point.
    virtual void PasteEntities(const CVklPos& at) = 0;
};

// Installs the host used from now on (not owned); null removes it.
void SetDocumentWindowHost(IDocumentWindowHost* host);
// The installed host, or null.
IDocumentWindowHost* DocumentWindowHost();

} // namespace vkl
