// The main window as the document windows and their tools see it: the
// read-outs of the bottom strip, the select-tool button, the autosave pacing
// timer, the data folder, the save dialog and save-as, and the commands that
// a document window's popup menu runs. Every call is passed on to the main
// window it was made for.
#pragma once

#include "commands/tools/IDocumentWindowHost.h"

class TfmZqvklMain;

namespace vkl {

class MainWindowHost : public IDocumentWindowHost {
public:
    explicit MainWindowHost(TfmZqvklMain& window) : window_(window) {}

    void ShowPrompt(const QString& text) override;
    void ShowInputBox(const QString& text) override;
    void HideInputBox() override;
    void ResetLineWidthStepper() override;
    void SetLineWidthText(const QString& text) override;

    void ClickSelectTool() override;
    void SetSelectToolDown() override;
    bool IsSelectToolDown() const override;

    bool IsSaveTimerActive() const override;
    void StartSaveTimer() override;
    QString AppDir() const override;

    bool ExecuteSaveDialog(QString& path) override;
    QString SaveAsFile(TVklGra& document, const QString& path) override;

    void TriggerMainCommand(const QString& name) override;
    void PasteEntities(const CVklPos& at) override;

private:
    TfmZqvklMain& window_;
};

} // namespace vkl
