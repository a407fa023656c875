// The property form's style controls and its size block: the colour and
// style buttons with their samples (through the colour dialog and the style
// chooser), the fill sample, the pen width's quarter-point steps, the font
// button, and the size, radius, spacing and flag fields of each kind as
// they load and as OK writes them.
#include "properties/Tshuxingfm.h"

#include "document/forms/ColorComboBox.h"
#include "document/forms/ShapeSwatch.h"
#include "document/forms/TFontSetfm.h"
#include "document/forms/UpDownButtons.h"
#include "entities/annotation/CAllEntity.h"
#include "entities/annotation/CFlowChart.h"
#include "entities/annotation/CGraphic.h"
#include "entities/construction/CDBCross.h"
#include "entities/construction/CDBLineArc.h"
#include "entities/construction/CJianDaoCheng.h"
#include "entities/construction/CMenjia.h"
#include "entities/construction/CZheDuanLine.h"
#include "entities/core/CCurveline.h"
#include "entities/core/CDBbreakLine.h"
#include "entities/core/CLine.h"
#include "entities/core/CZqCusBrush.h"
#include "entities/shapes/CArc.h"
#include "entities/shapes/CCircle.h"
#include "entities/shapes/CEllipse.h"
#include "entities/shapes/CMText.h"
#include "entities/shapes/CRectangle.h"
#include "entities/shapes/CRoudRect.h"
#include "foundation/draw/HatchPatterns.h"
#include "properties/PropertyNumbers.h"
#include "properties/TMTextPage.h"
#include "properties/TShuxingGeneralPage.h"
#include "properties/Tsetstylefm.h"
#include "support/TestPrompts.h"
#include "support/WindowHelpers.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

using vkl::test::WhenModal;

constexpr double Pi = std::numbers::pi;

// Corners are rebuilt through sines and cosines, so they are compared within 1e-9 and not for
// equality. Both coordinates are reported if both are off.
void ExpectNear(const CVklPos& actual, const CVklPos& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

// The chooser's OK or Cancel after `act` has run on it.
void AnswerChooser(std::function<void(Tsetstylefm&)> act, bool ok = true)
{
    // This only prepares the answer, so it has to be called before the button that opens the
    // chooser. The action and the flag are captured by copy because the handler runs after this
    // function has returned. The action also runs when Cancel follows, which lets a test make a
    // choice that must then be dropped.
    WhenModal([act, ok](QWidget* modal) {
        auto* chooser = qobject_cast<Tsetstylefm*>(modal);
        ASSERT_NE(chooser, nullptr);
        act(*chooser);
        (ok ? chooser->okbut : chooser->btncancel)->click();
    });
}

// ---- Colours, styles and the fill sample ----

TEST(TshuxingfmStyles, ColourButtonsPickTheirSamplesColour)
{
    CRectangle box(CVklPos(0, 5), CVklPos(10, 0));
    // Entity colours keep red in the low byte: 0x030201 is red 1, green 2, blue 3, the same as
    // QColor(1, 2, 3) in the table below. The pen and fill colours differ, so a button tied to the
    // wrong sample would show.
    box.penColor = 0x030201;
    box.fillColor = 0x060504;
    Tshuxingfm form({&box});
    TShuxingGeneralPage& page = *form.TabSheet1;
    const struct {
        QPushButton* button;
        vkl::ShapeSwatch* sample;
        QColor started;
    } cases[] = {{page.btnLineColor, page.Shapepencolor, QColor(1, 2, 3)},
                 {page.btnBrushColor, page.Shapebrushcolor, QColor(4, 5, 6)}};
    for (const auto& c : cases) {
        QColor shown;
        // The handler notes the colour the dialog opened with before it sets another. The local
        // variable may be captured by reference because click() does not return until the dialog
        // has closed.
        WhenModal([&shown](QWidget* modal) {
            auto* dialog = qobject_cast<QColorDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            shown = dialog->currentColor();
            dialog->setCurrentColor(QColor(0x11, 0x22, 0x33));
            dialog->accept();
        });
        c.button->click();
        EXPECT_EQ(shown, c.started);
        // QColor(0x11, 0x22, 0x33) comes back with its bytes turned round, as 0x332211.
        EXPECT_EQ(c.sample->BrushColor(), 0x332211);
        // The second round sets white and then rejects, so a sample that followed the dialog's
        // current colour would be caught.
        WhenModal([](QWidget* modal) {
            auto* dialog = qobject_cast<QColorDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->setCurrentColor(Qt::white);
            dialog->reject();
        });
        c.button->click();
        EXPECT_EQ(c.sample->BrushColor(), 0x332211) << "Cancel changes nothing";
    }
    // Both samples have changed by now while the rectangle still has its old colour: the samples
    // hold the pending values until OK writes them.
    EXPECT_EQ(box.penColor, 0x030201) << "nothing is written before OK";
    form.okbut->click();
    EXPECT_EQ(box.penColor, 0x332211);
    EXPECT_EQ(box.fillColor, 0x332211);
}

TEST(TshuxingfmStyles, LineStyleButtonOpensTheChooserOnTheSamplesStyle)
{
    CRectangle box(CVklPos(0, 5), CVklPos(10, 0));
    box.penStyle = 3;
    Tshuxingfm form({&box});
    vkl::ShapeSwatch* sample = form.TabSheet1->Shapepenstyle;
    // The chooser is opened in line mode with the sample's style marked, and the click on the last
    // shape replaces that mark, so the sample goes from 3 to 5.
    AnswerChooser([](Tsetstylefm& chooser) {
        EXPECT_EQ(chooser.FStyleMode, 'p');
        EXPECT_TRUE(chooser.PageStyleSet->isTabVisible(0));
        EXPECT_FALSE(chooser.PageStyleSet->isTabVisible(1));
        EXPECT_FALSE(chooser.PageStyleSet->isTabVisible(2));
        EXPECT_EQ(chooser.GetSelectedStyle(), 3) << "preset from the sample";
        QTest::mouseClick(chooser.Shapeclear, Qt::LeftButton);
    });
    form.TabSheet1->btnLintStyle->click();
    EXPECT_EQ(sample->PenStyle(), 5);

    // Here the dotted line is clicked but Cancel follows, so the 5 from the first round has to
    // remain.
    AnswerChooser([](Tsetstylefm& chooser) { QTest::mouseClick(chooser.Shapedot, Qt::LeftButton); }, false);
    form.TabSheet1->btnLintStyle->click();
    EXPECT_EQ(sample->PenStyle(), 5) << "Cancel keeps the sample";

    form.okbut->click();
    // The entity gets its style from the sample when the form's own OK is pressed, not when the
    // chooser closes.
    EXPECT_EQ(box.penStyle, 5);
}

TEST(TshuxingfmStyles, FillStyleButtonTakesTheStyleAndTheChoosersBrush)
{
    CRectangle box(CVklPos(0, 5), CVklPos(10, 0));
    box.fillStyle = 7;
    // The rectangle starts with both a hatch number and a pattern brush, so the test can follow
    // the two separately through Cancel and OK.
    box.cusBrush = std::make_unique<CZqCusBrush>();
    box.cusBrush->tiles.push_back(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(1, 1)));
    Tshuxingfm form({&box});
    // The form holds a brush of its own as soon as it has loaded the rectangle; the chooser's
    // answer later replaces this one.
    ASSERT_NE(form.FCusBrush, nullptr);

    // Cancel keeps the style and the brush held before.
    AnswerChooser([](Tsetstylefm& chooser) { chooser.paintboxbrushMouseDown(chooser.FillCellRect(9).center()); },
                  false);
    form.TabSheet1->btnBrushStyle->click();
    EXPECT_EQ(form.FBrushStyle, 7);
    ASSERT_NE(form.FCusBrush, nullptr);

    // No library block is picked here, so the chooser closes with a null brush. The form takes
    // that over together with style 54, otherwise the old pattern would still be in force.
    AnswerChooser([](Tsetstylefm& chooser) {
        EXPECT_EQ(chooser.FStyleMode, 'b');
        EXPECT_FALSE(chooser.PageStyleSet->isTabVisible(0));
        EXPECT_TRUE(chooser.PageStyleSet->isTabVisible(1));
        EXPECT_TRUE(chooser.PageStyleSet->isTabVisible(2));
        EXPECT_EQ(chooser.PageStyleSet->currentWidget(), chooser.tabbrushstyle);
        EXPECT_EQ(chooser.GetSelectedStyle(), 7) << "preset from the form";
        // Cell 54 is the last of the grid, so this also carries the highest style number through
        // to the entity.
        QTest::mouseClick(chooser.paintboxbrush, Qt::LeftButton, Qt::NoModifier, chooser.FillCellRect(54).center());
    });
    form.TabSheet1->btnBrushStyle->click();
    EXPECT_EQ(form.FBrushStyle, 54);
    EXPECT_EQ(form.FCusBrush, nullptr) << "a plain style from the chooser drops the pattern brush";

    form.okbut->click();
    EXPECT_EQ(box.fillStyle, 54);
    // OK must remove the pattern brush from the rectangle too and not merely change the hatch
    // number.
    EXPECT_EQ(box.cusBrush, nullptr);
}

TEST(TshuxingfmStyles, FillSampleShowsTheStyle)
{
    CRectangle box(CVklPos(0, 5), CVklPos(10, 0));
    Tshuxingfm form({&box});
    QWidget* sample = form.TabSheet1->pbbrush;
    ASSERT_EQ(sample->size(), QSize(50, 25));
    // The style is set directly on the form and the sample is drawn anew by grab(), so neither a
    // shown window nor an explicit repaint is needed.
    const auto shot = [&](std::int32_t style) {
        form.FBrushStyle = style;
        return sample->grab().toImage();
    };
    // Solid and none: a word in the frame, no hatch.
    for (std::int32_t style : {0, 1}) {
        const QImage image = shot(style);
        // Dark pixels are counted inside the frame, because the shape of the word depends on the
        // font; more than 15 show that something is written there.
        int dark = 0;
        for (int y = 3; y < 22; ++y)
            for (int x = 3; x < 47; ++x)
                dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        EXPECT_GT(dark, 15) << style;
        // The frame stands one pixel in from the edge of the 50 pixel wide sample, at x = 1 and x
        // = 48, and is read at half height.
        EXPECT_EQ(image.pixel(1, 12), qRgb(0, 0, 0)) << "frame of " << style;
        EXPECT_EQ(image.pixel(48, 12), qRgb(0, 0, 0)) << "frame of " << style;
        EXPECT_NE(image.pixel(3, 3), qRgb(0, 0, 0)) << "no hatch in " << style;
    }
    // Hatches in black on white inside the frame.
    for (std::int32_t style : {7, 54}) {
        const QImage image = shot(style);
        int mismatches = 0;
        for (int y = 3; y < 22; ++y) {
            for (int x = 3; x < 46; ++x) {
                // Hatches are numbered from 0, after the two plain styles: style 7 shows hatch 5
                // and style 54 hatch 52. The pattern is counted from the sample's own origin, so x
                // and y go in unshifted.
                const QRgb expected = vkl::HatchPixelSet(style - 2, x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
                mismatches += image.pixel(x, y) == expected ? 0 : 1;
            }
        }
        EXPECT_EQ(mismatches, 0) << style;
    }
}

// ---- Pen width steps ----

TEST(TshuxingfmStyles, PenWidthStepsInQuarterPoints)
{
    CRectangle box(CVklPos(0, 5), CVklPos(10, 0));
    Tshuxingfm form({&box});
    TShuxingGeneralPage& page = *form.TabSheet1;
    // The text is first brought down to a whole quarter and then moved by one, never below 0. So
    // 0.6 counts as 0.5 and gives 0.75 or 0.25, and 2.3 counts as 2.25 and gives 2.5 or 2. Text
    // that is no number counts as 0, and -2 moves to -1.75, which is raised to 0.
    const struct {
        const char* from;
        bool up;
        const char* to;
    } cases[] = {{"0.6", true, "0.75"}, {"0.6", false, "0.25"}, {"2.3", true, "2.5"}, {"2.3", false, "2"},
                 {"abc", true, "0.25"}, {"abc", false, "0"},    {"0", false, "0"},    {"0.1", false, "0"},
                 {"3", true, "3.25"},   {"-2", true, "0"}};
    for (const auto& c : cases) {
        page.edtLinewidth->setText(QString::fromLatin1(c.from));
        // The arrows step from any position of their own, also at its ends.
        page.udLinew->SetPosition(0);
        QTest::mouseClick(c.up ? page.udLinew->UpButton() : page.udLinew->DownButton(), Qt::LeftButton);
        EXPECT_EQ(page.edtLinewidth->text(), QString::fromLatin1(c.to)) << c.from << (c.up ? " up" : " down");
    }
    // The stepped text also has to reach the entity: 0.6 becomes 0.75 in the field, and OK stores
    // it as a 32-bit float.
    page.edtLinewidth->setText(QStringLiteral("0.6"));
    page.udLinew->UpButton()->click();
    form.okbut->click();
    EXPECT_FLOAT_EQ(box.penWidth, 0.75f);
}

TEST(TshuxingfmStyles, QuarterStepsAndFixedNumbers)
{
    // At the largest float a quarter is far smaller than the distance to the next value, so the
    // step changes nothing; the result must not run over into infinity either.
    EXPECT_FLOAT_EQ(vkl::StepQuarterPoints(std::numeric_limits<float>::max(), 1), std::numeric_limits<float>::max());
    // 0.74 lies just under a quarter mark, so it counts as 0.5 and one step up gives 0.75, not 1.
    EXPECT_FLOAT_EQ(vkl::StepQuarterPoints(0.74f, 1), 0.75f);
    // Numbers show two decimals but no more than six significant digits: 12345.678 keeps 12345.7
    // and is filled up with a zero. Rounding is done once, so 1.234999 gives 1.23 and not 1.24 by
    // way of 1.235. At a million the exponent form takes over, and 999999.6 already gets there by
    // rounding while 999999.4 does not.
    const struct {
        double value;
        const char* text;
    } cases[] = {{10, "10.00"},
                 {3.14159, "3.14"},
                 {1.234999, "1.23"},
                 {12345.678, "12345.70"},
                 {123456.78, "123457.00"},
                 {999999.4, "999999.00"},
                 {999999.6, "1.00000E+006"},
                 {1234567, "1.23457E+006"},
                 {0.001, "0.00"},
                 {-2.5, "-2.50"}};
    for (const auto& c : cases)
        EXPECT_EQ(vkl::FixedNumberText(c.value), QString::fromLatin1(c.text)) << c.value;
}

// ---- The font button ----

TEST(TshuxingfmStyles, FontButtonEditsACopyOfTheFormsFont)
{
    CMText text;
    // A text entity gives the form a font record, which the test then changes directly to have
    // known values to look for.
    Tshuxingfm form({&text});
    form.FFontRec.color = 0x0000FF;
    form.FFontRec.faceName = QStringLiteral("黑体");
    bool printHidden = false;
    std::int32_t screenShown = -1;
    // The first dialog is cancelled after a colour was chosen in it. The handler also notes what
    // it opened with, so one pass shows both that the form's font was loaded and that the dialog
    // works on a copy.
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TFontSetfm*>(modal);
        ASSERT_NE(dialog, nullptr);
        printHidden = dialog->lblPrintcl->isHidden() && dialog->clboxPrint->isHidden();
        screenShown = dialog->clboxShow->Selected();
        dialog->clboxShow->SetSelected(0x00FF00);
        dialog->btnCancel->click();
    });
    // The handler behind the button is called directly, and it returns after the dialog has
    // closed.
    form.mtextfontbutClick();
    EXPECT_TRUE(printHidden);
    EXPECT_EQ(screenShown, 0x0000FF);
    EXPECT_EQ(form.FFontRec.color, 0x0000FF) << "Cancel keeps the font";

    // With OK the screen colour comes back. The face name was not touched in the dialog and must
    // survive the round trip.
    WhenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TFontSetfm*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->clboxShow->SetSelected(0x00FF00);
        dialog->btnOk->click();
    });
    form.mtextfontbutClick();
    EXPECT_EQ(form.FFontRec.color, 0x00FF00);
    EXPECT_EQ(form.FFontRec.faceName, QStringLiteral("黑体"));
}

// ---- The size block ----

// What the block shows: the visible label captions and edit texts, and the
// visible check boxes' captions and states.
struct Block {
    // Captions and contents are kept in the order of the page, so two blocks are equal only if the
    // same fields stand in the same places with the same texts. The defaulted comparison covers
    // both lists.
    std::vector<std::pair<QString, QString>> fields;
    std::vector<std::pair<QString, bool>> checks;
    bool operator==(const Block&) const = default;
};

// Visibility is read with isHidden() because the forms in these tests are often not shown, and
// isVisible() would then be false for every control.
Block Shown(const TShuxingGeneralPage& page)
{
    Block block;
    // A caption is paired with its edit field, and the field decides whether the pair is listed. A
    // visible field whose caption is hidden appears with an empty caption, which makes the
    // comparison fail instead of passing unnoticed.
    const std::pair<QLabel*, QLineEdit*> fields[] = {
        {page.lblength, page.editlength}, {page.lbwidth, page.editwidth}, {page.lblRadius, page.edtRadius}};
    for (const auto& [label, edit] : fields) {
        if (!edit->isHidden())
            block.fields.emplace_back(label->isHidden() ? QString() : label->text(), edit->text());
    }
    for (QCheckBox* box : {page.cbklineclose, page.chkFengkou1, page.chkFengkou2}) {
        if (!box->isHidden())
            block.checks.emplace_back(box->text(), box->isChecked());
    }
    return block;
}

// Lets the test library print a block in readable form when a comparison fails; a ticked box shows
// as (x).
std::ostream& operator<<(std::ostream& out, const Block& block)
{
    for (const auto& [caption, text] : block.fields)
        out << caption.toStdString() << "[" << text.toStdString() << "] ";
    for (const auto& [caption, checked] : block.checks)
        out << caption.toStdString() << (checked ? "(x) " : "( ) ");
    return out;
}

using Fields = std::vector<std::pair<QString, QString>>;
using Checks = std::vector<std::pair<QString, bool>>;

TEST(TshuxingfmSizes, EachKindShowsItsFields)
{
    CRectangle rectangle(CVklPos(0, 5), CVklPos(10, 0));
    CCircle circle(CVklPos(0, 0), 3.14159);
    // The two ends and the point (0, 5) lie on a circle of radius 5 around the origin. The arc's
    // radius appears as plain 5, while the circle's is written with two decimals.
    CArc arc(CVklPos(-5, 0), CVklPos(5, 0), CVklPos(0, 5));
    CEllipse ellipse(CVklPos(0, 4), CVklPos(12, 0));
    CRoudRect rounded;
    // The corners are passed as top left, bottom right, bottom left, top right, which makes this
    // shape 7 wide and 3 high.
    rounded.SetCorners(CVklPos(0, 3), CVklPos(7, 0), CVklPos(0, 0), CVklPos(7, 3));
    CMenjia scaffold(CRectangle(CVklPos(0, 20), CVklPos(30, 0)));
    // The field shows the diameter, so a radius of 0.75 appears as 1.50. The brace's radius of
    // 0.25 likewise appears as a width of 0.50.
    scaffold.postRadius = 0.75;
    CJianDaoCheng brace(CRectangle(CVklPos(0, 20), CVklPos(40, 0)));
    brace.braceRadius = 0.25;
    CDBbreakLine parallel({CVklPos(0, 0), CVklPos(10, 0)});
    parallel.spacing = 2.5;
    // The two caps are set differently, so exchanged boxes would show.
    parallel.SetEndCaps(true, false);
    CCurveline spline({CVklPos(0, 0), CVklPos(5, 5), CVklPos(10, 0)});
    spline.closed = true;
    CAllEntity compound;
    compound.SetClosed(1);
    CZheDuanLine mark(CVklPos(0, 0), CVklPos(20, 0));
    // For this kind the first check box takes another caption and stands for the single form
    // instead of for a closed line.
    mark.form = CZheDuanLine::FormSingle;
    CDBCross crossroads;
    crossroads.spacing = 8;
    CLine line(CVklPos(0, 0), CVklPos(10, 0));

    // The same two fields serve several kinds: a rectangle's are captioned width and height, an
    // ellipse's length and width, and for a circle the first holds the radius. The plain line has
    // nothing to show, so its block is empty.
    const struct {
        CEntity* entity;
        Block block;
    } cases[] = {
        {&rectangle, {Fields{{"宽：", "10.00"}, {"高：", "5.00"}}, {}}},
        {&circle, {Fields{{"半径：", "3.14"}}, {}}},
        {&arc, {Fields{{"半径：", "5"}}, {}}},
        {&ellipse, {Fields{{"长：", "12.00"}, {"宽：", "4.00"}}, {}}},
        {&rounded, {Fields{{"长：", "7.00"}, {"宽：", "3.00"}}, {}}},
        {&scaffold, {Fields{{"宽：", "30.00"}, {"高：", "20.00"}, {"立杆直径：", "1.50"}}, {}}},
        {&brace, {Fields{{"宽：", "40.00"}, {"高：", "20.00"}, {"撑杆宽度：", "0.50"}}, {}}},
        {&parallel, {Fields{{"平行线间距：", "2.50"}}, Checks{{"闭合", false}, {"封口1", true}, {"封口2", false}}}},
        {&spline, {{}, Checks{{"闭合", true}}}},
        {&compound, {{}, Checks{{"闭合", true}}}},
        {&mark, {Fields{{"折断线间距：", "6.00"}}, Checks{{"单根", true}}}},
        {&crossroads, {Fields{{"平行线间距：", "8.00"}}, {}}},
        {&line, {}},
    };
    for (const auto& c : cases) {
        Tshuxingfm form({c.entity});
        form.HideUnitLabels();
        EXPECT_EQ(Shown(*form.TabSheet1), c.block) << "type " << c.entity->GetType();
        // Every caption shown is as wide as its text.
        for (QLabel* label : {form.TabSheet1->lblength, form.TabSheet1->lbwidth, form.TabSheet1->lblRadius}) {
            if (!label->isHidden()) {
                EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
            }
        }
    }
}

TEST(TshuxingfmSizes, FlowChartShowsItsBoxAndItsTextPage)
{
    CFlowChart shape;
    // The box is 16 wide and 6 high, given in the corner order top left, bottom right, bottom
    // left, top right.
    shape.SetCorners(CVklPos(0, 6), CVklPos(16, 0), CVklPos(0, 0), CVklPos(16, 6));
    Tshuxingfm form({&shape});
    EXPECT_EQ(Shown(*form.TabSheet1), (Block{Fields{{"宽：", "16.00"}, {"高：", "6.00"}}, {}}));
    // The form opens on the text page for this kind, yet a change on the general page is still
    // written by OK, as the new width of 20 shows.
    EXPECT_EQ(form.pageshuxing->currentWidget(), static_cast<QWidget*>(form.tabmtext));
    form.TabSheet1->editlength->setText(QStringLiteral("20"));
    form.okbut->click();
    EXPECT_NEAR(shape.GetWidth(), 20.0, 1e-9);
}

TEST(TshuxingfmSizes, BoxKeepsItsTopLeftCornerAndItsTurn)
{
    CRectangle box(CVklPos(3, 4), 10.0, 5.0, Pi / 6);
    CEllipse ellipse(CVklPos(3, 4), 10.0, 5.0, Pi / 6);
    // Both shapes are turned by 30 degrees and run through the same steps. The cast gives the two
    // list entries one common pointer type.
    for (CRectangle* shape : {&box, static_cast<CRectangle*>(&ellipse)}) {
        const CVklPos topLeft = shape->GetTopLeft();
        // The directions of the top and left sides are taken before the form writes, since the
        // expected corners must follow from the old turn and the new lengths.
        const double top = PosAngle(topLeft, shape->GetTopRight());
        const double left = PosAngle(topLeft, shape->GetBottomLeft());
        Tshuxingfm form({shape});
        form.TabSheet1->editlength->setText(QStringLiteral("20"));
        form.TabSheet1->editwidth->setText(QStringLiteral("8"));
        form.okbut->click();
        ASSERT_EQ(form.result(), QDialog::Accepted);
        ExpectNear(shape->GetTopLeft(), topLeft);
        ExpectNear(shape->GetTopRight(), PolarPos(topLeft, 20, top));
        ExpectNear(shape->GetBottomLeft(), PolarPos(topLeft, 8, left));
        // The fourth corner is reached by going 8 down the left side and then 20 along the top's
        // direction, so the box must still be closed.
        ExpectNear(shape->GetBottomRight(), PolarPos(PolarPos(topLeft, 8, left), 20, top));
        EXPECT_NEAR(shape->GetWidth(), 20, 1e-9);
        EXPECT_NEAR(shape->GetHeight(), 8, 1e-9);
    }
}

TEST(TshuxingfmSizes, FlatBoxGetsASecondSideAtARightAngle)
{
    // Without width the top runs along the axis (0 radians); without height
    // the left side runs down from the top at a right angle, instead of
    // folding onto the top side.
    CEllipse noWidth;
    // Top left and top right coincide here, so the top side has no direction to read: width 0,
    // height 5. With 4 and 3 entered, the top runs to (4, 5) and the left side down to (0, 2).
    noWidth.SetCorners(CVklPos(0, 5), CVklPos(0, 0), CVklPos(0, 0), CVklPos(0, 5));
    CEllipse noHeight;
    const CVklPos start(1, 1);
    const CVklPos along = PolarPos(start, 6, Pi / 4);
    // Here each left corner coincides with the other, leaving a top side of length 6 at 45 degrees
    // and no height. The left side then needs a direction a right angle below the top's, 45 - 90 =
    // -45 degrees.
    noHeight.SetCorners(start, along, start, along);
    const struct {
        CEllipse* shape;
        CVklPos topRight;
        CVklPos bottomLeft;
    } cases[] = {
        {&noWidth, CVklPos(4, 5), CVklPos(0, 2)},
        {&noHeight, PolarPos(start, 4, Pi / 4), PolarPos(start, 3, -Pi / 4)},
    };
    for (const auto& c : cases) {
        Tshuxingfm form({c.shape});
        form.TabSheet1->editlength->setText(QStringLiteral("4"));
        form.TabSheet1->editwidth->setText(QStringLiteral("3"));
        form.okbut->click();
        ExpectNear(c.shape->GetTopRight(), c.topRight);
        ExpectNear(c.shape->GetBottomLeft(), c.bottomLeft);
    }
}

TEST(TshuxingfmSizes, UntouchedRadiusStaysExact)
{
    CCircle circle(CVklPos(0, 0), 3.14159);
    {
        Tshuxingfm form({&circle});
        // The field shows 3.14, but OK without an edit must not write that rounded value back. The
        // block ends the first form before the second one loads the circle.
        form.okbut->click();
        EXPECT_DOUBLE_EQ(circle.GetRadius(), 3.14159);
    }
    Tshuxingfm form({&circle});
    // An edited text is taken as typed, so 3.15 replaces the old radius.
    form.TabSheet1->editlength->setText(QStringLiteral("3.15"));
    form.okbut->click();
    EXPECT_DOUBLE_EQ(circle.GetRadius(), 3.15);
}

TEST(TshuxingfmSizes, ArcRefusesARadiusBelowHalfItsChordAndTheRestIsWritten)
{
    CArc arc(CVklPos(-5, 0), CVklPos(5, 0), CVklPos(0, 5));
    arc.penWidth = 0.5f;
    Tshuxingfm form({&arc});
    // The ends are 10 apart, so no circle through both can have a radius below 5 and 3 must be
    // refused. The pen width is changed as well, to see whether the refusal stops the rest.
    form.TabSheet1->editlength->setText(QStringLiteral("3"));
    form.TabSheet1->edtLinewidth->setText(QStringLiteral("2"));
    vkl::test::Prompts().Clear();
    form.okbut->click();
    // The refusal is one message and not a stop: the form closes as accepted and the pen width is
    // written. Callers cannot take Accepted to mean that the radius was changed.
    EXPECT_EQ(form.result(), QDialog::Accepted);
    ASSERT_EQ(vkl::test::Prompts().Texts().size(), 1u);
    EXPECT_TRUE(vkl::test::Prompts().Texts()[0].startsWith(QStringLiteral("半径不能小于")));
    EXPECT_NEAR(arc.GetRadius(), 5.0, 1e-9) << "the arc stays";
    EXPECT_FLOAT_EQ(arc.penWidth, 2.0f);

    // A radius it takes keeps the ends.
    CVklPos start;
    CVklPos end;
    arc.GetEndPoints(start, end);
    Tshuxingfm again({&arc});
    // 8 is more than half the chord of 10, so it is taken; the arc becomes flatter between the
    // same two ends.
    again.TabSheet1->editlength->setText(QStringLiteral("8"));
    again.okbut->click();
    EXPECT_NEAR(arc.GetRadius(), 8.0, 1e-9);
    CVklPos newStart;
    CVklPos newEnd;
    arc.GetEndPoints(newStart, newEnd);
    ExpectNear(newStart, start);
    ExpectNear(newEnd, end);
}

TEST(TshuxingfmSizes, WidthThatIsNoNumberIsRefusedOnTheGeneralPage)
{
    CRectangle box(CVklPos(0, 5), CVklPos(10, 0));
    Tshuxingfm form({&box});
    // The form is shown so that the checks on focus and on its staying open below mean something.
    form.show();
    // For a rectangle this second field holds the height, which is why the height is compared at
    // the end.
    form.TabSheet1->editwidth->setText(QStringLiteral("abc"));
    vkl::test::Prompts().Clear();
    form.okbut->click();
    // Unlike the refused arc radius, text that is no number stops OK: one message appears, the
    // faulty field gets the focus and the form stays open with nothing written to the height.
    EXPECT_EQ(vkl::test::Prompts().Texts(), std::vector<QString>{QStringLiteral("请输入数字!")});
    EXPECT_EQ(form.focusWidget(), form.TabSheet1->editwidth);
    EXPECT_TRUE(form.isVisible());
    EXPECT_NEAR(box.GetHeight(), 5.0, 1e-9);
}

TEST(TshuxingfmSizes, DoubleLineFamilyTakesSpacingAndFlags)
{
    CDBbreakLine parallel({CVklPos(0, 0), CVklPos(10, 0)});
    CDBLineArc road({CVklPos(0, 0), CVklPos(10, 0), CVklPos(10, 10)}, 2.0);
    road.closed = true;
    road.SetEndCaps(true, true);
    CZheDuanLine mark(CVklPos(0, 0), CVklPos(20, 0));
    {
        Tshuxingfm form({&parallel});
        form.TabSheet1->editlength->setText(QStringLiteral("2.1"));
        form.TabSheet1->cbklineclose->setChecked(true);
        form.TabSheet1->chkFengkou1->setChecked(false);
        form.okbut->click();
    }
    // 2.1 has no exact binary form, so the stored double is the float nearest to it, widened, and
    // not the double 2.1. Comparing with 2.1 itself would fail.
    EXPECT_EQ(parallel.spacing, static_cast<double>(2.1f)) << "kept as a 32-bit float";
    EXPECT_TRUE(parallel.closed);
    // The variables start with the opposite of what is expected, so the checks fail if GetEndCaps
    // does not write them. The second cap was not touched in the form and stays on.
    bool start = true;
    bool end = false;
    parallel.GetEndCaps(start, end);
    EXPECT_FALSE(start);
    EXPECT_TRUE(end);
    {
        Tshuxingfm form({&road});
        form.TabSheet1->editlength->setText(QStringLiteral("7"));
        form.okbut->click();
    }
    EXPECT_EQ(road.spacing, 7.0);
    // For this kind OK takes the spacing but clears the closed flag and both caps, although the
    // test ticks or clears no box.
    EXPECT_FALSE(road.closed);
    road.GetEndCaps(start, end);
    EXPECT_FALSE(start || end);
    {
        Tshuxingfm form({&mark});
        EXPECT_FALSE(form.TabSheet1->cbklineclose->isChecked()) << "the double form";
        // Ticking the box turns the double form into the single one; the closed flag plays no part
        // here.
        form.TabSheet1->cbklineclose->setChecked(true);
        form.okbut->click();
    }
    EXPECT_EQ(mark.form, CZheDuanLine::FormSingle);
}

TEST(TshuxingfmSizes, ClosedCompoundStaysClosed)
{
    CAllEntity compound;
    compound.SetClosed(1);
    CCurveline spline({CVklPos(0, 0), CVklPos(5, 5), CVklPos(10, 0)});
    {
        Tshuxingfm form({&compound});
        // Nothing is edited: the flag has to survive being loaded into the check box and written
        // back. The compound keeps it as a number, hence the comparison with 1.
        form.okbut->click();
    }
    EXPECT_EQ(compound.closed, 1);
    Tshuxingfm form({&spline});
    form.TabSheet1->cbklineclose->setChecked(true);
    form.okbut->click();
    EXPECT_TRUE(spline.closed);
}

TEST(TshuxingfmSizes, SeveralScaffoldsTakeTheFirstOnesSizes)
{
    CMenjia first(CRectangle(CVklPos(0, 20), CVklPos(30, 0)));
    first.postRadius = 0.75;
    first.spareWidth = 0.1;
    // The second scaffold starts 10 wide and 10 high, unlike the first, so the sizes checked below
    // can only come from the form.
    CMenjia second(CRectangle(CVklPos(100, 10), CVklPos(110, 0)));
    second.spareWidth = 0.2;
    second.spareHeight = 0.3;
    Tshuxingfm form({&first, &second});
    form.okbut->click();
    for (const CMenjia* scaffold : {&first, &second}) {
        EXPECT_NEAR(scaffold->GetWidth(), 30, 1e-9);
        EXPECT_NEAR(scaffold->GetHeight(), 20, 1e-9);
        // The post size goes through the field as a diameter, 1.50, and is halved again to 0.75.
        // OK writes the same radius to barRadius.
        EXPECT_DOUBLE_EQ(scaffold->postRadius, 0.75);
        EXPECT_DOUBLE_EQ(scaffold->barRadius, 0.75);
    }
    EXPECT_DOUBLE_EQ(first.spareWidth, 0.1) << "the second and fourth sizes stay";
    EXPECT_DOUBLE_EQ(second.spareWidth, 0.2);
    EXPECT_DOUBLE_EQ(second.spareHeight, 0.3);
    // The second scaffold takes over sizes but not the place: its top left corner stays at (100,
    // 10), and it grows to the right and downwards from there.
    ExpectNear(second.GetTopLeft(), CVklPos(100, 10));
}

TEST(TshuxingfmSizes, GrabOfTheFormWithItsSizeBlock)
{
    CMenjia scaffold(CRectangle(CVklPos(0, 20), CVklPos(30, 0)));
    scaffold.fillStyle = 7;
    Tshuxingfm form({&scaffold});
    form.HideUnitLabels();
    form.show();
    // Pending events are handled before the grab, so that layout and painting caused by show() are
    // done.
    QCoreApplication::processEvents();
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(shots);
    EXPECT_TRUE(form.grab().save(shots + QStringLiteral("/shuxingfm-scaffold.png")));
    // A parallel line shows its spacing together with three check boxes, which makes its size
    // block a good case for the overlap check below.
    CDBbreakLine parallel({CVklPos(0, 0), CVklPos(10, 0)});
    Tshuxingfm second({&parallel});
    second.HideUnitLabels();
    second.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(second.grab().save(shots + QStringLiteral("/shuxingfm-parallel.png")));
    // The block's controls do not overlap each other.
    std::vector<QWidget*> shown;
    // Direct children of the group box are taken, so the inner parts of a control are not compared
    // with the control itself. The limit of 140 leaves out the controls above the size block.
    for (QWidget* child : second.TabSheet1->gbox->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isHidden() && child->y() > 140)
            shown.push_back(child);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Starting at i + 1 compares each pair once and no control with itself.
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                << shown[i]->objectName().toStdString() << " / " << shown[j]->objectName().toStdString();
        }
    }
}

} // namespace
