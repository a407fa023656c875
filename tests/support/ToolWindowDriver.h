// Drives a tool through a real document window, as a user would: a window of
// 800 × 600 pixels over an empty drawing fitted into it, mouse events sent
// to its view (moves first, since clicks take the point of the last move),
// keys sent to its scroll box, and the segment popup and modal forms
// answered from a one-shot timer while they run.
//
// Header only, for the test executables that link the commands layer.
#pragma once

#include "commands/dialogs/TfmTransformCmd.h"
#include "commands/window/TScrollBox.h"
#include "commands/window/Tvklfm.h"
#include "document/TVklGra.h"
#include "support/DocumentWindowTestHost.h"
#include "support/ViewPointer.h"
#include "support/WindowHelpers.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace vkl::test {

// Both coordinates within the tolerance.
inline void ExpectSamePos(const CVklPos& actual, const CVklPos& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class ToolWindowDriver {
public:
    explicit ToolWindowDriver(std::unique_ptr<TVklGra> document = std::make_unique<TVklGra>())
    {
        window = std::make_unique<Tvklfm>(nullptr, std::move(document));
        window->resize(800, 600);
        window->show();
        QCoreApplication::processEvents();
        window->FitToWindow();
    }

    TVklGra& Document() const { return *window->GetDocument(); }

    // ---- Pointer.
    void Send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint at,
              Qt::KeyboardModifiers modifiers = {})
    {
        SendPointer(*window, type, button, buttons, at, modifiers);
    }
    void Move(QPoint at, Qt::KeyboardModifiers modifiers = {}, Qt::MouseButtons buttons = Qt::NoButton)
    {
        Send(QEvent::MouseMove, Qt::NoButton, buttons, at, modifiers);
    }
    void Press(QPoint at, Qt::KeyboardModifiers modifiers = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        Send(QEvent::MouseButtonPress, button, button, at, modifiers);
    }
    void Release(QPoint at, Qt::KeyboardModifiers modifiers = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        Send(QEvent::MouseButtonRelease, button, Qt::NoButton, at, modifiers);
    }
    // A move to the point, then a press and a release there.
    void Click(QPoint at, Qt::KeyboardModifiers modifiers = {})
    {
        Move(at, modifiers);
        Press(at, modifiers);
        Release(at, modifiers);
    }
    // Press at `from`, moves with the button held in `steps` steps, release
    // at `to` (moves first, as a real drag has them).
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {}, int steps = 4)
    {
        Move(from, modifiers);
        Press(from, modifiers);
        for (int i = 1; i <= steps; ++i)
            Move(from + (to - from) * i / steps, modifiers, Qt::LeftButton);
        Release(to, modifiers);
    }
    // The double click of a real mouse: press, release, the double-click
    // event (which is also the second press), release.
    void DoubleClick(QPoint at)
    {
        Move(at);
        Press(at);
        Release(at);
        Send(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, at);
        Release(at);
    }

    // ---- Keys.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(window->scbox, key, modifiers); }
    void Type(const char* digits)
    {
        for (const char* c = digits; *c; ++c) {
            if (*c == '.')
                Key(Qt::Key_Period);
            else if (*c == '-')
                Key(Qt::Key_Minus);
            else
                Key(static_cast<Qt::Key>(Qt::Key_0 + (*c - '0')));
        }
    }

    // ---- Coordinates.
    // The drawing point shown at a view pixel.
    CVklPos Drawing(QPoint viewPixel) const
    {
        double x = viewPixel.x() + window->GetHScrollPos();
        double y = viewPixel.y() + window->GetVScrollPos();
        window->ScreenToDrawing(x, y);
        return {x, y};
    }
    // The view pixel nearest to a drawing point.
    QPoint ViewPixel(const CVklPos& p) const
    {
        double x = p.x;
        double y = p.y;
        window->GetDrawMode().WorldToDevice(x, y);
        return {static_cast<int>(std::lround(x)) - window->GetHScrollPos(),
                static_cast<int>(std::lround(y)) - window->GetVScrollPos()};
    }

    // ---- Popups and modal forms.
    // The visible buttons of a segment popup from the top.
    static std::vector<QString> PopupTexts(const TfmTransformCmd& popup)
    {
        std::vector<QToolButton*> buttons;
        for (QToolButton* b : popup.findChildren<QToolButton*>())
            if (!b->isHidden())
                buttons.push_back(b);
        std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
        std::vector<QString> texts;
        for (QToolButton* b : buttons)
            texts.push_back(b->text());
        return texts;
    }
    // A right press at the point (after a move there) whose popup is
    // answered with the named button; the popup's texts are recorded. The
    // release goes to the popup, as with a real mouse, and is not sent.
    void RightClickChoosing(QPoint at, const char* buttonName)
    {
        Move(at);
        popupTexts.clear();
        popupShown = false;
        AnswerSegmentPopup(buttonName, [this](TfmTransformCmd& popup) {
            popupShown = true;
            popupTexts = PopupTexts(popup);
            popupPosition = popup.pos();
            if (!popupGrab.isEmpty()) {
                EXPECT_TRUE(popup.grab().save(popupGrab));
            }
        });
        Press(at, {}, Qt::RightButton);
    }
    // Runs `answer` on the modal form once it is up (WindowHelpers.h).
    static void WhenModal(std::function<void(QWidget*)> answer) { vkl::test::WhenModal(std::move(answer)); }

    DocumentWindowTestHost host;
    std::unique_ptr<Tvklfm> window;
    std::vector<QString> popupTexts;
    bool popupShown = false;
    QPoint popupPosition; // where the popup stood, screen pixels
    QString popupGrab;    // when set, a picture of the popup is saved there
};

} // namespace vkl::test
