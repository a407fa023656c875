// The property pages of the text-bearing and annotation kinds, each on a
// real entity through the form: what a page shows of the first entity, what
// OK writes back after the user's edits, the fields that refuse a text, and
// each page as the user sees it.
#include "entities/annotation/CArrowLine.h"
#include "entities/annotation/CBiaoGaoLine.h"
#include "entities/annotation/CFlowChart.h"
#include "entities/annotation/CGraphic.h"
#include "entities/annotation/CTuli.h"
#include "entities/annotation/CZhouXian.h"
#include "entities/annotation/CZuhe.h"
#include "entities/construction/CTadiao.h"
#include "entities/construction/CZBreakLine.h"
#include "entities/shapes/CMText.h"
#include "entities/shapes/CRText.h"
#include "foundation/geometry/Geometry.h"
#include "properties/PropertyFormInstaller.h"
#include "properties/TArrowLinePage.h"
#include "properties/TBiaoGaoLinePage.h"
#include "properties/TMTextPage.h"
#include "properties/TShuxingGeneralPage.h"
#include "properties/TTadiaoPage.h"
#include "properties/TTuliPage.h"
#include "properties/TZBreakLinePage.h"
#include "properties/TZhouXianPage.h"
#include "properties/Tshuxingfm.h"
#include "support/PropertyPageDriver.h"
#include "support/TestPrompts.h"
#include "support/WindowHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using vkl::test::ChooseItem;
using vkl::test::ClickOn;
using vkl::test::GrabPage;
using vkl::test::TypeInto;

// Sets only the face and size; the other members of the record keep whatever a default TFontRec
// holds.
TFontRec Font(const QString& face, float points)
{
    TFontRec font;
    font.faceName = face;
    font.pointSize = points;
    return font;
}

// Builds a 30 by 10 frame in 12 point 黑体. The font button test relies on that 12 as the size that
// must survive until OK, so changing it here means changing the expectation there.
CMText Text(const std::vector<QString>& lines)
{
    return CMText(CRectangle(CVklPos(0, 10), CVklPos(30, 0)), lines, Font(QStringLiteral("黑体"), 12));
}

// Collects the names from the top row down, so comparing the result checks the order of a list as
// well as its content.
std::vector<QString> Names(const QListWidget* list)
{
    std::vector<QString> names;
    for (int row = 0; row < list->count(); ++row)
        names.push_back(list->item(row)->text());
    return names;
}

// ---- Texts ----

TEST(TextPage, EmptyLinesAreLeftOutOnOpeningAndKeptWhenTyped)
{
    CMText text = Text({QStringLiteral("甲"), QString(), QStringLiteral("乙")});
    // The index of the radio group runs in step with the alignment constants: right shows as item
    // 2 here, and choosing item 1 below stores centre.
    text.SetAlignment(MTextAlignRight);
    {
        // This form lives in its own block, so it is gone before the second one loads the same
        // entity.
        Tshuxingfm form({&text});
        TMTextPage& page = *form.tabmtext;
        EXPECT_EQ(page.memomtext->toPlainText(), QStringLiteral("甲\n乙"));
        EXPECT_EQ(page.rgpposition->ItemIndex(), 2);
        EXPECT_FALSE(page.chkmode->isChecked());
        EXPECT_EQ(form.FFontRec.faceName, QStringLiteral("黑体"));
        EXPECT_EQ(page.memomtext->textCursor().selectedText().size(), page.memomtext->toPlainText().size())
            << "all of the text selected";
        // OK with no edit still writes the page back. The memo was loaded without the empty middle
        // line, so the entity goes from three lines to two.
        form.okbut->click();
    }
    EXPECT_EQ(text.GetLines(), (std::vector<QString>{QStringLiteral("甲"), QStringLiteral("乙")}));

    Tshuxingfm form({&text});
    TMTextPage& page = *form.tabmtext;
    form.show();
    page.memomtext->setFocus();
    // With everything selected the first key replaces the old text; without it the typed lines
    // would mix with 甲 and 乙.
    page.memomtext->selectAll();
    QTest::keyClicks(page.memomtext, QStringLiteral("a"));
    // Two Returns between a and b leave one empty line in the middle. Being typed, it is stored,
    // unlike an empty line already in the entity when the form opens.
    QTest::keyClick(page.memomtext, Qt::Key_Return);
    QTest::keyClick(page.memomtext, Qt::Key_Return);
    QTest::keyClicks(page.memomtext, QStringLiteral("b"));
    ChooseItem(page.rgpposition, 1);
    ClickOn(page.chkmode);
    // Sets the form's own font record directly, with no font dialog. That record is what OK writes
    // to the entity, which the size of 20 below confirms.
    form.FFontRec = Font(QStringLiteral("宋体"), 20);
    form.okbut->click();
    EXPECT_EQ(text.GetLines(), (std::vector<QString>{QStringLiteral("a"), QString(), QStringLiteral("b")}));
    EXPECT_EQ(text.GetAlignment(), MTextAlignCentre);
    EXPECT_EQ(text.singleLine, 1);
    EXPECT_FLOAT_EQ(text.GetFont().pointSize, 20.0f);
}

TEST(TextPage, LineBreakAtTheEndAddsNoLineAndEnteringABlankMemoSelectsIt)
{
    CMText text = Text({QStringLiteral("x")});
    Tshuxingfm form({&text});
    TMTextPage& page = *form.tabmtext;
    page.memomtext->setPlainText(QStringLiteral("a\nb\n"));
    // The break after b ends that line and does not begin a third, so the memo gives two lines.
    EXPECT_EQ(page.MemoLines(), (std::vector<QString>{QStringLiteral("a"), QStringLiteral("b")}));
    page.memomtext->clear();
    // A cleared memo gives no lines at all, not one empty line.
    EXPECT_TRUE(page.MemoLines().empty());

    // Focus moves between widgets only take effect in the active window, so the form must be
    // active before the two setFocus calls below.
    vkl::test::ShowActive(&form);
    page.memomtext->setPlainText(QStringLiteral("  "));
    // Focus must leave the memo first; setting it on a widget that already has it produces no
    // focus event, and nothing would be selected.
    form.okbut->setFocus();
    page.memomtext->setFocus();
    EXPECT_EQ(page.memomtext->textCursor().selectedText(), QStringLiteral("  "));
}

TEST(TextPage, TheFormOpensWithTheKeyboardOnTheSelectedText)
{
    // What the text tool makes and a double click opens: typing at once
    // replaces the text, and OK stores what was typed.
    const TFontRec font = Font(QStringLiteral("宋体"), 10);
    CMText text = Text({QStringLiteral("文本")});
    CRText slanted(CVklPos(0, 5), CVklPos(20, 0), CVklPos(0, 0), CVklPos(20, 5), QStringLiteral("文本"), font);
    CFlowChart chart(CRectangle(CVklPos(0, 10), CVklPos(30, 0)), FlowChartDiamond, {QStringLiteral("文本")}, font);
    // Pairs each entity with a way to read its stored text, since CRText holds one string while
    // the other two hold lines. The empty check matters because calling front() on an empty vector
    // is undefined.
    const struct {
        CEntity* entity;
        std::function<QString()> stored;
    } cases[] = {
        {&text, [&] { return text.GetLines().empty() ? QString() : text.GetLines().front(); }},
        {&slanted, [&] { return slanted.GetText(); }},
        {&chart, [&] { return chart.GetLines().empty() ? QString() : chart.GetLines().front(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entity->GetType());
        // A failed ASSERT inside the handler leaves only the handler, not the test. This flag is
        // set on its first line, so it proves just that a form came up; the stored text checked at
        // the end proves the rest.
        bool answered = false;
        // The handler must be in place before RunPropertyForm is called, because the form is
        // answered while that call is still running.
        vkl::test::WhenModal([&answered](QWidget* form) {
            answered = true;
            auto* memo = form->findChild<QPlainTextEdit*>(QStringLiteral("memomtext"));
            ASSERT_NE(memo, nullptr);
            // The form's own choice, which it takes whenever it is active.
            EXPECT_EQ(form->focusWidget(), memo);
            form->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(form));
            EXPECT_EQ(QApplication::focusWidget(), memo);
            EXPECT_EQ(memo->textCursor().selectedText(), QStringLiteral("文本"));
            // Types into whichever widget holds the focus and not into the memo by name. If the
            // focus were elsewhere, the stored text would stay 文本 and the last check would fail.
            if (QWidget* focus = QApplication::focusWidget())
                QTest::keyClicks(focus, QStringLiteral("Site 2"));
            auto* ok = form->findChild<QPushButton*>(QStringLiteral("okbut"));
            ASSERT_NE(ok, nullptr);
            ok->click();
        });
        EXPECT_TRUE(vkl::RunPropertyForm({c.entity}));
        EXPECT_TRUE(answered);
        EXPECT_EQ(c.stored(), QStringLiteral("Site 2"));
    }
}

TEST(TextPage, SlantedTextHidesAlignmentAndStoresABlankForNothing)
{
    CRText text(CVklPos(0, 5), CVklPos(20, 0), CVklPos(0, 0), CVklPos(20, 5), QStringLiteral("斜"),
                Font(QStringLiteral("宋体"), 10));
    // The alignment has no visible control for this kind, yet the page still loads it and writes
    // it back. Centre must therefore survive an OK on a page that hides the choice.
    text.SetAlignment(MTextAlignCentre);
    Tshuxingfm form({&text});
    TMTextPage& page = *form.tabmtext;
    EXPECT_EQ(page.memomtext->toPlainText(), QStringLiteral("斜"));
    EXPECT_TRUE(page.rgpposition->isHidden());
    EXPECT_TRUE(page.chkmode->isHidden());
    page.memomtext->clear();
    form.okbut->click();
    // An empty memo is stored as one space, so a slanted text is not left with an empty string by
    // this page.
    EXPECT_EQ(text.ownText, QStringLiteral(" "));
    EXPECT_EQ(text.GetAlignment(), MTextAlignCentre) << "the loaded alignment goes back";

    Tshuxingfm again({&text});
    again.tabmtext->memomtext->setPlainText(QStringLiteral("一\n二"));
    again.okbut->click();
    // Slanted text is one string, so the memo's lines are joined with a carriage return and a line
    // feed. The memo itself separates them by a line feed alone.
    EXPECT_EQ(text.ownText, QStringLiteral("一\r\n二"));
}

TEST(TextPage, SeveralTextsTakeTheFirstOnesValuesAndAFlowChartItsBoxToo)
{
    CMText first = Text({QStringLiteral("上")});
    first.singleLine = 1;
    CMText second = Text({QStringLiteral("下"), QStringLiteral("二")});
    {
        // The page is filled from the first entity in the list, and OK writes those values to
        // both. The second text loses its two lines although the user touched nothing.
        Tshuxingfm form({&first, &second});
        form.okbut->click();
    }
    EXPECT_EQ(second.GetLines(), std::vector<QString>{QStringLiteral("上")});
    EXPECT_EQ(second.singleLine, 1);

    CFlowChart chart(CRectangle(CVklPos(0, 10), CVklPos(30, 0)), FlowChartDiamond, {QStringLiteral("判断")},
                     Font(QStringLiteral("宋体"), 9));
    Tshuxingfm form({&chart});
    // A flow chart is edited on the same page as a plain text, and its lines go through the same
    // memo.
    EXPECT_EQ(form.pageshuxing->currentWidget(), form.tabmtext);
    EXPECT_EQ(form.tabmtext->memomtext->toPlainText(), QStringLiteral("判断"));
    form.tabmtext->memomtext->setPlainText(QStringLiteral("是否"));
    form.okbut->click();
    EXPECT_EQ(chart.GetLines(), std::vector<QString>{QStringLiteral("是否")});
}

TEST(TextPage, FontButtonEditsTheFormsFontAndCancelKeepsIt)
{
    CMText text = Text({QStringLiteral("字")});
    Tshuxingfm form({&text});
    form.show();
    // Set up before the click, because the font dialog runs inside the handler of the button and
    // ClickOn returns only once the dialog is closed.
    vkl::test::WhenModal([](QWidget* modal) {
        ASSERT_EQ(modal->windowTitle().isEmpty(), false);
        auto* size = modal->findChild<QComboBox*>(QStringLiteral("cbbFontsize"));
        ASSERT_NE(size, nullptr);
        EXPECT_TRUE(modal->findChild<QWidget*>(QStringLiteral("clboxPrint"))->isHidden());
        size->setEditText(QStringLiteral("20"));
        modal->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    ClickOn(form.tabmtext->mtextfontbut);
    // OK in the font dialog changes only the form's record. The entity keeps 12 until the form
    // itself is accepted, so there are two steps between the choice and the drawing.
    EXPECT_FLOAT_EQ(form.FFontRec.pointSize, 20.0f);
    EXPECT_FLOAT_EQ(text.GetFont().pointSize, 12.0f) << "nothing written before OK";

    vkl::test::WhenModal([](QWidget* modal) { modal->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click(); });
    ClickOn(form.tabmtext->mtextfontbut);
    // Cancel goes back to the size from the earlier accepted dialog, 20, and not to the 12 the
    // form was opened with.
    EXPECT_FLOAT_EQ(form.FFontRec.pointSize, 20.0f);
    form.okbut->click();
    EXPECT_FLOAT_EQ(text.GetFont().pointSize, 20.0f);
}

TEST(TextPage, TextAndSlantedTextTogetherAreTwoKinds)
{
    CMText text = Text({QStringLiteral("甲")});
    CRText slanted;
    Tshuxingfm form({&text, &slanted});
    // With two kinds selected the form falls back to the general page and hides the text tab, even
    // though either kind alone would open it.
    EXPECT_EQ(form.pageshuxing->currentWidget(), form.TabSheet1);
    EXPECT_FALSE(form.pageshuxing->isTabVisible(form.pageshuxing->indexOf(form.tabmtext)));
    // Changes the memo of the hidden page from code. OK must pass that page over, so the text
    // keeps 甲.
    form.tabmtext->memomtext->setPlainText(QStringLiteral("乙"));
    form.okbut->click();
    EXPECT_EQ(text.GetLines(), std::vector<QString>{QStringLiteral("甲")});
}

TEST(FontButtons, EveryTextBearingPageOpensTheFontDialogOnTheFormsFont)
{
    CMText text = Text({QStringLiteral("字")});
    Tshuxingfm form({&text});
    form.show();
    // All of these pages exist in the form whatever entity is selected, so their buttons can be
    // reached with only a text loaded.
    const std::vector<QPushButton*> buttons = {
        form.tabmtext->mtextfontbut,        form.tabzbreakline->zbreaklinefontbut,
        form.tabarrowline->Arrowfontbut,    form.tabtadiao->Tadiaofontbut,
        form.tabtuli->Tulifontbut,          form.tabZhouXian->btnZhouXianFont,
        form.tabBiaoGaoLine->btnBiaoGaofont};
    float size = 20;
    for (QPushButton* button : buttons) {
        // Each button gets its own size, 22 for the first up to 34 for the seventh. A button that
        // failed to write the record would leave the size of the one before and be caught.
        size += 2;
        bool opened = false;
        vkl::test::WhenModal([&](QWidget* modal) {
            opened = true;
            modal->findChild<QComboBox*>(QStringLiteral("cbbFontsize"))->setEditText(QString::number(size));
            modal->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        });
        // click() works on a button whose page is not in front.
        button->click();
        EXPECT_TRUE(opened) << button->objectName().toStdString();
        EXPECT_FLOAT_EQ(form.FFontRec.pointSize, size) << button->objectName().toStdString();
    }
}

// ---- Text line, axis line, elevation mark ----

TEST(TextLinePage, IntervalIsAWholeNumberAndZeroOrJunkKeepsIt)
{
    CZBreakLine line({{0, 0}, {100, 0}});
    line.labelInterval = 12.5;
    line.SetText(QStringLiteral("电"));
    const struct {
        const char* typed;
        double stored;
    } cases[] = {{"2.5", 2}, {"7", 7}, {"0", 12.5}, {"-3", 12.5}, {"abc", 12.5}, {"", 12.5}};
    // 2.5 is stored as 2, so the fraction is dropped and not rounded up. Zero, a negative number,
    // letters and an empty field leave the old value, and since 12.5 is not whole it cannot be
    // mistaken for something parsed.
    for (const auto& c : cases) {
        // The entity is shared by the cases, so the interval is put back each time; otherwise the
        // 2 from the first case would be what the next form shows. The label is reset at the end
        // of the loop for the same reason.
        line.labelInterval = 12.5;
        Tshuxingfm form({&line});
        TZBreakLinePage& page = *form.tabzbreakline;
        EXPECT_EQ(form.pageshuxing->currentWidget(), &page);
        EXPECT_EQ(page.Editinterval->text(), QStringLiteral("12.5"));
        EXPECT_EQ(page.zbreaklinetext->text(), QStringLiteral("电"));
        form.show();
        TypeInto(page.Editinterval, QString::fromUtf8(c.typed));
        TypeInto(page.zbreaklinetext, QStringLiteral("水"));
        form.okbut->click();
        EXPECT_EQ(form.result(), QDialog::Accepted) << c.typed << " is never refused";
        EXPECT_DOUBLE_EQ(line.labelInterval, c.stored) << c.typed;
        EXPECT_EQ(line.GetText(), QStringLiteral("水"));
        line.SetText(QStringLiteral("电"));
    }
}

TEST(AxisLinePage, DiameterShownIsTwiceTheRadiusAndJunkIsRefused)
{
    CZhouXian axis(CVklPos(0, 0), CVklPos(0, 50));
    // The page shows the number without its outer spaces, while the entity still has them. That
    // difference lets the later check prove that a refused OK wrote nothing, not even the trimmed
    // form.
    axis.number.SetText(QStringLiteral(" A "));
    axis.circleRadius = 3;
    Tshuxingfm form({&axis});
    TZhouXianPage& page = *form.tabZhouXian;
    EXPECT_EQ(form.pageshuxing->currentWidget(), &page);
    EXPECT_EQ(page.edtZhouXianBianhao->text(), QStringLiteral("A"));
    EXPECT_EQ(page.edtZhouXianCircle->text(), QStringLiteral("6"));
    form.show();
    // A number followed by other characters is refused here, although the oblique angle of a
    // dimension accepts the like and reads its leading digits.
    TypeInto(page.edtZhouXianCircle, QStringLiteral("8毫米"));
    TypeInto(page.edtZhouXianBianhao, QStringLiteral("12"));
    // Leaves the axis page before pressing OK, so the refusal has to bring that page back to the
    // front as well as put the focus in the field.
    form.pageshuxing->setCurrentWidget(form.TabSheet1);
    form.okbut->click();
    EXPECT_EQ(vkl::test::Prompts().Texts(), std::vector<QString>{QStringLiteral("请输入数字!")});
    EXPECT_EQ(form.pageshuxing->currentWidget(), &page);
    EXPECT_EQ(form.focusWidget(), page.edtZhouXianCircle);
    EXPECT_EQ(axis.number.GetText(), QStringLiteral(" A ")) << "nothing written";

    TypeInto(page.edtZhouXianCircle, QStringLiteral("8"));
    form.okbut->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The field holds a diameter and the entity a radius: 3 was shown as 6, and the typed 8 is
    // stored as 4.
    EXPECT_DOUBLE_EQ(axis.circleRadius, 4.0);
    EXPECT_EQ(axis.number.GetText(), QStringLiteral("12"));
}

TEST(ElevationPage, NegativeHeightFlipsAndAnEmptyTextStoresABlank)
{
    CBiaoGaoLine mark(CVklPos(0, 0), CVklPos(20, 0));
    mark.text.SetText(QStringLiteral("±0.000"));
    Tshuxingfm form({&mark});
    TBiaoGaoLinePage& page = *form.tabBiaoGaoLine;
    EXPECT_EQ(form.pageshuxing->currentWidget(), &page);
    EXPECT_EQ(page.edtBiaoGaoLineText->text(), QStringLiteral("±0.000"));
    EXPECT_EQ(page.edtBiaoGaoLineHeight->text(), QStringLiteral("3"));
    form.show();
    // A negative height is a valid entry and keeps its sign; only text that is not a number is
    // refused.
    TypeInto(page.edtBiaoGaoLineHeight, QStringLiteral("-3"));
    page.edtBiaoGaoLineText->clear();
    form.okbut->click();
    EXPECT_DOUBLE_EQ(mark.triangleHeight, -3.0);
    // The emptied field is stored as one space. The next form turns that space back into an empty
    // field, so opening and accepting again does not pile up blanks.
    EXPECT_EQ(mark.text.ownText, QStringLiteral(" "));

    Tshuxingfm again({&mark});
    EXPECT_EQ(again.tabBiaoGaoLine->edtBiaoGaoLineText->text(), QString()) << "the blank opens as an empty field";
    again.tabBiaoGaoLine->edtBiaoGaoLineHeight->setText(QStringLiteral("x"));
    again.okbut->click();
    // A dialog that has not been accepted reports Rejected, so this shows that OK did not go
    // through. The single prompt also shows that the first form, with -3, raised none.
    EXPECT_EQ(again.result(), QDialog::Rejected);
    EXPECT_EQ(vkl::test::Prompts().Texts().size(), 1u);
}

// ---- Dimension line and tower crane ----

CArrowLine Dimension()
{
    // Measures (0,0)-(6,8), the line drawn through them: length 10.
    CArrowLine line(CVklPos(0, 0), CVklPos(6, 8), CVklPos(0, 0), CArrowLine::PlaceAligned);
    // The arrow length test expects this 4 both as the text on opening and as the value kept when
    // an entry is ignored.
    line.arrowLength = 4;
    return line;
}

TEST(DimensionPage, NewLengthMovesTheEndAlongTheLine)
{
    CArrowLine line = Dimension();
    // Start and direction are taken before the edit, because the new length must hold the start
    // still and move only the end along the same ray. From (0,0), going from 10 to 20 takes the
    // end from (6,8) to (12,16).
    const CVklPos start = line.GetStartPoint();
    ASSERT_NEAR(PosDistance(start, line.GetEndPoint()), 10.0, 1e-9);
    const double direction = PosAngle(start, line.GetEndPoint());
    Tshuxingfm form({&line});
    TShuxingGeneralPage& general = *form.TabSheet1;
    EXPECT_FALSE(general.editlength->isHidden());
    EXPECT_EQ(general.lblength->text(), QStringLiteral("长度："));
    // The length is shown with two decimals, unlike the arrow length, which appears as plain 4.
    EXPECT_EQ(general.editlength->text(), QStringLiteral("10.00"));
    EXPECT_EQ(form.pageshuxing->currentWidget(), form.tabarrowline);
    form.show();
    TypeInto(general.editlength, QStringLiteral("20"));
    form.okbut->click();
    EXPECT_TRUE(SamePos(line.GetStartPoint(), start));
    EXPECT_NEAR(PosDistance(start, line.GetEndPoint()), 20.0, 1e-5);
    EXPECT_NEAR(PosAngle(start, line.GetEndPoint()), direction, 1e-9);
    EXPECT_NEAR(PosDistance(line.measurePoint1, line.measurePoint2), 20.0, 1e-5) << "the measured points follow";
}

TEST(DimensionPage, ArrowLengthKeepsItsValueUnlessPositiveAndOtherFieldsReadJunkAsZero)
{
    const struct {
        const char* typed;
        // Entries that read as zero or less keep the 4, which covers letters too because they read
        // as 0. Spaces around a number are ignored, so the last case gives 7.
        double stored;
    } cases[] = {{"0", 4}, {"-2", 4}, {"abc", 4}, {"6.5", 6.5}, {" 7 ", 7}};
    for (const auto& c : cases) {
        CArrowLine line = Dimension();
        Tshuxingfm form({&line});
        TArrowLinePage& page = *form.tabarrowline;
        EXPECT_EQ(page.editarrowlength->text(), QStringLiteral("4"));
        page.editarrowlength->setText(QString::fromUtf8(c.typed));
        page.editarrowjiaodu->setText(QStringLiteral("abc"));
        // These angle fields take the leading number and drop the rest, so 30度 gives 30, while abc
        // has no leading number and gives 0. Neither stops the OK.
        page.editbiasangle->setText(QStringLiteral("30度"));
        form.okbut->click();
        EXPECT_EQ(form.result(), QDialog::Accepted) << c.typed;
        EXPECT_DOUBLE_EQ(line.arrowLength, c.stored) << c.typed;
        EXPECT_DOUBLE_EQ(line.arrowAngle, 0.0);
        EXPECT_DOUBLE_EQ(line.obliqueAngle, 30.0);
    }
}

TEST(DimensionPage, PositiveArrowLengthWithTrailingJunkIsRefusedBeforeAnythingIsWritten)
{
    CArrowLine line = Dimension();
    const CVklPos end = line.GetEndPoint();
    Tshuxingfm form({&line});
    TArrowLinePage& page = *form.tabarrowline;
    form.show();
    // The length sits on the general page and is valid. It must still not be written, which means
    // the arrow length is checked before either page stores anything.
    TypeInto(form.TabSheet1->editlength, QStringLiteral("30"));
    // The leading 5 is positive, so the entry does not fall under the rule that keeps the old
    // value, and the trailing x then makes it a refusal. Plain letters, by contrast, are quietly
    // ignored.
    TypeInto(page.editarrowlength, QStringLiteral("5x"));
    ClickOn(page.chkround);
    form.okbut->click();
    EXPECT_EQ(vkl::test::Prompts().Texts(), std::vector<QString>{QStringLiteral("请输入数字!")});
    EXPECT_EQ(form.focusWidget(), page.editarrowlength);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(SamePos(line.GetEndPoint(), end)) << "the length is not written either";
    EXPECT_FALSE(line.endDots);
}

TEST(DimensionPage, FlagsPositionsAndLabelGoBack)
{
    CArrowLine line = Dimension();
    line.label.SetText(QStringLiteral("旧"));
    Tshuxingfm form({&line});
    TArrowLinePage& page = *form.tabarrowline;
    EXPECT_EQ(page.rgpptarrow->ItemIndex(), CArrowLine::ArrowNone);
    EXPECT_TRUE(page.chkdroopline->isChecked());
    // This 3 and the 135 below are what a new dimension line starts with; Dimension sets neither.
    EXPECT_EQ(page.editdrooplefttop->text(), QStringLiteral("3"));
    EXPECT_EQ(page.editbiasangle->text(), QStringLiteral("135"));
    EXPECT_EQ(page.editlabel->text(), QStringLiteral("旧"));
    form.show();
    ChooseItem(page.rgpptarrow, CArrowLine::ArrowAtBothEnds);
    ChooseItem(page.rgpptlabel, CArrowLine::LabelBelow);
    // Each click flips a box once, so the flags checked after OK are the opposite of their
    // starting values: filled arrows, extension lines and the automatic label go off, and the
    // oblique ticks go on.
    ClickOn(page.chkarrowfill);
    ClickOn(page.chkdroopline);
    ClickOn(page.chkbiasline);
    ClickOn(page.chkblautolabel);
    TypeInto(page.editdrooplefttop, QStringLiteral("1.5"));
    TypeInto(page.editbiaslefttop, QStringLiteral("2"));
    TypeInto(page.editlabel, QStringLiteral("新"));
    form.okbut->click();
    EXPECT_EQ(line.arrowPosition, CArrowLine::ArrowAtBothEnds);
    EXPECT_EQ(line.GetLabelPosition(), CArrowLine::LabelBelow);
    EXPECT_FALSE(line.arrowFilled);
    EXPECT_FALSE(line.extensionLines);
    EXPECT_TRUE(line.obliqueTicks);
    EXPECT_FALSE(line.autoLabel);
    EXPECT_DOUBLE_EQ(line.extensionOvershoot1, 1.5);
    EXPECT_DOUBLE_EQ(line.obliqueLength1, 2.0);
    EXPECT_EQ(line.label.GetJoinedText(), QStringLiteral("新"));
}

TEST(CranePage, NewReachKeepsTheDirection)
{
    CTadiao crane(CVklPos(0, 0), CVklPos(30, 0), 1.0);
    // Turns the jib from pointing right to pointing straight up, still 30 long. The new reach has
    // to follow this direction, not the one given to the constructor, so 45 puts the end at
    // (0,45).
    crane.SetJibEnd(CVklPos(0, 30));
    Tshuxingfm form({&crane});
    TShuxingGeneralPage& general = *form.TabSheet1;
    EXPECT_EQ(general.lblength->text(), QStringLiteral("塔吊长度："));
    EXPECT_EQ(general.editlength->text(), QStringLiteral("30.00"));
    EXPECT_EQ(form.pageshuxing->currentWidget(), form.tabtadiao);
    TTadiaoPage& page = *form.tabtadiao;
    EXPECT_TRUE(page.chkblarc->isChecked());
    EXPECT_EQ(page.rgptadiaoarrow->ItemIndex(), crane.GetArrowKind());
    form.show();
    TypeInto(general.editlength, QStringLiteral("45"));
    // This box controls the arc alone; the crane's dimension stays drawn, as the check on
    // drawDimension shows.
    ClickOn(page.chkblarc);
    ChooseItem(page.rgptadiaoarrow, CTadiao::ArrowNone);
    // The label position uses the constants of CArrowLine because the crane carries a dimension
    // line of its own, which also stores the arrow angle and the label typed here.
    ChooseItem(page.rgptadiaoptlabel, CArrowLine::LabelMiddle);
    TypeInto(page.edittdarrowjiaodu, QStringLiteral("junk"));
    TypeInto(page.edittadiaolabel, QStringLiteral("R=45m"));
    form.okbut->click();
    EXPECT_NEAR(PosDistance(crane.mastCentre, crane.jibEnd), 45.0, 1e-9);
    EXPECT_NEAR(PosAngle(crane.mastCentre, crane.jibEnd), Pi / 2, 1e-9);
    EXPECT_FALSE(crane.drawArc);
    EXPECT_TRUE(crane.drawDimension);
    EXPECT_EQ(crane.GetArrowKind(), CTadiao::ArrowNone);
    EXPECT_EQ(crane.dimension.GetLabelPosition(), CArrowLine::LabelMiddle);
    EXPECT_DOUBLE_EQ(crane.dimension.arrowAngle, 0.0) << "junk reads as 0";
    EXPECT_EQ(crane.dimension.label.GetJoinedText(), QStringLiteral("R=45m"));
}

// ---- Legend ----

class LegendPage : public ::testing::Test {
protected:
    // Gives the legend two shown entries, at rows 0 and 1, and one with index -1, which is not
    // shown. The entries are handed over as pointers, so the tests can read the new indices
    // straight from a, b and c.
    LegendPage()
    {
        a.displayName = QStringLiteral("配电箱");
        a.legendIndex = 0;
        b.displayName = QStringLiteral("消防栓");
        b.legendIndex = -1;
        c.displayName = QStringLiteral("塔吊");
        c.legendIndex = 1;
        legend.SetEntries({&a, &b, &c});
    }

    CGraphic a{CVklPos(0, 5), CVklPos(5, 0)};
    CZuhe b;
    CGraphic c{CVklPos(0, 5), CVklPos(5, 0)};
    // Declared after the entries, so it is destroyed before them and does not outlive what it
    // points to.
    CTuli legend{CVklPos(0, 50), CVklPos(80, 0)};
};

TEST_F(LegendPage, ListsSplitByIndexAndMovingBUpRenumbersAll)
{
    Tshuxingfm form({&legend});
    TTuliPage& page = *form.tabtuli;
    EXPECT_EQ(form.pageshuxing->currentWidget(), &page);
    EXPECT_EQ(Names(page.tukulist), std::vector<QString>{QStringLiteral("消防栓")});
    EXPECT_EQ(Names(page.tulilist), (std::vector<QString>{QStringLiteral("配电箱"), QStringLiteral("塔吊")}));
    form.show();
    page.tukulist->setCurrentRow(0);
    // An added name goes to the end of the right list, so 消防栓 lands in row 2, the row selected
    // next.
    ClickOn(page.addtulibut);
    EXPECT_EQ(page.tukulist->count(), 0);
    page.tulilist->setCurrentRow(2);
    // The second click only works if the selection follows the moved row: 消防栓 goes from row 2 to 1
    // and then to 0.
    ClickOn(page.tulimoveupbut);
    ClickOn(page.tulimoveupbut);
    EXPECT_EQ(Names(page.tulilist),
              (std::vector<QString>{QStringLiteral("消防栓"), QStringLiteral("配电箱"), QStringLiteral("塔吊")}));
    form.okbut->click();
    // OK numbers the entries by their row in the right list. Moving one to the top therefore
    // changes the other two as well: 配电箱 from 0 to 1 and 塔吊 from 1 to 2.
    EXPECT_EQ(b.legendIndex, 0);
    EXPECT_EQ(a.legendIndex, 1);
    EXPECT_EQ(c.legendIndex, 2);
}

TEST_F(LegendPage, ButtonsDoNothingAtTheEndsOfTheirLists)
{
    Tshuxingfm form({&legend});
    TTuliPage& page = *form.tabtuli;
    form.show();
    // Nothing selected: nothing moves.
    page.tukulist->clearSelection();
    ClickOn(page.addtulibut);
    EXPECT_EQ(page.tukulist->count(), 1);
    ClickOn(page.alladdtulibut);
    EXPECT_EQ(Names(page.tulilist),
              (std::vector<QString>{QStringLiteral("配电箱"), QStringLiteral("塔吊"), QStringLiteral("消防栓")}));
    ClickOn(page.alladdtulibut);
    EXPECT_EQ(page.tulilist->count(), 3) << "an empty left list adds nothing";
    page.tulilist->setCurrentRow(0);
    // Moving the top row up, and below it the bottom row down, must leave the order as it is and
    // not wrap round.
    ClickOn(page.tulimoveupbut);
    page.tulilist->setCurrentRow(2);
    ClickOn(page.tulimovedwbut);
    EXPECT_EQ(Names(page.tulilist)[0], QStringLiteral("配电箱"));
    EXPECT_EQ(Names(page.tulilist)[2], QStringLiteral("消防栓"));
    // Taking one out puts it back at the end of the left list.
    page.tulilist->setCurrentRow(0);
    // With 配电箱 taken out, the remaining rows close up: 塔吊 becomes 0 and 消防栓 becomes 1, while the
    // removed entry gets -1.
    ClickOn(page.lesstulibut);
    form.okbut->click();
    EXPECT_EQ(a.legendIndex, -1);
    EXPECT_EQ(c.legendIndex, 0);
    EXPECT_EQ(b.legendIndex, 1);
}

TEST_F(LegendPage, SameNamesShareAnIndexAndColumnCountKeepsForNothingUsable)
{
    // Entries are matched to rows by name alone. Both rows now read 配电箱, so both entries find row
    // 0 and the index 1 that c began with is lost.
    c.displayName = a.displayName;
    const struct {
        const char* typed;
        std::int32_t columns;
    } cases[] = {{"0", 2}, {"-1", 2}, {"x", 2}, {"3", 3}};
    for (const auto& k : cases) {
        // Reset for each case, because the OK before it has left the width at 0 and may have
        // changed the columns.
        legend.columns = 2;
        legend.pictureWidth = 4;
        Tshuxingfm form({&legend});
        TTuliPage& page = *form.tabtuli;
        EXPECT_EQ(page.colcountedit->text(), QStringLiteral("2"));
        EXPECT_EQ(page.grawidthedit->text(), QStringLiteral("4"));
        page.colcountedit->setText(QString::fromUtf8(k.typed));
        // Junk in the width is stored as 0, whereas junk in the column count keeps the old 2, so
        // the two fields follow different rules on one page.
        page.grawidthedit->setText(QStringLiteral("宽"));
        page.row_intervaledit->setText(QStringLiteral("6.5"));
        form.okbut->click();
        EXPECT_EQ(legend.columns, k.columns) << k.typed;
        EXPECT_DOUBLE_EQ(legend.pictureWidth, 0.0);
        EXPECT_DOUBLE_EQ(legend.rowSpacing, 6.5);
        EXPECT_EQ(a.legendIndex, 0);
        EXPECT_EQ(c.legendIndex, 0) << "the first matching row";
    }
}

TEST_F(LegendPage, SeveralLegendsShareTheSizesAndMatchTheirOwnEntries)
{
    CGraphic d(CVklPos(0, 5), CVklPos(5, 0));
    d.displayName = QStringLiteral("消防栓");
    // Starts as a shown entry. The lists come from the first legend, where 消防栓 is among those not
    // shown, so matching by name takes it from 5 to -1.
    d.legendIndex = 5;
    CTuli other(CVklPos(0, 50), CVklPos(80, 0));
    other.SetEntries({&d});
    other.columns = 7;
    legend.font = Font(QStringLiteral("黑体"), 14);
    Tshuxingfm form({&legend, &other});
    form.okbut->click();
    // The 2 is the first legend's own column count, which replaces the 7. The font travels the
    // same way, from the first legend to the second.
    EXPECT_EQ(other.columns, 2);
    EXPECT_EQ(other.font.faceName, QStringLiteral("黑体"));
    EXPECT_EQ(d.legendIndex, -1) << "its name is in the list of those not shown";
}

// ---- What the user sees ----

TEST(TextAndAnnotationPages, LookRight)
{
    CMText text = Text({QStringLiteral("施工现场平面布置图"), QStringLiteral("第二行")});
    CZBreakLine textLine({{0, 0}, {100, 0}});
    CZhouXian axis(CVklPos(0, 0), CVklPos(0, 50));
    CBiaoGaoLine mark(CVklPos(0, 0), CVklPos(20, 0));
    CArrowLine dimension = Dimension();
    CTadiao crane(CVklPos(0, 0), CVklPos(30, 0), 1.0);
    CGraphic picture(CVklPos(0, 5), CVklPos(5, 0));
    picture.displayName = QStringLiteral("临时配电箱");
    CZuhe block;
    block.displayName = QStringLiteral("消防栓");
    CTuli legend(CVklPos(0, 50), CVklPos(80, 0));
    legend.SetEntries({&picture, &block});
    const struct {
        // The name serves twice: as the object name the opened page must have and as the name
        // passed to GrabPage.
        CEntity* entity;
        const char* file;
    } cases[] = {{&text, "tabmtext"},       {&textLine, "tabzbreakline"}, {&axis, "tabZhouXian"},
                 {&mark, "tabBiaoGaoLine"}, {&dimension, "tabarrowline"}, {&crane, "tabtadiao"},
                 {&legend, "tabtuli"}};
    for (const auto& c : cases) {
        Tshuxingfm form({c.entity});
        // The cast gives null if the current tab is not a property page, and the ASSERT stops
        // there before the pointer is used.
        auto* page = qobject_cast<TShuxingPage*>(form.pageshuxing->currentWidget());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->objectName(), QString::fromLatin1(c.file));
        EXPECT_EQ(vkl::test::GrabPage(form, page, QString::fromLatin1(c.file)), std::vector<std::string>{}) << c.file;
        // The general page shows their length field.
        if (c.entity == &dimension || c.entity == &crane)
            vkl::test::GrabPage(form, form.TabSheet1, QString::fromLatin1(c.file) + QStringLiteral("-general"));
    }
}

} // namespace
