// The object snap of the tools: key points before crossings and projections,
// crossings of the near entities, projections onto one, the perpendicular
// foot, the order of the near list, vertex alignment and the box-side guide.
#include "commands/snap/ObjectSnap.h"
#include "commands/tools/CCommand.h"

#include "document/TVklGra.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/CLine.h"
#include "entities/shapes/CCircle.h"
#include "entities/shapes/CRectangle.h"
#include "foundation/draw/ZCanvas.h"
#include "support/TestCanvas.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using vkl::test::MakeImage;

// A tool that only exists to reach the shared helpers.
class ProbeTool : public CCommand {
public:
    std::int32_t GetCmdType() const override { return 99; }
    std::int32_t OnLButtonDown(CVklDrawMode, TVklGra&, int, const CVklPos&) override { return 0; }
    std::int32_t OnMouseMove(CVklDrawMode, TVklGra&, int, const CVklPos&) override { return 0; }
    std::int32_t OnRButtonDown(CVklDrawMode, TVklGra&, int, const CVklPos&) override { return 0; }
    std::int32_t OnLButtonUp(CVklDrawMode, TVklGra&, int, const CVklPos&) override { return 0; }
};

// An 800 × 600 picture at 96 dpi with the drawing origin in its middle and
// one drawing unit per millimetre: the pick tolerance is 1 unit.
class ObjectSnap : public ::testing::Test {
protected:
    ObjectSnap() : image(MakeImage(800, 600)), canvas(&image) { dm.Set(&canvas, 0, 1.0, 1.0, 400.0, 300.0, 0.0, 0.0); }

    // The pixel of a drawing point.
    QPoint Pixel(const CVklPos& p) const
    {
        double x = p.x;
        double y = p.y;
        dm.WorldToDevice(x, y);
        return {static_cast<int>(x), static_cast<int>(y)};
    }

    CEntity* Add(std::unique_ptr<CEntity> entity)
    {
        CEntity* raw = entity.get();
        document.AddEntity(std::move(entity));
        return raw;
    }

    QImage image;
    ZCanvas canvas;
    CVklDrawMode dm;
    TVklGra document;
    ProbeTool tool;
};

// A rectangle (0, 0)-(100, 50) and a polyline crossing its top side at
// (37.5, 50), away from every grip and side midpoint.
TEST_F(ObjectSnap, CrossingOfRectangleAndPolylineWinsOverProjection)
{
    Add(std::make_unique<CRectangle>(CVklPos(0, 50), CVklPos(100, 0)));
    CEntity* polyline = Add(std::make_unique<CBreakLine>(std::vector<CVklPos>{CVklPos(30, 20), CVklPos(50, 100)}));
    CVklPos point(37.8, 50.3);
    ASSERT_TRUE(tool.SnapPoint(dm, document, point));
    EXPECT_NEAR(point.x, 37.5, 1e-5);
    EXPECT_NEAR(point.y, 50.0, 1e-5);
    // The white square of the crossing is drawn there.
    const QPoint at = Pixel(point);
    EXPECT_EQ(vkl::test::PixelRgb(image, at.x() + 1, at.y() + 1) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_GT(vkl::test::CountDifferent(image, QRect(at - QPoint(6, 6), QSize(13, 13))), 0);

    // The snap reports the polyline: the near list leads with the polyline.
    CVklPos again(37.8, 50.3);
    EXPECT_EQ(tool.SnapPointFrom(again, again, dm, vkl::EntityPointers(document)), polyline);
}

TEST_F(ObjectSnap, PolylineAloneGivesTheProjectionWithAnHourglass)
{
    Add(std::make_unique<CRectangle>(CVklPos(0, 50), CVklPos(100, 0)));
    Add(std::make_unique<CBreakLine>(std::vector<CVklPos>{CVklPos(30, 20), CVklPos(50, 100)}));
    // On the polyline at y = 80, far from the rectangle and from its ends
    // and middle: x = 30 + 20 · 60/80 = 45.
    CVklPos point(45.6, 80.0);
    ASSERT_TRUE(tool.SnapPoint(dm, document, point));
    // The foot of the perpendicular from the pointer on (30, 20)-(50, 100).
    const double t = ((45.6 - 30.0) * 20.0 + (80.0 - 20.0) * 80.0) / (20.0 * 20.0 + 80.0 * 80.0);
    EXPECT_NEAR(point.x, 30.0 + 20.0 * t, 1e-5);
    EXPECT_NEAR(point.y, 20.0 + 80.0 * t, 1e-5);
    EXPECT_GT(vkl::test::CountDifferent(image, QRect(Pixel(point) - QPoint(8, 8), QSize(17, 17))), 0);
}

TEST_F(ObjectSnap, GripWinsOverCrossingAndProjection)
{
    Add(std::make_unique<CRectangle>(CVklPos(0, 50), CVklPos(100, 0)));
    // The polyline's first vertex lies just above the rectangle's top side.
    Add(std::make_unique<CBreakLine>(std::vector<CVklPos>{CVklPos(70, 50.6), CVklPos(90, 90)}));
    CVklPos point(70.2, 50.3);
    ASSERT_TRUE(tool.SnapPoint(dm, document, point));
    EXPECT_NEAR(point.x, 70.0, 1e-5);
    EXPECT_NEAR(point.y, 50.6, 1e-5);
}

TEST_F(ObjectSnap, NearEntitiesWithoutANearCrossingStillSnapInPlace)
{
    Add(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(100, 0)));
    Add(std::make_unique<CLine>(CVklPos(0, 0.5), CVklPos(100, 0.5)));
    CVklPos point(40.0, 0.25);
    EXPECT_TRUE(tool.SnapPoint(dm, document, point));
    EXPECT_EQ(point, CVklPos(40.0, 0.25));
}

TEST_F(ObjectSnap, NothingNearLeavesThePointAndDrawsNothing)
{
    Add(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(100, 0)));
    CVklPos point(40.0, 30.0);
    EXPECT_FALSE(tool.SnapPoint(dm, document, point));
    EXPECT_EQ(point, CVklPos(40.0, 30.0));
    EXPECT_EQ(vkl::test::CountDifferent(image, image.rect()), 0);
}

TEST_F(ObjectSnap, NearListLeadsWithBoxesPolylinesAndPolygonsInReverseOrder)
{
    // Everything passes through (0, 0).
    CEntity* line = Add(std::make_unique<CLine>(CVklPos(-50, 50), CVklPos(50, -50)));
    CEntity* rectangle = Add(std::make_unique<CRectangle>(CVklPos(0, 20), CVklPos(40, -20)));
    CEntity* circle = Add(std::make_unique<CCircle>(CVklPos(-20, 0), 20.0));
    CEntity* polyline = Add(std::make_unique<CBreakLine>(std::vector<CVklPos>{CVklPos(-10, -10), CVklPos(30, 30)}));
    CVklPos point(0.2, 0.1);
    const std::deque<CEntity*> near = CollectNearEntities(point, vkl::EntityPointers(document), dm);
    const std::deque<CEntity*> expected{polyline, rectangle, line, circle};
    EXPECT_EQ(near, expected);
    // The polyline crosses the rectangle's left side at (0, 0).
    EXPECT_NEAR(point.x, 0.0, 1e-5);
    EXPECT_NEAR(point.y, 0.0, 1e-5);
}

TEST_F(ObjectSnap, AlignToVertices)
{
    const std::vector<CVklPos> vertices{CVklPos(0, 0), CVklPos(40, 10), CVklPos(10, 40)};
    const struct {
        CVklPos point;
        std::int32_t result;
        CVklPos aligned;
    } cases[] = {
        {CVklPos(10.4, 10.3), 0, CVklPos(10, 10)},  // on the horizontal of (40, 10), the vertical of (10, 40)
        {CVklPos(25.0, 10.4), 1, CVklPos(25, 10)},  // horizontal only
        {CVklPos(39.6, 25.0), 2, CVklPos(40, 25)},  // vertical only
        {CVklPos(25.0, 25.0), -1, CVklPos(25, 25)}, // neither
    };
    for (const auto& c : cases) {
        CVklPos point = c.point;
        EXPECT_EQ(tool.AlignToVertices(dm, vertices, point, PickTolerancePx), c.result);
        EXPECT_NEAR(point.x, c.aligned.x, 1e-5);
        EXPECT_NEAR(point.y, c.aligned.y, 1e-5);
    }
}

TEST_F(ObjectSnap, BoxSideGuideLeavesThePoint)
{
    Add(std::make_unique<CLine>(CVklPos(-100, 60), CVklPos(100, 60)));
    Add(std::make_unique<CRectangle>(CVklPos(0, 50), CVklPos(100, 0)));
    // Beyond the right side, on the line of the top side.
    const CVklPos point(130.0, 50.3);
    EXPECT_TRUE(SnapToBoxSide(vkl::EntityPointers(document), dm, point));
    // The dotted guide runs along y = 50 from the top-left corner on.
    const QPoint on = Pixel(CVklPos(50, 50));
    EXPECT_GT(vkl::test::CountDifferent(image, QRect(on.x() - 10, on.y() - 2, 21, 5)), 0);
    EXPECT_FALSE(SnapToBoxSide(vkl::EntityPointers(document), dm, CVklPos(130.0, 70.0)));
}

} // namespace
