// A pair of arrow buttons stepping a position between a minimum and a
// maximum, for a number box beside it. Each step announces the new position
// before it is taken, so the owner can change the box by the difference.
#pragma once

#include <QWidget>

class QToolButton;

namespace vkl {

class UpDownButtons : public QWidget {
    Q_OBJECT

public:
    // Named `name`; its buttons `name` + "_up" and `name` + "_down".
    UpDownButtons(const QString& name, int minimum, int maximum, QWidget* parent = nullptr);

    int Position() const { return position_; }
    // Clamped to the range; announces nothing.
    void SetPosition(int position);
    // One step up (+1) or down (-1): nothing at the end of the range.
    void Step(int delta);

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

Q_SIGNALS:
    // The position is about to become `newPosition` (Position() still holds
    // the old one).
    void changing(int newPosition);

private:
    int minimum_;
    int maximum_;
    int position_;
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace vkl
