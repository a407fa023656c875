// Typing into the name box of a running file dialog as a user does: the path
// key by key, a wait until the completion list shows, and Enter.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace vkl::test {

// The completion lists (windows of their own) that show now.
inline int VisibleCompletionLists()
{
    int visible = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() == Qt::Popup && qobject_cast<QAbstractItemView*>(window))
            ++visible;
    }
    return visible;
}

// Types `path` into the dialog's name box and waits (up to five seconds, the
// folders being read in the background) until its completion list shows.
// False when the list never showed.
inline bool TypePathUntilCompletionShows(QFileDialog& dialog, const QString& path)
{
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!edit)
        return false;
    // The keys go to the name box of the active dialog: a box without the
    // focus is overwritten by the dialog's own choice in its list. Should
    // the window system move the activation away meanwhile (a busy machine
    // running many tests), the path is typed once more.
    for (int attempt = 0; attempt < 3; ++attempt) {
        dialog.activateWindow();
        if (!QTest::qWaitForWindowActive(&dialog))
            continue;
        edit->setFocus();
        edit->clear();
        // A short pause after each key lets the dialog read the folders of
        // the path as they are typed, as it does while a user types.
        for (const QChar c : path) {
            QTest::keyClicks(edit, QString(c));
            QTest::qWait(5);
        }
        const QDeadlineTimer deadline(5000);
        while (edit->text() == path && VisibleCompletionLists() == 0 && !deadline.hasExpired()) {
            // More letters would narrow the list; repeating the last one's
            // completion lets a folder read in the meantime show its files.
            if (QCompleter* completer = edit->completer())
                completer->complete();
            QTest::qWait(20);
        }
        if (edit->text() == path && edit->hasFocus() && VisibleCompletionLists() > 0)
            return true;
    }
    return false;
}

// As TypePathUntilCompletionShows, then Enter in the name box while the list
// shows.
inline bool TypePathAndEnter(QFileDialog& dialog, const QString& path)
{
    if (!TypePathUntilCompletionShows(dialog, path))
        return false;
    QTest::keyClick(dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
    return true;
}

} // namespace vkl::test
