// The move dialog: its controls, the numbers it reads, what OK writes and
// what a refused box or Cancel leaves, and the copy-count arrows.
#include "commands/dialogs/Tmovefm.h"

#include "document/forms/UpDownButtons.h"
#include "support/TestPrompts.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <cmath>

#include <gtest/gtest.h>

namespace {

using vkl::test::Prompts;

// The expected values follow from taking off one leading minus, reading the rest as an ordinary
// signed number and negating it. "--3" leaves -3 and gives 3, while "---3" leaves "--3", which is
// no number, and fails.
TEST(ParseSignedNumber, OneLeadingMinusNegatesTheRest)
{
    const struct {
        const char* text;
        double value;
    } good[] = {{"-12.5", -12.5}, {"--3", 3.0},     {"12", 12.0},   {"0", 0.0},
                {".5", 0.5},      {"-0.25", -0.25}, {"1e3", 1000.0}};
    for (const auto& g : good) {
        // 99 is no expected result, so a call that returned true without setting the value would
        // be noticed.
        double value = 99.0;
        EXPECT_TRUE(ParseSignedNumber(QString::fromLatin1(g.text), value)) << g.text;
        EXPECT_DOUBLE_EQ(value, g.value) << g.text;
    }
    // Refused are texts with no digits, a comma as decimal separator, trailing letters, too many
    // signs, and 1e999, which is beyond the range of a double.
    for (const char* bad : {"", "-", "abc", "1,5", "12a", "---3", ".", "1e999"}) {
        double value = 99.0;
        EXPECT_FALSE(ParseSignedNumber(QString::fromLatin1(bad), value)) << bad;
        // On failure the output keeps its old value, so a caller may pass a variable that already
        // holds something.
        EXPECT_EQ(value, 99.0) << bad;
    }
}

TEST(Tmovefm, ControlsShowTheCallersValues)
{
    // The array holds the horizontal offset first and the vertical one second, shown in edtX and
    // edtY.
    double offsets[2] = {12.5, -3.0};
    std::int32_t copies = 4;
    Tmovefm form(nullptr, offsets, &copies);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("移动图元"));
    EXPECT_EQ(form.size(), QSize(322, 103));
    EXPECT_EQ(form.font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(form.font().pixelSize(), 13);
    EXPECT_EQ(form.findChild<QGroupBox*>(QStringLiteral("GroupBox1"))->title(), QStringLiteral("偏移距离"));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("水平方向:"));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("垂直方向:"));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lbl1"))->text(), QStringLiteral("复制个数："));
    EXPECT_NE(form.findChild<vkl::UpDownButtons*>(QStringLiteral("ud1")), nullptr);
    auto* ok = form.findChild<QPushButton*>(QStringLiteral("okbut"));
    EXPECT_EQ(ok->text(), QStringLiteral("确定"));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("Button2"))->text(), QStringLiteral("取消"));
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("edtX"))->text(), QStringLiteral("12.5"));
    // Whole numbers appear without a decimal part: -3.0 is shown as "-3".
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("edtY"))->text(), QStringLiteral("-3"));
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("edtCopynumber"))->text(), QStringLiteral("4"));
    // Every control inside the client area.
    for (QWidget* w : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(form.rect().contains(w->geometry())) << qPrintable(w->objectName());
}

// The boxes take the forms ParseSignedNumber accepts, the double minus included. The copy count is
// read as a real number too and then loses its fraction: 2.9 gives 2 and is not rounded to 3.
TEST(Tmovefm, OkWritesTheOffsetsAndTheWholeCopyCount)
{
    double offsets[2] = {0.0, 0.0};
    std::int32_t copies = 0;
    Tmovefm form(nullptr, offsets, &copies);
    form.show();
    form.edtX->setText(QStringLiteral("-12.5"));
    form.edtY->setText(QStringLiteral("--3"));
    form.edtCopynumber->setText(QStringLiteral("2.9"));
    form.okbut->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(offsets[0], -12.5);
    EXPECT_EQ(offsets[1], 3.0);
    EXPECT_EQ(copies, 2);
    // A fraction in the copy count is accepted without a word, unlike in the rotate dialog, whose
    // count box refuses the point.
    EXPECT_TRUE(Prompts().Records().empty());
}

TEST(Tmovefm, CopyCountBeyondTheIntegerRangeIsHeldAtItsEnd)
{
    double offsets[2] = {0.0, 0.0};
    std::int32_t copies = 0;
    Tmovefm form(nullptr, offsets, &copies);
    // 1e12 is a valid number but does not fit 32 bits. It is held at 2147483647 instead of being
    // refused or wrapping round. The rotate dialog, by contrast, refuses a count that is too
    // large.
    form.edtCopynumber->setText(QStringLiteral("1e12"));
    form.okbut->click();
    EXPECT_EQ(copies, 2147483647);
}

TEST(Tmovefm, RefusedBoxWritesNothingAndKeepsTheDialogOpen)
{
    // Each box in turn holds no number; the boxes before it do.
    for (const char* bad : {"edtX", "edtY", "edtCopynumber"}) {
        // Each round looks at the first record and expects it to be alone.
        Prompts().Clear();
        double offsets[2] = {1.0, 2.0};
        std::int32_t copies = 5;
        Tmovefm form(nullptr, offsets, &copies);
        form.show();
        // All three boxes get good numbers that differ from the caller's 1, 2 and 5. When the copy
        // count is the bad one, 10 and 20 have already been read, and a write before the last
        // check would show.
        form.edtX->setText(QStringLiteral("10"));
        form.edtY->setText(QStringLiteral("20"));
        form.edtCopynumber->setText(QStringLiteral("3"));
        auto* box = form.findChild<QLineEdit*>(QString::fromLatin1(bad));
        box->setText(QStringLiteral("1,5"));
        form.okbut->click();
        // An assertion that ends the test, because the next lines index the first record.
        ASSERT_EQ(Prompts().Records().size(), 1u) << bad;
        // This text ends in a plain "!", where the rotate and scale dialogs use the full-width
        // one.
        EXPECT_EQ(Prompts().Records()[0].text, QStringLiteral("请输入数字!"));
        EXPECT_EQ(Prompts().Records()[0].caption, QStringLiteral("警告"));
        EXPECT_EQ(Prompts().Records()[0].icon, vkl::PromptIcon::Warning);
        EXPECT_TRUE(form.isVisible()) << bad;
        // The box that failed gets the focus, whichever of the three it was.
        EXPECT_EQ(form.focusWidget(), box) << bad;
        EXPECT_EQ(offsets[0], 1.0) << bad;
        EXPECT_EQ(offsets[1], 2.0) << bad;
        EXPECT_EQ(copies, 5) << bad;

        // Cancel after the refusal still writes nothing.
        form.Button2->click();
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_EQ(offsets[0], 1.0);
        EXPECT_EQ(offsets[1], 2.0);
        EXPECT_EQ(copies, 5);
    }
}

TEST(Tmovefm, CloseBoxReturnsCancelWithoutWriting)
{
    double offsets[2] = {1.0, 2.0};
    std::int32_t copies = 5;
    Tmovefm form(nullptr, offsets, &copies);
    form.show();
    form.edtX->setText(QStringLiteral("10"));
    form.close();
    // Rejected is also what an unfinished dialog reports; the kept 1 and 5 show that the typed 10
    // was dropped.
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(offsets[0], 1.0);
    EXPECT_EQ(copies, 5);
}

TEST(Tmovefm, ArrowsStepTheTypedCopyCount)
{
    double offsets[2] = {0.0, 0.0};
    std::int32_t copies = 3;
    Tmovefm form(nullptr, offsets, &copies);
    form.show();
    QTest::mouseClick(form.ud1->UpButton(), Qt::LeftButton);
    EXPECT_EQ(form.edtCopynumber->text(), QStringLiteral("4"));
    // Text set by code counts as well: the next step goes from 7 to 8, not on from the 4 the
    // arrows had reached.
    form.edtCopynumber->setText(QStringLiteral("7"));
    QTest::mouseClick(form.ud1->UpButton(), Qt::LeftButton);
    EXPECT_EQ(form.edtCopynumber->text(), QStringLiteral("8"));
    // The Down key in the edit box works like the lower arrow, so two presses take 8 to 6.
    QTest::keyClick(form.edtCopynumber, Qt::Key_Down);
    QTest::keyClick(form.edtCopynumber, Qt::Key_Down);
    EXPECT_EQ(form.edtCopynumber->text(), QStringLiteral("6"));
    // Not below no copies.
    form.edtCopynumber->setText(QStringLiteral("0"));
    QTest::mouseClick(form.ud1->DownButton(), Qt::LeftButton);
    EXPECT_EQ(form.edtCopynumber->text(), QStringLiteral("0"));
}

} // namespace
