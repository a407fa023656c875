/*
 * Turns clicks on two stacked arrow buttons into steps of one clamped position, which changes only
 * through Step and SetPosition once constructed.
 */
#include "document/forms/UpDownButtons.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vkl {

namespace {

constexpr int ButtonWidth = 17;

QToolButton* ArrowButton(const QString& name, Qt::ArrowType arrow, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    // Holding an arrow down repeats its clicked signal, so Step runs again for each repeat.
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedWidth(ButtonWidth);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    return button;
}

} // namespace

// A maximum below the minimum is raised to it, since std::clamp needs ordered bounds: 5 and 3 give
// the range 5 to 5, where no step moves.
UpDownButtons::UpDownButtons(const QString& name, int minimum, int maximum, QWidget* parent)
    : QWidget(parent), minimum_(minimum), maximum_(std::max(minimum, maximum)), position_(minimum)
{
    setObjectName(name);
    up_ = ArrowButton(name + QStringLiteral("_up"), Qt::UpArrow, this);
    down_ = ArrowButton(name + QStringLiteral("_down"), Qt::DownArrow, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void UpDownButtons::SetPosition(int position)
{
    position_ = std::clamp(position, minimum_, maximum_);
}

void UpDownButtons::Step(int delta)
{
    const int next = std::clamp(position_ + delta, minimum_, maximum_);
    if (next == position_)
        return;
    // Slots connected directly run before the assignment below, so a SetPosition call made inside
    // one is overwritten by next.
    Q_EMIT changing(next);
    position_ = next;
}

} // namespace vkl
