#include "document/forms/NumberEditChecks.h"

#include "foundation/base/Prompt.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QPointer>

#include <algorithm>

namespace {

const char* const HistoryName = "vklNumberEditHistory";

QString RealNumberMessage()
{
    return QStringLiteral("请输入一个数值！");
}

QString IntegerMessage()
{
    return QStringLiteral("请输入一个整数！");
}

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Index of the first character the scans look at: a leading minus is
// skipped where negative numbers are allowed.
qsizetype FirstScanned(const QString& text, bool positiveOnly)
{
    return (!positiveOnly && text.startsWith(u'-')) ? 1 : 0;
}

bool ScanRealNumber(const QString& text, bool positiveOnly)
{
    bool seenPoint = false;
    for (qsizetype i = FirstScanned(text, positiveOnly); i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.' && !seenPoint) {
            seenPoint = true;
            continue;
        }
        if (!IsAsciiDigit(c))
            return false;
    }
    return true;
}

bool ScanInteger(const QString& text, bool positiveOnly)
{
    for (qsizetype i = FirstScanned(text, positiveOnly); i < text.size(); ++i)
        if (!IsAsciiDigit(text[i]))
            return false;
    return true;
}

// The last text of a wired box that passed its check, kept as a child of the
// box so that a refused change can be taken back exactly (the line edit's own
// undo takes back a whole run of typing at once).
class NumberEditHistory : public QObject {
    Q_OBJECT

public:
    NumberEditHistory(QLineEdit* edit, bool integer, bool positiveOnly)
        : QObject(edit), edit_(edit), integer_(integer), positiveOnly_(positiveOnly), text_(edit->text())
    {
        setObjectName(QString::fromLatin1(HistoryName));
        edit->installEventFilter(this);
        QObject::connect(edit, &QLineEdit::textChanged, this, [this] { OnChanged(); });
    }

    void Restore()
    {
        const QString refused = edit_->text();
        const qsizetype caret = edit_->cursorPosition() - (refused.size() - text_.size());
        edit_->setText(text_);
        edit_->setCursorPosition(static_cast<int>(std::clamp<qsizetype>(caret, 0, text_.size())));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != edit_)
            return false;
        if (event->type() == QEvent::KeyPress)
            return FilterTyped(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::FocusOut)
            OnExit(static_cast<QFocusEvent*>(event));
        return false;
    }

private:
    void OnChanged()
    {
        if (integer_)
            CheckIntegerEdit(edit_, positiveOnly_);
        else
            CheckRealNumberEdit(edit_, positiveOnly_);
        // A refused change has been taken back by now; what stands is good.
        text_ = edit_->text();
    }

    // Only a typed character goes through the filter: keys without text
    // (arrows, Delete), control characters and shortcuts (Ctrl+V, Ctrl+Z)
    // reach the box as they are; the change check catches what they bring.
    bool FilterTyped(QKeyEvent* key)
    {
        const QString text = key->text();
        if (text.size() != 1 || text[0].unicode() < 32 || text[0] == QChar(0x7F))
            return false;
        if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier))
            return false;
        QChar c = text[0];
        FilterNumberKey(edit_, c);
        return c.isNull();
    }

    // Leaving for another control of the window; not when the window itself
    // loses the focus or a popup (the box's context menu) opens.
    void OnExit(const QFocusEvent* focus)
    {
        if (focus->reason() == Qt::ActiveWindowFocusReason || focus->reason() == Qt::PopupFocusReason)
            return;
        if (integer_)
            CheckIntegerEditOrZero(edit_, positiveOnly_);
        else
            CheckRealNumberEditOrZero(edit_, positiveOnly_);
    }

    QLineEdit* edit_;
    bool integer_;
    bool positiveOnly_;
    QString text_;
};

void Refuse(QLineEdit* edit, const QString& message)
{
    QPointer<QLineEdit> guard(edit);
    vkl::ShowMessage(message, QStringLiteral("提示"), vkl::PromptIcon::Information);
    if (!guard)
        return;
    if (auto* history =
            edit->findChild<NumberEditHistory*>(QString::fromLatin1(HistoryName), Qt::FindDirectChildrenOnly))
        history->Restore();
    else
        edit->undo();
}

void Attach(QLineEdit* edit, bool integer, bool positiveOnly)
{
    if (!edit || edit->findChild<NumberEditHistory*>(QString::fromLatin1(HistoryName), Qt::FindDirectChildrenOnly))
        return;
    new NumberEditHistory(edit, integer, positiveOnly);
}

// An exit check leaves no box empty.
void ZeroWhenEmpty(QLineEdit* edit)
{
    if (edit && edit->text().isEmpty())
        edit->setText(QStringLiteral("0"));
}

} // namespace

void CheckRealNumberEdit(QLineEdit* edit, bool positiveOnly)
{
    if (!edit || edit->text().isEmpty())
        return;
    if (!ScanRealNumber(edit->text(), positiveOnly))
        Refuse(edit, RealNumberMessage());
}

void CheckRealNumberEditOrZero(QLineEdit* edit, bool positiveOnly)
{
    ZeroWhenEmpty(edit);
    CheckRealNumberEdit(edit, positiveOnly);
}

void CheckIntegerEdit(QLineEdit* edit, bool positiveOnly)
{
    if (!edit || edit->text().isEmpty())
        return;
    if (!ScanInteger(edit->text(), positiveOnly))
        Refuse(edit, IntegerMessage());
}

void CheckIntegerEditOrZero(QLineEdit* edit, bool positiveOnly)
{
    ZeroWhenEmpty(edit);
    CheckIntegerEdit(edit, positiveOnly);
}

void FilterNumberKey(const QLineEdit* edit, QChar& key)
{
    if (key == QChar(8) || key == u'-' || IsAsciiDigit(key))
        return;
    if (key == u'.' && edit && !edit->text().contains(u'.'))
        return;
    key = QChar();
}

namespace vkl {

void AttachRealNumberChecks(QLineEdit* edit, bool positiveOnly)
{
    Attach(edit, false, positiveOnly);
}

void AttachIntegerChecks(QLineEdit* edit, bool positiveOnly)
{
    Attach(edit, true, positiveOnly);
}

} // namespace vkl

#include "NumberEditChecks.moc"
