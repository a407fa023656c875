// A pair of up and down arrows without a text field, stepping a position; the
// line-width arrows of the main window's tool bar.
#pragma once

#include <QSpinBox>

class TUpDown : public QSpinBox {
    Q_OBJECT
public:
    explicit TUpDown(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // A step of the arrows (or the keys): announced with its direction, also
    // at the ends of the range, then taken.
    void stepBy(int steps) override;

protected:
    // Both arrows stay live at the ends of the range: they are a pair of
    // arrows first, the position only follows them.
    StepEnabled stepEnabled() const override;

Q_SIGNALS:
    void stepped(int steps);
};
