/*
 * Asks for two scale factors and writes them through the caller's pointers. The boxes start at "1"
 * and the caller's current values are not shown, so OK without typing gives 1 for both. The tick
 * box is consulted only when OK is clicked; until then it has no effect on either edit. A refused
 * box has already been reported by the helper that reads it, so btnOkClick only has to return and
 * leave the dialog open.
 */
#include "commands/dialogs/TfmZoomOutSet.h"

#include "commands/dialogs/ToolDialogSupport.h"
#include "document/forms/NumberEditChecks.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int ClientWidth = 277;
constexpr int ClientHeight = 111;
constexpr int FontPixels = 12;

QLineEdit* FactorEdit(const char* name, int x, int y, QWidget* parent)
{
    QLineEdit* edit = vkl::AddEdit(name, QStringLiteral("1"), x, y, 72, parent);
    // Factors are never negative.
    vkl::AttachRealNumberChecks(edit, true);
    return edit;
}

} // namespace

TfmZoomOutSet::TfmZoomOutSet(QWidget* owner, double* xFactor, double* yFactor)
    : QDialog(owner), xFactor_(xFactor), yFactor_(yFactor)
{
    setObjectName(QStringLiteral("fmZoomOutSet"));
    setWindowTitle(QStringLiteral("缩放参数设置"));
    vkl::SetDialogFont(this, QStringLiteral("宋体"), FontPixels);
    setFixedSize(ClientWidth, ClientHeight);

    chkZoom = new QCheckBox(QStringLiteral("横纵设置相同"), this);
    chkZoom->setObjectName(QStringLiteral("chkZoom"));
    chkZoom->setChecked(true);
    // Placed after the font and the text are set, because without a width the control takes its
    // natural size at this moment.
    vkl::PlaceControl(chkZoom, 24, 12);
    lbl1 = vkl::AddLabel("lbl1", QStringLiteral("横向："), 24, 45, this);
    edtBili_x = FactorEdit("edtBili_x", 64, 41, this);
    lbl2 = vkl::AddLabel("lbl2", QStringLiteral("纵向："), 150, 45, this);
    edtBili_y = FactorEdit("edtBili_y", 190, 41, this);

    btnOk = vkl::AddButton("btnOk", QStringLiteral("确定"), QRect(52, 76, 75, 27), this);
    btnOk->setDefault(true);
    btnCancel = vkl::AddButton("btnCancel", QStringLiteral("取消"), QRect(150, 76, 75, 27), this);
    connect(btnOk, &QPushButton::clicked, this, &TfmZoomOutSet::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfmZoomOutSet::btnCancelClick);
    vkl::CentreOnScreen(this);
}

// With 2 and 3 in the boxes, a ticked box gives 2 and 2, and an unticked one gives 2 and 3.
void TfmZoomOutSet::btnOkClick()
{
    // Both factors are read before either is written.
    const auto x = vkl::TakeRealNumberBox(edtBili_x, true);
    if (!x)
        return;
    // With the same factor both ways the vertical box is not read.
    const auto y = chkZoom->isChecked() ? x : vkl::TakeRealNumberBox(edtBili_y, true);
    // When the box is ticked, y is a copy of x, which has already passed its test, so this return
    // is taken only for a refused vertical box.
    if (!y)
        return;
    if (xFactor_)
        *xFactor_ = *x;
    if (yFactor_)
        *yFactor_ = *y;
    accept();
}

void TfmZoomOutSet::btnCancelClick()
{
    reject();
}
