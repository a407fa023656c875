// The rotate dialog: its controls, the angle and count OK writes, the checks
// of the two boxes, and that a refused OK or Cancel writes nothing.
#include "commands/dialogs/TfmRotateSet.h"

#include "document/forms/UpDownButtons.h"
#include "foundation/geometry/Geometry.h"
#include "support/TestPrompts.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using vkl::test::Prompts;

// The refusal text of the angle box, which takes a real number. The count box has a text of its
// own, so the message tells which check fired.
const QString RealMessage = QStringLiteral("请输入一个数值！");
const QString IntegerMessage = QStringLiteral("请输入一个整数！");

// Replaces a box's text as a user would. The characters arrive as key presses, so the key filter
// and the checks on each change both run; setText, used in the refusal test below, goes past the
// key filter.
void Retype(QLineEdit* edit, const QString& text)
{
    edit->clear();
    QTest::keyClicks(edit, text);
}

TEST(TfmRotateSet, ControlsCarryTheirNamesAndTexts)
{
    double angle = 0.0;
    std::int32_t count = 0;
    // The dialog gets pointers to the caller's variables and OK writes through them, so they are
    // declared first and outlive it.
    TfmRotateSet form(nullptr, &angle, &count);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("旋转设置"));
    EXPECT_EQ(form.size(), QSize(307, 152));
    EXPECT_EQ(form.font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(form.font().pixelSize(), 12);
    const struct {
        const char* name;
        const char16_t* text;
    } labels[] = {
        {"lbl2", u"提示：顺时针旋转请输入负值"}, {"lbl1", u"逆时针旋转角度："}, {"lblCopynumber", u"复制个数："}};
    // Looking each label up by class and object name checks the name along with the text.
    for (const auto& l : labels)
        EXPECT_EQ(form.findChild<QLabel*>(QString::fromLatin1(l.name))->text(), QString::fromUtf16(l.text));
    EXPECT_EQ(form.findChild<QGroupBox*>(QStringLiteral("grpCopynumber"))->title(), QStringLiteral("复制后旋转："));
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("edtAngle"))->text(), QStringLiteral("0"));
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("edtNumber"))->text(), QStringLiteral("0"));
    EXPECT_NE(form.findChild<vkl::UpDownButtons*>(QStringLiteral("udNumber")), nullptr);
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("btnOk"))->text(), QStringLiteral("确定"));
    EXPECT_TRUE(form.btnOk->isDefault());
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("btnCancel"))->text(), QStringLiteral("取消"));
    // A child's geometry is relative to its direct parent. The dialog's own children are measured
    // here, and those of the group box separately against the group box.
    for (QWidget* w : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(form.rect().contains(w->geometry())) << qPrintable(w->objectName());
    for (QWidget* w : form.grpCopynumber->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(form.grpCopynumber->rect().contains(w->geometry())) << qPrintable(w->objectName());
}

// The angle is typed in degrees and written as degrees * Pi / 180: 30 gives Pi / 6, -90 gives -Pi
// / 2 and 22.5 gives Pi / 8.
TEST(TfmRotateSet, OkWritesTheAngleInRadiansAndTheCount)
{
    const struct {
        const char* angle;
        const char* count;
        double radians;
        std::int32_t copies;
    } cases[] = {{"30", "3", Pi / 6.0, 3}, {"-90", "0", -Pi / 2.0, 0}, {"22.5", "12", Pi / 8.0, 12}};
    for (const auto& c : cases) {
        // 7 is no expected angle or count, so a value that OK failed to write would show.
        double angle = 7.0;
        std::int32_t count = 7;
        TfmRotateSet form(nullptr, &angle, &count);
        form.show();
        Retype(form.edtAngle, QString::fromLatin1(c.angle));
        Retype(form.edtNumber, QString::fromLatin1(c.count));
        form.btnOk->click();
        EXPECT_EQ(form.result(), QDialog::Accepted) << c.angle;
        // EXPECT_DOUBLE_EQ allows a few units in the last place, as the conversion from degrees
        // may round differently from the constant expression in the table.
        EXPECT_DOUBLE_EQ(angle, c.radians) << c.angle;
        EXPECT_EQ(count, c.copies) << c.angle;
    }
    // Nothing clears the records inside the loop, so this covers the typing of all three cases,
    // including the half-finished texts "-" and "22." on the way to -90 and 22.5.
    EXPECT_TRUE(Prompts().Records().empty());
}

TEST(TfmRotateSet, BoxesRefuseWhatCannotBeTheirNumber)
{
    double angle = 0.0;
    std::int32_t count = 0;
    TfmRotateSet form(nullptr, &angle, &count);
    form.show();
    // A point in the copy count passes the key filter and is taken back.
    Retype(form.edtNumber, QStringLiteral("3."));
    // "3" is accepted, the point makes "3.", and the box goes back to the last text that was a
    // whole number.
    EXPECT_EQ(form.edtNumber->text(), QStringLiteral("3"));
    // The whole list is compared, so putting the old text back must not raise a second prompt.
    EXPECT_EQ(Prompts().Texts(), std::vector<QString>{IntegerMessage});
    // No negative counts; negative angles turn clockwise.
    Prompts().Clear();
    Retype(form.edtNumber, QStringLiteral("-5"));
    // The minus is refused as the first key, which leaves the box empty; the 5 then goes in
    // normally. That makes one prompt for two keys.
    EXPECT_EQ(form.edtNumber->text(), QStringLiteral("5"));
    EXPECT_EQ(Prompts().Texts(), std::vector<QString>{IntegerMessage});
    Prompts().Clear();
    Retype(form.edtAngle, QStringLiteral("-5"));
    // After the first key the box holds a lone "-". It has to be tolerated while typing, or no
    // negative angle could be entered; OK is what refuses it.
    EXPECT_EQ(form.edtAngle->text(), QStringLiteral("-5"));
    // Letters never reach the angle box; a second point is refused.
    Retype(form.edtAngle, QStringLiteral("1a.5.2"));
    // Key by key: 1 stays, a is dropped, the point and 5 stay, the second point is dropped, 2
    // stays, which leaves 1.52.
    EXPECT_EQ(form.edtAngle->text(), QStringLiteral("1.52"));
    // The angle box drops unwanted keys silently, where the count box prompts and restores its
    // text.
    EXPECT_TRUE(Prompts().Records().empty());
}

// An empty box is read as 0 and OK goes through, unlike a lone "-", which OK refuses. The angle
// box also shows the 0 that was taken.
TEST(TfmRotateSet, EmptyBoxesCountAsZeroWhenOkIsPressedWithEnter)
{
    double angle = 7.0;
    std::int32_t count = 7;
    TfmRotateSet form(nullptr, &angle, &count);
    form.show();
    form.edtAngle->clear();
    form.edtNumber->clear();
    form.btnOk->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.edtAngle->text(), QStringLiteral("0"));
    EXPECT_EQ(angle, 0.0);
    EXPECT_EQ(count, 0);
}

TEST(TfmRotateSet, RefusedOkWritesNeitherValueAndCancelThenChangesNothing)
{
    // The first two rows are starts of a number that hold no digit. The last count has only digits
    // but lies beyond 2147483647, the largest 32-bit value.
    const struct {
        const char* angle;
        const char* count;
        const char* refusedBox;
        QString message;
    } cases[] = {{"-", "3", "edtAngle", RealMessage},
                 {"-.", "3", "edtAngle", RealMessage},
                 // A valid angle is not written when the count fails.
                 {"45", "99999999999", "edtNumber", IntegerMessage}};
    for (const auto& c : cases) {
        Prompts().Clear();
        double angle = 7.0;
        std::int32_t count = 7;
        TfmRotateSet form(nullptr, &angle, &count);
        form.show();
        // setText puts the text in whole, without key events, so OK is what has to judge it.
        form.edtAngle->setText(QString::fromLatin1(c.angle));
        form.edtNumber->setText(QString::fromLatin1(c.count));
        form.btnOk->click();
        EXPECT_TRUE(form.isVisible()) << c.angle;
        // Exactly one message is allowed for setting both texts and pressing OK.
        EXPECT_EQ(Prompts().Texts(), std::vector<QString>{c.message}) << c.angle;
        // The focus goes to the box that was refused, so the user can correct it at once.
        // focusWidget() reports the dialog's own focus child and does not need the window to be
        // active.
        EXPECT_EQ(form.focusWidget(), form.findChild<QLineEdit*>(QString::fromLatin1(c.refusedBox))) << c.angle;
        EXPECT_EQ(angle, 7.0) << c.angle;
        EXPECT_EQ(count, 7) << c.angle;
        form.btnCancel->click();
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_EQ(angle, 7.0) << c.angle;
        EXPECT_EQ(count, 7) << c.angle;
    }
}

TEST(TfmRotateSet, CancelAndTheCloseBoxWriteNothing)
{
    // Both ways out must count as a cancel. The dialog is shown first because closing a hidden one
    // would not run the reject path.
    for (const bool viaCloseBox : {false, true}) {
        double angle = 7.0;
        std::int32_t count = 7;
        TfmRotateSet form(nullptr, &angle, &count);
        form.show();
        Retype(form.edtAngle, QStringLiteral("30"));
        Retype(form.edtNumber, QStringLiteral("3"));
        if (viaCloseBox)
            form.close();
        else
            form.btnCancel->click();
        // Rejected is also the result of a dialog that was never finished, so the untouched 7s
        // below are the stronger evidence.
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_EQ(angle, 7.0);
        EXPECT_EQ(count, 7);
    }
}

TEST(TfmRotateSet, ArrowsStepTheCopyCount)
{
    double angle = 0.0;
    std::int32_t count = 0;
    TfmRotateSet form(nullptr, &angle, &count);
    form.show();
    QTest::mouseClick(form.udNumber->UpButton(), Qt::LeftButton);
    QTest::mouseClick(form.udNumber->UpButton(), Qt::LeftButton);
    // Two steps up from the initial 0.
    EXPECT_EQ(form.edtNumber->text(), QStringLiteral("2"));
    Retype(form.edtNumber, QStringLiteral("9"));
    QTest::mouseClick(form.udNumber->DownButton(), Qt::LeftButton);
    // The step starts from the typed 9, not from the 2 the arrows had reached, so the arrows have
    // to read the box before they step.
    EXPECT_EQ(form.edtNumber->text(), QStringLiteral("8"));
    form.btnOk->click();
    // OK takes the count from the box, whichever way the number got there.
    EXPECT_EQ(count, 8);
}

} // namespace
