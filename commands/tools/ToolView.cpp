/*
 * Keeps one process-wide record of view and pointer, which ToolViewScope replaces on construction
 * and puts back on destruction, so the readers need no argument. NudgePointer stands apart: it
 * works on the view it is given and leaves the record alone.
 */
#include "commands/tools/ToolView.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

namespace vkl {

namespace {

struct ViewState {
    // Becomes null by itself when the widget is destroyed, so the readers then find no view.
    QPointer<QWidget> view;
    QPoint pointer;
};

ViewState& Current()
{
    static ViewState state;
    return state;
}

// Platforms on which a program cannot place the pointer.
bool PointerIsTheUsers()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

QWidget* ToolView()
{
    return Current().view.data();
}

void ResetToolViewCursor()
{
    if (QWidget* view = ToolView())
        view->setCursor(Qt::ArrowCursor);
}

QPoint ToolViewPointer()
{
    return Current().view ? Current().pointer : QPoint();
}

QPoint ToolViewPointerGlobal()
{
    QWidget* view = ToolView();
    return view ? view->mapToGlobal(Current().pointer) : QPoint();
}

ToolViewScope::ToolViewScope(QWidget* view, const QPoint& pointer)
    : previousView_(Current().view.data()), previousPointer_(Current().pointer)
{
    // The initialisers have already saved the outer values, so overwriting them here loses
    // nothing.
    Current().view = view;
    Current().pointer = pointer;
}

ToolViewScope::~ToolViewScope()
{
    Current().view = previousView_;
    Current().pointer = previousPointer_;
}

QPoint NudgePointer(QWidget* view, const QPoint& delta, const QPoint& fallback)
{
    if (!view || !view->isVisible())
        return fallback;
    const QPoint now = view->mapFromGlobal(QCursor::pos());
    if (!view->rect().contains(now))
        return fallback;
    const QPoint target = now + delta;
    // A target outside is refused whole, not clipped: in a view 100 pixels wide, 95 plus 10 leaves
    // the pointer at 95.
    if (PointerIsTheUsers() || !view->rect().contains(target))
        return now;
    QCursor::setPos(view->mapToGlobal(target));
    // Where the platform ignored the request the pointer is still where it
    // was.
    const QPoint after = view->mapFromGlobal(QCursor::pos());
    return view->rect().contains(after) ? after : now;
}

} // namespace vkl
