// The dimension-line tool: the measured points from the snapped clicks
// (the second turned onto 45° unless Shift or Ctrl is held), the first
// placement from the pair, the placement chosen while the pointer moves,
// the line through the point of the last move, the preview with its red
// dotted guides, and the right button.
#include "commands/tools/CCreateArrowLine.h"

#include "document/TVklGra.h"
#include "entities/annotation/CArrowLine.h"
#include "entities/core/EntityTypes.h"
#include "foundation/geometry/Geometry.h"
#include "support/TestCanvas.h"
#include "support/ToolWindowDriver.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vkl::test::ExpectSamePos;
using vkl::test::ToolWindowDriver;

// A pair far from the 45° directions and its box's middle.
const QPoint A(250, 400);
const QPoint B(500, 250);
const QPoint Inside(375, 330);

class DimensionTool : public ::testing::Test {
protected:
    CCreateArrowLine& Install() { return ui.host.Install(std::make_unique<CCreateArrowLine>()); }

    ToolWindowDriver ui;
};

TEST_F(DimensionTool, ThreeClicksMakeTheDimensionThroughTheLastMove)
{
    CCreateArrowLine& tool = Install();
    EXPECT_EQ(tool.GetCmdType(), 13);
    ui.Click(A);
    ui.Click(B);
    EXPECT_EQ(tool.placement, 1);
    // Straight to the right of the box: the line stays vertical.
    const QPoint through(620, 320);
    ui.Move(through);
    ui.Press(QPoint(700, 500));
    ui.Release(QPoint(700, 500));

    ASSERT_EQ(ui.Document().entities.size(), 1u);
    auto* dimension = dynamic_cast<CArrowLine*>(ui.Document().entities[0].get());
    ASSERT_NE(dimension, nullptr);
    EXPECT_EQ(dimension->GetType(), vkl::TypeArrowLine);
    ExpectSamePos(dimension->measurePoint1, ui.Drawing(A));
    ExpectSamePos(dimension->measurePoint2, ui.Drawing(B));
    EXPECT_EQ(dimension->GetPlacementMode(), CArrowLine::PlaceVertical);
    // Vertical: the line runs at the pointer's x.
    EXPECT_NEAR(dimension->GetStartPoint().x, ui.Drawing(through).x, 1e-9);
    EXPECT_NEAR(dimension->GetEndPoint().x, ui.Drawing(through).x, 1e-9);
    EXPECT_EQ(ui.Document().selection, vkl::EntityPtrList{dimension});
    EXPECT_NE(ui.host.SelectTool(), nullptr);
}

TEST_F(DimensionTool, HorizontalPairStartsInHorizontalPlacement)
{
    CCreateArrowLine& tool = Install();
    ui.Click(QPoint(250, 300));
    ui.Click(QPoint(550, 300));
    EXPECT_EQ(tool.placement, 2);
    ExpectSamePos(tool.end, tool.secondPoint);
}

TEST_F(DimensionTool, SecondPointTurnsOntoFortyFiveDegreesUnlessShift)
{
    const QPoint at44(450, 400 - static_cast<int>(std::lround(200 * std::tan(44.0 * Pi / 180.0))));
    for (const bool shift : {false, true}) {
        CCreateArrowLine& tool = Install();
        ui.Click(QPoint(250, 400));
        ui.Click(at44, shift ? Qt::ShiftModifier : Qt::KeyboardModifiers());
        const double degrees = PosAngle(tool.start, tool.secondPoint) * 180.0 / Pi;
        EXPECT_NEAR(degrees, shift ? 44.0 : 45.0, shift ? 0.2 : 1e-4);
    }
}

TEST_F(DimensionTool, ReadOutWhileTheSecondPointIsSought)
{
    ui.Document().SetDisplayUnit(QStringLiteral("mm"));
    Install();
    ui.Click(A);
    ui.Move(B);
    const CVklPos a = ui.Drawing(A);
    const CVklPos b = ui.Drawing(B);
    EXPECT_EQ(ui.host.inputBox, QStringLiteral("长度：%1 mm，与水平线夹角：%2")
                                    .arg(PosDistance(a, b), 0, 'f', 2)
                                    .arg(PosAngle(a, b) * 180.0 / Pi, 0, 'f', 2));
    EXPECT_EQ(ui.host.prompt, QStringLiteral("按下Shift键以任意角度绘制"));
}

TEST_F(DimensionTool, PointerMovesChooseThePlacement)
{
    CCreateArrowLine& tool = Install();
    ui.Click(A);
    ui.Click(B);
    // From inside the box out through its top: horizontal; then from inside
    // out through a side: vertical.
    ui.Move(Inside);
    ui.Move(QPoint(375, 200));
    EXPECT_EQ(tool.placement, 2);
    ui.Move(Inside);
    ui.Move(QPoint(560, 330));
    EXPECT_EQ(tool.placement, 1);

    // Out of the box across the measured direction, seen from the middle
    // (about 90° from it): aligned, once the previous move lay there too.
    const QPoint across(255, 125);
    ui.Move(across);
    ui.Move(across);
    EXPECT_EQ(tool.placement, 0);
    ui.Click(across);
    ASSERT_EQ(ui.Document().entities.size(), 1u);
    auto& dimension = dynamic_cast<CArrowLine&>(*ui.Document().entities[0]);
    EXPECT_EQ(dimension.GetPlacementMode(), CArrowLine::PlaceAligned);
    // Aligned: the line is parallel to the measured points.
    EXPECT_NEAR(PosAngle(dimension.GetStartPoint(), dimension.GetEndPoint()),
                PosAngle(dimension.measurePoint1, dimension.measurePoint2), 1e-9);
}

TEST_F(DimensionTool, GuidesAreRedAndDotted)
{
    Install();
    ui.Click(A);
    ui.Click(B);
    ui.Move(QPoint(620, 320));
    const QImage view = ui.window->paintbox->grab().toImage();
    QDir().mkpath(QStringLiteral("command-grabs"));
    view.save(QStringLiteral("command-grabs/dimension-guides.png"));
    // Along the box's bottom side (y = 400, from x 250 to 500) red dots with
    // gaps.
    int red = 0;
    int other = 0;
    for (int x = 300; x < 460; ++x) {
        const QRgb c = vkl::test::PixelRgb(view, x, 400);
        if (qRed(c) > 200 && qGreen(c) < 90 && qBlue(c) < 90)
            ++red;
        else
            ++other;
    }
    EXPECT_GT(red, 20);
    EXPECT_GT(other, 20);
}

TEST_F(DimensionTool, RightButtonEndsAtAnyStep)
{
    for (int clicks = 0; clicks < 3; ++clicks) {
        Install();
        const QPoint points[] = {A, B};
        for (int i = 0; i < clicks && i < 2; ++i)
            ui.Click(points[i]);
        ui.Press(Inside, {}, Qt::RightButton);
        EXPECT_NE(ui.host.SelectTool(), nullptr) << clicks;
        EXPECT_TRUE(ui.Document().entities.empty()) << clicks;
        EXPECT_FALSE(ui.host.inputBoxVisible) << clicks;
    }
}

TEST(DimensionPlacement, ZonesOfTheRule)
{
    CCreateArrowLine tool;
    tool.start = CVklPos(0, 0);
    tool.secondPoint = CVklPos(40, 20);
    const CVklPos inside(20, 10);
    const struct {
        std::int32_t from;
        CVklPos previous;
        CVklPos current;
        std::int32_t expected;
    } cases[] = {
        // Previous point across the direction and the pointer outside: aligned.
        {1, CVklPos(10, 40), CVklPos(10, 40), 0},
        {2, CVklPos(30, -20), CVklPos(30, -20), 0},
        // ... but not while the pointer is inside the box.
        {1, CVklPos(10, 40), CVklPos(20, 12), 1},
        // From inside out over the top or bottom: horizontal, from any.
        {1, inside, CVklPos(20, 20), 2},
        {0, inside, CVklPos(20, -1), 2},
        // From inside out over a side: vertical, unless already horizontal
        // and the leave is also over the top or bottom.
        {0, inside, CVklPos(41, 10), 1},
        {2, inside, CVklPos(-1, 10), 1},
        {2, inside, CVklPos(41, 25), 1},
        // Staying inside changes nothing.
        {0, inside, CVklPos(21, 11), 0},
        {2, inside, CVklPos(21, 11), 2},
        // From outside, along the measured direction: unchanged.
        {1, CVklPos(60, 30), CVklPos(70, 31), 1},
        {2, CVklPos(60, 30), CVklPos(70, 31), 2},
    };
    for (const auto& c : cases) {
        std::int32_t mode = c.from;
        tool.ChoosePlacement(mode, c.previous, c.current);
        EXPECT_EQ(mode, c.expected) << c.from << " (" << c.previous.x << "," << c.previous.y << ") (" << c.current.x
                                    << "," << c.current.y << ")";
    }
}

} // namespace
