/*
 * Asks for a horizontal and a vertical scale factor and writes them through the caller's two
 * pointers. One check box decides whether the horizontal factor serves both directions. On OK each
 * needed box goes through ReadFactor, which checks, parses and, on failure, refuses it; nothing is
 * written until both factors are known. Cancelling writes nothing.
 */
#include "commands/TfmZoomOutSet.h"

#include "commands/ToolDialogSupport.h"
#include "document/forms/NumberEditChecks.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace {

constexpr int ClientWidth = 277;
constexpr int ClientHeight = 111;
constexpr int FontPixels = 12;

QLabel* Label(const char* name, const QString& text, int x, int y, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    vkl::PlaceControl(label, x, y);
    return label;
}

// Both boxes start at "1", the factor that changes nothing, so OK on an untouched dialog returns 1
// and 1.
QLineEdit* Edit(const char* name, int x, int y, QWidget* parent)
{
    auto* edit = new QLineEdit(QStringLiteral("1"), parent);
    edit->setObjectName(QString::fromLatin1(name));
    vkl::PlaceControl(edit, x, y, 72);
    // Factors are never negative.
    vkl::AttachRealNumberChecks(edit, true);
    return edit;
}

QPushButton* Button(const char* name, const QString& text, int x, int y, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(x, y, 75, 27);
    return button;
}

// The factor in a box, after the exit check a click on OK would have run;
// refused with the check's message when the box holds no number.
std::optional<double> ReadFactor(QLineEdit* edit)
{
    // The check goes before the read, so the parse sees the text as the check leaves it.
    CheckRealNumberEditOrZero(edit, true);
    const auto factor = vkl::ReadRealNumber(edit->text());
    if (!factor)
        vkl::RefuseNumberBox(edit, QStringLiteral("请输入一个数值！"), QStringLiteral("提示"),
                             vkl::PromptIcon::Information);
    // An empty result tells the caller to stop; the user has been told by then, so no second
    // message is needed.
    return factor;
}

} // namespace

// Either pointer may be null, and that factor is then dropped. Those given must stay valid until
// the dialog closes.
TfmZoomOutSet::TfmZoomOutSet(QWidget* owner, double* xFactor, double* yFactor)
    : QDialog(owner), xFactor_(xFactor), yFactor_(yFactor)
{
    setObjectName(QStringLiteral("fmZoomOutSet"));
    setWindowTitle(QStringLiteral("缩放参数设置"));
    vkl::SetDialogFont(this, QStringLiteral("宋体"), FontPixels);
    setFixedSize(ClientWidth, ClientHeight);

    chkZoom = new QCheckBox(QStringLiteral("横纵设置相同"), this);
    chkZoom->setObjectName(QStringLiteral("chkZoom"));
    // Ticked from the start, so what is typed in the vertical box has no effect until the user
    // clears the tick.
    chkZoom->setChecked(true);
    vkl::PlaceControl(chkZoom, 24, 12);
    lbl1 = Label("lbl1", QStringLiteral("横向："), 24, 45, this);
    edtBili_x = Edit("edtBili_x", 64, 41, this);
    lbl2 = Label("lbl2", QStringLiteral("纵向："), 150, 45, this);
    edtBili_y = Edit("edtBili_y", 190, 41, this);

    btnOk = Button("btnOk", QStringLiteral("确定"), 52, 76, this);
    btnOk->setDefault(true);
    btnCancel = Button("btnCancel", QStringLiteral("取消"), 150, 76, this);
    connect(btnOk, &QPushButton::clicked, this, &TfmZoomOutSet::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfmZoomOutSet::btnCancelClick);
    vkl::CentreOnScreen(this);
}

void TfmZoomOutSet::btnOkClick()
{
    // Returning at once when this box is refused means the vertical one is not checked too, and
    // the user sees one refusal at a time.
    const auto x = ReadFactor(edtBili_x);
    if (!x)
        return;
    // With the same factor both ways the vertical box is not read.
    const auto y = chkZoom->isChecked() ? x : ReadFactor(edtBili_y);
    // Only a vertical box read on its own can fail here, as x has already passed. With 2 and 3
    // typed, the result is 2 and 2 when ticked, 2 and 3 when not.
    if (!y)
        return;
    if (xFactor_)
        *xFactor_ = *x;
    if (yFactor_)
        *yFactor_ = *y;
    // Reached only with both factors written; the earlier returns leave the dialog open for
    // correction.
    accept();
}

void TfmZoomOutSet::btnCancelClick()
{
    reject();
}
