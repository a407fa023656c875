/*
 * Lets the user edit two offsets and a copy count that belong to the caller. The constructor fills
 * the boxes through the stored pointers, and okbutClick parses the boxes and writes back through
 * the same pointers, so the variables must outlive the dialog. Either pointer may be null; its
 * values are then neither shown nor written. A box that does not parse keeps the dialog open with
 * nothing written.
 */
#include "commands/Tmovefm.h"

#include "commands/ToolDialogSupport.h"
#include "document/forms/UpDownButtons.h"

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
// The copy arrows step between these counts; a larger count can be typed.
constexpr int CopyStepMinimum = 0;
constexpr int CopyStepMaximum = 100;
// Digits of an offset shown in its box, as the run time writes a double.
constexpr int ShownDigits = 15;

QLabel* Label(const char* name, const QString& text, int x, int y, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    vkl::PlaceControl(label, x, y);
    return label;
}

QLineEdit* Edit(const char* name, const QString& text, int x, int y, int width, QWidget* parent)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    vkl::PlaceControl(edit, x, y, width);
    return edit;
}

// The whole part of a parsed count, within the 32-bit range.
std::int32_t TruncatedCount(double value)
{
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    // The clamp comes before the cast because converting a double outside the target range is
    // undefined in C++. The fraction is dropped toward zero, so 2.9 gives 2 and -2.9 gives -2,
    // while 3e9 ends at 2147483647.
    return static_cast<std::int32_t>(std::clamp(std::trunc(value), lowest, highest));
}

} // namespace

// Takes off one leading minus and hands the rest, which may carry its own sign, to ReadRealNumber:
// "--3" is read as -3 and negated to 3. On failure `value` keeps what it held.
bool ParseSignedNumber(const QString& text, double& value)
{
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
    Label1 = Label("Label1", QStringLiteral("水平方向:"), 10, 25, GroupBox1);
    edtX = Edit("edtX", QStringLiteral("0"), 74, 21, 74, GroupBox1);
    Label2 = Label("Label2", QStringLiteral("垂直方向:"), 158, 25, GroupBox1);
    edtY = Edit("edtY", QStringLiteral("0"), 222, 21, 74, GroupBox1);

    lbl1 = Label("lbl1", QStringLiteral("复制个数："), 18, 72, this);
    edtCopynumber = Edit("edtCopynumber", QStringLiteral("0"), 84, 68, 56, this);
    ud1 = new vkl::UpDownButtons(QStringLiteral("ud1"), CopyStepMinimum, CopyStepMaximum, this);
    // QRect::right() is the last column inside the box, so the added 1 sets the pair flush against
    // it: x 84 and width 56 give 139, and the pair starts at 140.
    ud1->setGeometry(edtCopynumber->geometry().right() + 1, edtCopynumber->y(), 17, edtCopynumber->height());

    okbut = new QPushButton(QStringLiteral("确定"), this);
    okbut->setObjectName(QStringLiteral("okbut"));
    okbut->setGeometry(170, 66, 68, 28);
    okbut->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("取消"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(246, 66, 68, 28);
    connect(okbut, &QPushButton::clicked, this, &Tmovefm::okbutClick);
    connect(Button2, &QPushButton::clicked, this, &Tmovefm::cancelbutClick);

    if (offsets_) {
        // OK reads this text back rather than the original double, so an offset needing more than
        // 15 significant digits returns rounded even if the user changes nothing.
        edtX->setText(QString::number(offsets_[0], 'g', ShownDigits));
        edtY->setText(QString::number(offsets_[1], 'g', ShownDigits));
    }
    if (copyCount_)
        edtCopynumber->setText(QString::number(*copyCount_));
    vkl::AssociateUpDown(ud1, edtCopynumber);
    vkl::CentreOnScreen(this);
}

void Tmovefm::okbutClick()
{
    double values[3] = {0.0, 0.0, 0.0};
    QLineEdit* const boxes[3] = {edtX, edtY, edtCopynumber};
    for (int i = 0; i < 3; ++i) {
        // The loop ends at the first refused box, so a click on OK shows at most one message.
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
    // The count is parsed as a real number like the offsets, so 2.7 is accepted and stored as 2.
    if (copyCount_)
        *copyCount_ = TruncatedCount(values[2]);
    accept();
}

void Tmovefm::cancelbutClick()
{
    reject();
}
