/*
 * Asks for a rotation angle in degrees and a number of copies, and hands them back through two
 * pointers supplied by the caller. The constructor builds the controls and attaches the input
 * checks; btnOkClick repeats those checks, parses both boxes and writes the results only when both
 * hold numbers. Cancelling leaves the caller's values untouched. The pointers are kept for the
 * dialog's life, so their targets must still exist when OK is clicked.
 */
#include "commands/TfmRotateSet.h"

#include "commands/ToolDialogSupport.h"
#include "document/forms/NumberEditChecks.h"
#include "document/forms/UpDownButtons.h"
#include "foundation/geometry/Geometry.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int ClientWidth = 307;
constexpr int ClientHeight = 152;
constexpr int FontPixels = 12;
// The copy arrows step between these counts; a larger count can be typed.
constexpr int CopyStepMinimum = 0;
constexpr int CopyStepMaximum = 100;

// This and the two helpers below return plain pointers because the Qt parent owns the widget and
// deletes it. Positions are relative to that parent.
QLabel* Label(const char* name, const QString& text, int x, int y, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    vkl::PlaceControl(label, x, y);
    return label;
}

QLineEdit* Edit(const char* name, int x, int y, int width, QWidget* parent)
{
    auto* edit = new QLineEdit(QStringLiteral("0"), parent);
    edit->setObjectName(QString::fromLatin1(name));
    vkl::PlaceControl(edit, x, y, width);
    return edit;
}

QPushButton* Button(const char* name, const QString& text, int x, int y, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(x, y, 75, 27);
    return button;
}

} // namespace

// Either pointer may be null, and that result is then not written. The caller's present values are
// not shown: both boxes start at "0".
TfmRotateSet::TfmRotateSet(QWidget* owner, double* angle, std::int32_t* copyCount)
    : QDialog(owner), angle_(angle), copyCount_(copyCount)
{
    setObjectName(QStringLiteral("fmRotateSet"));
    setWindowTitle(QStringLiteral("旋转设置"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    vkl::SetDialogFont(this, QStringLiteral("宋体"), FontPixels);
    setFixedSize(ClientWidth, ClientHeight);

    lbl2 = Label("lbl2", QStringLiteral("提示：顺时针旋转请输入负值"), 24, 12, this);
    lbl1 = Label("lbl1", QStringLiteral("逆时针旋转角度："), 24, 41, this);
    edtAngle = Edit("edtAngle", 124, 37, 150, this);

    grpCopynumber = new QGroupBox(QStringLiteral("复制后旋转："), this);
    grpCopynumber->setObjectName(QStringLiteral("grpCopynumber"));
    grpCopynumber->setGeometry(16, 66, 275, 44);
    // The group box is the parent here, so 8, 22 counts from its corner and not from the dialog's.
    lblCopynumber = Label("lblCopynumber", QStringLiteral("复制个数："), 8, 22, grpCopynumber);
    edtNumber = Edit("edtNumber", 108, 18, 133, grpCopynumber);
    udNumber = new vkl::UpDownButtons(QStringLiteral("udNumber"), CopyStepMinimum, CopyStepMaximum, grpCopynumber);
    // Needs the edit box already placed. QRect::right() is the last column inside, x + width - 1:
    // a box at 108 of width 133 ends at 240, and the arrows start at 241 without overlapping it.
    udNumber->setGeometry(edtNumber->geometry().right() + 1, edtNumber->y(), 17, edtNumber->height());

    btnOk = Button("btnOk", QStringLiteral("确定"), 68, 118, this);
    btnOk->setDefault(true);
    btnCancel = Button("btnCancel", QStringLiteral("取消"), 164, 118, this);
    connect(btnOk, &QPushButton::clicked, this, &TfmRotateSet::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfmRotateSet::btnCancelClick);

    // The angle may be negative (clockwise); a count never is.
    vkl::AttachRealNumberChecks(edtAngle, false);
    vkl::AttachIntegerChecks(edtNumber, true);
    vkl::AssociateUpDown(udNumber, edtNumber);
    vkl::CentreOnScreen(this);
}

// Both boxes are parsed before either result is written, so a refused count cannot leave the
// caller with a new angle and an old count.
void TfmRotateSet::btnOkClick()
{
    // Enter closes the dialog without leaving the box: the exit checks run
    // here as they do when the focus moves to the button.
    CheckRealNumberEditOrZero(edtAngle, false);
    CheckIntegerEditOrZero(edtNumber, true);
    // A box may still hold an unfinished number ("-", ".") or a count beyond
    // the 32-bit range: nothing is written then, and the dialog stays open.
    const auto degrees = vkl::ReadRealNumber(edtAngle->text());
    // This tests whether a number was read, not its value, so an angle of 0 is accepted.
    if (!degrees) {
        vkl::RefuseNumberBox(edtAngle, QStringLiteral("请输入一个数值！"), QStringLiteral("提示"),
                             vkl::PromptIcon::Information);
        return;
    }
    const auto count = vkl::ReadInteger(edtNumber->text());
    if (!count) {
        vkl::RefuseNumberBox(edtNumber, QStringLiteral("请输入一个整数！"), QStringLiteral("提示"),
                             vkl::PromptIcon::Information);
        return;
    }
    // The caller receives radians, counter-clockwise positive: 90 becomes about 1.571 and -45
    // about -0.785.
    if (angle_)
        *angle_ = *degrees * Pi / 180.0;
    if (copyCount_)
        *copyCount_ = *count;
    // Comes last, so the results are in place by the time the dialog reports acceptance.
    accept();
}

void TfmRotateSet::btnCancelClick()
{
    reject();
}
