// The font dialog: the record shown in the controls, and what OK and Cancel
// leave in the record and the two colours.
#include "document/forms/TFontSetfm.h"

#include "document/forms/ColorComboBox.h"
#include "foundation/text/TFontRec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Colour values hold red in the lowest byte and blue in the third, so 0x0000FF is red and 0xFF0000
// is blue.
constexpr std::int32_t Red = 0x0000FF;
constexpr std::int32_t Blue = 0xFF0000;

// Every record starts as the same red 黑体. The size is assigned after construction, so the 12 given
// to the constructor does not remain and fractions such as 10.5 can be tested.
TFontRec Font(float points)
{
    TFontRec font(QStringLiteral("黑体"), 12, Red);
    font.pointSize = points;
    return font;
}

TEST(TFontSetfm, ControlsCarryTheirNamesAndTexts)
{
    TFontRec font;
    std::int32_t show = 0, print = 0;
    // The print colour comes before the show colour. Both are pointers to the same type, so
    // swapped arguments would still compile.
    TFontSetfm form(&font, &print, &show);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("字体设置"));
    const struct {
        const char* name;
        const char16_t* text;
    } labels[] = {{"lblName", u"字体："},
                  {"lblShape", u"字形："},
                  {"lblSize", u"大小："},
                  {"lblShowcl", u"显示色"},
                  {"lblPrintcl", u"打印色"}};
    for (const auto& l : labels)
        EXPECT_EQ(form.findChild<QLabel*>(QString::fromLatin1(l.name))->text(), QString::fromUtf16(l.text));
    EXPECT_EQ(form.findChild<QCheckBox*>(QStringLiteral("chkStrikeOut"))->text(), QStringLiteral("删除线"));
    EXPECT_EQ(form.findChild<QCheckBox*>(QStringLiteral("chkUnderline"))->text(), QStringLiteral("下划线"));
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("btnOk"))->text(), QStringLiteral("确定"));
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("btnCancel"))->text(), QStringLiteral("取消"));

    auto* sizes = form.findChild<QComboBox*>(QStringLiteral("cbbFontsize"));
    // Entries 0 to 15 are the named sizes and 16 to 36 the plain numbers: 16 + 21 = 37.
    ASSERT_EQ(sizes->count(), 37);
    EXPECT_EQ(sizes->itemText(0), QStringLiteral("初号"));
    EXPECT_EQ(sizes->itemText(15), QStringLiteral("八号"));
    EXPECT_EQ(sizes->itemText(16), QStringLiteral("5"));
    EXPECT_EQ(sizes->itemText(36), QStringLiteral("72"));
    EXPECT_EQ(sizes->maxVisibleItems(), 16);
    auto* shapes = form.findChild<QComboBox*>(QStringLiteral("cbbFontshape"));
    EXPECT_EQ(shapes->count(), 4);
    EXPECT_EQ(shapes->itemText(3), QStringLiteral("粗偏斜体"));
    // The faces of the machine, and the faces drawings name.
    auto* faces = form.findChild<QComboBox*>(QStringLiteral("cbbFontname"));
    // findText returns -1 for a missing entry. Only presence is checked, since the position
    // depends on the fonts installed on the machine.
    EXPECT_GE(faces->findText(QStringLiteral("宋体")), 0);
    EXPECT_GE(faces->findText(QStringLiteral("Noto Sans CJK SC")), 0);
}

TEST(TFontSetfm, SizeNamesShowForNamedSizes)
{
    // A size with a name shows the name, so 12 becomes 小四 and not "12". 13 has no name and shows
    // as a number. 11.25 is exact in a float, so "11.3" pins both the single decimal and the
    // rounding of a tie upwards.
    const struct {
        float points;
        const char16_t* shown;
    } cases[] = {{10.5f, u"五号"}, {42.0f, u"初号"}, {13.0f, u"13"}, {12.0f, u"小四"}, {11.25f, u"11.3"}};
    for (const auto& c : cases) {
        TFontRec font = Font(c.points);
        std::int32_t show = Red, print = 0;
        TFontSetfm form(&font, &print, &show);
        EXPECT_EQ(form.cbbFontsize->currentText(), QString::fromUtf16(c.shown)) << c.points;
    }
}

TEST(TFontSetfm, ControlsShowTheRecord)
{
    TFontRec font = Font(12.0f);
    // With italic left unset, bold alone must select 粗体 and not the bold italic entry.
    font.bold = 1;
    font.underline = 1;
    std::int32_t show = Red, print = Blue;
    TFontSetfm form(&font, &print, &show);
    EXPECT_EQ(form.cbbFontname->currentText(), QStringLiteral("黑体"));
    EXPECT_EQ(form.cbbFontshape->currentText(), QStringLiteral("粗体"));
    EXPECT_TRUE(form.chkUnderline->isChecked());
    EXPECT_FALSE(form.chkStrikeOut->isChecked());
    EXPECT_EQ(form.clboxShow->Selected(), Red);
    EXPECT_EQ(form.clboxShow->currentText(), QStringLiteral("红色"));
    EXPECT_EQ(form.clboxPrint->Selected(), Blue);
}

TEST(TFontSetfm, OkWritesTheControlsAndKeepsAnUnreadableSize)
{
    TFontRec font = Font(10.5f);
    font.orientation = 900;
    font.angle = 0.5;
    std::int32_t show = Red, print = 0;
    TFontSetfm form(&font, &print, &show);
    // Neither a listed name nor a number, so OK has to leave the 10.5 points as they were.
    form.cbbFontsize->setEditText(QStringLiteral("大号"));
    form.cbbFontshape->setCurrentText(QStringLiteral("粗偏斜体"));
    // The face is free text: a name that no list entry has is written to the record unchanged.
    form.cbbFontname->setEditText(QStringLiteral("没有这种字体"));
    form.chkStrikeOut->setChecked(true);
    form.clboxShow->SetSelected(Blue);
    form.show();
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FLOAT_EQ(font.pointSize, 10.5f);
    EXPECT_EQ(font.bold, 1);
    EXPECT_EQ(font.italic, 1);
    EXPECT_EQ(font.faceName, QStringLiteral("没有这种字体"));
    EXPECT_EQ(font.strikeOut, 1);
    EXPECT_EQ(font.underline, 0);
    EXPECT_EQ(show, Blue);
    // Fields the dialog does not show stay.
    EXPECT_EQ(font.orientation, 900);
    EXPECT_EQ(font.angle, 0.5);
    // The new show colour leaves only through the show pointer. The record's own colour stays red
    // although show is now blue.
    EXPECT_EQ(font.color, Red);
}

TEST(TFontSetfm, TypedSizesAreTaken)
{
    // Numbers and listed names are both accepted. "0" and an empty text give no usable size, so
    // the record keeps its 9 points, while "7pt" is read by its leading number.
    for (const auto& [typed, points] : {std::pair{u"16.5", 16.5f}, std::pair{u"小初", 36.0f}, std::pair{u"0", 9.0f},
                                        std::pair{u"", 9.0f}, std::pair{u"7pt", 7.0f}}) {
        TFontRec font = Font(9.0f);
        std::int32_t show = 0, print = 0;
        TFontSetfm form(&font, &print, &show);
        form.cbbFontsize->setEditText(QString::fromUtf16(typed));
        // The handler is called directly, so the form need not be shown.
        form.btnOkClick();
        EXPECT_FLOAT_EQ(font.pointSize, points) << QString::fromUtf16(typed).toStdString();
    }
}

TEST(TFontSetfm, CancelWritesNothing)
{
    TFontRec font = Font(10.5f);
    // A copy of the whole record, so that the comparison after Cancel covers the fields the dialog
    // does not show too.
    const TFontRec before = font;
    std::int32_t show = Red, print = Blue;
    TFontSetfm form(&font, &print, &show);
    form.cbbFontsize->setEditText(QStringLiteral("20"));
    form.chkUnderline->setChecked(true);
    form.clboxShow->SetSelected(0);
    form.show();
    QTest::mouseClick(form.btnCancel, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(font, before);
    EXPECT_EQ(show, Red);
    EXPECT_EQ(print, Blue);
}

TEST(ColorComboBox, ColoursOutsideTheListBecomeTheCustomColour)
{
    vkl::ColorComboBox box;
    // This value is not in the list, so the box falls back to entry 0, the custom one, and still
    // returns the exact value.
    box.SetSelected(0x123456);
    EXPECT_EQ(box.Selected(), 0x123456);
    EXPECT_EQ(box.currentIndex(), 0);
    // A system colour is listed by its own value.
    const std::int32_t buttonFace = static_cast<std::int32_t>(0x8000000Fu);
    box.SetSelected(buttonFace);
    EXPECT_EQ(box.Selected(), buttonFace);
    EXPECT_EQ(box.currentText(), QStringLiteral("按钮表面"));

    // The custom entry asks for a colour; cancelling keeps the choice.
    QColor answer;
    // Replaces the colour question with a stub. It captures answer by reference, so the test can
    // change the reply between calls; a default QColor is invalid and stands for a cancelled
    // question.
    box.pickColor = [&](const QColor&, QWidget*) { return answer; };
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits it
    // itself.
    box.activated(0);
    EXPECT_EQ(box.Selected(), buttonFace);
    answer = QColor(0x10, 0x20, 0x30);
    box.setCurrentIndex(0);
    box.activated(0);
    // Red 0x10 lands in the lowest byte and blue 0x30 in the third, which gives 0x302010.
    EXPECT_EQ(box.Selected(), 0x302010);
}

} // namespace
