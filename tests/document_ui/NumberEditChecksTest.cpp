// The number-box checks as a user meets them: characters typed into wired
// boxes, pasted text, and leaving a box, with the messages they show.
#include "document/forms/NumberEditChecks.h"

#include "support/TestPrompts.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using vkl::test::Prompts;

// Feeds number boxes by key clicks, insertion, pasting and direct calls, and compares both the
// text left behind and the messages recorded by Prompts(). Input meets two barriers: a key filter
// that drops foreign characters silently, and a check after each change that takes a refused edit
// back and shows one of these messages. Losing focus is a third step, which turns an empty box
// into 0. The fixture wires three boxes for the typed tests, while the plain tests call the check
// functions on an unwired box.
const QString RealMessage = QStringLiteral("请输入一个数值！");
const QString IntegerMessage = QStringLiteral("请输入一个整数！");

// The three boxes of the tool dialogs: an angle (real, negative allowed), a
// copy count (integer, positive) and a scale factor (real, positive).
class NumberBoxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        for (QLineEdit** box : {&angle, &count, &factor}) {
            *box = new QLineEdit(&window);
            layout->addWidget(*box);
        }
        // The flag is true where only positive numbers belong: with false, a leading minus is
        // accepted.
        vkl::AttachRealNumberChecks(angle, false);
        vkl::AttachIntegerChecks(count, true);
        vkl::AttachRealNumberChecks(factor, true);
        window.show();
    }

    // Parent of the three boxes, so it deletes them; the pointers below own nothing.
    QWidget window;
    QLineEdit* angle = nullptr;
    QLineEdit* count = nullptr;
    QLineEdit* factor = nullptr;
};

TEST(FilterNumberKey, PassesOnlyCharactersOfANumber)
{
    QLineEdit edit;
    edit.setText(QStringLiteral("12"));
    // QChar(8) is backspace, which arrives as a character and must pass or deleting would stop
    // working. The filter takes the key by reference and cancels it by making it null.
    for (QChar c : {QChar(8), QChar(u'-'), QChar(u'0'), QChar(u'9'), QChar(u'.')}) {
        QChar key = c;
        FilterNumberKey(&edit, key);
        EXPECT_EQ(key, c) << int(c.unicode());
    }
    // The last one is a full-width digit one: a Unicode digit, yet refused, so a general digit
    // test such as QChar::isDigit would be too wide for the filter.
    for (QChar c : {QChar(u'a'), QChar(u'+'), QChar(u'e'), QChar(u' '), QChar(u','), QChar(0x4E00), QChar(u'１')}) {
        QChar key = c;
        FilterNumberKey(&edit, key);
        EXPECT_TRUE(key.isNull()) << int(c.unicode());
    }
    // A second point is cancelled, even when the first one is selected.
    edit.setText(QStringLiteral("1.5"));
    // Typing over the selection would leave just one point, but the filter goes by the text the
    // box holds now.
    edit.selectAll();
    QChar point(u'.');
    FilterNumberKey(&edit, point);
    EXPECT_TRUE(point.isNull());
}

TEST_F(NumberBoxes, PointInTheCountBoxIsTakenBack)
{
    // The point belongs to a number and so gets past the key filter; the change check then refuses
    // "3." and puts "3" back with one message.
    QTest::keyClicks(count, QStringLiteral("3."));
    EXPECT_EQ(count->text(), QStringLiteral("3"));
    EXPECT_EQ(Prompts().Texts(), std::vector<QString>{IntegerMessage});
    EXPECT_EQ(Prompts().Records().front().caption, QStringLiteral("提示"));
}

TEST_F(NumberBoxes, MinusOnlyWhereNegativeNumbersBelong)
{
    QTest::keyClicks(angle, QStringLiteral("-5"));
    EXPECT_EQ(angle->text(), QStringLiteral("-5"));
    EXPECT_TRUE(Prompts().Records().empty());

    // The minus is refused at once, leaving the box empty, and the 5 then goes in alone. That
    // gives one message for each box.
    QTest::keyClicks(count, QStringLiteral("-5"));
    EXPECT_EQ(count->text(), QStringLiteral("5"));
    QTest::keyClicks(factor, QStringLiteral("-5"));
    EXPECT_EQ(factor->text(), QStringLiteral("5"));
    EXPECT_EQ(Prompts().Texts(), (std::vector<QString>{IntegerMessage, RealMessage}));

    // A minus after a digit passes the key filter and is then refused.
    Prompts().Clear();
    QTest::keyClicks(angle, QStringLiteral("-"));
    EXPECT_EQ(angle->text(), QStringLiteral("-5"));
    EXPECT_EQ(Prompts().Texts(), std::vector<QString>{RealMessage});
}

TEST_F(NumberBoxes, OnlyTheRefusedChangeIsTakenBack)
{
    QTest::keyClicks(angle, QStringLiteral("125"));
    angle->setCursorPosition(1);
    // The attempt makes "1-25". Restoring with setText alone would leave the cursor at the end,
    // and the point typed next would give "125." instead of "1.25".
    QTest::keyClicks(angle, QStringLiteral("-"));
    EXPECT_EQ(angle->text(), QStringLiteral("125"));
    EXPECT_EQ(angle->cursorPosition(), 1);
    // Typing goes on where it stood.
    QTest::keyClicks(angle, QStringLiteral("."));
    EXPECT_EQ(angle->text(), QStringLiteral("1.25"));
}

TEST_F(NumberBoxes, LettersAndASecondPointNeverReachTheBox)
{
    // Typed in order: 1 stays, a is dropped, the point and 2 stay, the second point and b are
    // dropped, 5 stays. Dropped keys never change the text, so no message appears.
    QTest::keyClicks(factor, QStringLiteral("1a.2.b5"));
    EXPECT_EQ(factor->text(), QStringLiteral("1.25"));
    EXPECT_TRUE(Prompts().Records().empty());
    // Backspace and the arrows still work.
    QTest::keyClick(factor, Qt::Key_Backspace);
    // The first backspace leaves "1.2"; Left puts the cursor before the 2, so the next backspace
    // removes the point.
    QTest::keyClick(factor, Qt::Key_Left);
    QTest::keyClick(factor, Qt::Key_Backspace);
    EXPECT_EQ(factor->text(), QStringLiteral("12"));
}

TEST_F(NumberBoxes, PastedTextIsCheckedWhole)
{
    factor->setText(QStringLiteral("2"));
    factor->selectAll();
    // insert() sends no key events, so the change check alone meets this text. Refusing it must
    // also bring back the selected "2" it replaced.
    factor->insert(QStringLiteral("1.2.3"));
    EXPECT_EQ(factor->text(), QStringLiteral("2"));
    EXPECT_EQ(Prompts().Texts(), std::vector<QString>{RealMessage});

    // Through the clipboard shortcut, which the key filter lets pass.
    Prompts().Clear();
    QApplication::clipboard()->setText(QStringLiteral("7.5"));
    // Skipping here leaves out just the shortcut half; the expectations above have already run.
    if (QApplication::clipboard()->text() != QStringLiteral("7.5"))
        GTEST_SKIP() << "no clipboard on this platform";
    factor->selectAll();
    QTest::keyClick(factor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(factor->text(), QStringLiteral("7.5"));
    QApplication::clipboard()->setText(QStringLiteral("x"));
    // The cursor stands after "7.5" with nothing selected, so the paste makes "7.5x" and is
    // refused as a whole.
    QTest::keyClick(factor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(factor->text(), QStringLiteral("7.5"));
    EXPECT_EQ(Prompts().Texts(), std::vector<QString>{RealMessage});
}

TEST_F(NumberBoxes, LeavingAnEmptyBoxWritesZero)
{
    QApplication::setActiveWindow(&window);
    angle->setFocus(Qt::OtherFocusReason);
    // Focus moves between boxes only take effect in an active window, so the test waits before
    // relying on them.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClicks(angle, QStringLiteral("4"));
    QTest::keyClick(angle, Qt::Key_Backspace);
    EXPECT_TRUE(angle->text().isEmpty());
    // Taking the focus away from the empty angle box is what writes its zero.
    count->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(angle->text(), QStringLiteral("0"));
    // A box with a number keeps it.
    QTest::keyClicks(count, QStringLiteral("12"));
    factor->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(count->text(), QStringLiteral("12"));
    EXPECT_TRUE(Prompts().Records().empty());
}

TEST(NumberEditChecks, UnfinishedNumbersPassTheChangeCheck)
{
    QLineEdit edit;
    // The check runs after each keystroke, so it has to accept every beginning of a number: "-0.5"
    // starts out as a lone "-".
    for (const char* text : {"-", ".", "-.", "-0.5", "12.", ""}) {
        edit.setText(QString::fromLatin1(text));
        CheckRealNumberEdit(&edit, false);
        EXPECT_EQ(edit.text(), QString::fromLatin1(text));
    }
    for (const char* text : {"-", "-12", "0", ""}) {
        edit.setText(QString::fromLatin1(text));
        CheckIntegerEdit(&edit, false);
        EXPECT_EQ(edit.text(), QString::fromLatin1(text));
    }
    EXPECT_TRUE(Prompts().Records().empty());
    edit.setText(QString());
    // Zero is written even with the positive-only flag set, and without a message.
    CheckIntegerEditOrZero(&edit, true);
    EXPECT_EQ(edit.text(), QStringLiteral("0"));
    edit.setText(QString());
    CheckRealNumberEditOrZero(&edit, true);
    EXPECT_EQ(edit.text(), QStringLiteral("0"));
}

} // namespace
