// A strip that shows a control larger than itself and scrolls it with two
// arrow buttons at its ends (and the mouse wheel), the way the tool bars and
// panels of the main window scroll on a small screen. The buttons show only
// while the control does not fit.
#pragma once

#include <QWidget>

class QScrollArea;
class QToolButton;

class TPageScroller : public QWidget {
    Q_OBJECT
public:
    TPageScroller(Qt::Orientation orientation, QWidget* parent = nullptr);

    // Takes the control it scrolls (owned from now on).
    void SetControl(QWidget* control);
    QWidget* Control() const { return control_; }

    // Thickness of the arrow buttons, in pixels.
    void SetButtonSize(int pixels);
    // Pixels scrolled by one press of an arrow button.
    void SetScrollStep(int pixels) { step_ = pixels; }
    int ScrollStep() const { return step_; }

    int Position() const;
    void SetPosition(int pixels);
    // True while the arrow buttons show (the control does not fit).
    bool ButtonsShown() const;

Q_SIGNALS:
    // After every scroll by the buttons.
    void scrolled();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ScrollBy(int pixels);
    void UpdateButtons();
    int ControlExtent() const;
    int OwnExtent() const;

    Qt::Orientation orientation_;
    QScrollArea* area_ = nullptr;
    QToolButton* back_ = nullptr;
    QToolButton* forward_ = nullptr;
    QWidget* control_ = nullptr;
    int step_ = 50;
};
