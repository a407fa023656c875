// The road junction tools: the crossroads' five points and the three-way
// junction's four from the box (whichever corner comes first), its through
// road 8 below the box's top (below the bottom of a low box), the preview
// through the middle, and a cancelled form that adds nothing.
#include "commands/tools/CCreateDBCross.h"
#include "commands/tools/CCreateDBThreefork.h"

#include "document/TVklGra.h"
#include "entities/construction/CDBThreefork.h"
#include "entities/core/CBoundRect.h"
#include "entities/core/EntityTypes.h"
#include "support/PropertyFormStandIn.h"
#include "support/ToolWindowDriver.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::ExpectSamePos;
using vkl::test::PropertyFormStandIn;
using vkl::test::ToolWindowDriver;

class JunctionTools : public ::testing::Test {
protected:
    // Takes two view pixels and uses the tool's own BoxOf, so expected points come from the same
    // box the tool builds.
    CBoundRect BoxOver(QPoint a, QPoint b) const { return CCreateDBCross::BoxOf(ui.Drawing(a), ui.Drawing(b)); }
    static void ExpectPoints(const std::vector<CVklPos>& actual, const std::vector<CVklPos>& expected)
    {
        // The size check guards the indexing below. A fatal failure here leaves only this helper,
        // and the calling test carries on.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
            ExpectSamePos(actual[i], expected[i], 1e-9);
    }

    ToolWindowDriver ui;
};

TEST_F(JunctionTools, CrossroadsFromTheBoxWhicheverCornerComesFirst)
{
    PropertyFormStandIn form(true);
    const QPoint a(200, 150);
    const QPoint b(500, 400);
    // The third pair is the other diagonal, (200, 400) to (500, 150), which spans the same box.
    for (const auto& [first, second] :
         {std::pair(a, b), std::pair(b, a), std::pair(QPoint(a.x(), b.y()), QPoint(b.x(), a.y()))}) {
        ui.Document().entities.clear();
        // The selection holds pointers to the entities just removed, so it is emptied with them
        // before the next pass.
        ui.Document().selection.clear();
        CCreateDBCross& tool = ui.host.Install(std::make_unique<CCreateDBCross>());
        EXPECT_EQ(tool.GetCmdType(), 39);
        ui.Click(first);
        ui.Click(second);
        ASSERT_EQ(ui.Document().entities.size(), 1u);
        auto* cross = dynamic_cast<CDBCross*>(ui.Document().entities[0].get());
        ASSERT_NE(cross, nullptr);
        EXPECT_EQ(cross->GetType(), vkl::TypeDBCross);
        const CBoundRect box = BoxOver(a, b);
        const double xm = (box.minX + box.maxX) / 2;
        const double ym = (box.minY + box.maxY) / 2;
        // The order is left, top, centre, right, bottom, with y growing upwards. A box from (0, 0)
        // to (40, 20) gives (0, 10), (20, 20), (20, 10), (40, 10), (20, 0).
        ExpectPoints(cross->GetPointList(), {{box.minX, ym}, {xm, box.maxY}, {xm, ym}, {box.maxX, ym}, {xm, box.minY}});
        EXPECT_EQ(ui.Document().selection, vkl::EntityPtrList{cross});
        EXPECT_NE(ui.Document().modified, 0);
        EXPECT_NE(ui.host.SelectTool(), nullptr);
    }
    EXPECT_EQ(form.shown.size(), 3u);
}

TEST_F(JunctionTools, ThreeWayThroughRoadEightBelowTheTop)
{
    PropertyFormStandIn form(true);
    ui.Document().SetDisplayUnit(QStringLiteral("mm"));
    // A box of a good height, and one lower than 8 units.
    const double low = 4.0;
    for (const bool lowBox : {false, true}) {
        ui.Document().entities.clear();
        const QPoint a(200, 150);
        QPoint b(520, 420);
        // The lower corner is placed 4 drawing units under the top and turned back into a pixel;
        // only the y of that conversion is used, so the x of 0 doesn't matter.
        if (lowBox)
            b = QPoint(520, ui.ViewPixel(CVklPos(0, ui.Drawing(a).y - low)).y());
        CCreateDBThreefork& tool = ui.host.Install(std::make_unique<CCreateDBThreefork>());
        EXPECT_EQ(tool.GetCmdType(), 40);
        ui.Click(a);
        ui.Click(b);
        ASSERT_EQ(ui.Document().entities.size(), 1u);
        auto* fork = dynamic_cast<CDBThreefork*>(ui.Document().entities[0].get());
        ASSERT_NE(fork, nullptr);
        EXPECT_EQ(fork->GetType(), vkl::TypeDBThreefork);
        const CBoundRect box = BoxOver(a, b);
        const double xm = (box.minX + box.maxX) / 2;
        const double road = box.maxY - 8.0;
        // With the top at 100 the road runs at 92. In the low box the bottom is near 96, so the
        // side road from the middle runs upwards to it.
        ExpectPoints(fork->GetPointList(), {{box.minX, road}, {box.maxX, road}, {xm, road}, {xm, box.minY}});
        if (lowBox) {
            EXPECT_LT(road, box.minY);
        }
    }
}

TEST_F(JunctionTools, PreviewRunsThroughTheMiddleAndShowsNoReadout)
{
    const CCreateDBThreefork fork;
    CBoundRect box;
    box.SetCorners(0, 0, 40, 20);
    // The preview puts the road at half height, 10, whereas the finished junction would have it at
    // 20 - 8 = 12.
    ExpectPoints(fork.PreviewPoints(box), {{0, 10}, {40, 10}, {20, 10}, {20, 0}});
    const CCreateDBCross cross;
    // The crossroads has no such difference: its preview and its result are the same points.
    ExpectPoints(cross.PreviewPoints(box), cross.ResultPoints(box));

    ui.host.Install(std::make_unique<CCreateDBCross>());
    ui.Click(QPoint(200, 150));
    ui.Move(QPoint(400, 300));
    EXPECT_FALSE(ui.host.inputBoxVisible);
}

TEST_F(JunctionTools, CancelledFormAddsNothing)
{
    PropertyFormStandIn form(false);
    for (const bool threeWay : {false, true}) {
        if (threeWay)
            ui.host.Install(std::make_unique<CCreateDBThreefork>());
        else
            ui.host.Install(std::make_unique<CCreateDBCross>());
        ui.Click(QPoint(200, 150));
        ui.Click(QPoint(500, 400));
        EXPECT_TRUE(ui.Document().entities.empty());
        EXPECT_NE(ui.host.SelectTool(), nullptr);
    }
    // The form came up once for each tool, so the empty document is due to the cancel and not to
    // clicks that never completed a box.
    EXPECT_EQ(form.shown.size(), 2u);
}

} // namespace
