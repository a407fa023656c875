// The scale dialog: its controls, the factors OK writes with and without the
// same factor both ways, the factor checks, and that a refused OK or Cancel
// writes nothing.
#include "commands/dialogs/TfmZoomOutSet.h"

#include "support/TestPrompts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using vkl::test::Prompts;

// Both factor boxes refuse with this same text, so the tests tell them apart by where the focus
// goes.
const QString RealMessage = QStringLiteral("请输入一个数值！");

// Types the text key by key, so that the boxes' checks run as they would for a user. The refusal
// test uses setText instead, to hand OK a finished text.
void Retype(QLineEdit* edit, const QString& text)
{
    edit->clear();
    QTest::keyClicks(edit, text);
}

TEST(TfmZoomOutSet, ControlsCarryTheirNamesAndTexts)
{
    double x = 1.0, y = 1.0;
    TfmZoomOutSet form(nullptr, &x, &y);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("缩放参数设置"));
    EXPECT_EQ(form.size(), QSize(277, 111));
    EXPECT_EQ(form.font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(form.font().pixelSize(), 12);
    auto* same = form.findChild<QCheckBox*>(QStringLiteral("chkZoom"));
    EXPECT_EQ(same->text(), QStringLiteral("横纵设置相同"));
    // The dialog opens with one factor for both directions; a test that needs two has to clear
    // this box first.
    EXPECT_TRUE(same->isChecked());
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lbl1"))->text(), QStringLiteral("横向："));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lbl2"))->text(), QStringLiteral("纵向："));
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("edtBili_x"))->text(), QStringLiteral("1"));
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("edtBili_y"))->text(), QStringLiteral("1"));
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("btnOk"))->text(), QStringLiteral("确定"));
    EXPECT_TRUE(form.btnOk->isDefault());
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("btnCancel"))->text(), QStringLiteral("取消"));
    for (QWidget* w : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(form.rect().contains(w->geometry())) << qPrintable(w->objectName());
}

TEST(TfmZoomOutSet, OkWritesTheFactors)
{
    // With the box checked the horizontal factor is written to both variables: 2 and 0.5 give 2.0
    // and 2.0. Unchecked, each variable gets its own box.
    const struct {
        bool same;
        const char* x;
        const char* y;
        double xFactor;
        double yFactor;
    } cases[] = {{true, "2", "0.5", 2.0, 2.0},
                 // The vertical box is not read while the factor is the same both ways.
                 {true, "2", ".", 2.0, 2.0},
                 {true, "2", "", 2.0, 2.0},
                 {false, "2", "0.5", 2.0, 0.5},
                 {false, "1.25", "3", 1.25, 3.0}};
    for (const auto& c : cases) {
        // 7 is none of the expected factors, so a variable that OK left alone would show.
        double x = 7.0, y = 7.0;
        TfmZoomOutSet form(nullptr, &x, &y);
        form.show();
        form.chkZoom->setChecked(c.same);
        Retype(form.edtBili_x, QString::fromLatin1(c.x));
        Retype(form.edtBili_y, QString::fromLatin1(c.y));
        form.btnOk->click();
        EXPECT_EQ(form.result(), QDialog::Accepted) << c.x << " " << c.y;
        // Exact comparison is fine here: 2, 0.5, 1.25 and 3 all have exact binary values.
        EXPECT_EQ(x, c.xFactor) << c.x << " " << c.y;
        EXPECT_EQ(y, c.yFactor) << c.x << " " << c.y;
    }
    // This also shows that typing a lone "." raises no prompt. It may be the start of ".5", so it
    // is judged when OK reads the box.
    EXPECT_TRUE(Prompts().Records().empty());
}

// The minus is refused as it is typed, with one prompt, and the 5 that follows is kept. The angle
// box of the rotate dialog, in contrast, lets a leading minus through.
TEST(TfmZoomOutSet, FactorsAreNeverNegativeAndAnEmptyBoxIsZero)
{
    double x = 7.0, y = 7.0;
    TfmZoomOutSet form(nullptr, &x, &y);
    form.show();
    Retype(form.edtBili_x, QStringLiteral("-5"));
    EXPECT_EQ(form.edtBili_x->text(), QStringLiteral("5"));
    EXPECT_EQ(Prompts().Texts(), std::vector<QString>{RealMessage});
    // Both boxes have to be read from here on. With the check box still set, the vertical zero
    // would merely be a copy of the horizontal one.
    form.chkZoom->setChecked(false);
    form.edtBili_x->clear();
    form.edtBili_y->clear();
    form.btnOk->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // OK shows the value it took for the empty box.
    EXPECT_EQ(form.edtBili_x->text(), QStringLiteral("0"));
    // Zero is accepted as a factor, so callers must be ready to receive 0.0.
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
}

// OK checks all the boxes it needs before it writes either factor. Were each one written as soon
// as it was read, the last row would leave x at 2 with the dialog still open.
TEST(TfmZoomOutSet, RefusedOkWritesNeitherFactorAndCancelThenChangesNothing)
{
    // The first two rows fail at the horizontal box, with and without the common factor. The last
    // row clears the check box, since otherwise the vertical "." would not be read at all.
    const struct {
        bool same;
        const char* x;
        const char* y;
        const char* refusedBox;
    } cases[] = {{true, ".", "2", "edtBili_x"},
                 {false, ".", "2", "edtBili_x"},
                 // A valid horizontal factor is not written when the vertical one fails.
                 {false, "2", ".", "edtBili_y"}};
    for (const auto& c : cases) {
        // Each case expects a list of exactly one message, so those of the case before have to go.
        Prompts().Clear();
        double x = 7.0, y = 7.0;
        TfmZoomOutSet form(nullptr, &x, &y);
        // The dialog must be on screen first, or the later check that it stayed open would mean
        // nothing.
        form.show();
        form.chkZoom->setChecked(c.same);
        form.edtBili_x->setText(QString::fromLatin1(c.x));
        form.edtBili_y->setText(QString::fromLatin1(c.y));
        form.btnOk->click();
        EXPECT_TRUE(form.isVisible()) << c.refusedBox;
        EXPECT_EQ(Prompts().Texts(), std::vector<QString>{RealMessage}) << c.refusedBox;
        // The message is the same for both boxes, so the focus is what shows which one was
        // refused.
        EXPECT_EQ(form.focusWidget(), form.findChild<QLineEdit*>(QString::fromLatin1(c.refusedBox)));
        EXPECT_EQ(x, 7.0);
        EXPECT_EQ(y, 7.0);
        form.btnCancel->click();
        EXPECT_EQ(form.result(), QDialog::Rejected);
        // Cancel must not write the valid factor that was still in a box when OK was refused.
        EXPECT_EQ(x, 7.0);
        EXPECT_EQ(y, 7.0);
    }
}

TEST(TfmZoomOutSet, CancelAndTheCloseBoxWriteNothing)
{
    // Only the horizontal box is retyped. The check box is still set, so an OK here would have
    // written 3 to both variables; leaving by either way must keep both at 1.
    for (const bool viaCloseBox : {false, true}) {
        double x = 1.0, y = 1.0;
        TfmZoomOutSet form(nullptr, &x, &y);
        form.show();
        Retype(form.edtBili_x, QStringLiteral("3"));
        if (viaCloseBox)
            form.close();
        else
            form.btnCancel->click();
        // A dialog that was never finished also reports Rejected, so the factors below are what
        // prove that nothing was written.
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_EQ(x, 1.0);
        EXPECT_EQ(y, 1.0);
    }
}

} // namespace
