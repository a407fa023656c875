#include "commands/window/TScrollBox.h"

#include "commands/window/Tvklfm.h"
#include "commands/window/WindowsKeys.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace {

// A viewport position in paint-box pixels.
QPoint PaintboxPixel(const Tvklfm& window, const QMouseEvent& event)
{
    const QPointF p = event.position();
    return {static_cast<int>(std::floor(p.x())) + window.GetHScrollPos(),
            static_cast<int>(std::floor(p.y())) + window.GetVScrollPos()};
}

} // namespace

TScrollBox::TScrollBox(Tvklfm& window) : QAbstractScrollArea(&window), window_(window)
{
    setObjectName(QStringLiteral("scbox"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setObjectName(QStringLiteral("paintbox"));
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    // The popup menu opens only after a right click without a drag, decided
    // by the window on the release.
    viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TScrollBox::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    window_.paintboxPaint(painter);
}

void TScrollBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = PaintboxPixel(window_, *event);
    window_.paintboxMouseDown(event->button(), event->buttons(), event->modifiers(), p.x(), p.y());
    event->accept();
}

void TScrollBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = PaintboxPixel(window_, *event);
    window_.paintboxMouseMove(event->buttons(), event->modifiers(), p.x(), p.y());
    event->accept();
}

void TScrollBox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = PaintboxPixel(window_, *event);
    const Qt::MouseButton button = event->button();
    const QPoint global = event->globalPosition().toPoint();
    window_.paintboxMouseUp(button, event->modifiers(), p.x(), p.y());
    // The request for the context menu follows a right release; the menu
    // opens only while the pan state lets it.
    if (button == Qt::RightButton && window_.PopupAutomatic() && window_.vklfmpopup)
        window_.vklfmpopup->popup(global);
    event->accept();
}

void TScrollBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click of the left button is reported first, then the press
    // it also is; other buttons give only the press.
    if (event->button() == Qt::LeftButton)
        window_.paintboxDblClick();
    mousePressEvent(event);
}

void TScrollBox::wheelEvent(QWheelEvent* event)
{
    window_.scboxMouseWheel(event->angleDelta().y());
    event->accept();
}

void TScrollBox::keyPressEvent(QKeyEvent* event)
{
    std::uint16_t key = vkl::WindowsKeyCode(event->key(), event->modifiers());
    if (key != 0)
        window_.FormKeyDown(key, event->modifiers());
    event->accept();
}

void TScrollBox::resizeEvent(QResizeEvent*)
{
    window_.ViewResized();
}

void TScrollBox::scrollContentsBy(int, int) {}
