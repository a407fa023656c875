// Pointer events for a document window's view as a mouse sends them, and the
// answer to the segment popup that a right press opens. Header only, for the
// test executables that link the commands layer.
#pragma once

#include "commands/dialogs/TfmTransformCmd.h"
#include "commands/window/Tvklfm.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace vkl::test {

inline void SendPointer(Tvklfm& view, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint at,
                        Qt::KeyboardModifiers modifiers = {})
{
    QMouseEvent event(type, at, view.paintbox->mapToGlobal(at), button, buttons, modifiers);
    QApplication::sendEvent(view.paintbox, &event);
}

// A move to the point, then a press and a release there: the tools take the
// point of the last move.
inline void ClickView(Tvklfm& view, QPoint at, Qt::KeyboardModifiers modifiers = {})
{
    SendPointer(view, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, at, modifiers);
    SendPointer(view, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at, modifiers);
    SendPointer(view, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at, modifiers);
}

// Once the segment popup runs, `seen` looks at it and the named button is
// clicked (a name it does not have closes it). Call it before the right
// press; without a popup the test fails.
inline void AnswerSegmentPopup(const char* buttonName, std::function<void(TfmTransformCmd&)> seen = {})
{
    QTimer::singleShot(0, [buttonName, seen = std::move(seen)] {
        auto* popup = qobject_cast<TfmTransformCmd*>(QApplication::activePopupWidget());
        if (!popup) {
            ADD_FAILURE() << "no segment popup";
            if (QWidget* other = QApplication::activePopupWidget())
                other->close();
            return;
        }
        if (seen)
            seen(*popup);
        if (auto* button = popup->findChild<QToolButton*>(QString::fromLatin1(buttonName)))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            popup->close();
    });
}

} // namespace vkl::test
