// The typed-input box of the multi-point tools: a small panel floating beside
// the pointer over the drawing while a polyline is drawn, showing the length
// and the angle the user types for the next segment.
//
// The box only displays. It never takes the keyboard focus: the keys stay
// with the drawing window, whose tool writes the typed characters into the
// two edits and reads them back. It is a child of the widget it floats over,
// above that widget's other children, and lets the pointer's events through
// to it. The active stage is the edit that is not read-only.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPoint;

class TfmKeyInput : public QWidget {
    Q_OBJECT

public:
    // Gap between the pointer and the box while it follows the pointer.
    static constexpr int PointerGap = 10;

    // A hidden box over `parent` (the drawing area); the caller shows it.
    explicit TfmKeyInput(QWidget* parent);

    // Puts the box's top-left corner `gap` pixels right of and below `point`
    // (in the parent's coordinates). Where the box would pass the parent's
    // right or bottom edge it goes to the left of or above the point instead,
    // so it stays whole on the drawing area.
    void PlaceNear(const QPoint& point, int gap = PointerGap);

    // The look of an edit as a stage: active, it is editable on white;
    // otherwise read-only on the application-workspace grey.
    static void SetStageActive(QLineEdit* edit, bool active);

    QLabel* lbl1;
    QLabel* lbl2;
    QLabel* lbl3;
    QLineEdit* edtLength;
    QLineEdit* edtAngle;
};
