// Where on the screen the current tool's event happened: the drawing area
// of the document window whose event the tool is handling, and the pointer's
// place in it. The window sets it around every call to the tool; tools read
// it to float a box beside the pointer or to open a popup at it. Outside a
// call there is no view.
#pragma once

#include <QPoint>

class QWidget;

namespace vkl {

// The view of the event being handled, or null.
QWidget* ToolView();
// The pointer in the view's pixels; (0, 0) without a view.
QPoint ToolViewPointer();
// The same in screen pixels.
QPoint ToolViewPointerGlobal();
// Shows the plain arrow over the view again (a tool whose pointer is over
// nothing it can take); nothing without a view.
void ResetToolViewCursor();

// While a scope lives, its view and pointer are the tool's. Scopes nest; the
// innermost one counts.
class ToolViewScope {
public:
    ToolViewScope(QWidget* view, const QPoint& pointer);
    ~ToolViewScope();
    ToolViewScope(const ToolViewScope&) = delete;
    ToolViewScope& operator=(const ToolViewScope&) = delete;

private:
    QWidget* previousView_;
    QPoint previousPointer_;
};

// Moves the mouse pointer by `delta` screen pixels, when it is over the
// view, stays over it and the platform lets a program move the pointer
// (Wayland does not); anything else leaves it where it is. Answers where
// the pointer is afterwards, in the view's pixels: `fallback` when it is not
// over the view.
QPoint NudgePointer(QWidget* view, const QPoint& delta, const QPoint& fallback);

} // namespace vkl
