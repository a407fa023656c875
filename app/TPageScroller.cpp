/*
 * Scrolls a control inside a scroll area whose bars are hidden but still hold the position and its
 * range. The arrow buttons move that position by the current step. Resizing the strip, or a resize
 * or layout change of the control caught by the event filter, makes UpdateButtons decide again
 * whether the buttons are needed.
 */
#include "app/TPageScroller.h"

#include <QBoxLayout>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace {

QScrollBar* BarOf(QScrollArea* area, Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? area->horizontalScrollBar() : area->verticalScrollBar();
}

} // namespace

TPageScroller::TPageScroller(Qt::Orientation orientation, QWidget* parent) : QWidget(parent), orientation_(orientation)
{
    const bool horizontal = orientation == Qt::Horizontal;
    auto* layout = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this)) : new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    back_ = new QToolButton(this);
    forward_ = new QToolButton(this);
    back_->setArrowType(horizontal ? Qt::LeftArrow : Qt::UpArrow);
    forward_->setArrowType(horizontal ? Qt::RightArrow : Qt::DownArrow);
    for (QToolButton* button : {back_, forward_}) {
        button->setAutoRaise(true);
        // Holding a button down keeps scrolling, as each repeat sends another click.
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->hide();
    }
    // step_ is read at each click, so a later SetScrollStep applies at once.
    connect(back_, &QToolButton::clicked, this, [this] { ScrollBy(-step_); });
    connect(forward_, &QToolButton::clicked, this, [this] { ScrollBy(step_); });

    area_ = new QScrollArea(this);
    area_->setFrameShape(QFrame::NoFrame);
    area_->setWidgetResizable(true);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->viewport()->setAutoFillBackground(false);

    layout->addWidget(back_);
    layout->addWidget(area_, 1);
    layout->addWidget(forward_);
    SetButtonSize(25);
}

void TPageScroller::SetControl(QWidget* control)
{
    // `control` must not be null. setWidget deletes a control set earlier, so control_ is switched
    // first.
    control_ = control;
    control->setAutoFillBackground(false);
    area_->setWidget(control);
    control->installEventFilter(this);
    UpdateButtons();
}

void TPageScroller::SetButtonSize(int pixels)
{
    for (QToolButton* button : {back_, forward_}) {
        if (orientation_ == Qt::Horizontal)
            button->setFixedWidth(pixels);
        else
            button->setFixedHeight(pixels);
    }
}

int TPageScroller::Position() const
{
    return BarOf(area_, orientation_)->value();
}

void TPageScroller::SetPosition(int pixels)
{
    BarOf(area_, orientation_)->setValue(pixels);
}

bool TPageScroller::ButtonsShown() const
{
    // isHidden rather than isVisible, so the answer also holds while the strip itself is not on
    // screen.
    return !back_->isHidden();
}

void TPageScroller::ScrollBy(int pixels)
{
    // The bar limits the value to its range: at 20, a step of -50 asks for -30 and ends at 0. The
    // signal follows even when nothing moved.
    SetPosition(Position() + pixels);
    Q_EMIT scrolled();
}

int TPageScroller::ControlExtent() const
{
    if (!control_)
        return 0;
    // The minimum size counts, not the current one, because the resizable area stretches the
    // control to fill the view.
    const QSize size = control_->minimumSizeHint().expandedTo(control_->minimumSize());
    return orientation_ == Qt::Horizontal ? size.width() : size.height();
}

int TPageScroller::OwnExtent() const
{
    return orientation_ == Qt::Horizontal ? width() : height();
}

void TPageScroller::UpdateButtons()
{
    // Compared with the whole strip, not the view between the buttons, whose size depends on the
    // buttons. A 560-pixel control in a 580-pixel strip needs none, though two 25-pixel buttons
    // would leave only 530.
    const bool overflow = ControlExtent() > OwnExtent();
    back_->setVisible(overflow);
    forward_->setVisible(overflow);
}

void TPageScroller::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateButtons();
}

bool TPageScroller::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == control_ && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize))
        UpdateButtons();
    // The event is passed on, so the control still receives it.
    return QWidget::eventFilter(watched, event);
}
