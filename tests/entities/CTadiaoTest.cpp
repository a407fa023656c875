// The tower crane: the symbol built from the mast, the jib end and the size
// factor, its parts drawn by the flags in the crane's style, hit tests,
// grips, the grip drags, the arrow kind and the record.
#include "PickTolerance.h"
#include "PolylineTestSupport.h"
#include "support/RecordBytes.h"

#include "entities/construction/CTadiao.h"
#include "entities/core/EntityTypes.h"

#include "support/TestCanvas.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::ExpectPoints;
using vkl::test::ExpectPos;
using vkl::test::RecordBytes;

// The tests below use ctx, a ready test canvas, without declaring it; it comes from the base
// fixture.
class Crane : public vkl::test::PolylineTest {};

// The order is top left, bottom right, bottom left, top right: two opposite corners first, not a
// walk round the outline. Expected lists compared with this result have to follow the same order.
std::vector<CVklPos> Corners(const CRectangle& box)
{
    return {box.topLeft, box.bottomRight, box.bottomLeft, box.topRight};
}

TEST_F(Crane, FactoryGivesTheDefaultCrane)
{
    const std::unique_ptr<CEntity> made = CreateEntityByType(vkl::TypeTadiao);
    // The assertions stop the test here, because the lines after them go through the pointer. The
    // cast pointer owns nothing and is valid only as long as made lives.
    ASSERT_NE(made, nullptr);
    const auto* crane = dynamic_cast<const CTadiao*>(made.get());
    ASSERT_NE(crane, nullptr);
    EXPECT_EQ(crane->GetType(), 17);
    EXPECT_EQ(crane->displayName, QStringLiteral("塔吊"));
    EXPECT_TRUE(crane->drawCounterweight && crane->drawBase && crane->drawArc && crane->drawDimension);
    ExpectPos(crane->jibEnd, 0, 0);
    EXPECT_EQ(crane->Clone()->GetType(), 17);
    EXPECT_TRUE(crane->Clone()->IsEqual(*crane));
}

// With the mast at the origin and size 1, the base is a square reaching 10 to each side, and the
// counterweight is 10 wide and 20 high, centred 30 behind the mast.
TEST_F(Crane, TheSymbolOfAJibOf100)
{
    const CTadiao crane({0, 0}, {100, 0}, 1.0);
    ExpectPoints(Corners(crane.base), {{-10, 10}, {10, -10}, {-10, -10}, {10, 10}});
    ExpectPos(crane.baseGrip, -10, 10);
    ExpectPos(crane.counterweightCentre, -30, 0);
    ExpectPoints(Corners(crane.counterweight), {{-35, 10}, {-25, -10}, {-35, -10}, {-25, 10}});
    ExpectPos(crane.counterweightGrip, -35, 10);
    ExpectPos(crane.jibEnd, 100, 0);
    // The arc spans 30 degrees to each side of the jib at the jib's length: 100 · cos 30° =
    // 86.602540 and 100 · sin 30° = 50. Its third point is the jib end itself.
    ExpectPos(crane.swingArc.startPoint, 86.602540, -50);
    ExpectPos(crane.swingArc.endPoint, 86.602540, 50);
    ExpectPos(crane.swingArc.thirdPoint, 100, 0);
    ExpectPos(crane.dimension.startPoint, 0, 0);
    // The dimension line runs from the mast at 22.5 degrees clockwise from the jib, as long as the
    // jib: 100 · cos 22.5° = 92.387953 and 100 · sin 22.5° = 38.268343.
    ExpectPos(crane.dimension.endPoint, 92.387953, -38.268343);
    EXPECT_EQ(crane.dimension.arrowPosition, CArrowLine::ArrowAtEnd);
    EXPECT_FALSE(crane.dimension.extensionLines);
    CLine upper;
    CLine lower;
    crane.GetJibLines(upper, lower);
    // Both jib lines start on the side of the counterweight that faces the mast, x = -30 + 5, at a
    // third of its half height above and below the axis, and run together at the jib end.
    ExpectPos(upper.startPoint, -25, 10.0 / 3.0);
    ExpectPos(lower.startPoint, -25, -10.0 / 3.0);
    ExpectPos(upper.endPoint, 100, 0);
}

TEST_F(Crane, AJibToTheNorthTurnsTheSymbolAndTheSizeScalesOnlyTheBoxes)
{
    // A jib to the north is the symbol of the previous test turned by a quarter, (x, y) becoming
    // (-y, x). The base turns too: its grip goes from (-10, 10) to (-10, -10).
    const CTadiao north({0, 0}, {0, 100}, 1.0);
    ExpectPos(north.jibEnd, 0, 100);
    ExpectPos(north.counterweightCentre, 0, -30);
    ExpectPos(north.baseGrip, -10, -10);
    ExpectPos(north.swingArc.startPoint, 50, 86.602540);
    ExpectPos(north.dimension.endPoint, 38.268343, 92.387953);

    // Size 100 multiplies the box sizes and the counterweight's distance, 10 to 1000 and 30 to
    // 3000, while the jib keeps the length of 100 given by its two points.
    const CTadiao big({5, 5}, {105, 5}, 100.0);
    ExpectPos(big.baseGrip, 5 - 1000, 5 + 1000);
    ExpectPos(big.counterweightCentre, 5 - 3000, 5);
    EXPECT_NEAR(big.counterweight.GetWidth(), 1000, 1e-9);
    EXPECT_NEAR(big.counterweight.GetHeight(), 2000, 1e-9);
    ExpectPos(big.jibEnd, 105, 5);
}

TEST_F(Crane, AZeroJibPutsEndArcAndDimensionOnTheMastUntilItGetsOne)
{
    // Mast and jib end coincide, so the jib has no direction to build from. The dependent points
    // then have to fall on the mast.
    CTadiao crane({3, 4}, {3, 4}, 1.0);
    ExpectPos(crane.jibEnd, 3, 4);
    ExpectPos(crane.swingArc.startPoint, 3, 4);
    ExpectPos(crane.dimension.endPoint, 3, 4);
    // Nothing is asserted about the picture; the call only has to get through with an arc and a
    // dimension line of no length.
    crane.Draw(ctx.dm);
    crane.SetJibEnd({53, 4});
    // Once the jib is 50 long, the arc start lies 30 degrees below it: 50 · cos 30° to the right
    // of the mast and 50 · sin 30° = 25 down.
    ExpectPos(crane.swingArc.startPoint, 3 + 50 * std::cos(Pi / 6), 4 - 25);
    ExpectPos(crane.swingArc.thirdPoint, 53, 4);
    EXPECT_NEAR(PosDistance(crane.dimension.endPoint, {3, 4}), 50, 1e-9);
}

TEST_F(Crane, PartsAreDrawnByTheirFlagsInTheCranesStyle)
{
    struct Row {
        bool flags;
        bool boxes;
    };
    for (const Row r : {Row{true, true}, Row{false, false}}) {
        // A new canvas for each row, since ink left from the row with all parts shown would spoil
        // the checks for hidden ones.
        EntityTestContext c(600, 200);
        CTadiao crane({-10, 0}, {50, 0}, 1.0);
        // The colour holds red in its lowest byte, so 0x0000FF is pure red, which the pixel check
        // below relies on.
        crane.SetPenColor(0x0000FF);
        crane.drawCounterweight = crane.drawBase = crane.drawArc = crane.drawDimension = r.flags;
        crane.Draw(c.dm);
        const QImage& image = c.Finish();
        // The mast is at x = -10, so the base reaches to -20 and the counterweight, centred at
        // -40, to -45. The sample points are chosen away from the jib lines, which are drawn in
        // both rows.
        EXPECT_EQ(c.Inked(image, -20, 5), r.boxes);          // the base's left side
        EXPECT_EQ(c.Inked(image, -15, 5), r.boxes);          // its diagonal
        EXPECT_EQ(c.Inked(image, -45, 0), r.boxes);          // the counterweight's back
        EXPECT_EQ(c.Inked(image, 50 - 0.17, -5.9), r.boxes); // the swing arc
        EXPECT_TRUE(c.Inked(image, 20, 1.42));               // a jib line, always
        const QPoint jib = c.Pixel(20, 1.42);
        bool red = false;
        // The sloping line may land on a neighbouring pixel row, so one red pixel among three rows
        // is enough.
        for (int dy = -1; dy <= 1; ++dy)
            red = red || qRed(vkl::test::PixelRgb(image, jib.x(), jib.y() + dy)) > 200;
        EXPECT_TRUE(red);
        // Hidden parts are hit all the same.
        EXPECT_TRUE(crane.HitTest(c.dm, {-20, 5}, vkl::test::kScreenPickTolerancePx));
    }
}

TEST_F(Crane, HitsPointsPartsAndJibLinesAndReportsItsGrips)
{
    const CTadiao crane({0, 0}, {40, 0}, 1.0);
    // The point is a little beyond the jib end, about 0.36 away, so it is the tolerance that makes
    // it a hit.
    EXPECT_TRUE(crane.HitTest(ctx.dm, {40.3, 0.2}, vkl::test::kScreenPickTolerancePx));
    // At x = 10 the upper jib line, falling from 10/3 at x = -25 to 0 at x = 40, is at about 1.54.
    EXPECT_TRUE(crane.HitTest(ctx.dm, {10, 1.5}, vkl::test::kScreenPickTolerancePx));
    // This point is outside the base, which ends at x = 10, well above the jib line and far inside
    // the arc's radius of 40, so no part is near enough.
    EXPECT_FALSE(crane.HitTest(ctx.dm, {15, 8}, vkl::test::kScreenPickTolerancePx));
    CVklPos grip;
    // The position handed back is the grip's exact point, here the counterweight's top-left
    // corner, and not the place that was picked.
    EXPECT_EQ(crane.GetGripAt(ctx.dm, {-34.6, 10.2}, grip, vkl::test::kScreenPickTolerancePx), GripShape);
    ExpectPos(grip, -35, 10);
    EXPECT_EQ(crane.GetGripAt(ctx.dm, {0.3, 0}, grip, vkl::test::kScreenPickTolerancePx), GripShape);
    ExpectPos(grip, 0, 0);
    const CVklPos arcEnd = crane.swingArc.endPoint;
    EXPECT_EQ(crane.GetGripAt(ctx.dm, arcEnd + CVklPos(0.2, 0), grip, vkl::test::kScreenPickTolerancePx), GripShape);
    ExpectPos(grip, arcEnd.x, arcEnd.y);
    EXPECT_EQ(crane.GetGripAt(ctx.dm, {15, 8}, grip, vkl::test::kScreenPickTolerancePx), GripNone);
}

TEST_F(Crane, TheBoxCoversTheShownPartsAndTheJibEnd)
{
    CTadiao crane({0, 0}, {100, 0}, 1.0);
    CBoundRect box;
    crane.GetBoundRect(box);
    // The left edge comes from the counterweight, the upper one from the arc's end at 100 · sin
    // 30° = 50.
    EXPECT_NEAR(box.minX, -35, 1e-9);
    EXPECT_NEAR(box.maxX, 100, 1e-6);
    EXPECT_NEAR(box.maxY, 50, 1e-6);
    crane.drawCounterweight = crane.drawBase = crane.drawArc = crane.drawDimension = false;
    crane.GetBoundRect(box);
    // With the four parts hidden only the jib end is left in the box. Mast and jib lines do not
    // widen it, so its least and greatest x are both 100.
    EXPECT_DOUBLE_EQ(box.minX, 100);
    EXPECT_DOUBLE_EQ(box.maxX, 100);
    EXPECT_TRUE(CTadiao({0, 0}, {100, 0}, 1.0).IsInsideRect(-40, -60, 110, 60));
    // The arc starts at y = -50, so a rectangle whose lower edge is at -40 no longer holds the
    // whole crane.
    EXPECT_FALSE(CTadiao({0, 0}, {100, 0}, 1.0).IsInsideRect(-40, -40, 110, 60));
}

TEST_F(Crane, DraggingTheJibEndKeepsTheBaseAndTurnsTheCounterweight)
{
    CTadiao crane({0, 0}, {100, 0}, 1.0);
    const CRectangle base = crane.base;
    // The drag changes both direction and length, from 100 to the east to 80 to the north. The
    // counterweight swings to the opposite side but stays 30 from the mast.
    crane.MoveOrStretch(ctx.dm, {100, 0}, {0, 80}, MoveGrip);
    ExpectPos(crane.jibEnd, 0, 80);
    ExpectPos(crane.counterweightCentre, 0, -30);
    ExpectPos(crane.counterweightGrip, -10, -35);
    // The base stays unturned here, unlike that of a crane constructed with a jib to the north.
    EXPECT_TRUE(crane.base.IsEqual(base));
    // The arc and the dimension line keep their directions at the new reach.
    ExpectPos(crane.swingArc.thirdPoint, 80, 0);
    EXPECT_NEAR(PosDistance(crane.dimension.endPoint, {0, 0}), 80, 1e-9);
    // PosAngle gives this direction, 22.5 degrees below the x axis, as 337.5 degrees and not as a
    // negative angle.
    EXPECT_NEAR(PosAngle({0, 0}, crane.dimension.endPoint), Pi * 2 - Pi / 8, 1e-9);
}

TEST_F(Crane, GripDragsOfTheMastTheCounterweightAndTheBoxCorners)
{
    CTadiao turned({0, 0}, {100, 0}, 1.0);
    // A drag that ends this close to the mast, about 0.22 away, leaves the jib as it is.
    turned.MoveOrStretch(ctx.dm, {0, 0}, {0.2, 0.1}, MoveGrip);
    ExpectPos(turned.jibEnd, 100, 0);
    // Dragged from the mast, only the direction to the release point counts: the jib turns north
    // and keeps its length of 100.
    turned.MoveOrStretch(ctx.dm, {0, 0}, {0, 30}, MoveGrip);
    ExpectPos(turned.jibEnd, 0, 100);

    CTadiao swung({0, 0}, {100, 0}, 1.0);
    // The counterweight goes where it is dropped, now 40 from the mast instead of 30. The jib
    // turns to the opposite direction with its length unchanged, and the base does not turn.
    swung.MoveOrStretch(ctx.dm, {-30, 0}, {0, -40}, MoveGrip);
    ExpectPos(swung.counterweightCentre, 0, -40);
    ExpectPos(swung.counterweightGrip, -10, -45);
    ExpectPos(swung.jibEnd, 0, 100);
    ExpectPos(swung.baseGrip, -10, 10);

    CTadiao resized({0, 0}, {100, 0}, 1.0);
    // The box grows evenly about its own centre. Moving the corner out by 2 each way gives half
    // sides of 7 and 12 round (-30, 0), so the opposite corner moves as well.
    resized.MoveOrStretch(ctx.dm, {-35, 10}, {-37, 12}, MoveGrip);
    ExpectPoints(Corners(resized.counterweight), {{-37, 12}, {-23, -12}, {-37, -12}, {-23, 12}});
    ExpectPos(resized.counterweightGrip, -37, 12);
    resized.MoveOrStretch(ctx.dm, {-10, 10}, {-12, 12}, MoveGrip);
    ExpectPoints(Corners(resized.base), {{-12, 12}, {12, -12}, {-12, -12}, {12, 12}});
    // The bottom-right corners are no grips.
    const CTadiao before = resized;
    // The whole crane is compared, so a drag from this corner may neither resize the base nor
    // shift anything else.
    resized.MoveOrStretch(ctx.dm, {12, -12}, {20, -20}, MoveGrip);
    EXPECT_TRUE(resized.IsEqual(before));
}

TEST_F(Crane, DragsOfTheDimensionEndAndTheArcEndsSwingAboutTheMast)
{
    CTadiao crane({0, 0}, {100, 0}, 1.0);
    const CVklPos dimEnd = crane.dimension.endPoint;
    // The release point gives only a direction. At 5 from the mast it still puts the dimension end
    // at the full reach of 100, straight down.
    crane.MoveOrStretch(ctx.dm, dimEnd, {0, -5}, MoveGrip);
    ExpectPos(crane.dimension.endPoint, 0, -100);
    ExpectPos(crane.dimension.startPoint, 0, 0);
    crane.MoveOrStretch(ctx.dm, crane.swingArc.endPoint, {0, 10}, MoveGrip);
    ExpectPos(crane.swingArc.endPoint, 0, 100);
    // Only the dragged end of the arc moves; the other keeps its place.
    ExpectPos(crane.swingArc.startPoint, 86.602540, -50);
    // Anywhere else the crane moves as a whole.
    crane.MoveOrStretch(ctx.dm, {50, 20}, {55, 22}, MoveGrip);
    // The offset (5, 2) is added to every point, including those placed by the two drags before:
    // the arc's end goes from (0, 100) to (5, 102).
    ExpectPos(crane.mastCentre, 5, 2);
    ExpectPos(crane.jibEnd, 105, 2);
    ExpectPos(crane.swingArc.endPoint, 5, 102);
    ExpectPos(crane.dimension.endPoint, 5, -98);
    EXPECT_NEAR(crane.base.GetCentre().x, 5, 1e-9);
}

TEST_F(Crane, TransformsTakeEveryPointAndPart)
{
    CTadiao crane({0, 0}, {100, 0}, 1.0);
    crane.Rotate({0, 0}, Pi / 2);
    // Rotation turns the base along with the rest, so the result equals a crane constructed with
    // the jib to the north.
    EXPECT_TRUE(crane.IsEqual(CTadiao({0, 0}, {0, 100}, 1.0)));
    CTadiao mirrored({0, 0}, {100, 0}, 1.0);
    mirrored.Mirror({0, -1}, {0, 1});
    ExpectPos(mirrored.jibEnd, -100, 0);
    ExpectPos(mirrored.counterweightCentre, 30, 0);
    CTadiao scaled({0, 0}, {100, 0}, 1.0);
    scaled.Scale({0, 0}, 2, 2);
    // Scaling by 2 matches a jib of double length with size factor 2. For the dimension line only
    // the end point is compared, not the whole part.
    const CTadiao twice({0, 0}, {200, 0}, 2.0);
    EXPECT_TRUE(scaled.base.IsEqual(twice.base));
    EXPECT_TRUE(scaled.counterweight.IsEqual(twice.counterweight));
    EXPECT_TRUE(scaled.swingArc.IsEqual(twice.swingArc));
    ExpectPos(scaled.dimension.endPoint, twice.dimension.endPoint.x, twice.dimension.endPoint.y);
    ExpectPos(scaled.counterweightGrip, -70, 20);
}

TEST_F(Crane, ArrowKindsOfThePropertyForm)
{
    CTadiao crane({0, 0}, {100, 0}, 1.0);
    EXPECT_EQ(crane.GetArrowKind(), CTadiao::ArrowFilled);
    struct Row {
        std::int32_t kind;
        std::int32_t position;
        bool filled;
        bool closed;
        std::int32_t readBack;
    };
    // The rows share one crane, so their order matters: kind -1 has to leave what kind 3 set just
    // before. Kinds 0 to 2 put the arrow at position 1 and differ in the filled and closed flags,
    // while kind 3 is told by position 3.
    for (const Row r : {Row{1, 1, false, true, 1}, Row{2, 1, false, false, 2}, Row{0, 1, true, true, 0},
                        Row{3, 3, true, true, 3}, Row{-1, 3, true, true, 3}}) {
        crane.SetArrowKind(r.kind);
        EXPECT_EQ(crane.dimension.arrowPosition, r.position) << r.kind;
        EXPECT_EQ(crane.dimension.arrowFilled, r.filled) << r.kind;
        EXPECT_EQ(crane.dimension.arrowClosed, r.closed) << r.kind;
        EXPECT_EQ(crane.GetArrowKind(), r.readBack) << r.kind;
    }
    TFontRec font;
    font.pointSize = 20.0f;
    crane.SetFont(font);
    // The font set on the crane is found in its dimension line.
    EXPECT_TRUE(crane.dimension.GetFont() == font);
}

class CraneRecord : public vkl::test::RecordReadTest {};

// Saves a crane or one of its parts the same way, so that the expected record can be put together
// from the parts' own bytes.
template <typename T> QByteArray RecordOf(const QString& path, const T& item)
{
    return vkl::test::WriteThroughStream(path, [&](vkl::FileStream* s) { item.SaveToStream(s); });
}

TEST_F(CraneRecord, FlagsPointsAndPartsInOrderAndBack)
{
    CTadiao crane({0, 0}, {100, 0}, 1.0);
    crane.drawArc = false;
    // As every font record read from a file has it.
    crane.dimension.label.font.charset = 134;
    const QByteArray written = RecordOf(TempPath("c.bin"), crane);
    RecordBytes style;
    style.DefaultStyle(17, QStringLiteral("塔吊"));
    // After the marker and the style come four flag bytes, the third being the hidden arc. Then
    // follow the counterweight's centre, grip and box, the mast with the base's grip and box, the
    // jib end, the arc and the dimension line.
    const QByteArray expected = RecordBytes()
                                    .Int(-1)
                                    .Raw(style)
                                    .Raw(QByteArray::fromHex("01010001"))
                                    .Double(-30)
                                    .Double(0)
                                    .Double(-35)
                                    .Double(10)
                                    .Raw(RecordOf(TempPath("w.bin"), crane.counterweight))
                                    .Double(0)
                                    .Double(0)
                                    .Double(-10)
                                    .Double(10)
                                    .Raw(RecordOf(TempPath("b.bin"), crane.base))
                                    .Double(crane.jibEnd.x)
                                    .Double(crane.jibEnd.y)
                                    .Raw(RecordOf(TempPath("a.bin"), crane.swingArc))
                                    .Raw(RecordOf(TempPath("d.bin"), crane.dimension));
    EXPECT_EQ(written.toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    CTadiao back;
    EXPECT_TRUE(ReadAll(written, [&](vkl::FileStream* s) { back.LoadFromStream(s); }));
    EXPECT_TRUE(back.IsEqual(crane));
    // Saving the loaded crane again has to give the same bytes, which also covers stored values
    // that IsEqual might not look at.
    EXPECT_EQ(RecordOf(TempPath("again.bin"), back), written);

    // Without the marker the same layout follows the oldest style record
    // (narrow name, type, pen colour, pen style, pixel width, fill style,
    // fill colour, layer).
    const QByteArray oldStyle = RecordBytes().NarrowString("TD").Int(17).Int(0).Int(0).Int(1).Int(1).Int(0).Int(0);
    // Skips the four bytes of the marker and the current style, so that the old style is followed
    // directly by the flag bytes.
    const QByteArray unmarkedBytes = oldStyle + written.mid(4 + style.Bytes().size());
    CTadiao unmarked;
    EXPECT_TRUE(ReadAll(unmarkedBytes, [&](vkl::FileStream* s) { unmarked.LoadFromStream(s); }));
    EXPECT_EQ(unmarked.displayName, QStringLiteral("TD"));
    // The flag and the parts after it come out right only if the old style was read to its exact
    // length.
    EXPECT_FALSE(unmarked.drawArc);
    ExpectPos(unmarked.jibEnd, 100, 0);
    EXPECT_TRUE(unmarked.dimension.IsEqual(crane.dimension));
    EXPECT_TRUE(unmarked.swingArc.IsEqual(crane.swingArc));
}

} // namespace
