/*
 * Supplies the building blocks of the tool dialogs: functions that create, name and place
 * controls, and functions that read a number box and complain when it cannot be read. New controls
 * belong to the parent widget given or, for an up-down pair, to the parent of its box. The box's
 * text is the source of the count: a press or an arrow key first loads the pair from the box, then
 * the pair steps, and its changing signal writes the new number back.
 */
#include "commands/dialogs/ToolDialogSupport.h"

#include "document/forms/NumberEditChecks.h"
#include "document/forms/UpDownButtons.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

namespace vkl {

namespace {

constexpr int UpDownWidth = 17;
constexpr int UpDownMinimum = 0;
constexpr int UpDownMaximum = 100;

// Steps the up-down pair from the Up and Down keys of its box.
class UpDownKeys : public QObject {
public:
    // Parented to the box, the filter is deleted along with it and needs no owner of its own.
    UpDownKeys(UpDownButtons* upDown, QLineEdit* edit) : QObject(edit), upDown_(upDown), edit_(edit)
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != edit_ || event->type() != QEvent::KeyPress || !upDown_)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down)
            return false;
        // With "7" in the box, Up loads 7 and steps to 8. If the text is not an integer, the step
        // starts from the pair's last position.
        if (const auto value = ReadInteger(edit_->text()))
            upDown_->SetPosition(*value);
        upDown_->Step(key == Qt::Key_Up ? 1 : -1);
        // The key is consumed here, so the edit does not handle it as well.
        return true;
    }

private:
    QPointer<UpDownButtons> upDown_;
    QLineEdit* edit_;
};

} // namespace

// Without a positive width the control keeps the size adjustSize() gave it, so text and font
// should be set beforehand.
void PlaceControl(QWidget* control, int x, int y, int width)
{
    control->adjustSize();
    control->move(x, y);
    if (width > 0)
        control->resize(width, control->sizeHint().height());
}

QLabel* AddLabel(const char* name, const QString& text, int x, int y, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    PlaceControl(label, x, y);
    return label;
}

QLineEdit* AddEdit(const char* name, const QString& text, int x, int y, int width, QWidget* parent)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    PlaceControl(edit, x, y, width);
    return edit;
}

QPushButton* AddButton(const char* name, const QString& text, const QRect& geometry, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

// The box needs its parent and final geometry before this call, as the pair does not follow later
// moves. A box at x 108 with width 133 has right() 240, so the pair starts at 241.
UpDownButtons* AddUpDownBeside(const char* name, QLineEdit* edit)
{
    auto* upDown = new UpDownButtons(QString::fromLatin1(name), UpDownMinimum, UpDownMaximum, edit->parentWidget());
    upDown->setGeometry(edit->geometry().right() + 1, edit->y(), UpDownWidth, edit->height());
    // A press comes before each step of the button (auto-repeat included):
    // the step then starts from what the user typed into the box.
    const auto startFromBox = [upDown, edit] {
        if (const auto value = ReadInteger(edit->text()))
            upDown->SetPosition(*value);
    };
    QObject::connect(upDown->UpButton(), &QToolButton::pressed, upDown, startFromBox);
    QObject::connect(upDown->DownButton(), &QToolButton::pressed, upDown, startFromBox);
    // With the box as context object, the connection ends when the box it writes to is destroyed.
    QObject::connect(upDown, &UpDownButtons::changing, edit,
                     [edit](int position) { edit->setText(QString::number(position)); });
    new UpDownKeys(upDown, edit);
    return upDown;
}

void RefuseNumberBox(QLineEdit* edit, const QString& text, const QString& caption, PromptIcon icon)
{
    // The guard becomes null if the box is destroyed while the message is up, and the selection is
    // then skipped.
    QPointer<QLineEdit> guard(edit);
    edit->setFocus(Qt::OtherFocusReason);
    ShowMessage(text, caption, icon);
    if (guard)
        guard->selectAll();
}

// The text is read after the check has run, so whatever the check leaves in the box is what
// counts. An empty result means the user has already been told, and the caller should simply
// return.
std::optional<double> TakeRealNumberBox(QLineEdit* edit, bool positiveOnly)
{
    CheckRealNumberEditOrZero(edit, positiveOnly);
    const auto value = ReadRealNumber(edit->text());
    if (!value)
        RefuseNumberBox(edit, QStringLiteral("请输入一个数值！"), QStringLiteral("提示"), PromptIcon::Information);
    return value;
}

// Works like TakeRealNumberBox, but a number with a fraction or outside the 32-bit range does not
// count as readable.
std::optional<std::int32_t> TakeIntegerBox(QLineEdit* edit, bool positiveOnly)
{
    CheckIntegerEditOrZero(edit, positiveOnly);
    const auto value = ReadInteger(edit->text());
    if (!value)
        RefuseNumberBox(edit, QStringLiteral("请输入一个整数！"), QStringLiteral("提示"), PromptIcon::Information);
    return value;
}

} // namespace vkl
