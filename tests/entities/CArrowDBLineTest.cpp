// The wide arrow: defaults, copies and comparison, the head points, the band
// cut back from the tips, drawing of band, heads and labels, the box, the
// labels relative to their segments (conversion, picks, turning, deleting),
// the grip drags and the transforms.
#include "EntityTestContext.h"
#include "PixelProbes.h"
#include "ShapeTestSupport.h"

#include "entities/annotation/CArrowDBLine.h"
#include "entities/core/EntityTypes.h"

#include "support/TestCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::ExpectPos;
using vkl::test::InkAt;
using vkl::test::RedAt;
using vkl::test::Reddish;

constexpr int ImageSize = 400;
// A quarter world millimetre per device millimetre: some 15 pixels to one
// world unit, the image about ±13 units across.
constexpr double Scale = 0.25;

// A one-line label whose top-left corner is at (x, y) in the frame it is
// given in, 2 wide and 1 high.
CMText Label(double x, double y, const QString& text = QStringLiteral("甲"))
{
    CMText label;
    label.SetText(text);
    label.SetCorners(CVklPos(x, y), CVklPos(x + 2, y - 1), CVklPos(x, y - 1), CVklPos(x + 2, y));
    return label;
}

// The arrow (0, 0) → (10, 0) → (10, 10) with one label on each segment.
CArrowDBLine LabelledArrow()
{
    CArrowDBLine arrow({CVklPos(0, 0), CVklPos(10, 0), CVklPos(10, 10)});
    arrow.segmentLabels[0] = {Label(-1, 3)};
    arrow.segmentLabels[1] = {Label(2, 0, QStringLiteral("乙")), Label(2, -2, QStringLiteral("丙"))};
    return arrow;
}

TEST(CArrowDBLine, DefaultsAndThePointConstructor)
{
    const auto made = CreateEntityByType(vkl::TypeArrowDBLine);
    const auto* arrow = dynamic_cast<const CArrowDBLine*>(made.get());
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->GetType(), 40);
    EXPECT_EQ(arrow->displayName, QStringLiteral("箭头"));
    EXPECT_EQ(arrow->fillColor, 0xFFFFFF);
    EXPECT_EQ(arrow->fillStyle, vkl::FillStyleSolid);
    EXPECT_EQ(arrow->spacing, 2.0);
    EXPECT_FALSE(arrow->closed);
    EXPECT_TRUE(arrow->startCap);
    EXPECT_FALSE(arrow->endCap);
    EXPECT_EQ(arrow->arrowPosition, CArrowDBLine::ArrowAtEnd);
    EXPECT_EQ(arrow->arrowAngle, 45.0);
    EXPECT_EQ(arrow->arrowLength, 8.0);
    EXPECT_TRUE(arrow->arrowFilled && arrow->arrowClosed);
    EXPECT_FALSE(arrow->singleLine);
    EXPECT_TRUE(arrow->segmentLabels.empty());
    EXPECT_TRUE(arrow->vertices.empty());

    const CArrowDBLine built({CVklPos(1, 2), CVklPos(3, 4)});
    ASSERT_EQ(built.vertices.size(), 2u);
    ExpectPos(built.vertices[1], 3, 4);
    EXPECT_EQ(built.GetType(), 40);
}

TEST(CArrowDBLine, CloneIsEqualAndEveryFieldAndLabelCounts)
{
    const CArrowDBLine arrow = LabelledArrow();
    const auto copy = arrow.Clone();
    ASSERT_NE(dynamic_cast<CArrowDBLine*>(copy.get()), nullptr);
    EXPECT_TRUE(copy->IsEqual(arrow));
    EXPECT_TRUE(arrow.IsEqual(*copy));

    const std::function<void(CArrowDBLine&)> changes[] = {
        [](CArrowDBLine& a) { a.vertices[2].x += 1; },
        [](CArrowDBLine& a) { a.spacing = 3; },
        [](CArrowDBLine& a) { a.endCap = true; },
        [](CArrowDBLine& a) { a.arrowPosition = 2; },
        [](CArrowDBLine& a) { a.arrowAngle = 30; },
        [](CArrowDBLine& a) { a.arrowLength += 1e-7; },
        [](CArrowDBLine& a) { a.arrowFilled = false; },
        [](CArrowDBLine& a) { a.arrowClosed = false; },
        [](CArrowDBLine& a) { a.singleLine = true; },
        [](CArrowDBLine& a) { a.segmentLabels.erase(0); },
        [](CArrowDBLine& a) { a.segmentLabels[5]; },
        [](CArrowDBLine& a) { a.segmentLabels[1].pop_back(); },
        [](CArrowDBLine& a) { a.segmentLabels[1][0].SetText(QStringLiteral("丁")); },
        [](CArrowDBLine& a) {
            a.segmentLabels[2] = a.segmentLabels[1];
            a.segmentLabels.erase(1);
        },
        [](CArrowDBLine& a) { a.SetPenColor(3); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        CArrowDBLine changed(arrow);
        changes[i](changed);
        EXPECT_FALSE(changed.IsEqual(arrow)) << i;
    }

    CArrowDBLine target;
    target = arrow;
    EXPECT_TRUE(target.IsEqual(arrow));
    EXPECT_FALSE(CDBbreakLine(arrow.vertices).IsEqual(arrow));
}

TEST(CArrowDBLine, HeadPointsMeetTheBandAtTheHeadsBase)
{
    CArrowDBLine arrow({CVklPos(0, 0), CVklPos(10, 0), CVklPos(10, 10)});
    arrow.arrowAngle = 90.0;
    arrow.arrowLength = 2.0;
    // The head is 2 deep, its wings 2√2 long; the band of width 2 meets its
    // base 1 either side of the line.
    const std::vector<CVklPos> start = arrow.GetStartHeadPoints();
    ASSERT_EQ(start.size(), 5u);
    ExpectPos(start[0], 2, -1);
    ExpectPos(start[1], 2, -2);
    ExpectPos(start[2], 0, 0);
    ExpectPos(start[3], 2, 2);
    ExpectPos(start[4], 2, 1);
    // The end head sits on the last segment, pointing up.
    const std::vector<CVklPos> end = arrow.GetEndHeadPoints();
    ASSERT_EQ(end.size(), 5u);
    ExpectPos(end[2], 10, 10);
    ExpectPos(end[1], 8, 8);
    ExpectPos(end[3], 12, 8);
    ExpectPos(end[0], 9, 8);
    ExpectPos(end[4], 11, 8);

    // A single-line arrow has no band: A and B meet in the middle of the base.
    arrow.singleLine = true;
    EXPECT_EQ(arrow.GetBandWidth(), 0.0);
    ExpectPos(arrow.GetStartHeadPoints()[0], 2, 0);
    ExpectPos(arrow.GetStartHeadPoints()[4], 2, 0);
    arrow.singleLine = false;
    arrow.spacing = 1e-9;
    EXPECT_EQ(arrow.GetBandWidth(), 0.0);

    EXPECT_TRUE(CArrowDBLine({CVklPos(1, 1)}).GetStartHeadPoints().empty());
}

// The arrow (−10, 0) → (10, 0) with a band of width 2, filled red.
CArrowDBLine RedBandArrow()
{
    CArrowDBLine arrow({CVklPos(-10, 0), CVklPos(10, 0)});
    arrow.SetFillColor(0x0000FF);
    arrow.SetPenWidth(1.5f);
    return arrow;
}

TEST(CArrowDBLine, AnOpenHeadCutsTheBandBackToWhereTheWingsCrossIt)
{
    // Opening 45°, length 8, band 2: the wings cross the band's edges
    // 1 / tan 22.5° ≈ 2.414 from the tip, short of the length.
    EntityTestContext ctx(ImageSize, ImageSize, Scale);
    CArrowDBLine arrow = RedBandArrow();
    arrow.arrowClosed = false;
    arrow.Draw(ctx.dm);
    ctx.Finish();
    EXPECT_FALSE(RedAt(ctx, 10 - 2.3, 0));
    EXPECT_TRUE(RedAt(ctx, 10 - 2.55, 0));
    EXPECT_TRUE(RedAt(ctx, 0, 0));
    // Between the wings beyond the band nothing is filled.
    EXPECT_FALSE(InkAt(ctx, 10 - 1.5, 0));
}

TEST(CArrowDBLine, AClosedHeadIsFilledAndTheBandStopsAtItsBase)
{
    EntityTestContext ctx(ImageSize, ImageSize, Scale);
    CArrowDBLine arrow = RedBandArrow();
    arrow.arrowLength = 4.0;
    arrow.arrowAngle = 90.0;
    arrow.Draw(ctx.dm);
    ctx.Finish();
    // Inside the head (4 deep, 8 wide at its base), off the band.
    EXPECT_TRUE(RedAt(ctx, 10 - 3, 2));
    EXPECT_TRUE(RedAt(ctx, 10 - 1, 0));
    // The start cap closes the band at the start.
    EXPECT_TRUE(InkAt(ctx, -10, 0.5));
    EXPECT_FALSE(RedAt(ctx, -10.3, 0));

    // Unfilled: the head is an outline only.
    EntityTestContext open(ImageSize, ImageSize, Scale);
    arrow.arrowFilled = false;
    arrow.Draw(open.dm);
    open.Finish();
    EXPECT_FALSE(RedAt(open, 10 - 3, 2));
    EXPECT_TRUE(RedAt(open, 0, 0));
}

TEST(CArrowDBLine, ArrowPositionsChooseTheHeadsAndOtherValuesDrawNothing)
{
    struct Case {
        std::int32_t position;
        bool atStart;
        bool atEnd;
        bool body;
    };
    const Case cases[] = {
        {CArrowDBLine::ArrowAtStart, true, false, true},
        {CArrowDBLine::ArrowAtEnd, false, true, true},
        {CArrowDBLine::ArrowAtBothEnds, true, true, true},
        {3, false, false, false},
    };
    for (const Case& c : cases) {
        EntityTestContext ctx(ImageSize, ImageSize, Scale);
        CArrowDBLine arrow = RedBandArrow();
        arrow.arrowLength = 4.0;
        arrow.arrowAngle = 90.0;
        arrow.arrowPosition = c.position;
        arrow.Draw(ctx.dm);
        ctx.Finish();
        EXPECT_EQ(RedAt(ctx, -7, 2), c.atStart) << c.position;
        EXPECT_EQ(RedAt(ctx, 7, 2), c.atEnd) << c.position;
        EXPECT_EQ(RedAt(ctx, 0, 0), c.body) << c.position;
    }
}

TEST(CArrowDBLine, ASingleLineArrowIsAPolylineButHitsWithItsSpacing)
{
    EntityTestContext ctx(ImageSize, ImageSize, Scale);
    CArrowDBLine arrow({CVklPos(-10, 0), CVklPos(10, 0)});
    arrow.SetPenColor(0x0000FF);
    arrow.SetPenWidth(2.0f);
    arrow.singleLine = true;
    arrow.spacing = 4.0;
    arrow.arrowLength = 4.0;
    arrow.Draw(ctx.dm);
    ctx.Finish();
    EXPECT_TRUE(RedAt(ctx, 0, 0));
    EXPECT_FALSE(InkAt(ctx, 0, 2));
    // The stored spacing still decides the hit test: the side lines are 2 off.
    EXPECT_TRUE(arrow.HitTest(ctx.dm, CVklPos(0, 2), vkl::kReferencePickTolerancePx));
}

TEST(CArrowDBLine, OneVertexDrawsNothingAndHasNoBox)
{
    EntityTestContext ctx(ImageSize, ImageSize, Scale);
    CArrowDBLine arrow({CVklPos(0, 0)});
    arrow.segmentLabels[0] = {Label(0, 0)};
    arrow.Draw(ctx.dm);
    EXPECT_TRUE(vkl::test::InkBounds(ctx.Finish()).isEmpty());
    CBoundRect box;
    box.SetCorners(7, 7, 8, 8);
    arrow.GetBoundRect(box);
    EXPECT_EQ(box.minX, 7);
    EXPECT_EQ(box.maxY, 8);
}

TEST(CArrowDBLine, TheBoxHoldsTheBandAndTheHeads)
{
    CArrowDBLine arrow({CVklPos(0, 0), CVklPos(10, 0)});
    arrow.arrowAngle = 90.0;
    arrow.arrowLength = 2.0;
    CBoundRect box;
    arrow.GetBoundRect(box);
    // The band reaches 1 either side, the end head's wings 2.
    EXPECT_NEAR(box.minY, -2, 1e-9);
    EXPECT_NEAR(box.maxY, 2, 1e-9);
    EXPECT_NEAR(box.maxX, 10, 1e-9);
    // Without a head (a position that draws nothing) only the band counts.
    arrow.arrowPosition = 3;
    arrow.GetBoundRect(box);
    EXPECT_NEAR(box.maxY, 1, 1e-9);
    arrow.arrowPosition = CArrowDBLine::ArrowAtStart;
    arrow.GetBoundRect(box);
    EXPECT_NEAR(box.maxY, 2, 1e-9);
}

TEST(CArrowDBLine, LabelsAreStoredRelativeToTheirSegmentsMidpoint)
{
    CArrowDBLine arrow = LabelledArrow();
    const CArrowDBLine::LabelList first = arrow.GetAbsoluteSegmentLabels(0);
    ASSERT_EQ(first.size(), 1u);
    ExpectPos(first[0].topLeft, 4, 3);
    ExpectPos(first[0].topRight, 6, 3);
    const CArrowDBLine::LabelList all = arrow.GetAllAbsoluteLabels();
    ASSERT_EQ(all.size(), 3u);
    ExpectPos(all[2].topLeft, 12, 3);
    EXPECT_EQ(all[1].GetJoinedText(), QStringLiteral("乙"));

    // Converting back, and an index that names no segment.
    ExpectPos(arrow.ToRelativeLabel(1, all[1]).topLeft, 2, 0);
    EXPECT_TRUE(arrow.ToRelativeLabel(2, all[1]).IsEqual(CMText()));
    EXPECT_TRUE(arrow.GetAbsoluteSegmentLabels(4).empty());
    EXPECT_EQ(arrow.GetSegmentLabels(1).size(), 2u);
    EXPECT_TRUE(arrow.GetSegmentLabels(3).empty());
    EXPECT_EQ(arrow.GetLabel(1, 2), nullptr);
    EXPECT_EQ(arrow.GetLabel(7, 0), nullptr);
    ASSERT_NE(arrow.GetLabel(1, 1), nullptr);
    EXPECT_EQ(arrow.GetLabel(1, 1)->GetJoinedText(), QStringLiteral("丙"));

    // Moving the vertices carries the labels with the midpoints.
    arrow.MoveOrStretch(vkl::test::EntityTestContext().dm, CVklPos(0, 0), CVklPos(3, 4), MoveWhole);
    ExpectPos(arrow.GetAbsoluteSegmentLabels(0)[0].topLeft, 7, 7);
    ExpectPos(arrow.segmentLabels[0][0].topLeft, -1, 3);

    // A key left without its segment is kept but neither drawn nor picked.
    arrow.vertices.pop_back();
    EXPECT_EQ(arrow.GetAllAbsoluteLabels().size(), 1u);
    EXPECT_EQ(arrow.segmentLabels.size(), 2u);
}

TEST(CArrowDBLine, DeletingASegmentsLastLabelRemovesItsEntry)
{
    CArrowDBLine arrow = LabelledArrow();
    arrow.DeleteLabel(1, 0);
    ASSERT_EQ(arrow.segmentLabels[1].size(), 1u);
    EXPECT_EQ(arrow.segmentLabels[1][0].GetJoinedText(), QStringLiteral("丙"));
    arrow.DeleteLabel(1, 5);
    arrow.DeleteLabel(6, 0);
    EXPECT_EQ(arrow.segmentLabels.size(), 2u);
    arrow.DeleteLabel(1, 0);
    EXPECT_EQ(arrow.segmentLabels.count(1), 0u);
    arrow.DeleteLabel(0, 0);
    EXPECT_TRUE(arrow.segmentLabels.empty());
    arrow.DeleteLabel(0, 0);
}

TEST(CArrowDBLine, LabelsArePickedAndTheirGripsFoundFirst)
{
    EntityTestContext ctx(ImageSize, ImageSize, 1.0);
    CArrowDBLine arrow = LabelledArrow();
    const CMText second = arrow.GetAbsoluteSegmentLabels(1)[0];
    // Inside the laid-out text of "乙" (top-left at (12, 5)).
    const CVklPos inText(13, 4);
    CArrowDBLine::LabelRef ref;
    ASSERT_TRUE(arrow.HitTestLabel(ctx.dm, inText, vkl::kReferencePickTolerancePx, ref));
    EXPECT_EQ(ref, CArrowDBLine::LabelRef(1, 0));
    CVklPos grip;
    EXPECT_EQ(arrow.GetGripAt(ctx.dm, inText, grip, vkl::kReferencePickTolerancePx), GripText);
    ExpectPos(grip, 13, 4);

    const CVklPos rotateGrip = second.GetLayoutBox(ctx.dm).GetRotateGripPoint(ctx.dm);
    EXPECT_EQ(arrow.GetGripAt(ctx.dm, rotateGrip, grip, vkl::kReferencePickTolerancePx), GripRotate);
    ASSERT_TRUE(arrow.GetLabelGripAt(ctx.dm, rotateGrip, grip, vkl::kReferencePickTolerancePx, ref));
    EXPECT_EQ(ref.first, 1);

    // Away from the labels the vertices are the grips; the band is hit, the
    // labels are not part of it.
    EXPECT_EQ(arrow.GetGripAt(ctx.dm, CVklPos(10.2, 0.1), grip, vkl::kReferencePickTolerancePx), GripShape);
    ExpectPos(grip, 10, 0);
    EXPECT_TRUE(arrow.HitTest(ctx.dm, CVklPos(5, 1), vkl::kReferencePickTolerancePx));
    EXPECT_FALSE(arrow.HitTest(ctx.dm, inText, vkl::kReferencePickTolerancePx));
}

TEST(CArrowDBLine, DraggingALabelMovesOrTurnsOnlyThatLabel)
{
    EntityTestContext ctx(ImageSize, ImageSize, 1.0);
    CArrowDBLine arrow = LabelledArrow();
    const std::vector<CVklPos> before = arrow.vertices;
    arrow.MoveOrStretch(ctx.dm, CVklPos(13, 4), CVklPos(15, 5), MoveGrip);
    ExpectPos(arrow.segmentLabels[1][0].topLeft, 4, 1);
    EXPECT_EQ(arrow.vertices, before);

    const CMText absolute = arrow.GetAbsoluteSegmentLabels(1)[0];
    const CVklPos grip = absolute.GetLayoutBox(ctx.dm).GetRotateGripPoint(ctx.dm);
    const CVklPos centre = absolute.GetLayoutBox(ctx.dm).GetCentre();
    // Turned to point straight down from its centre: the text reads upward.
    arrow.MoveOrStretch(ctx.dm, grip, centre + CVklPos(0, -10), MoveGrip);
    const CMText turned = arrow.GetAbsoluteSegmentLabels(1)[0];
    EXPECT_NEAR(turned.GetAngle(), Pi, 1e-6);
    EXPECT_EQ(arrow.vertices, before);
}

TEST(CArrowDBLine, DraggingAVertexTurnsTheLabelsOfItsSegment)
{
    EntityTestContext ctx(ImageSize, ImageSize, 1.0);
    CArrowDBLine arrow({CVklPos(0, 0), CVklPos(10, 0)});
    arrow.segmentLabels[0] = {Label(-1, 1)};
    // The end swings a quarter turn about the start: the label, at (4, 1),
    // turns with it about (0, 0).
    arrow.MoveOrStretch(ctx.dm, CVklPos(10, 0), CVklPos(0, 10), MoveGrip);
    ExpectPos(arrow.vertices[1], 0, 10);
    const CMText absolute = arrow.GetAbsoluteSegmentLabels(0)[0];
    ExpectPos(absolute.topLeft, -1, 4);
    EXPECT_NEAR(absolute.GetAngle(), Pi / 2, 1e-9);

    // The start swings about the end; a segment without labels gets an
    // empty entry.
    CArrowDBLine plain({CVklPos(0, 0), CVklPos(10, 0), CVklPos(10, 5)});
    plain.MoveVertex(0, CVklPos(10, -10));
    ExpectPos(plain.vertices[0], 10, -10);
    ASSERT_EQ(plain.segmentLabels.count(0), 1u);
    EXPECT_TRUE(plain.segmentLabels[0].empty());
    plain.MoveVertex(3, CVklPos(0, 0));
    EXPECT_EQ(plain.vertices.size(), 3u);
}

TEST(CArrowDBLine, DraggingASegmentsMidpointMovesItParallel)
{
    EntityTestContext ctx(ImageSize, ImageSize, 1.0);
    CArrowDBLine arrow({CVklPos(0, 0), CVklPos(10, 0), CVklPos(10, 10)});
    arrow.MoveOrStretch(ctx.dm, CVklPos(10, 5), CVklPos(14, 7), MoveGrip);
    ExpectPos(arrow.vertices[1], 14, 0);
    ExpectPos(arrow.vertices[2], 14, 10);
    ExpectPos(arrow.vertices[0], 0, 0);
}

TEST(CArrowDBLine, TransformsKeepTheLabelsWithTheirSegments)
{
    CArrowDBLine arrow = LabelledArrow();
    arrow.Rotate(CVklPos(0, 0), Pi / 2);
    ExpectPos(arrow.vertices[1], 0, 10);
    // The label at (4, 3) turns to (−3, 4) and reads upward.
    const CMText first = arrow.GetAbsoluteSegmentLabels(0)[0];
    ExpectPos(first.topLeft, -3, 4);
    EXPECT_NEAR(first.GetAngle(), Pi / 2, 1e-9);

    CArrowDBLine mirrored = LabelledArrow();
    mirrored.Mirror(CVklPos(0, 0), CVklPos(0, 1));
    ExpectPos(mirrored.vertices[2], -10, 10);
    // Mirrored about the y axis, the label keeps reading left to right: its
    // corners swap, so the top-left is the mirror of the old top-right.
    ExpectPos(mirrored.GetAbsoluteSegmentLabels(0)[0].topLeft, -6, 3);

    CArrowDBLine scaled = LabelledArrow();
    scaled.Scale(CVklPos(0, 0), 2, 4);
    EXPECT_DOUBLE_EQ(scaled.arrowLength, 24.0);
    EXPECT_DOUBLE_EQ(scaled.spacing, 6.0);
    EXPECT_DOUBLE_EQ(scaled.arrowAngle, 45.0);
    ExpectPos(scaled.segmentLabels[0][0].topLeft, -1, 3);
    ExpectPos(scaled.GetAbsoluteSegmentLabels(0)[0].topLeft, 9, 3);
}

TEST(CArrowDBLine, LabelsAreDrawnAtTheirAbsolutePlace)
{
    EntityTestContext ctx(ImageSize, ImageSize, Scale);
    CArrowDBLine arrow({CVklPos(-10, -8), CVklPos(10, -8)});
    CMText label = Label(-4, 9, QStringLiteral("标签"));
    label.font.color = 0x0000FF;
    label.font.pointSize = 20.0f;
    arrow.segmentLabels[0] = {label};
    arrow.Draw(ctx.dm);
    ctx.Finish();
    // The label's top-left corner lies at (−4, 1): its ink runs right and
    // down from there.
    const QRect ink = vkl::test::InkBounds(ctx.image);
    const QPoint corner = ctx.Pixel(-4, 1);
    int red = 0;
    for (int y = corner.y(); y < corner.y() + 30; ++y)
        for (int x = corner.x(); x < corner.x() + 60; ++x)
            red += Reddish(vkl::test::PixelRgb(ctx.image, x, y)) ? 1 : 0;
    EXPECT_GT(red, 20);
    // The glyphs begin below the top of the line box by the font's leading.
    EXPECT_GE(ink.top(), corner.y());
    EXPECT_LE(ink.top(), corner.y() + 10);
}

} // namespace
