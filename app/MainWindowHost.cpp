/*
 * Forwards calls to the main window, which does the work: prompts and the input box go to the
 * window itself, line width and select tool to its widgets, saving to the documents controller and
 * pasting to the edit controller. No state is copied here, so an answer reflects the window at the
 * time of the call. Popup commands are first translated into main commands, so that they run
 * through the window's own command route.
 */
#include "app/MainWindowHost.h"

#include "app/DocumentsController.h"
#include "app/EditController.h"
#include "app/TUpDown.h"
#include "app/TfmZqvklMain.h"

#include <QLineEdit>
#include <QToolButton>

namespace vkl {

void MainWindowHost::ShowPrompt(const QString& text)
{
    window_.ShowPrompt(text);
}

void MainWindowHost::ShowInputBox(const QString& text)
{
    window_.ShowInputBox(text);
}

void MainWindowHost::HideInputBox()
{
    window_.HideInputBox();
}

void MainWindowHost::ResetLineWidthStepper()
{
    window_.udLineW->setValue(0);
}

void MainWindowHost::SetLineWidthText(const QString& text)
{
    window_.edtLineW->setText(text);
}

void MainWindowHost::ClickSelectTool()
{
    window_.movebut->click();
}

void MainWindowHost::SetSelectToolDown()
{
    // Unlike click(), setChecked doesn't emit clicked, so the button goes down without running
    // what is connected to that signal.
    window_.movebut->setChecked(true);
}

bool MainWindowHost::IsSelectToolDown() const
{
    return window_.movebut->isChecked();
}

bool MainWindowHost::IsSaveTimerActive() const
{
    return window_.Documents().IsSaveTimerActive();
}

void MainWindowHost::StartSaveTimer()
{
    window_.Documents().StartSaveTimer();
}

QString MainWindowHost::AppDir() const
{
    return window_.AppDir();
}

bool MainWindowHost::ExecuteSaveDialog(QString& path)
{
    return window_.Documents().ExecuteSaveDialog(path);
}

QString MainWindowHost::SaveAsFile(TVklGra& document, const QString& path)
{
    return window_.Documents().SaveAsFile(document, path);
}

void MainWindowHost::TriggerMainCommand(PopupCommand command)
{
    window_.RunCommand(MainCommandOfPopup(command));
}

MainCommand MainCommandOfPopup(PopupCommand command)
{
    // There is no default label, so a compiler can warn when a new PopupCommand has no case.
    switch (command) {
    case PopupCommand::Copy:
        return MainCommand::EditCopy;
    case PopupCommand::Cut:
        return MainCommand::EditCut;
    case PopupCommand::Delete:
        return MainCommand::EditDelete;
    case PopupCommand::SelectAll:
        return MainCommand::SelectAll;
    case PopupCommand::Group:
        return MainCommand::Group;
    case PopupCommand::Ungroup:
        return MainCommand::Ungroup;
    case PopupCommand::Compose:
        return MainCommand::Compose;
    case PopupCommand::Decompose:
        return MainCommand::Decompose;
    case PopupCommand::SaveBlock:
        return MainCommand::SaveBlock;
    case PopupCommand::SaveFillStyle:
        return MainCommand::SaveFillStyle;
    }
    // Reached only by a value that no case names.
    return MainCommand::EditCopy;
}

void MainWindowHost::PasteEntities(const CVklPos& at)
{
    window_.edit_->PasteEntities(at);
}

} // namespace vkl
