// The tools that build an entity of the polyline family from the clicked
// vertices: polygon, double line, arrow band, edge line, railway, road and
// text line. Each builds its own entity on "完成" (the property form opening
// at once for all but the polygon), nothing from one vertex; each previews
// what it will build, the polygon as the open polyline, the road with the
// same rounded corners as its result.
#include "commands/tools/CCreateArrowdbLine.h"
#include "commands/tools/CCreateBYBreakLine.h"
#include "commands/tools/CCreateDBLineArc.h"
#include "commands/tools/CCreateDBline.h"
#include "commands/tools/CCreatePolygon.h"
#include "commands/tools/CCreateTielu.h"
#include "commands/tools/CCreateZBreakLine.h"
#include "document/TVklGra.h"
#include "entities/construction/CDBLineArc.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/EntityTypes.h"
#include "foundation/draw/ZCanvas.h"
#include "support/PropertyFormStandIn.h"
#include "support/TestCanvas.h"
#include "support/ToolWindowDriver.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using vkl::test::PropertyFormStandIn;
using vkl::test::ToolWindowDriver;

// Three vertices whose segments are far from the 45° directions and from
// one another's horizontals and verticals, so no snap moves them.
const QPoint A(150, 120);
const QPoint B(380, 190);
const QPoint C(470, 420);

struct ToolCase {
    const char* name;
    std::int32_t tool;
    std::int32_t type;
    bool form;
    std::function<std::unique_ptr<CCreateBreakLine>()> make;
};

const ToolCase Cases[] = {
    {"polygon", 11, vkl::TypePolygon, false, [] { return std::make_unique<CCreatePolygon>(); }},
    {"double line", 9, vkl::TypeDBbreakLine, true, [] { return std::make_unique<CCreateDBline>(); }},
    {"arrow band", 14, vkl::TypeArrowDBLine, true, [] { return std::make_unique<CCreateArrowdbLine>(); }},
    {"edge line", 17, vkl::TypeBYBreakLine, true, [] { return std::make_unique<CCreateBYBreakLine>(); }},
    {"railway", 37, vkl::TypeTielu, true, [] { return std::make_unique<CCreateTielu>(); }},
    {"road", 38, vkl::TypeDBLineArc, true, [] { return std::make_unique<CCreateDBLineArc>(); }},
    {"text line", 12, vkl::TypeZBreakLine, true, [] { return std::make_unique<CCreateZBreakLine>(); }},
};

class PolylineEntityTool : public ::testing::Test {
protected:
    QImage View() const { return ui.window->paintbox->grab().toImage(); }
    static int Changed(const QImage& before, const QImage& after, QRect area)
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += before.pixel(x, y) != after.pixel(x, y);
        return n;
    }

    ToolWindowDriver ui;
};

TEST_F(PolylineEntityTool, EachBuildsItsEntityAndOpensTheFormAsItShould)
{
    for (const ToolCase& c : Cases) {
        ui.Document().entities.clear();
        ui.Document().selection.clear();
        PropertyFormStandIn form(true);
        CCreateBreakLine& tool = ui.host.Install(c.make());
        EXPECT_EQ(tool.GetCmdType(), c.tool) << c.name;
        ui.Click(A);
        ui.Click(B);
        ui.Click(C);
        ui.RightClickChoosing(QPoint(600, 480), "btn2");

        ASSERT_EQ(ui.Document().entities.size(), 1u) << c.name;
        CEntity* made = ui.Document().entities[0].get();
        EXPECT_EQ(made->GetType(), c.type) << c.name;
        EXPECT_EQ(ui.Document().selection, vkl::EntityPtrList{made}) << c.name;
        if (c.form) {
            ASSERT_EQ(form.shown.size(), 1u) << c.name;
            EXPECT_EQ(form.shown[0], vkl::EntityPtrList{made}) << c.name;
        } else {
            EXPECT_TRUE(form.shown.empty()) << c.name;
        }
        EXPECT_NE(ui.host.SelectTool(), nullptr) << c.name;
    }
}

TEST_F(PolylineEntityTool, OneVertexBuildsNothing)
{
    for (const ToolCase& c : Cases) {
        PropertyFormStandIn form(true);
        ui.host.Install(c.make());
        ui.Click(A);
        ui.RightClickChoosing(B, "btn2");
        EXPECT_TRUE(ui.Document().entities.empty()) << c.name;
        EXPECT_TRUE(form.shown.empty()) << c.name;
        EXPECT_NE(ui.host.SelectTool(), nullptr) << c.name;
    }
}

TEST_F(PolylineEntityTool, RoadCornersAreRoundedToEight)
{
    PropertyFormStandIn form(true);
    ui.host.Install(std::make_unique<CCreateDBLineArc>());
    ui.Click(A);
    ui.Click(B);
    ui.Click(C);
    ui.RightClickChoosing(QPoint(600, 480), "btn2");
    ASSERT_EQ(ui.Document().entities.size(), 1u);
    auto& road = dynamic_cast<CDBLineArc&>(*ui.Document().entities[0]);
    const std::vector<CVklPos> clicked{ui.Drawing(A), ui.Drawing(B), ui.Drawing(C)};
    EXPECT_EQ(road.vertices, CDBLineArc::CornerLayout(clicked, 8.0));
    EXPECT_NEAR(road.LegLength(2), 8.0, 1e-9);
}

TEST_F(PolylineEntityTool, PolygonPreviewIsTheOpenPolyline)
{
    ui.host.Install(std::make_unique<CCreatePolygon>());
    ui.Click(A);
    ui.Click(B);
    const QImage before = View();
    ui.Move(C);
    const QImage after = View();
    // The segment B–C shows, the closing one C–A does not.
    const QPoint bc = (B + C) / 2;
    const QPoint ca = (C + A) / 2;
    EXPECT_GT(Changed(before, after, QRect(bc.x() - 4, bc.y() - 4, 9, 9)), 0);
    EXPECT_EQ(Changed(before, after, QRect(ca.x() - 4, ca.y() - 4, 9, 9)), 0);
}

TEST_F(PolylineEntityTool, EachPreviewDrawsSomethingAlongTheNextSegment)
{
    for (const ToolCase& c : Cases) {
        ui.host.Install(c.make());
        ui.Click(A);
        const QImage before = View();
        ui.Move(B);
        const QImage after = View();
        const QPoint ab = (A + B) / 2;
        EXPECT_GT(Changed(before, after, QRect(ab.x() - 8, ab.y() - 8, 17, 17)), 0) << c.name;
        ui.RightClickChoosing(B, "btnCancel");
        EXPECT_TRUE(ui.Document().entities.empty()) << c.name;
    }
}

// The preview of the road tool onto an image, and the road it builds drawn
// onto another: the same picture.
TEST(RoadPreview, SameCornersAsTheResult)
{
    const auto draw = [](const std::function<void(CVklDrawMode&)>& paint) {
        QImage image = vkl::test::MakeImage(300, 300);
        {
            ZCanvas canvas(&image);
            CVklDrawMode dm;
            dm.Set(&canvas, 0, 1.0, 1.0, 150, 150, 0.0, 0.0);
            paint(dm);
        }
        return image;
    };
    CCreateDBLineArc tool;
    tool.vertices = {CVklPos(-30, -30), CVklPos(10, -25)};
    const CVklPos pointer(20, 30);
    const QImage preview = draw([&](CVklDrawMode& dm) { tool.DrawPreview(pointer, dm); });

    tool.vertices.push_back(pointer);
    const std::unique_ptr<CEntity> road = tool.BuildEntity();
    ASSERT_NE(road, nullptr);
    const QImage result = draw([&](CVklDrawMode& dm) { road->Draw(dm); });
    EXPECT_GT(vkl::test::CountDifferent(result, result.rect()), 100);
    EXPECT_EQ(preview, result);
}

} // namespace
