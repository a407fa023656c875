/*
 * Shows prompts as modal QMessageBox boxes and turns the button pressed into the program's own
 * answer type. The three public methods choose the icon, the buttons and the default button and
 * pass them to RunBox, which builds a new box for each prompt and blocks until it is closed. No
 * state is kept between prompts.
 */
#include "app/QtPromptService.h"

#include <QApplication>
#include <QMessageBox>

namespace vkl {

namespace {

QMessageBox::Icon BoxIcon(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Warning:
        return QMessageBox::Warning;
    case PromptIcon::Error:
        return QMessageBox::Critical;
    case PromptIcon::Question:
        return QMessageBox::Question;
    }
    // Reached only by a value outside the four enumerators; the box then shows no picture.
    return QMessageBox::NoIcon;
}

int RunBox(QMessageBox::Icon icon, const QString& text, const QString& caption, QMessageBox::StandardButtons buttons,
           QMessageBox::StandardButton defaultButton)
{
    // With no active window the parent is null and the box stands on its own.
    QMessageBox box(icon, caption, text, buttons, QApplication::activeWindow());
    // The texts often carry what came from outside (a file name, a server's
    // answer): shown as they are, never read as markup with links or pictures.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return box.exec();
}

} // namespace

void QtPromptService::ShowMessage(const QString& text, const QString& caption, PromptIcon icon)
{
    RunBox(BoxIcon(icon), text, caption, QMessageBox::Ok, QMessageBox::Ok);
}

PromptAnswer QtPromptService::AskYesNo(const QString& text, const QString& caption, PromptAnswer defaultButton)
{
    // A default other than No puts the focus on Yes.
    const int answer = RunBox(QMessageBox::Question, text, caption, QMessageBox::Yes | QMessageBox::No,
                              defaultButton == PromptAnswer::No ? QMessageBox::No : QMessageBox::Yes);
    return answer == QMessageBox::Yes ? PromptAnswer::Yes : PromptAnswer::No;
}

PromptAnswer QtPromptService::AskYesNoCancel(const QString& text, const QString& caption)
{
    const int answer = RunBox(QMessageBox::Question, text, caption,
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        return PromptAnswer::Yes;
    if (answer == QMessageBox::No)
        return PromptAnswer::No;
    // Closing the box or pressing Escape lands here too, since Qt reports the Cancel button for
    // both.
    return PromptAnswer::Cancel;
}

} // namespace vkl
