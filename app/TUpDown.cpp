/*
 * Reduces a spin box to its pair of arrows and reports each step through a signal as well as
 * taking it.
 */
#include "app/TUpDown.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>

TUpDown::TUpDown(QWidget* parent) : QSpinBox(parent)
{
    // Only the arrows show; the position is read by the program, not typed.
    lineEdit()->hide();
    setFocusPolicy(Qt::NoFocus);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
}

QSize TUpDown::sizeHint() const
{
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    const int width = style()->pixelMetric(QStyle::PM_ScrollBarExtent, &option, this) + 2;
    return {width, QSpinBox::sizeHint().height()};
}

QSize TUpDown::minimumSizeHint() const
{
    return sizeHint();
}

void TUpDown::stepBy(int steps)
{
    // Emitted before the base class moves the value, so a directly connected slot still reads the
    // old value().
    Q_EMIT stepped(steps);
    QSpinBox::stepBy(steps);
}

QAbstractSpinBox::StepEnabled TUpDown::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}
