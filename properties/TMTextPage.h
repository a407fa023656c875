// The property form's page "文本属性" (`tabmtext`): the text, alignment,
// single-line flag and font of multi-line texts (type 14), of slanted
// single-string texts (15, without alignment and flag) and of the text in
// flow-chart shapes (44, whose box size is on the general page).
//
// A multi-line text opens with its non-empty lines, one a memo line; OK
// stores every memo line, empty ones included. A single-string text shows
// and stores its one string (lines joined by CR LF).
#pragma once

#include "properties/TShuxingPage.h"

class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace vkl {
class RadioGroup;
}

class TMTextPage : public TShuxingPage {
    Q_OBJECT

public:
    explicit TMTextPage(Tshuxingfm& form);

    void LoadKind(const CEntity& first) override;
    void ApplyKind(CEntity& entity) override;
    // The memo, with the text selected by LoadKind: typing at once replaces
    // the text.
    QWidget* InitialFocus() const override;

    // Entering the memo while it holds only blanks selects them, so that
    // typing replaces them.
    void memomtextEnter();

    // The memo's lines as the text stores them: every line, empty ones
    // included, but no line after a final line break.
    std::vector<QString> MemoLines() const;

    QWidget* Panel3;
    QPushButton* mtextfontbut;
    QCheckBox* chkmode;
    vkl::RadioGroup* rgpposition;
    QGroupBox* GroupBox3;
    QPlainTextEdit* memomtext;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
