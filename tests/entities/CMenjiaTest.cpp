// The portal scaffold: defaults, the worked example's crossbar, hanger,
// curve, rungs, foot stubs, middle bar and strut, the brace contour, frames
// too wide for rungs or without braces, control points that coincide, the
// spare sizes, the scale rule, the box, and drawing with its fills.
#include "ConstructionTestSupport.h"
#include "PickTolerance.h"

#include "entities/construction/CMenjia.h"
#include "entities/core/CBezierLine.h"
#include "entities/core/CDBbreakLine.h"
#include "entities/core/EntityTypes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::ExpectPoints;
using vkl::test::ExpectPos;

class Menjia : public vkl::test::ConstructionTest {
protected:
    // The worked example: the box (0, 0)-(100, 100) with the default sizes.
    static CMenjia Example() { return CMenjia(CRectangle(CVklPos(0, 0), CVklPos(100, 100))); }

    // The part is a band through the points, `spacing` wide.
    static void ExpectBand(const CEntity* part, const std::vector<CVklPos>& centre, double spacing)
    {
        const auto* band = dynamic_cast<const CDBbreakLine*>(part);
        ASSERT_NE(band, nullptr);
        ExpectPoints(band->vertices, centre);
        EXPECT_DOUBLE_EQ(band->spacing, spacing);
        EXPECT_FALSE(band->closed);
    }
};

TEST_F(Menjia, DefaultsAndTheBoxConstructorKeepsTheBoxStyle)
{
    const std::unique_ptr<CEntity> made = CreateEntityByType(vkl::TypeMenjia);
    const auto* frame = dynamic_cast<const CMenjia*>(made.get());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetType(), 29);
    EXPECT_EQ(frame->displayName, QStringLiteral("门架"));
    EXPECT_FLOAT_EQ(frame->penWidth, 0.5f);
    for (const double size : {frame->postRadius, frame->spareWidth, frame->barRadius, frame->spareHeight})
        EXPECT_DOUBLE_EQ(size, 0.5);

    CRectangle box(CVklPos(0, 0), CVklPos(40, 30));
    box.SetPenColor(0x0000FF);
    box.SetFillStyle(vkl::FillStyleSolid);
    box.displayName = QStringLiteral("框");
    const CMenjia fromBox(box);
    EXPECT_EQ(fromBox.penColor, 0x0000FF);
    EXPECT_EQ(fromBox.fillStyle, vkl::FillStyleSolid);
    EXPECT_EQ(fromBox.displayName, QStringLiteral("门架"));
    EXPECT_EQ(fromBox.GetType(), 29);
    ExpectPos(fromBox.topRight, 40, 30);

    CMenjia reset(fromBox);
    reset.postRadius = 3;
    reset.InitDefaults();
    EXPECT_EQ(reset.penColor, 0x0000FF);
    ExpectPos(reset.topRight, 40, 30);
    EXPECT_DOUBLE_EQ(reset.postRadius, 0.5);
}

TEST_F(Menjia, WorkedExampleCrossbarHangerAndCurve)
{
    const CMenjia frame = Example();
    CVklPos p;
    CVklPos q;
    frame.GetCrossbarSegment(p, q);
    ExpectPos(p, 0.5, 94);
    ExpectPos(q, 99.5, 94);
    EXPECT_DOUBLE_EQ(frame.GetHangerLength(), 50);
    std::vector<CVklPos> hanger;
    std::vector<CVklPos> curve;
    frame.GetBraceCentreLines(hanger, curve);
    ExpectPoints(hanger, {{25, 93.5}, {25, 44}});
    ExpectPoints(curve, {{25, 44}, {24.75, 31.5}, {12.5, 19}, {0.5, 19}});
}

TEST_F(Menjia, WorkedExampleBands)
{
    const CMenjia frame = Example();
    vkl::PartList posts;
    frame.BuildPostParts(posts);
    ASSERT_EQ(posts.size(), 2u);
    ExpectBand(posts[0].get(), {{0, 100}, {0, 0}}, 1.0);
    ExpectBand(posts[1].get(), {{100, 100}, {100, 0}}, 1.0);

    vkl::PartList crossbar;
    frame.BuildCrossbarParts(crossbar);
    ASSERT_EQ(crossbar.size(), 1u);
    ExpectBand(crossbar[0].get(), {{0.5, 94}, {99.5, 94}}, 1.0);

    // Two filled brace outlines, then two rungs and the foot stubs, each
    // followed by its mirror image.
    vkl::PartList braces;
    frame.BuildBraceParts(braces);
    ASSERT_EQ(braces.size(), 8u);
    EXPECT_EQ(braces[0]->GetType(), vkl::TypeAllEntity);
    EXPECT_EQ(braces[1]->GetType(), vkl::TypeAllEntity);
    ExpectBand(braces[2].get(), {{0.5, 71.5}, {24.5, 71.5}}, 1.0);
    ExpectBand(braces[3].get(), {{99.5, 71.5}, {75.5, 71.5}}, 1.0);
    ExpectBand(braces[4].get(), {{0.5, 49}, {24.5, 49}}, 1.0);
    ExpectBand(braces[5].get(), {{99.5, 49}, {75.5, 49}}, 1.0);
    ExpectBand(braces[6].get(), {{0.5, 6}, {2.5, 6}}, 1.0);
    ExpectBand(braces[7].get(), {{99.5, 6}, {97.5, 6}}, 1.0);

    vkl::PartList middle;
    frame.BuildMiddleBarParts(middle);
    ASSERT_EQ(middle.size(), 2u);
    ExpectBand(middle[0].get(), {{25.5, 79.9}, {74.5, 79.9}}, 1.0);
    ExpectBand(middle[1].get(), {{50, 80.4}, {50, 93.5}}, 1.0);

    vkl::PartList all;
    frame.BuildParts(all);
    EXPECT_EQ(all.size(), 13u);
}

TEST_F(Menjia, TheBracePiecesMakeOneContourFromThePostRoundTheHanger)
{
    CMenjia frame = Example();
    frame.SetPenColor(0x0000FF);
    vkl::PartList pieces;
    frame.BuildBracePieces(pieces);
    ASSERT_EQ(pieces.size(), 3u);
    const auto* upper = dynamic_cast<const CBezierLine*>(pieces[0].get());
    const auto* hanger = dynamic_cast<const CBreakLine*>(pieces[1].get());
    const auto* lower = dynamic_cast<const CBezierLine*>(pieces[2].get());
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(hanger, nullptr);
    ASSERT_NE(lower, nullptr);
    ExpectPoints(hanger->vertices, {{24.5, 44}, {24.5, 93.5}, {25.5, 93.5}, {25.5, 44}});
    ASSERT_EQ(upper->vertices.size(), 4u);
    ASSERT_EQ(lower->vertices.size(), 4u);
    // From the post's inner face up the curve's upper side, round the
    // hanger, and down the lower side back to the post.
    ExpectPos(upper->vertices.front(), 0.5, 19.5, 1e-9);
    ExpectPos(upper->vertices.back(), 24.5, 44, 1e-9);
    ExpectPos(lower->vertices.front(), 25.5, 44, 1e-9);
    ExpectPos(lower->vertices.back(), 0.5, 18.5, 1e-9);
    for (const auto& piece : pieces)
        EXPECT_EQ(piece->penColor, 0x0000FF);
}

TEST_F(Menjia, AWideFrameHasNoRungsAndAFlatOneNoBraces)
{
    const CMenjia wide(CRectangle(CVklPos(0, 0), CVklPos(300, 100)));
    EXPECT_NEAR(wide.GetHangerLength(), 14.1, 1e-9);
    vkl::PartList braces;
    wide.BuildBraceParts(braces);
    // The two outlines and the two foot stubs only.
    ASSERT_EQ(braces.size(), 4u);
    ExpectBand(braces[2].get(), {{0.5, 6}, {2.5, 6}}, 1.0);

    const CMenjia flat(CRectangle(CVklPos(0, 0), CVklPos(100, 0)));
    vkl::PartList none;
    flat.BuildBraceParts(none);
    EXPECT_TRUE(none.empty());
    // The posts, the crossbar and the middle bar are still drawn.
    vkl::PartList all;
    flat.BuildParts(all);
    EXPECT_EQ(all.size(), 5u);
}

TEST_F(Menjia, CoincidingControlPointsLeaveThePlainPieces)
{
    // r = W / 8 puts the curve's bend point on the post: three control
    // points remain, and both sides of the curve become polylines.
    CMenjia bend = Example();
    bend.postRadius = 12.5;
    vkl::PartList bendPieces;
    bend.BuildBracePieces(bendPieces);
    ASSERT_EQ(bendPieces.size(), 3u);
    for (const auto& piece : bendPieces) {
        EXPECT_EQ(piece->GetType(), vkl::TypeBreakLine);
        EXPECT_GE(dynamic_cast<const CBreakLine&>(*piece).vertices.size(), 2u);
    }

    // A hanger of no length (L = r) has no piece of its own; the curve's
    // sides stay Bezier curves of four points, not joined to anything.
    CMenjia shortHanger(CRectangle(CVklPos(0, 0), CVklPos(40, 10)));
    shortHanger.postRadius = shortHanger.GetHangerLength();
    vkl::PartList shortPieces;
    shortHanger.BuildBracePieces(shortPieces);
    ASSERT_EQ(shortPieces.size(), 2u);
    for (const auto& piece : shortPieces) {
        ASSERT_EQ(piece->GetType(), vkl::TypeBezierLine);
        EXPECT_EQ(dynamic_cast<const CBezierLine&>(*piece).vertices.size(), 4u);
    }

    // Both still draw.
    for (CMenjia* frame : {&bend, &shortHanger}) {
        EntityTestContext ctx(200, 200, 1.0);
        frame->Translate(frame->GetCentre(), CVklPos(0, 0));
        frame->Draw(ctx.dm);
        EXPECT_GT(vkl::test::CountDifferent(ctx.Finish(), QRect(0, 0, 200, 200)), 0);
    }
}

TEST_F(Menjia, SpareSizesChangeEqualityButNotTheDrawing)
{
    const CMenjia frame(CRectangle(CVklPos(-20, -20), CVklPos(20, 20)));
    CMenjia spare(frame);
    spare.spareWidth = 3;
    spare.spareHeight = 4;
    EXPECT_FALSE(spare.IsEqual(frame));
    EntityTestContext a;
    EntityTestContext b;
    CMenjia(frame).Draw(a.dm);
    spare.Draw(b.dm);
    EXPECT_TRUE(a.Finish() == b.Finish());

    CMenjia near(frame);
    near.postRadius += 5e-9;
    EXPECT_TRUE(near.IsEqual(frame));
    EXPECT_TRUE(frame.Clone()->IsEqual(frame));
}

TEST_F(Menjia, ScaleWidensThePostsWithTheHorizontalFactor)
{
    CMenjia frame = Example();
    frame.Scale(CVklPos(0, 0), 2, 1);
    EXPECT_DOUBLE_EQ(frame.postRadius, 1.0);
    EXPECT_DOUBLE_EQ(frame.spareWidth, 1.0);
    EXPECT_DOUBLE_EQ(frame.barRadius, 0.5);
    EXPECT_DOUBLE_EQ(frame.spareHeight, 0.5);
    vkl::PartList posts;
    frame.BuildPostParts(posts);
    EXPECT_DOUBLE_EQ(dynamic_cast<const CDBbreakLine&>(*posts[0]).spacing, 2.0);
    vkl::PartList crossbar;
    frame.BuildCrossbarParts(crossbar);
    EXPECT_DOUBLE_EQ(dynamic_cast<const CDBbreakLine&>(*crossbar[0]).spacing, 1.0);
}

TEST_F(Menjia, PicksAndTheBoxAreTheRectangles)
{
    const CMenjia frame = Example();
    CBoundRect box;
    frame.GetBoundRect(box);
    // The posts reach r outside; the box does not.
    EXPECT_DOUBLE_EQ(box.minX, 0);
    EXPECT_DOUBLE_EQ(box.maxX, 100);
    EntityTestContext ctx;
    EXPECT_TRUE(frame.HitTest(ctx.dm, CVklPos(0.1, 50), vkl::test::kScreenPickTolerancePx));
    // The middle bar lies inside the box, off its sides.
    EXPECT_FALSE(frame.HitTest(ctx.dm, CVklPos(50, 79.9), vkl::test::kScreenPickTolerancePx));
}

TEST_F(Menjia, DrawsFilledBandsAndFilledBraceTubesOnBothHalves)
{
    EntityTestContext ctx(420, 420, 1.0);
    CMenjia frame(CRectangle(CVklPos(-50, -50), CVklPos(50, 50)));
    frame.postRadius = 2;
    frame.barRadius = 2;
    frame.SetFillStyle(vkl::FillStyleSolid);
    frame.SetFillColor(0xFF0000);
    frame.Draw(ctx.dm);
    const QImage& image = ctx.Finish();
    const auto filled = [&](double x, double y) {
        const QPoint p = ctx.Pixel(x, y);
        const QRgb c = vkl::test::PixelRgb(image, p.x(), p.y());
        return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60;
    };
    // The bands: posts (reaching r outside the box), crossbar, rung, middle
    // bar, strut and foot stub.
    EXPECT_TRUE(filled(-50, 0));
    EXPECT_TRUE(filled(50, 0));
    EXPECT_TRUE(vkl::test::Inked(ctx, image, -51.6, 0));
    EXPECT_TRUE(filled(0, 44));
    EXPECT_TRUE(filled(-37, 21.5));
    EXPECT_TRUE(filled(0, 29.9));
    EXPECT_TRUE(filled(0, 37));
    EXPECT_TRUE(filled(-46, -44));
    // The brace tubes through the compound outline: the hanger and the
    // middle of the curve, on both halves.
    EXPECT_TRUE(filled(-25, 20));
    EXPECT_TRUE(filled(25, 20));
    EXPECT_TRUE(filled(-32.94, -23.19));
    EXPECT_TRUE(filled(32.94, -23.19));
    // Open space inside the arch and between post and hanger.
    EXPECT_TRUE(vkl::test::IsBlank(image, QRect(ctx.Pixel(-5, 5), ctx.Pixel(5, -5))));
    EXPECT_TRUE(vkl::test::IsBlank(image, QRect(ctx.Pixel(-40, 12), ctx.Pixel(-32, 6))));
}

} // namespace
