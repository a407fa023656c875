// The scroll box of a document window: a scroll area whose viewport shows the
// visible part of the window's paint box. Painting, the pointer, the wheel,
// the keys and resizing all go to the window; the scroll area itself never
// moves pixels (the window redraws its back buffer instead).
#pragma once

#include <QAbstractScrollArea>

class Tvklfm;

class TScrollBox : public QAbstractScrollArea {
public:
    explicit TScrollBox(Tvklfm& window);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    Tvklfm& window_;
};
