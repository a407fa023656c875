/*
 * Shows the caller's move offsets and copy count for editing and writes them back on OK. The same
 * two pointers serve for input in the constructor and for output in okbutClick, so what they point
 * to must stay alive while the dialog is open. Controls are built by the shared helpers, but the
 * boxes are read with ParseSignedNumber, which accepts one more leading minus than the plain
 * reader.
 */
#include "commands/dialogs/Tmovefm.h"

#include "commands/dialogs/ToolDialogSupport.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int ClientWidth = 322;
constexpr int ClientHeight = 103;
constexpr int FontPixels = 13;
// Digits of an offset shown in its box, as the run time writes a double.
constexpr int ShownDigits = 15;

// The whole part of a parsed count, within the 32-bit range.
std::int32_t TruncatedCount(double value)
{
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    // Truncation and clamping both happen while the value is still a double, since casting one
    // outside the 32-bit range is undefined. A typed -1.5 becomes -1 and 5e9 becomes 2147483647.
    return static_cast<std::int32_t>(std::clamp(std::trunc(value), lowest, highest));
}

} // namespace

bool ParseSignedNumber(const QString& text, double& value)
{
    // Only a minus in the very first position is taken off here. Text such as " -4" goes to
    // ReadRealNumber whole, with its blank and its sign.
    const bool negative = text.startsWith(u'-');
    const auto number = vkl::ReadRealNumber(negative ? text.mid(1) : text);
    if (!number)
        return false;
    value = negative ? -*number : *number;
    return true;
}

Tmovefm::Tmovefm(QWidget* owner, double* offsets, std::int32_t* copyCount)
    : QDialog(owner), offsets_(offsets), copyCount_(copyCount)
{
    setObjectName(QStringLiteral("movefm"));
    setWindowTitle(QStringLiteral("移动图元"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    vkl::SetDialogFont(this, QStringLiteral("宋体"), FontPixels);
    setFixedSize(ClientWidth, ClientHeight);

    GroupBox1 = new QGroupBox(QStringLiteral("偏移距离"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 4, 306, 52);
    Label1 = vkl::AddLabel("Label1", QStringLiteral("水平方向:"), 10, 25, GroupBox1);
    edtX = vkl::AddEdit("edtX", QStringLiteral("0"), 74, 21, 74, GroupBox1);
    Label2 = vkl::AddLabel("Label2", QStringLiteral("垂直方向:"), 158, 25, GroupBox1);
    edtY = vkl::AddEdit("edtY", QStringLiteral("0"), 222, 21, 74, GroupBox1);

    lbl1 = vkl::AddLabel("lbl1", QStringLiteral("复制个数："), 18, 72, this);
    edtCopynumber = vkl::AddEdit("edtCopynumber", QStringLiteral("0"), 84, 68, 56, this);
    // The box gets its text further down, which is fine because the pair reads the box at each
    // press and not when it is created.
    ud1 = vkl::AddUpDownBeside("ud1", edtCopynumber);

    okbut = vkl::AddButton("okbut", QStringLiteral("确定"), QRect(170, 66, 68, 28), this);
    okbut->setDefault(true);
    Button2 = vkl::AddButton("Button2", QStringLiteral("取消"), QRect(246, 66, 68, 28), this);
    connect(okbut, &QPushButton::clicked, this, &Tmovefm::okbutClick);
    connect(Button2, &QPushButton::clicked, this, &Tmovefm::cancelbutClick);

    if (offsets_) {
        // Very large offsets may appear in exponent form: 1e15 is shown as "1e+15", which the
        // parser reads back.
        edtX->setText(QString::number(offsets_[0], 'g', ShownDigits));
        edtY->setText(QString::number(offsets_[1], 'g', ShownDigits));
    }
    if (copyCount_)
        edtCopynumber->setText(QString::number(*copyCount_));
    vkl::CentreOnScreen(this);
}

void Tmovefm::okbutClick()
{
    // Results are collected in this local array first, so a bad third box cannot leave the caller
    // with new offsets and an old count.
    double values[3] = {0.0, 0.0, 0.0};
    QLineEdit* const boxes[3] = {edtX, edtY, edtCopynumber};
    for (int i = 0; i < 3; ++i) {
        if (!ParseSignedNumber(boxes[i]->text(), values[i])) {
            vkl::RefuseNumberBox(boxes[i], QStringLiteral("请输入数字!"), QStringLiteral("警告"),
                                 vkl::PromptIcon::Warning);
            return;
        }
    }
    // Nothing is written until every box has been read.
    if (offsets_) {
        offsets_[0] = values[0];
        offsets_[1] = values[1];
    }
    // The count goes through the same real-number parser as the offsets, so a fraction is not
    // refused but cut off.
    if (copyCount_)
        *copyCount_ = TruncatedCount(values[2]);
    accept();
}

void Tmovefm::cancelbutClick()
{
    reject();
}
