/*
 * Asks for a rotation angle and a copy count and hands them back through the caller's pointers.
 * The boxes start at "0" whatever the caller's variables hold, since the pointers are used only
 * for output. btnOkClick takes the boxes one after the other, and the helper that reads a box also
 * reports a refusal, so the handler just returns and the dialog stays open. The variables must
 * live until the dialog has closed.
 */
#include "commands/dialogs/TfmRotateSet.h"

#include "commands/dialogs/ToolDialogSupport.h"
#include "document/forms/NumberEditChecks.h"
#include "foundation/geometry/Geometry.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int ClientWidth = 307;
constexpr int ClientHeight = 152;
constexpr int FontPixels = 12;

} // namespace

TfmRotateSet::TfmRotateSet(QWidget* owner, double* angle, std::int32_t* copyCount)
    : QDialog(owner), angle_(angle), copyCount_(copyCount)
{
    setObjectName(QStringLiteral("fmRotateSet"));
    setWindowTitle(QStringLiteral("旋转设置"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    vkl::SetDialogFont(this, QStringLiteral("宋体"), FontPixels);
    setFixedSize(ClientWidth, ClientHeight);

    lbl2 = vkl::AddLabel("lbl2", QStringLiteral("提示：顺时针旋转请输入负值"), 24, 12, this);
    lbl1 = vkl::AddLabel("lbl1", QStringLiteral("逆时针旋转角度："), 24, 41, this);
    edtAngle = vkl::AddEdit("edtAngle", QStringLiteral("0"), 124, 37, 150, this);

    grpCopynumber = new QGroupBox(QStringLiteral("复制后旋转："), this);
    grpCopynumber->setObjectName(QStringLiteral("grpCopynumber"));
    grpCopynumber->setGeometry(16, 66, 275, 44);
    lblCopynumber = vkl::AddLabel("lblCopynumber", QStringLiteral("复制个数："), 8, 22, grpCopynumber);
    edtNumber = vkl::AddEdit("edtNumber", QStringLiteral("0"), 108, 18, 133, grpCopynumber);
    // The pair takes its parent and position from edtNumber, so the edit has to be placed in the
    // group box first.
    udNumber = vkl::AddUpDownBeside("udNumber", edtNumber);

    btnOk = vkl::AddButton("btnOk", QStringLiteral("确定"), QRect(68, 118, 75, 27), this);
    btnOk->setDefault(true);
    btnCancel = vkl::AddButton("btnCancel", QStringLiteral("取消"), QRect(164, 118, 75, 27), this);
    connect(btnOk, &QPushButton::clicked, this, &TfmRotateSet::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfmRotateSet::btnCancelClick);

    // The angle may be negative (clockwise); a count never is.
    vkl::AttachRealNumberChecks(edtAngle, false);
    vkl::AttachIntegerChecks(edtNumber, true);
    vkl::CentreOnScreen(this);
}

// The angle box is taken first, so when both boxes are bad only the angle is reported, and the
// count is looked at on a later click.
void TfmRotateSet::btnOkClick()
{
    // Both boxes are read before either value is written: a refused box
    // leaves the caller's angle and count as they were.
    const auto degrees = vkl::TakeRealNumberBox(edtAngle, false);
    if (!degrees)
        return;
    const auto count = vkl::TakeIntegerBox(edtNumber, true);
    if (!count)
        return;
    // Degrees become radians with the sign kept: 90 gives about 1.5708 and -90 gives about
    // -1.5708.
    const double radians = degrees.value_or(0.0) * Pi / 180.0;
    const auto copies = count.value_or(0);
    // Either pointer may be null, in which case that value is dropped and the dialog still
    // accepts.
    if (angle_)
        *angle_ = radians;
    if (copyCount_)
        *copyCount_ = copies;
    accept();
}

void TfmRotateSet::btnCancelClick()
{
    reject();
}
