// The rounded rectangle: corner sizes of the constructors, the eight outline
// pieces, hits and grips through them, the rounding grip, drags that scale
// the rounding, the outline cut into two runs, drawing and the record.
#include "EntityTestContext.h"
#include "PickTolerance.h"
#include "support/RecordBytes.h"

#include "entities/core/CBreakLine.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CEllipseArc.h"
#include "entities/shapes/CRoudRect.h"

#include "foundation/draw/StyleCodes.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/io/FileStream.h"

#include "support/EntityContract.h"
#include "support/PosExpectations.h"
#include "support/TempDir.h"
#include "support/TestCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::ExpectPos;

// The box from (0, 0) to (40, 20), upright: topLeft (0, 20).
CRoudRect Box()
{
    return CRoudRect(0, 20, 40, 0);
}

// The filled box with wide roundings among the entity contract's states.
[[maybe_unused]] const bool kWideRoundingSample =
    vkl::test::AddContractSample(vkl::TypeRoudRect, "filled box rounded 7 wide", [] {
        auto box = std::make_unique<CRoudRect>(Box());
        box->cornerWidth = 7.0;
        box->SetFillStyle(vkl::FillStyleSolid);
        return box;
    });

class RoudRect : public ::testing::Test {
protected:
    void SetUp() override { vkl::test::SetScreenGlobals(); }
    // 400 × 300 pixels: about 106 × 79 mm about the origin.
    EntityTestContext ctx{400, 300};

    // Whether the pixels about a world point hold anything but white.
    bool Inked(const QImage& image, double x, double y) const
    {
        const QPoint p = ctx.Pixel(x, y);
        return vkl::test::CountDifferent(image, QRect(p.x() - 1, p.y() - 1, 3, 3)) > 0;
    }
};

TEST_F(RoudRect, ConstructorsRoundByHalfTheShorterSide)
{
    const CRoudRect box = Box();
    EXPECT_DOUBLE_EQ(box.cornerWidth, 10.0);
    EXPECT_DOUBLE_EQ(box.cornerHeight, 10.0);
    EXPECT_EQ(box.GetType(), vkl::TypeRoudRect);
    EXPECT_EQ(box.displayName, QStringLiteral("圆矩"));
    const CRoudRect unsorted(CVklPos(40, 0), CVklPos(0, 20));
    ExpectPos(unsorted.topLeft, 40, 0);
    ExpectPos(unsorted.bottomLeft, 40, 20);
    EXPECT_DOUBLE_EQ(unsorted.cornerWidth, 10.0);
    const CRoudRect turned(CVklPos(0, 0), 30, 12, 0.5);
    EXPECT_NEAR(turned.cornerHeight, 6.0, 1e-9);

    const std::unique_ptr<CEntity> made = CreateEntityByType(vkl::TypeRoudRect);
    ASSERT_NE(made, nullptr);
    const auto& fresh = dynamic_cast<const CRoudRect&>(*made);
    EXPECT_DOUBLE_EQ(fresh.cornerWidth, 25.0);
    EXPECT_DOUBLE_EQ(fresh.cornerHeight, 25.0);
}

TEST_F(RoudRect, EightPiecesJoinEndToEnd)
{
    const vkl::EntityList pieces = Box().BuildOutlinePieces();
    ASSERT_EQ(pieces.size(), 8u);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const bool arc = i % 2 == 0;
        EXPECT_EQ(pieces[i]->GetType(), arc ? vkl::TypeEllipseArc : vkl::TypeBreakLine) << i;
        const CVklPos end = pieces[i]->GetEndPoint();
        const CVklPos next = pieces[(i + 1) % pieces.size()]->GetStartPoint();
        ExpectPos(end, next.x, next.y, 1e-6);
    }
    // The walk starts on the left side, ry / 2 below topLeft.
    ExpectPos(pieces[0]->GetStartPoint(), 0, 15);
    // The straight part of the top side runs from x = 5 to x = 35.
    ExpectPos(pieces[1]->GetStartPoint(), 5, 20);
    ExpectPos(pieces[1]->GetEndPoint(), 35, 20);
    ExpectPos(pieces[3]->GetStartPoint(), 40, 15);
    ExpectPos(pieces[3]->GetEndPoint(), 40, 5);
    ExpectPos(Box().GetRoundingGripPoint(), 5, 15);
}

TEST_F(RoudRect, OversizedCornersMakeAFullEllipse)
{
    CRoudRect square(0, 10, 10, 0);
    square.cornerWidth = 25.0;
    square.cornerHeight = 25.0;
    const vkl::EntityList pieces = square.BuildOutlinePieces();
    for (std::size_t i = 1; i < pieces.size(); i += 2)
        EXPECT_NEAR(PosDistance(pieces[i]->GetStartPoint(), pieces[i]->GetEndPoint()), 0.0, 1e-9) << i;
    const auto& arc = dynamic_cast<const CEllipseArc&>(*pieces[0]);
    EXPECT_NEAR(arc.GetWidth(), 10.0, 1e-9);
    EXPECT_NEAR(arc.GetHeight(), 10.0, 1e-9);
    ExpectPos(arc.GetCentre(), 5, 5);
    EXPECT_DOUBLE_EQ(square.cornerWidth, 25.0);
}

TEST_F(RoudRect, HitsOnlyTheOutline)
{
    const CRoudRect box = Box();
    EXPECT_TRUE(box.HitTest(ctx.dm, {20, 20.2}, vkl::test::kScreenPickTolerancePx));
    EXPECT_TRUE(box.HitTest(ctx.dm, {40.2, 10}, vkl::test::kScreenPickTolerancePx));
    // The rounded corner: on the arc, not at the box's corner.
    const double r = 5.0;
    EXPECT_TRUE(
        box.HitTest(ctx.dm, {5 - r / std::sqrt(2.0), 15 + r / std::sqrt(2.0)}, vkl::test::kScreenPickTolerancePx));
    EXPECT_FALSE(box.HitTest(ctx.dm, {0, 20}, vkl::test::kScreenPickTolerancePx));
    EXPECT_FALSE(box.HitTest(ctx.dm, {20, 10}, vkl::test::kScreenPickTolerancePx));
    // The rotation grip is no hit, but it can be grabbed.
    const CVklPos rotate = box.GetRotateGripPoint(ctx.dm);
    EXPECT_FALSE(box.HitTest(ctx.dm, rotate, vkl::test::kScreenPickTolerancePx));
    CVklPos grip;
    EXPECT_EQ(box.GetGripAt(ctx.dm, rotate, grip, vkl::test::kScreenPickTolerancePx), GripRotate);
}

TEST_F(RoudRect, GripsRoundingFirstThenPiecesThenBox)
{
    const CRoudRect box = Box();
    CVklPos grip;
    EXPECT_EQ(box.GetGripAt(ctx.dm, {5.2, 14.9}, grip, vkl::test::kScreenPickTolerancePx), GripShape);
    ExpectPos(grip, 5, 15);
    EXPECT_EQ(box.GetGripAt(ctx.dm, {35.1, 20.1}, grip, vkl::test::kScreenPickTolerancePx), GripShape);
    ExpectPos(grip, 35, 20);
    CVklPos first;
    CVklPos second;
    ASSERT_TRUE(box.HitSegment(ctx.dm, {20, 19.9}, vkl::test::kScreenPickTolerancePx, first, second));
    ExpectPos(first, 5, 20);
    ExpectPos(second, 35, 20);
    CVklPos nearest;
    ASSERT_TRUE(box.NearestPoint(ctx.dm, {20, 0.3}, nearest));
    ExpectPos(nearest, 20, 0);
    std::vector<CVklPos> crossings;
    box.IntersectionsWithInfiniteLine(vkl::Segment{{20, -5}, {20, 25}}, crossings);
    EXPECT_GE(crossings.size(), 2u);
}

TEST_F(RoudRect, RoundingGripFollowsThePointerWithinTheBox)
{
    CRoudRect box = Box();
    box.MoveOrStretch(ctx.dm, {5, 15}, {8, 13}, 0);
    EXPECT_NEAR(box.cornerHeight, 14.0, 1e-6);
    EXPECT_NEAR(box.cornerWidth, 16.0, 1e-6);
    // Beyond the centre: held to the box.
    box.MoveOrStretch(ctx.dm, box.GetRoundingGripPoint(), {35, 2}, 1);
    EXPECT_NEAR(box.cornerWidth, 40.0, 1e-9);
    EXPECT_NEAR(box.cornerHeight, 20.0, 1e-9);
}

TEST_F(RoudRect, BoxDragsScaleTheRoundingScalingDoesNot)
{
    CRoudRect box = Box();
    // The right side's midpoint dragged from x = 40 to x = 80.
    box.MoveOrStretch(ctx.dm, {40, 10}, {80, 10}, 0);
    EXPECT_NEAR(box.GetWidth(), 80.0, 1e-6);
    EXPECT_NEAR(box.cornerWidth, 20.0, 1e-6);
    EXPECT_NEAR(box.cornerHeight, 10.0, 1e-6);
    const double width = box.cornerWidth;
    box.Scale({0, 0}, 2, 2);
    EXPECT_DOUBLE_EQ(box.cornerWidth, width);
    // Moving the whole box keeps them; a drag to the same point does nothing.
    box.MoveOrStretch(ctx.dm, {1, 1}, {3, 3}, 2);
    box.MoveOrStretch(ctx.dm, {3, 3}, {3, 3}, 0);
    EXPECT_DOUBLE_EQ(box.cornerWidth, width);
}

TEST_F(RoudRect, DragOnABoxWithoutHeightKeepsTheCornerHeight)
{
    CRoudRect flat(0, 0, 40, 0);
    flat.cornerWidth = 8.0;
    flat.cornerHeight = 5.0;
    flat.MoveOrStretch(ctx.dm, {40, 0}, {60, 0}, 0);
    // The width keeps its ratio; the height had none to keep.
    EXPECT_NEAR(flat.cornerWidth, flat.GetWidth() * 0.2, 1e-9);
    EXPECT_DOUBLE_EQ(flat.cornerHeight, 5.0);
}

TEST_F(RoudRect, BreakingTheTopSideGivesTheStretchAndTheRest)
{
    const CRoudRect box = Box();
    auto [between, rest] = box.SplitOutlineBetween(ctx.dm, {10, 20}, {20, 20});
    ASSERT_EQ(between.size(), 1u);
    ExpectPos(between[0]->GetStartPoint(), 10, 20);
    ExpectPos(between[0]->GetEndPoint(), 20, 20);
    // The rest: from (20, 20) round to (10, 20), nine pieces end to end.
    ASSERT_EQ(rest.size(), 9u);
    ExpectPos(rest.front()->GetStartPoint(), 20, 20);
    ExpectPos(rest.back()->GetStartPoint(), 5, 20);
    ExpectPos(rest.back()->GetEndPoint(), 10, 20);
    for (std::size_t i = 0; i + 1 < rest.size(); ++i) {
        const CVklPos next = rest[i + 1]->GetStartPoint();
        ExpectPos(rest[i]->GetEndPoint(), next.x, next.y);
    }
    // Off the outline: nothing.
    auto [none, nothing] = box.SplitOutlineBetween(ctx.dm, {20, 10}, {20, 20});
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(nothing.empty());
}

TEST_F(RoudRect, BreakClosedBetweenGivesTheStretchAndACompoundOfTheRest)
{
    // The stretch between two points of the top side is one straight piece;
    // the rest of the outline, nine pieces, is a compound polyline. Both
    // carry the rounded rectangle's style, the pieces of the compound too.
    CRoudRect box = Box();
    box.SetPenColor(0x0000FF);
    box.SetLayer(2);
    auto [first, second] = box.BreakClosedBetween(ctx.dm, {10, 20}, {20, 20});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetType(), vkl::TypeBreakLine);
    EXPECT_EQ(first->penColor, 0x0000FF);
    EXPECT_EQ(first->layer, 2);
    ExpectPos(first->GetStartPoint(), 10, 20);
    ExpectPos(first->GetEndPoint(), 20, 20);
    EXPECT_EQ(second->GetType(), vkl::TypeAllEntity);
    EXPECT_EQ(second->penColor, 0x0000FF);
    EXPECT_EQ(second->displayName, QStringLiteral("圆矩"));
    ExpectPos(second->GetStartPoint(), 20, 20);
    ExpectPos(second->GetEndPoint(), 10, 20);

    // Drawn, the rest shows the whole outline but the broken stretch.
    second->Draw(ctx.dm);
    QImage& image = ctx.Finish();
    const auto inked = [&](double x, double y) { return Inked(image, x, y); };
    EXPECT_TRUE(inked(30, 20));
    EXPECT_TRUE(inked(0, 10));
    EXPECT_TRUE(inked(20, 0));
    EXPECT_FALSE(inked(15, 20));
    // In the shape's red pen along the right side.
    const QPoint side = ctx.Pixel(40, 10);
    int red = 0;
    for (int x = side.x() - 2; x <= side.x() + 2; ++x) {
        const QRgb rgb = vkl::test::PixelRgb(image, x, side.y());
        red += (qRed(rgb) > 200 && qGreen(rgb) < 120 && qBlue(rgb) < 120) ? 1 : 0;
    }
    EXPECT_GT(red, 0);

    // A point off the outline: no break.
    auto [none, nothing] = box.BreakClosedBetween(ctx.dm, {20, 10}, {20, 20});
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(nothing, nullptr);
}

TEST_F(RoudRect, DrawnCornersAreRound)
{
    CRoudRect box = Box();
    box.SetPenColor(0x0000FF);
    box.Draw(ctx.dm);
    QImage& image = ctx.Finish();
    const auto inked = [&](double x, double y) { return Inked(image, x, y); };
    EXPECT_TRUE(inked(20, 20));
    EXPECT_TRUE(inked(0, 10));
    EXPECT_TRUE(inked(5 - 5 / std::sqrt(2.0), 15 + 5 / std::sqrt(2.0)));
    EXPECT_FALSE(inked(0.5, 19.5));
    EXPECT_FALSE(inked(20, 10));
}

TEST_F(RoudRect, GripsIncludeTheRoundingSquare)
{
    CRoudRect box = Box();
    box.DrawGrips(ctx.dm);
    QImage& image = ctx.Finish();
    const QPoint rounding = ctx.Pixel(5, 15);
    EXPECT_GT(vkl::test::CountDifferent(image, QRect(rounding.x() - 1, rounding.y() - 1, 3, 3)), 0);
    const QPoint inside = ctx.Pixel(12, 10);
    EXPECT_TRUE(vkl::test::IsBlank(image, QRect(inside.x() - 3, inside.y() - 3, 7, 7)));
}

TEST_F(RoudRect, RegionIsTheUnturnedRoundedBoxInPixels)
{
    const QPainterPath region = Box().CreateRegion(ctx.dm);
    const QPoint centre = ctx.Pixel(20, 10);
    EXPECT_TRUE(region.contains(QPointF(centre)));
    // The box's corner lies outside the rounding, a point near it inside.
    const QPoint corner = ctx.Pixel(0.3, 19.7);
    EXPECT_FALSE(region.contains(QPointF(corner)));
    const QPoint nearTop = ctx.Pixel(20, 19.5);
    EXPECT_TRUE(region.contains(QPointF(nearTop)));
}

TEST_F(RoudRect, EqualityToleratesTinyCornerDifferences)
{
    CRoudRect box = Box();
    box.cornerWidth = 7.0;
    box.SetFillStyle(0);
    CRoudRect other = Box();
    other.cornerWidth = 7.0 + 1e-10;
    other.SetFillStyle(0);
    EXPECT_TRUE(other.IsEqual(box));
    other.cornerHeight = 9.0;
    EXPECT_FALSE(other.IsEqual(box));
}

class RoudRectRecord : public vkl::test::TempDirTest {};

vkl::test::RecordBytes RectanglePart()
{
    vkl::test::RecordBytes bytes;
    bytes.Int(-1).DefaultStyle(12, QStringLiteral("圆矩"));
    // Corners in storage order: topLeft, bottomRight, bottomLeft, topRight.
    bytes.Double(0).Double(20).Double(40).Double(0).Double(0).Double(0).Double(40).Double(20);
    return bytes;
}

TEST_F(RoudRectRecord, CurrentLayoutByteForByte)
{
    CRoudRect box = Box();
    box.cornerHeight = 6.5;
    const QByteArray written =
        vkl::test::WriteThroughStream(TempPath("r.bin"), [&](vkl::FileStream* s) { box.SaveToStream(s); });
    const QByteArray expected = vkl::test::RecordBytes().Int(-2).Raw(RectanglePart()).Double(10.0).Double(6.5);
    EXPECT_EQ(written.toHex(' '), expected.toHex(' '));
    CRoudRect back;
    vkl::test::ReadThroughStream(TempPath("b.bin"), written, [&](vkl::FileStream* s) { back.LoadFromStream(s); });
    EXPECT_TRUE(back.IsEqual(box));
    // Written again, the record read back gives the same bytes.
    const QByteArray again =
        vkl::test::WriteThroughStream(TempPath("again.bin"), [&](vkl::FileStream* s) { back.SaveToStream(s); });
    EXPECT_EQ(again, written);
}

TEST_F(RoudRectRecord, OlderLayoutsHoldTheCornersInPixels)
{
    const QByteArray minusOne = vkl::test::RecordBytes().Int(-1).Raw(RectanglePart()).Int(38).Int(19);
    // Without any marker: the oldest style record (narrow name "圆矩",
    // pixel pen width), the corners, the corner sizes in pixels.
    const QByteArray unmarked = vkl::test::RecordBytes()
                                    .NarrowString(QByteArray("\xD4\xB2\xBE\xD8"))
                                    .Int(12)
                                    .Int(0)
                                    .Int(0)
                                    .Int(1)
                                    .Int(1)
                                    .Int(0)
                                    .Int(0)
                                    .Double(0)
                                    .Double(20)
                                    .Double(40)
                                    .Double(0)
                                    .Double(0)
                                    .Double(0)
                                    .Double(40)
                                    .Double(20)
                                    .Int(38)
                                    .Int(19);
    for (const QByteArray& record : {minusOne, unmarked}) {
        CRoudRect box;
        bool failed = true;
        vkl::test::ReadThroughStream(TempPath("o.bin"), record, [&](vkl::FileStream* s) {
            box.LoadFromStream(s);
            failed = vkl::StreamFailed(s);
        });
        EXPECT_FALSE(failed);
        EXPECT_NEAR(box.cornerWidth, 10.054, 1e-3);
        EXPECT_NEAR(box.cornerHeight, 5.027, 1e-3);
        EXPECT_NEAR(box.cornerWidth, 38 / 96.0 * 25.4, 1e-12);
        ExpectPos(box.topRight, 40, 20);
    }
}

TEST_F(RoudRectRecord, ShortOlderRecordKeepsTheCornerSizes)
{
    const QByteArray cut = vkl::test::RecordBytes().Int(-1).Raw(RectanglePart()).Int(38);
    CRoudRect box;
    vkl::test::ReadThroughStream(TempPath("c.bin"), cut, [&](vkl::FileStream* s) { box.LoadFromStream(s); });
    EXPECT_DOUBLE_EQ(box.cornerWidth, 25.0);
    EXPECT_DOUBLE_EQ(box.cornerHeight, 25.0);
}

} // namespace
