// The property pages of the construction symbols and the polyline-based
// symbols, each on a real entity through the form: what a page shows of the
// first entity, what OK writes back after the user's edits, the fields that
// refuse a text, and each page as the user sees it.
#include "entities/annotation/CArrowDBLine.h"
#include "entities/annotation/CBiaoGaoLine.h"
#include "entities/annotation/CFlowLine.h"
#include "entities/annotation/CZhouXian.h"
#include "entities/construction/CBYBreakLine.h"
#include "entities/construction/CCircleGangjin.h"
#include "entities/construction/CGangjin.h"
#include "entities/construction/CLGangjin.h"
#include "entities/construction/CLiang.h"
#include "entities/construction/CRectangleGangjin.h"
#include "entities/construction/CTielu.h"
#include "foundation/geometry/Geometry.h"
#include "properties/TArrowDBLinePage.h"
#include "properties/TBianyuanLinePage.h"
#include "properties/TBiaoGaoLinePage.h"
#include "properties/TCircleGangjinPage.h"
#include "properties/TGangjinPage.h"
#include "properties/TLGangjinPage.h"
#include "properties/TLiangPage.h"
#include "properties/TRectGangjinPage.h"
#include "properties/TShuxingGeneralPage.h"
#include "properties/TTieluPage.h"
#include "properties/TZhouXianPage.h"
#include "properties/Tshuxingfm.h"
#include "support/PropertyPageDriver.h"
#include "support/TestPrompts.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using vkl::test::ChooseItem;
using vkl::test::ClickOn;
using vkl::test::TypeInto;

// The texts of the prompts recorded so far. Tests compare the whole list with a list of one, which
// pins both the wording and the number: a check that went on after its first refusal and prompted
// again would fail.
std::vector<QString> PromptTexts()
{
    return vkl::test::Prompts().Texts();
}

// ---- Beam ----

TEST(BeamPage, SkewedBoxComesBackSquareFromItsTopLeftCorner)
{
    // Top edge along 30 degrees, left edge leaning away from the normal.
    const CVklPos tl(10, 20);
    const double a = Pi / 6;
    const CVklPos tr = PolarPos(tl, 40, a);
    // The left edge points to 30 - 90 + 17.2 = -42.8 degrees, because 0.3 radians are about 17.2
    // degrees. The corner therefore measures about 72.8 degrees instead of 90.
    const CVklPos bl = PolarPos(tl, 25, a - Pi / 2 + 0.3);
    // The fourth corner is 40 from the bottom left along the top edge's direction, so the box is a
    // parallelogram. The corners are passed as top left, bottom right, bottom left, top right.
    CLiang beam(CRectangle(tl, PolarPos(bl, 40, a), bl, tr));
    beam.slabThickness = 5;
    beam.webWidth = 12;
    beam.beamKind = CLiang::BeamEdge;
    Tshuxingfm form({&beam});
    TLiangPage& page = *form.tabLiang;
    EXPECT_EQ(form.pageshuxing->currentWidget(), &page);
    EXPECT_EQ(page.edtLbWidth->text(), QStringLiteral("40.00"));
    // The height shown is the length of the slanting left edge, 25, and not the distance between
    // top and bottom edge, which would be about 23.9.
    EXPECT_EQ(page.edtljmHeight->text(), QStringLiteral("25.00"));
    EXPECT_EQ(page.edtlbHD->text(), QStringLiteral("5.00"));
    EXPECT_EQ(page.edtljmWidth->text(), QStringLiteral("12.00"));
    EXPECT_EQ(page.rgLiangtype->ItemIndex(), CLiang::BeamEdge);
    form.show();
    // Only width, slab thickness and kind are edited. The height and web width are left alone, to
    // show that unedited fields come back with the values they were loaded with.
    TypeInto(page.edtLbWidth, QStringLiteral("50"));
    TypeInto(page.edtlbHD, QStringLiteral("6"));
    ChooseItem(page.rgLiangtype, CLiang::BeamIndependent);
    form.okbut->click();
    EXPECT_TRUE(SamePos(beam.GetTopLeft(), tl));
    EXPECT_NEAR(PosDistance(beam.GetTopLeft(), beam.GetTopRight()), 50, 1e-9);
    // The top edge keeps its direction of 30 degrees and its start, so the new width moves only
    // the top right corner along it. The squaring is done by the left edge.
    EXPECT_NEAR(PosAngle(beam.GetTopLeft(), beam.GetTopRight()), a, 1e-9);
    EXPECT_NEAR(PosDistance(beam.GetTopLeft(), beam.GetBottomLeft()), 25, 1e-9);
    const CVklPos top = beam.GetTopRight() - beam.GetTopLeft();
    const CVklPos left = beam.GetBottomLeft() - beam.GetTopLeft();
    // A zero dot product proves the right angle but not the side on which the left edge lies. The
    // cross product below settles that: 50 * 25 * sin(-90 degrees) = -1250.
    EXPECT_NEAR(top.x * left.x + top.y * left.y, 0.0, 1e-9) << "square corner";
    // With three corners fixed, the fourth must complete the parallelogram; otherwise the box
    // would have a square corner at the top left only.
    EXPECT_TRUE(SamePos(beam.GetBottomRight(), beam.GetBottomLeft() + top));
    EXPECT_NEAR(top.x * left.y - top.y * left.x, -50 * 25, 1e-6) << "the left edge turned clockwise from the top";
    EXPECT_DOUBLE_EQ(beam.slabThickness, 6);
    EXPECT_DOUBLE_EQ(beam.webWidth, 12);
    EXPECT_EQ(beam.beamKind, CLiang::BeamIndependent);
}

TEST(BeamPage, EveryFieldIsCheckedInItsOrder)
{
    CLiang beam(CRectangle(CVklPos(0, 10), CVklPos(20, 0)));
    Tshuxingfm form({&beam});
    TLiangPage& page = *form.tabLiang;
    form.show();
    // Two fields are bad at once, so the focus tells which is checked first. The empty text also
    // shows that an empty field is refused and not read as 0.
    page.edtljmHeight->setText(QStringLiteral("h"));
    page.edtlbHD->setText(QString());
    form.okbut->click();
    EXPECT_EQ(PromptTexts(), std::vector<QString>{QStringLiteral("请输入数字!")});
    EXPECT_EQ(form.focusWidget(), page.edtlbHD) << "the thickness comes before the height";
    // The corner is still where it was built, so the refusal came before the box was written.
    EXPECT_TRUE(SamePos(beam.GetBottomRight(), CVklPos(20, 0)));
}

// ---- Rebar ----

TEST(RebarPage, HookEndsShowAsBoxesAndGoBack)
{
    // The four values of hookEnds match the four states of two boxes one to one, so nothing is
    // lost between loading and OK. The start belongs to the left box and the end to the right one.
    const struct {
        std::int32_t ends;
        bool left;
        bool right;
    } shown[] = {{CGangjin::HookBothEnds, true, true},
                 {CGangjin::HookStartOnly, true, false},
                 {CGangjin::HookEndOnly, false, true},
                 {CGangjin::HookNoEnd, false, false}};
    // Each case has its own bar and form, so no box state carries over from the case before. OK is
    // pressed without an edit, which tests the mapping in both directions.
    for (const auto& c : shown) {
        CGangjin bar(CVklPos(0, 0), CVklPos(30, 40));
        bar.hookEnds = c.ends;
        Tshuxingfm form({&bar});
        EXPECT_EQ(form.tabGangjin->chkGangjinLeft->isChecked(), c.left) << c.ends;
        EXPECT_EQ(form.tabGangjin->chkGangjinRight->isChecked(), c.right) << c.ends;
        form.okbut->click();
        EXPECT_EQ(bar.hookEnds, c.ends) << "untouched boxes keep the ends";
    }
    // The second part changes a box by a mouse click on the shown form. From no hook, ticking the
    // right box alone must give a hook at the end point only.
    CGangjin bar(CVklPos(0, 0), CVklPos(30, 40));
    bar.hookEnds = CGangjin::HookNoEnd;
    Tshuxingfm form({&bar});
    form.show();
    ClickOn(form.tabGangjin->chkGangjinRight);
    form.okbut->click();
    EXPECT_EQ(bar.hookEnds, CGangjin::HookEndOnly);
}

TEST(RebarPage, LengthIsLaidAlongTheBarAndACollapsedBarAlongTheXAxis)
{
    // The bar runs 6 across and 8 up, so its length is 10 and its direction (0.6, 0.8). A length
    // of 20 keeps the start and puts the end at (1 + 12, 2 + 16) = (13, 18).
    CGangjin bar(CVklPos(1, 2), CVklPos(7, 10));
    bar.hookRadius = 1.25;
    Tshuxingfm form({&bar});
    TGangjinPage& page = *form.tabGangjin;
    EXPECT_EQ(form.pageshuxing->currentWidget(), &page);
    EXPECT_EQ(page.edtGangjinLength->text(), QStringLiteral("10.00"));
    EXPECT_EQ(page.edtWgRadius->text(), QStringLiteral("1.25"));
    form.show();
    TypeInto(page.edtGangjinLength, QStringLiteral("20"));
    TypeInto(page.edtWgRadius, QStringLiteral("3"));
    form.okbut->click();
    EXPECT_TRUE(SamePos(bar.startPoint, CVklPos(1, 2)));
    EXPECT_TRUE(SamePos(bar.endPoint, CVklPos(13, 18)));
    EXPECT_DOUBLE_EQ(bar.hookRadius, 3);

    // Both points are the same, so there is no direction to keep. The new length goes along the
    // positive x axis: 5 from (4, 4) gives (9, 4).
    CGangjin collapsed(CVklPos(4, 4), CVklPos(4, 4));
    Tshuxingfm again({&collapsed});
    again.tabGangjin->edtGangjinLength->setText(QStringLiteral("5"));
    again.okbut->click();
    EXPECT_TRUE(SamePos(collapsed.endPoint, CVklPos(9, 4)));
}

TEST(RebarPage, HookFieldCaptionFollowsTheHookKind)
{
    CGangjin bar(CVklPos(0, 0), CVklPos(10, 0));
    bar.hookKind = CGangjin::HookStraight;
    Tshuxingfm form({&bar});
    TGangjinPage& page = *form.tabGangjin;
    EXPECT_EQ(page.rgGangjinMode->ItemIndex(), CGangjin::HookStraight);
    // The same field serves both hook kinds: its caption names a length for the straight hook and
    // a radius for the curved one. Loading the entity must set the caption as well as the choice.
    EXPECT_EQ(page.lblWgRadius->text(), QStringLiteral("直钩长度："));
    form.show();
    ChooseItem(page.rgGangjinMode, CGangjin::HookCurved);
    // The caption changes as soon as the kind is chosen, before OK, while the bar itself still
    // holds the old kind.
    EXPECT_EQ(page.lblWgRadius->text(), QStringLiteral("弯钩半径："));
    // A lone minus sign is refused here, while the lenient reading of unchecked fields turns the
    // same text into 0.
    TypeInto(page.edtWgRadius, QStringLiteral("-"));
    form.okbut->click();
    EXPECT_EQ(PromptTexts(), std::vector<QString>{QStringLiteral("请输入数字!")});
    EXPECT_EQ(form.focusWidget(), page.edtWgRadius);
    // The choice was valid, but one refused field holds back everything on the page, so the bar
    // keeps its straight hook.
    EXPECT_EQ(bar.hookKind, CGangjin::HookStraight);
    // The form stays usable after a refusal. The corrected text lets the second OK through, and
    // the kind chosen earlier is then written without being chosen again.
    TypeInto(page.edtWgRadius, QStringLiteral("2"));
    form.okbut->click();
    EXPECT_EQ(bar.hookKind, CGangjin::HookCurved);
}

// ---- Stirrups ----

TEST(CircularStirrupPage, RadiusAndHookGoBack)
{
    // The first point is the centre and the second lies on the circle, so the points (5, 5) and
    // (5, 9) give a radius of 4.
    CCircleGangjin stirrup(CVklPos(5, 5), CVklPos(5, 9));
    stirrup.hookRadius = 0.5;
    Tshuxingfm form({&stirrup});
    TCircleGangjinPage& page = *form.tabCircleGangjin;
    EXPECT_EQ(form.pageshuxing->currentWidget(), &page);
    EXPECT_EQ(page.edtGangjinRadius->text(), QStringLiteral("4.00"));
    // The two fields are formatted differently: the radius has two fixed decimals, "4.00", and the
    // hook only the digits it needs, "0.5".
    EXPECT_EQ(page.edtCircleWgradius->text(), QStringLiteral("0.5"));
    form.show();
    TypeInto(page.edtGangjinRadius, QStringLiteral("6.5"));
    TypeInto(page.edtCircleWgradius, QStringLiteral("1"));
    form.okbut->click();
    // The radius follows from two points and is compared with a tolerance, while the hook is a
    // plain stored number that must come back exactly.
    EXPECT_NEAR(stirrup.GetRadius(), 6.5, 1e-9);
    EXPECT_TRUE(SamePos(stirrup.startPoint, CVklPos(5, 5))) << "the centre stays";
    EXPECT_DOUBLE_EQ(stirrup.hookRadius, 1);
}

TEST(RectangularStirrupPage, SizesAndHookLengthGoBack)
{
    // The corners (0, 10) and (20, 0) give a box 20 wide and 10 high. The field called length
    // shows the width and the field called width shows the height.
    CRectangleGangjin stirrup(CRectangle(CVklPos(0, 10), CVklPos(20, 0)));
    stirrup.hookLength = 4;
    Tshuxingfm form({&stirrup});
    TRectGangjinPage& page = *form.tabRectGangjin;
    EXPECT_EQ(form.pageshuxing->currentWidget(), &page);
    EXPECT_EQ(page.edtRectWgLength->text(), QStringLiteral("4.00"));
    EXPECT_EQ(page.edtRectGangjinLength->text(), QStringLiteral("20.00"));
    EXPECT_EQ(page.edtRectGangjinWidth->text(), QStringLiteral("10.00"));
    form.show();
    TypeInto(page.edtRectGangjinLength, QStringLiteral("30"));
    TypeInto(page.edtRectGangjinWidth, QStringLiteral("15"));
    TypeInto(page.edtRectWgLength, QStringLiteral("2.5"));
    form.okbut->click();
    // The typed sizes go to the same sides they were shown for, 30 to the width and 15 to the
    // height. Swapping them anywhere on the way would fail here.
    EXPECT_NEAR(stirrup.GetWidth(), 30, 1e-9);
    EXPECT_NEAR(stirrup.GetHeight(), 15, 1e-9);
    EXPECT_DOUBLE_EQ(stirrup.hookLength, 2.5);
}

TEST(LStirrupPage, LegsAreHeldWithinTheBox)
{
    CLGangjin stirrup(CRectangle(CVklPos(0, 10), CVklPos(20, 0)));
    stirrup.hookRadius = 1;
    Tshuxingfm form({&stirrup});
    TLGangjinPage& page = *form.tabLGangjin;
    EXPECT_EQ(form.pageshuxing->currentWidget(), &page);
    EXPECT_EQ(page.rgLGangjinMode->ItemIndex(), CLGangjin::SideLeft);
    EXPECT_EQ(page.edtLGangjinLength->text(), QStringLiteral("20.00"));
    EXPECT_EQ(page.edtLGangjinWidth->text(), QStringLiteral("10.00"));
    // Neither leg is set by the test, so these are the sizes the stirrup starts with. In this box
    // of 20 by 10 they equal half of each side, 10 and 5.
    EXPECT_EQ(page.edtV_Width->text(), QStringLiteral("10.00"));
    EXPECT_EQ(page.edtH_Height->text(), QStringLiteral("5.00"));
    form.show();
    ChooseItem(page.rgLGangjinMode, CLGangjin::SideRight);
    // 30 is longer than the box's 20 and must be cut down to 20, without a prompt. The 4 typed
    // next lies within the height of 10 and must be stored as typed, so the limit changes only
    // what exceeds it.
    TypeInto(page.edtV_Width, QStringLiteral("30"));
    TypeInto(page.edtH_Height, QStringLiteral("4"));
    TypeInto(page.edtLGangjinWg, QStringLiteral("1.5"));
    form.okbut->click();
    EXPECT_EQ(stirrup.side, CLGangjin::SideRight);
    EXPECT_DOUBLE_EQ(stirrup.verticalLegWidth, 20) << "at most the box's length";
    EXPECT_DOUBLE_EQ(stirrup.horizontalLegHeight, 4);
    EXPECT_DOUBLE_EQ(stirrup.hookRadius, 1.5);
}

TEST(LStirrupPage, CheckRunsInItsOrderAndWritesNothingOnFailure)
{
    CLGangjin stirrup(CRectangle(CVklPos(0, 10), CVklPos(20, 0)));
    Tshuxingfm form({&stirrup});
    TLGangjinPage& page = *form.tabLGangjin;
    form.show();
    // Both the vertical leg and the hook hold junk, and the focus lands on the hook, which is
    // therefore checked before the leg.
    page.edtV_Width->setText(QStringLiteral("x"));
    page.edtLGangjinWg->setText(QStringLiteral("y"));
    // This length is a valid number and comes before the hook in the check order, yet the box must
    // stay 20 wide: passing its own check is not enough for a field to be written.
    page.edtLGangjinLength->setText(QStringLiteral("40"));
    form.okbut->click();
    EXPECT_EQ(form.focusWidget(), page.edtLGangjinWg);
    EXPECT_NEAR(stirrup.GetWidth(), 20, 1e-9);
}

// ---- Edge line, railway, wide arrow ----

TEST(EdgeLinePage, DegreesShownRadiansStoredAndBothFiguresTakeTheFirstOnesSize)
{
    CBYBreakLine line({{0, 0}, {50, 0}, {50, 30}});
    // The entity stores radians and the page shows degrees, so Pi / 2 loads as "90" and a typed 45
    // is stored as Pi / 4.
    line.tickAngle = Pi / 2;
    // The two figures start with different sizes so that the test can tell which one the page
    // loads. It shows 1.5 and 4 from the start figure, and OK writes them to the end figure over
    // its 3 and 8.
    line.startFigureWidth = 1.5;
    line.startFigureHeight = 4;
    line.endFigureWidth = 3;
    line.endFigureHeight = 8;
    Tshuxingfm form({&line});
    TBianyuanLinePage& page = *form.tabbianyuanline;
    EXPECT_EQ(form.pageshuxing->currentWidget(), &page);
    EXPECT_TRUE(page.cbkbyline_showentity->isChecked());
    EXPECT_EQ(page.edtbyline_angle->text(), QStringLiteral("90"));
    EXPECT_EQ(page.edtbyportwidth->text(), QStringLiteral("1.5"));
    EXPECT_EQ(page.edtbyportheight->text(), QStringLiteral("4"));
    form.show();
    TypeInto(page.edtbyline_angle, QStringLiteral("45"));
    // The interval is read leniently: a text without a number at its start becomes 0 and does not
    // stop OK. The tick lengths and figure sizes on the same page are checked instead.
    TypeInto(page.edtbyline_interval, QStringLiteral("间距"));
    TypeInto(page.edtbyline_length1, QStringLiteral("2.5"));
    form.okbut->click();
    EXPECT_DOUBLE_EQ(line.tickAngle, Pi / 4);
    EXPECT_DOUBLE_EQ(line.interval, 0) << "junk reads as 0";
    EXPECT_DOUBLE_EQ(line.tickLength1, 2.5);
    EXPECT_DOUBLE_EQ(line.endFigureWidth, 1.5);
    EXPECT_DOUBLE_EQ(line.endFigureHeight, 4);
    // The test leaves the box as it was loaded. Ticked, it stands for figures at both ends.
    EXPECT_EQ(line.endFigures, CBYBreakLine::FiguresBothEnds);
}

TEST(EdgeLinePage, OneFigureOpensUncheckedAndIsStoredAsNone)
{
    CBYBreakLine line({{0, 0}, {50, 0}});
    // One box cannot express a figure at the first end only. Such a line loads unticked, and since
    // unticked is stored as no figures, OK changes the line although the user did not touch the
    // box.
    line.endFigures = CBYBreakLine::FiguresFirstEnd;
    Tshuxingfm form({&line});
    TBianyuanLinePage& page = *form.tabbianyuanline;
    EXPECT_FALSE(page.cbkbyline_showentity->isChecked());
    form.show();
    // In a checked field the whole text has to be a number, so the trailing unit is refused. The
    // lenient reading would have taken the number in front of it.
    TypeInto(page.edtbyportheight, QStringLiteral("4mm"));
    // Another page is brought to the front before OK. Otherwise the page check below would pass
    // even if the form never switched to the page with the refused field.
    form.pageshuxing->setCurrentWidget(form.TabSheet1);
    form.okbut->click();
    EXPECT_EQ(PromptTexts(), std::vector<QString>{QStringLiteral("请输入数字!")});
    EXPECT_EQ(form.pageshuxing->currentWidget(), &page);
    EXPECT_EQ(form.focusWidget(), page.edtbyportheight);
    TypeInto(page.edtbyportheight, QStringLiteral("4"));
    form.okbut->click();
    // The refused attempt left the form open, and this second one goes through.
    EXPECT_EQ(line.endFigures, CBYBreakLine::FiguresNone);
}

TEST(RailwayPage, SpacingAndSectionLengthGoBack)
{
    CTielu railway({{0, 0}, {100, 0}});
    // The spacing and the section length differ, both as loaded and as typed, so exchanging the
    // two fields would show in either direction.
    railway.spacing = 2.5;
    railway.sectionLength = 8;
    Tshuxingfm form({&railway});
    TTieluPage& page = *form.tabTielu;
    EXPECT_EQ(form.pageshuxing->currentWidget(), &page);
    EXPECT_EQ(page.edtTieluWidth->text(), QStringLiteral("2.50"));
    EXPECT_EQ(page.edtLinvB_W->text(), QStringLiteral("8.00"));
    form.show();
    TypeInto(page.edtTieluWidth, QStringLiteral("3"));
    TypeInto(page.edtLinvB_W, QStringLiteral("12"));
    form.okbut->click();
    EXPECT_DOUBLE_EQ(railway.spacing, 3);
    EXPECT_DOUBLE_EQ(railway.sectionLength, 12);
}

TEST(WideArrowPage, BandWidthThatIsNoNumberIsRefusedOnThisPage)
{
    CArrowDBLine arrow({{0, 0}, {40, 0}});
    arrow.spacing = 3;
    Tshuxingfm form({&arrow});
    TArrowDBLinePage& page = *form.tabArrowdbLine;
    EXPECT_EQ(form.pageshuxing->currentWidget(), &page);
    EXPECT_EQ(page.edtArrowdbLine_inv->text(), QStringLiteral("3"));
    EXPECT_EQ(page.rgArrowdbLinept->ItemIndex(), CArrowDBLine::ArrowAtEnd);
    form.show();
    // The junk is joined by a valid change to a check box. If the page wrote its boxes before
    // checking its text, singleLine would already be true after the refusal.
    TypeInto(page.edtArrowdbLine_inv, QStringLiteral("x"));
    ClickOn(page.chkSingleLineArrow);
    form.pageshuxing->setCurrentWidget(form.TabSheet1);
    form.okbut->click();
    EXPECT_EQ(PromptTexts(), std::vector<QString>{QStringLiteral("请输入数字!")});
    // The first record is the refusal; its caption is checked as well as its text.
    EXPECT_EQ(vkl::test::Prompts().Records()[0].caption, QStringLiteral("警告"));
    EXPECT_EQ(form.pageshuxing->currentWidget(), &page);
    EXPECT_EQ(form.focusWidget(), page.edtArrowdbLine_inv);
    EXPECT_FALSE(arrow.singleLine) << "nothing written";
    EXPECT_DOUBLE_EQ(arrow.spacing, 3);
}

TEST(WideArrowPage, ArrowBandAndCapsGoBackToArrowsAndConnectors)
{
    CFlowLine connector({{0, 0}, {0, 40}, {30, 40}});
    // Only the start cap is set and the page shows the first entity, so the first box loads ticked
    // and the second empty.
    connector.SetEndCaps(true, false);
    CFlowLine second({{0, 0}, {10, 0}});
    // Both entities are of one class, so the form keeps their special page in front and OK writes
    // to both of them.
    Tshuxingfm form({&connector, &second});
    TArrowDBLinePage& page = *form.tabArrowdbLine;
    EXPECT_EQ(form.pageshuxing->currentWidget(), &page);
    EXPECT_TRUE(page.chkArrowdbLinefengkou1->isChecked());
    EXPECT_FALSE(page.chkArrowdbLinefengkou2->isChecked());
    form.show();
    ChooseItem(page.rgArrowdbLinept, CArrowDBLine::ArrowAtBothEnds);
    // This angle is stored as typed, in degrees, unlike the tick angle of the edge line page,
    // which is converted to radians.
    TypeInto(page.edtArrowdblineangle, QStringLiteral("30"));
    TypeInto(page.edtArrowdblinelength, QStringLiteral("6"));
    TypeInto(page.edtArrowdbLine_inv, QStringLiteral("1.5"));
    ClickOn(page.chkArrowdbLineFill);
    // The second cap is switched on by hand and the first stays ticked from loading. Both lines
    // must end up with two caps, also the second line, whose own caps were never shown.
    ClickOn(page.chkArrowdbLinefengkou2);
    form.okbut->click();
    for (const CFlowLine* line : {&connector, &second}) {
        EXPECT_EQ(line->arrowPosition, CArrowDBLine::ArrowAtBothEnds);
        EXPECT_DOUBLE_EQ(line->arrowAngle, 30);
        EXPECT_DOUBLE_EQ(line->arrowLength, 6);
        EXPECT_DOUBLE_EQ(line->spacing, 1.5);
        // The fill box was clicked once from its loaded state, so the result is the opposite of
        // the default. Comparing with a fresh object keeps the test independent of what that
        // default is.
        EXPECT_EQ(line->arrowFilled, !CFlowLine().arrowFilled);
        // GetEndCaps returns its results through these two variables. They start as false, so a
        // call that left them alone could not pass as two caps.
        bool start = false;
        bool end = false;
        line->GetEndCaps(start, end);
        EXPECT_TRUE(start);
        EXPECT_TRUE(end);
    }
}

TEST(WideArrowPage, ArrowWithConnectorAreTwoKindsAndShowTheGeneralPageOnly)
{
    CArrowDBLine arrow({{0, 0}, {40, 0}});
    CFlowLine connector({{0, 0}, {0, 40}});
    arrow.spacing = 3;
    // An arrow and a connector each have this page when selected alone, but mixed they are two
    // kinds. The tab is then hidden and the general page stands in front.
    Tshuxingfm form({&arrow, &connector});
    EXPECT_EQ(form.pageshuxing->currentWidget(), form.TabSheet1);
    EXPECT_FALSE(form.pageshuxing->isTabVisible(form.pageshuxing->indexOf(form.tabArrowdbLine)));
    // The hidden page still has its controls, so a text can be put into one. OK must pass this
    // page over, and the arrow keeps its 3.
    form.tabArrowdbLine->edtArrowdbLine_inv->setText(QStringLiteral("9"));
    form.okbut->click();
    EXPECT_DOUBLE_EQ(arrow.spacing, 3);
}

// ---- The input check ----

TEST(CheckedFields, EachRefusesJunkOnItsOwnPageAndNothingIsWritten)
{
    const CRectangle box(CVklPos(0, 10), CVklPos(20, 0));
    const std::vector<CVklPos> polyline{{0, 0}, {40, 0}};
    using Make = std::function<std::unique_ptr<CEntity>()>;
    using Field = std::function<QLineEdit*(Tshuxingfm&)>;
    // Each case lists how to make an entity, the page it opens and that page's checked fields in
    // the order of the check. The order matters, because the loop below relies on it to predict
    // which field is refused. The fields are functions of the form, since the controls exist only
    // once a form has been built. Makers that use the shared box or polyline capture them by
    // reference and run only within this test.
    const struct {
        Make make;
        const char* page;
        std::vector<Field> fields;
    } cases[] = {
        {[&] { return std::make_unique<CLiang>(box); },
         "tabLiang",
         {[](Tshuxingfm& f) { return f.tabLiang->edtLbWidth; }, [](Tshuxingfm& f) { return f.tabLiang->edtlbHD; },
          [](Tshuxingfm& f) { return f.tabLiang->edtljmWidth; },
          [](Tshuxingfm& f) { return f.tabLiang->edtljmHeight; }}},
        {[] { return std::make_unique<CGangjin>(CVklPos(0, 0), CVklPos(10, 0)); },
         "tabGangjin",
         {[](Tshuxingfm& f) { return f.tabGangjin->edtWgRadius; },
          [](Tshuxingfm& f) { return f.tabGangjin->edtGangjinLength; }}},
        {[] { return std::make_unique<CCircleGangjin>(CVklPos(0, 0), CVklPos(5, 0)); },
         "tabCircleGangjin",
         {[](Tshuxingfm& f) { return f.tabCircleGangjin->edtGangjinRadius; },
          [](Tshuxingfm& f) { return f.tabCircleGangjin->edtCircleWgradius; }}},
        {[&] { return std::make_unique<CRectangleGangjin>(box); },
         "tabRectGangjin",
         {[](Tshuxingfm& f) { return f.tabRectGangjin->edtRectWgLength; },
          [](Tshuxingfm& f) { return f.tabRectGangjin->edtRectGangjinLength; },
          [](Tshuxingfm& f) { return f.tabRectGangjin->edtRectGangjinWidth; }}},
        {[&] { return std::make_unique<CLGangjin>(box); },
         "tabLGangjin",
         {[](Tshuxingfm& f) { return f.tabLGangjin->edtH_Height; },
          [](Tshuxingfm& f) { return f.tabLGangjin->edtLGangjinLength; },
          [](Tshuxingfm& f) { return f.tabLGangjin->edtLGangjinWg; },
          [](Tshuxingfm& f) { return f.tabLGangjin->edtLGangjinWidth; },
          [](Tshuxingfm& f) { return f.tabLGangjin->edtV_Width; }}},
        {[] { return std::make_unique<CZhouXian>(CVklPos(0, 0), CVklPos(0, 30)); }, "tabZhouXian", {[](Tshuxingfm& f) {
             return f.tabZhouXian->edtZhouXianCircle;
         }}},
        {[] { return std::make_unique<CBiaoGaoLine>(CVklPos(0, 0), CVklPos(20, 0)); },
         "tabBiaoGaoLine",
         {[](Tshuxingfm& f) { return f.tabBiaoGaoLine->edtBiaoGaoLineHeight; }}},
        {[&] { return std::make_unique<CBYBreakLine>(polyline); },
         "tabbianyuanline",
         {[](Tshuxingfm& f) { return f.tabbianyuanline->edtbyline_length1; },
          [](Tshuxingfm& f) { return f.tabbianyuanline->edtbyline_length2; },
          [](Tshuxingfm& f) { return f.tabbianyuanline->edtbyportwidth; },
          [](Tshuxingfm& f) { return f.tabbianyuanline->edtbyportheight; }}},
        {[&] { return std::make_unique<CTielu>(polyline); },
         "tabTielu",
         {[](Tshuxingfm& f) { return f.tabTielu->edtLinvB_W; },
          [](Tshuxingfm& f) { return f.tabTielu->edtTieluWidth; }}},
        {[&] { return std::make_unique<CArrowDBLine>(polyline); },
         "tabArrowdbLine",
         {[](Tshuxingfm& f) { return f.tabArrowdbLine->edtArrowdblineangle; },
          [](Tshuxingfm& f) { return f.tabArrowdbLine->edtArrowdblinelength; },
          [](Tshuxingfm& f) { return f.tabArrowdbLine->edtArrowdbLine_inv; }}},
    };
    for (const auto& c : cases) {
        for (std::size_t i = 0; i < c.fields.size(); ++i) {
            // The prompt record is shared by all rounds of the loop. Without clearing it, the
            // second round would find two texts where one is expected.
            vkl::test::Prompts().Clear();
            // Every round builds a new entity and form, so junk from one field cannot disturb the
            // test of the next.
            const std::unique_ptr<CEntity> entity = c.make();
            entity->penWidth = 0.5f;
            Tshuxingfm form({entity.get()});
            QLineEdit* field = c.fields[i](form);
            form.show();
            // A valid edit on the general page accompanies the junk. The pen width must still be
            // 0.5 at the end, which proves that a refusal on one page also stops the writing of
            // the others.
            form.TabSheet1->edtLinewidth->setText(QStringLiteral("2"));
            // This field and every later one hold junk; this one is named.
            for (std::size_t j = i; j < c.fields.size(); ++j)
                c.fields[j](form)->setText(j == i ? QStringLiteral("1,5") : QStringLiteral("?"));
            // The general page is put in front, so the form has to bring the refusing page forward
            // by itself.
            form.pageshuxing->setCurrentWidget(form.TabSheet1);
            form.okbut->click();
            // The page and field names go into each message, because all rounds share the same
            // lines of code and could not be told apart otherwise.
            const std::string where = std::string(c.page) + " " + field->objectName().toStdString();
            EXPECT_EQ(PromptTexts(), std::vector<QString>{QStringLiteral("请输入数字!")}) << where;
            EXPECT_EQ(form.pageshuxing->currentWidget()->objectName(), QString::fromLatin1(c.page)) << where;
            EXPECT_EQ(form.focusWidget(), field) << where;
            // A refusal must leave the form open so that the user can correct the text.
            EXPECT_TRUE(form.isVisible()) << where;
            EXPECT_FLOAT_EQ(entity->penWidth, 0.5f) << where;
        }
    }
}

// ---- What the user sees ----

TEST(SymbolPages, LookRight)
{
    CLiang beam(CRectangle(CVklPos(0, 10), CVklPos(20, 0)));
    CGangjin bar(CVklPos(0, 0), CVklPos(30, 0));
    CCircleGangjin circle(CVklPos(0, 0), CVklPos(5, 0));
    CRectangleGangjin box(CRectangle(CVklPos(0, 10), CVklPos(20, 0)));
    CLGangjin ell(CRectangle(CVklPos(0, 10), CVklPos(20, 0)));
    CBYBreakLine edge({{0, 0}, {50, 0}});
    CTielu railway({{0, 0}, {100, 0}});
    CArrowDBLine arrow({{0, 0}, {40, 0}});
    // The entities live in the test and the rows only point at them, so they must be declared
    // before the table. One string per row serves both as the expected page name and as the name
    // handed to GrabPage.
    const struct {
        CEntity* entity;
        const char* file;
    } cases[] = {{&beam, "tabLiang"},      {&bar, "tabGangjin"},      {&circle, "tabCircleGangjin"},
                 {&box, "tabRectGangjin"}, {&ell, "tabLGangjin"},     {&edge, "tabbianyuanline"},
                 {&railway, "tabTielu"},   {&arrow, "tabArrowdbLine"}};
    for (const auto& c : cases) {
        Tshuxingfm form({c.entity});
        // The front page is fetched as a plain widget and cast to the page type that GrabPage
        // takes here; the cast gives null if it is something else.
        auto* page = qobject_cast<TShuxingPage*>(form.pageshuxing->currentWidget());
        // A null page would be used in the very next lines, so this check ends the test at once
        // instead of only recording a failure.
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->objectName(), QString::fromLatin1(c.file));
        // GrabPage returns a list of texts, and only an empty list passes. Comparing the whole
        // list prints its entries when the check fails.
        EXPECT_EQ(vkl::test::GrabPage(form, page, QString::fromLatin1(c.file)), std::vector<std::string>{}) << c.file;
    }
}

} // namespace
