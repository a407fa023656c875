// The popup of a right click while a multi-point figure is drawn: finish,
// continue, undo the last vertex or cancel, and for the compound polyline the
// kind of the next segment. The caller places it at the pointer, runs it with
// exec() and acts on the result (and, for a segment button, on FSegmentKind).
#pragma once

#include <QDialog>

#include <cstdint>

class QFrame;
class QPoint;
class QRect;
class QSize;
class QToolButton;

class TfmTransformCmd : public QDialog {
    Q_OBJECT

public:
    // Results of exec().
    enum Result : int {
        ResultFinish = 1,   // "完成"
        ResultCancel = 2,   // "取消"
        ResultUndo = 4,     // "撤销"
        ResultSegment = 6,  // a segment button; FSegmentKind tells which
        ResultContinue = 11 // "继续", also when the popup is dismissed
    };
    // Segment kinds, and the popup kind of the polyline tools.
    static constexpr std::int32_t PolylineSegment = 10;
    static constexpr std::int32_t ArcSegment = 5;
    static constexpr std::int32_t BezierSegment = 15;

    // With `kind` 10 the segment buttons are hidden and the popup holds the
    // four commands only; any other kind shows them all.
    TfmTransformCmd(QWidget* owner, std::int32_t kind);

    // Where a popup of `size` opens for the pointer at `pointer` on `screen`:
    // its top-left corner at the pointer; above the pointer when its bottom
    // would come within 25 pixels of the screen's bottom edge, and left of
    // the pointer when it would pass the right edge.
    static QPoint PlacedTopLeft(const QPoint& pointer, const QSize& size, const QRect& screen);
    // Moves the popup so for the pointer at `globalPointer` on its screen.
    void PlaceAt(const QPoint& globalPointer);

    void btn1Click();
    void btn2Click();
    void btn3Click();
    void btnCancelClick();
    void btnBreaklineClick();
    void btnArcClick();
    void btnBezierlineClick();

    // Closing the popup without a choice (Esc, a click elsewhere) goes on
    // drawing, as "继续" does.
    void reject() override;

    QFrame* pnl1;
    QToolButton* btn2;
    QToolButton* btn1;
    QToolButton* btn3;
    QToolButton* btnCancel;
    QToolButton* btnInv;
    QToolButton* btnBreakline;
    QToolButton* btnArc;
    QToolButton* btnBezierline;

    // The segment kind chosen by a segment button; -1 until then.
    std::int32_t FSegmentKind = -1;

private:
    void ChooseSegment(std::int32_t kind);
};
