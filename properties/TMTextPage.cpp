/*
 * Lays out a fixed strip of options above a memo that takes the remaining height, and carries text
 * between the memo and the entity. The type code decides the shape of the text: TypeRText passes
 * through as one string, other types as a list of lines. The font is kept in the form's FFontRec,
 * which LoadKind sets and ApplyKind reads. LoadKind has to run first, or ApplyKind would write an
 * alignment, flag and font that came from no entity.
 */
#include "properties/TMTextPage.h"

#include "document/forms/RadioGroup.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CMText.h"
#include "entities/shapes/CRText.h"
#include "properties/KindPageControls.h"
#include "properties/Tshuxingfm.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The strip's controls have fixed positions; rgpposition reaches down to 2 + 36 = 38, so a smaller
// height could cut it off.
constexpr int TopPanelHeight = 41;
constexpr int MemoFontPixels = 14;

} // namespace

TMTextPage::TMTextPage(Tshuxingfm& form) : TShuxingPage(form, "tabmtext", QStringLiteral("文本属性"))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedHeight(TopPanelHeight);
    layout->addWidget(Panel3);
    mtextfontbut = vkl::PageFontButton("mtextfontbut", QStringLiteral("字体"), QRect(8, 8, 75, 25), form, Panel3);
    chkmode = vkl::PageCheckBox("chkmode", QStringLiteral("单行显示"), QRect(96, 12, 84, 17), Panel3);
    rgpposition = vkl::PageRadioGroup("rgpposition", QString(),
                                      {QStringLiteral("居左"), QStringLiteral("居中"), QStringLiteral("居右")}, 3, 0,
                                      QRect(186, 2, 200, 36), Panel3);

    GroupBox3 = new QGroupBox(QStringLiteral("文本内容"), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    layout->addWidget(GroupBox3, 1);
    auto* inside = new QVBoxLayout(GroupBox3);
    inside->setContentsMargins(4, 2, 4, 4);
    memomtext = new QPlainTextEdit(QStringLiteral("memomtext"), GroupBox3);
    memomtext->setObjectName(QStringLiteral("memomtext"));
    memomtext->setLineWrapMode(QPlainTextEdit::NoWrap);
    memomtext->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memomtext->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control, as in any dialog.
    memomtext->setTabChangesFocus(true);
    QFont memoFont(QStringLiteral("宋体"));
    memoFont.setPixelSize(MemoFontPixels);
    memomtext->setFont(memoFont);
    // QPlainTextEdit has no signal for gaining focus, so the page watches the memo's events
    // instead.
    memomtext->installEventFilter(this);
    inside->addWidget(memomtext);
}

bool TMTextPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == memomtext && event->type() == QEvent::FocusIn)
        memomtextEnter();
    return TShuxingPage::eventFilter(watched, event);
}

void TMTextPage::memomtextEnter()
{
    if (memomtext->toPlainText().trimmed().isEmpty())
        memomtext->selectAll();
}

QWidget* TMTextPage::InitialFocus() const
{
    return memomtext;
}

std::vector<QString> TMTextPage::MemoLines() const
{
    const QString text = memomtext->toPlainText();
    if (text.isEmpty())
        return {};
    // For "a\n\nb\n" the split gives "a", "", "b", ""; the last is dropped and the inner blank
    // stays.
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.back().isEmpty())
        lines.removeLast();
    return {lines.begin(), lines.end()};
}

void TMTextPage::LoadKind(const CEntity& first)
{
    const auto* text = dynamic_cast<const CMText*>(&first);
    if (!text)
        return;
    // The type code alone backs the static_cast to CRText, here and in ApplyKind, so an entity
    // with this code must be a CRText.
    if (first.GetType() == vkl::TypeRText) {
        memomtext->setPlainText(static_cast<const CRText&>(first).GetText());
    } else {
        QStringList shown;
        for (const QString& line : text->GetLines()) {
            // Stored lines "a", "", "b" show as two memo lines, and ApplyKind writes back those
            // two.
            if (!line.isEmpty())
                shown.push_back(line);
        }
        memomtext->setPlainText(shown.join(QLatin1Char('\n')));
    }
    rgpposition->SetItemIndex(text->GetAlignment());
    chkmode->setChecked(text->singleLine != 0);
    Form().FFontRec = first.GetFont();
    // Has to follow setPlainText, which resets the selection.
    memomtext->selectAll();
    // A slanted text has one line and no alignment; its loaded values still
    // go back on OK.
    const bool slanted = first.GetType() == vkl::TypeRText;
    rgpposition->setHidden(slanted);
    chkmode->setHidden(slanted);
}

void TMTextPage::ApplyKind(CEntity& entity)
{
    auto* text = dynamic_cast<CMText*>(&entity);
    if (!text)
        return;
    if (entity.GetType() == vkl::TypeRText) {
        QString whole = memomtext->toPlainText();
        // The memo separates lines with LF alone, the stored string with CR LF; the replacement
        // touches only the local copy.
        static_cast<CRText&>(entity).SetText(whole.replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    } else {
        text->SetLines(MemoLines());
    }
    text->SetAlignment(rgpposition->ItemIndex());
    text->singleLine = chkmode->isChecked() ? 1 : 0;
    entity.SetFont(Form().FFontRec);
}
