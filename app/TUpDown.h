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
};
