/*
 * Shows a column of command buttons as a popup and turns the choice into the return value of
 * exec(). Each handler ends the dialog through done() with its own result code; the segment
 * buttons first pass through ChooseSegment, which records the kind. The caller constructs the
 * popup, calls PlaceAt, since placement needs the final size, and then runs exec(). Dismissal goes
 * through the overridden reject(), so it too yields one of the result codes.
 */
#include "commands/dialogs/TfmTransformCmd.h"

#include "commands/dialogs/ToolDialogSupport.h"

#include <QFrame>
#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QToolButton>

namespace {

constexpr int FontPixels = 11;
constexpr int ButtonWidth = 120;
constexpr int ButtonHeight = 25;
constexpr int SeparatorHeight = 7;
// The popup does not open over the last strip of the screen (a task bar).
constexpr int ScreenBottomMargin = 25;

QToolButton* Button(const char* name, const QString& text, int y, int height, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(0, y, ButtonWidth, height);
    return button;
}

} // namespace

// The buttons are stacked by fixed offsets: four of 25 fill 0 to 100, the separator takes 7, and
// the segment buttons follow at 107, 132 and 157, ending at 182. A new button means shifting those
// below it.
TfmTransformCmd::TfmTransformCmd(QWidget* owner, std::int32_t kind) : QDialog(owner)
{
    setObjectName(QStringLiteral("fmTransformCmd"));
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    // A click outside only closes the popup; it does not go on to the drawing
    // as a click of the tool.
    setAttribute(Qt::WA_NoMouseReplay);
    vkl::SetDialogFont(this, QStringLiteral("Tahoma"), FontPixels);

    pnl1 = new QFrame(this);
    pnl1->setObjectName(QStringLiteral("pnl1"));
    pnl1->setFrameShape(QFrame::NoFrame);
    btn2 = Button("btn2", QStringLiteral("完成"), 0, ButtonHeight, pnl1);
    btn1 = Button("btn1", QStringLiteral("继续"), 25, ButtonHeight, pnl1);
    btn3 = Button("btn3", QStringLiteral("撤销"), 50, ButtonHeight, pnl1);
    btnCancel = Button("btnCancel", QStringLiteral("取消"), 75, ButtonHeight, pnl1);
    // The separator is a button with no handler connected, so clicking it leaves the popup open.
    btnInv = Button("btnInv", QStringLiteral("----------------------------"), 100, SeparatorHeight, pnl1);
    btnInv->setAutoRaise(true);
    btnBreakline = Button("btnBreakline", QStringLiteral("折线"), 107, ButtonHeight, pnl1);
    btnArc = Button("btnArc", QStringLiteral("圆弧"), 132, ButtonHeight, pnl1);
    btnBezierline = Button("btnBezierline", QStringLiteral("贝塞尔曲线"), 157, ButtonHeight, pnl1);

    connect(btn1, &QToolButton::clicked, this, &TfmTransformCmd::btn1Click);
    connect(btn2, &QToolButton::clicked, this, &TfmTransformCmd::btn2Click);
    connect(btn3, &QToolButton::clicked, this, &TfmTransformCmd::btn3Click);
    connect(btnCancel, &QToolButton::clicked, this, &TfmTransformCmd::btnCancelClick);
    connect(btnBreakline, &QToolButton::clicked, this, &TfmTransformCmd::btnBreaklineClick);
    connect(btnArc, &QToolButton::clicked, this, &TfmTransformCmd::btnArcClick);
    connect(btnBezierline, &QToolButton::clicked, this, &TfmTransformCmd::btnBezierlineClick);

    // Hiding has to come before the resize below, because childrenRect() skips hidden children.
    // The popup is then 100 high instead of 182.
    if (kind == PolylineSegment) {
        for (QToolButton* button : {btnInv, btnBreakline, btnArc, btnBezierline})
            button->hide();
    }
    // The panel and the popup shrink to the buttons that show.
    pnl1->resize(pnl1->childrenRect().bottomRight().x() + 1, pnl1->childrenRect().bottomRight().y() + 1);
    setFixedSize(pnl1->size());
    FSegmentKind = -1;
}

// On a 1920 by 1080 screen at the origin, a popup 120 by 100 with the pointer at (1850, 1000)
// would reach y 1100, past 1055, and x 1970, past 1920, so it opens at (1730, 900). Adding the
// screen's own x and y keeps the test right on a screen that does not start at 0.
QPoint TfmTransformCmd::PlacedTopLeft(const QPoint& pointer, const QSize& size, const QRect& screen)
{
    QPoint topLeft = pointer;
    if (pointer.y() + size.height() > screen.y() + screen.height() - ScreenBottomMargin)
        topLeft.setY(pointer.y() - size.height());
    if (pointer.x() + size.width() > screen.x() + screen.width())
        topLeft.setX(pointer.x() - size.width());
    return topLeft;
}

void TfmTransformCmd::PlaceAt(const QPoint& globalPointer)
{
    QScreen* screen = QGuiApplication::screenAt(globalPointer);
    // screenAt() gives null for a point on no screen. With no primary screen either, the popup
    // opens at the pointer unadjusted.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    move(screen ? PlacedTopLeft(globalPointer, size(), screen->geometry()) : globalPointer);
}

void TfmTransformCmd::btn1Click()
{
    done(ResultContinue);
}

void TfmTransformCmd::btn2Click()
{
    done(ResultFinish);
}

void TfmTransformCmd::btn3Click()
{
    done(ResultUndo);
}

// Uses done() rather than reject(), which in this class means continue.
void TfmTransformCmd::btnCancelClick()
{
    done(ResultCancel);
}

void TfmTransformCmd::btnBreaklineClick()
{
    ChooseSegment(PolylineSegment);
}

void TfmTransformCmd::btnArcClick()
{
    ChooseSegment(ArcSegment);
}

void TfmTransformCmd::btnBezierlineClick()
{
    ChooseSegment(BezierSegment);
}

// QDialog calls this for Esc and on closing; without the override exec() would return 0, which is
// not among the Result values.
void TfmTransformCmd::reject()
{
    done(ResultContinue);
}

void TfmTransformCmd::ChooseSegment(std::int32_t kind)
{
    // The kind is stored before done() ends exec(), so the caller finds it set when it sees
    // ResultSegment.
    FSegmentKind = kind;
    done(ResultSegment);
}
