// The entity base class: defaults, style copies, comparison, brush ownership
// and the base versions of the virtual operations.
#include "TestEntity.h"

#include "entities/core/CLine.h"
#include "entities/core/CZqCusBrush.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/ZCanvas.h"

#include "support/TestCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vkl::test::TestEntity;

// The returned brush is the caller's. Most tests pass it as a temporary that dies at the end of
// the statement, so what they check afterwards is the entity's own copy, not this object.
std::unique_ptr<CZqCusBrush> TwoLineBrush()
{
    auto brush = std::make_unique<CZqCusBrush>();
    brush->tiles.push_back(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(4, 0)));
    brush->tiles.push_back(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(0, 4)));
    return brush;
}

// Each plain style field gets a value that differs from a fresh entity's, for example fill style 0
// against the default 1, so a copy or comparison that skips a field shows up. Type code and brush
// are left to the caller.
void Style(CEntity& e)
{
    e.penColor = 0x112233;
    e.penStyle = 2;
    e.penWidth = 1.5f;
    e.fillStyle = 0;
    e.fillColor = 0x445566;
    e.displayName = QStringLiteral("样式");
    e.layer = 3;
}

TEST(CEntity, FreshEntityHasTheDefaultStyle)
{
    const TestEntity e;
    EXPECT_EQ(e.GetType(), 0);
    EXPECT_EQ(e.penColor, 0);
    EXPECT_EQ(e.penStyle, 0);
    EXPECT_EQ(e.penWidth, 0.5f);
    EXPECT_EQ(e.fillStyle, 1);
    EXPECT_EQ(e.fillColor, 0);
    EXPECT_EQ(e.layer, 0);
    EXPECT_TRUE(e.displayName.isEmpty());
    EXPECT_EQ(e.GetCusBrushPtr(), nullptr);

    const CLine line;
    EXPECT_EQ(line.GetType(), 2);
    EXPECT_EQ(line.displayName, QStringLiteral("直线"));
    EXPECT_EQ(line.penWidth, 0.5f);
    EXPECT_EQ(line.fillStyle, 1);
}

TEST(CEntity, CopyConstructorCopiesStyleButLeavesTypeZero)
{
    TestEntity source;
    // A code other than zero, so that the zero found in the copy shows the code was left out and
    // not copied.
    source.typeCode = 9;
    Style(source);
    source.SetCusBrush(TwoLineBrush().get());

    const TestEntity copy(source);
    EXPECT_EQ(copy.GetType(), 0);
    EXPECT_EQ(copy.penColor, 0x112233);
    EXPECT_EQ(copy.displayName, QStringLiteral("样式"));
    EXPECT_EQ(copy.layer, 3);
    ASSERT_NE(copy.GetCusBrushPtr(), nullptr);
    // Two entities must not share one brush object: the pointers differ while the tiles compare
    // equal.
    EXPECT_NE(copy.GetCusBrushPtr(), source.GetCusBrushPtr());
    EXPECT_TRUE(CusBrushEqual(*copy.GetCusBrushPtr(), *source.GetCusBrushPtr()));

    // A derived copy carries its class's code.
    const CLine line(CVklPos(1, 2), CVklPos(3, 4));
    const CLine lineCopy(line);
    EXPECT_EQ(lineCopy.GetType(), 2);
}

TEST(CEntity, AssignStyleNeverTouchesTypeOrGeometry)
{
    TestEntity source;
    source.typeCode = 9;
    Style(source);
    // The target has its own type code 2 against the source's 9, and points that the source lacks,
    // so any spill beyond the style would be seen.
    CLine target(CVklPos(1, 2), CVklPos(3, 4));
    target.AssignStyle(source);
    EXPECT_EQ(target.GetType(), 2);
    EXPECT_TRUE(SamePos(target.startPoint, CVklPos(1, 2)));
    EXPECT_TRUE(SamePos(target.endPoint, CVklPos(3, 4)));
    EXPECT_EQ(target.penColor, 0x112233);
    EXPECT_EQ(target.penStyle, 2);
    EXPECT_EQ(target.penWidth, 1.5f);
    EXPECT_EQ(target.fillStyle, 0);
    EXPECT_EQ(target.fillColor, 0x445566);
    EXPECT_EQ(target.displayName, QStringLiteral("样式"));
    EXPECT_EQ(target.layer, 3);
}

TEST(CEntity, IsEqualComparesPenWidthsWithinOneTenMillionth)
{
    struct Case {
        float a;
        float b;
        bool equal;
    };
    // Near 0.5 one step of a float is 5.96e-8 points.
    const float oneStep = std::nextafter(0.5f, 1.0f);
    // Two steps make a difference of about 1.19e-7, just over the tolerance of 1e-7, while one
    // step of 5.96e-8 stays under it. The pair of cases brackets the limit as closely as floats
    // allow.
    const float twoSteps = std::nextafter(oneStep, 1.0f);
    const Case cases[] = {{0.5f, 0.5f, true}, {0.5f, oneStep, true}, {0.5f, twoSteps, false}, {1.0f, 2.0f, false}};
    for (const Case& c : cases) {
        TestEntity a;
        TestEntity b;
        a.penWidth = c.a;
        b.penWidth = c.b;
        EXPECT_EQ(a.IsEqual(b), c.equal) << c.a << " " << c.b;
    }
}

TEST(CEntity, IsEqualComparesEveryStyleField)
{
    TestEntity base;
    Style(base);
    // Each change alters one field away from the value set by Style. Pen width is absent because
    // it is compared with a tolerance and has its own test.
    const std::function<void(CEntity&)> changes[] = {
        [](CEntity& e) { e.typeCode = 4; },  [](CEntity& e) { e.penColor = 1; },
        [](CEntity& e) { e.penStyle = 5; },  [](CEntity& e) { e.fillStyle = 3; },
        [](CEntity& e) { e.fillColor = 7; }, [](CEntity& e) { e.displayName = QStringLiteral("样"); },
        [](CEntity& e) { e.layer = 8; },
    };
    for (const auto& change : changes) {
        TestEntity other;
        Style(other);
        // Equality is checked before the change, so the inequality after it can only come from
        // that one field.
        EXPECT_TRUE(other.IsEqual(base));
        change(other);
        EXPECT_FALSE(other.IsEqual(base));
    }
}

TEST(CEntity, BrushesCompareByTilesNotColours)
{
    TestEntity a;
    TestEntity b;
    a.SetCusBrush(TwoLineBrush().get());
    b.SetCusBrush(TwoLineBrush().get());
    // The colours are set on the entities' own brushes after SetCusBrush, so no copying step can
    // reset them before the comparison.
    a.cusBrush->foreColor = 0x0000FF;
    b.cusBrush->backColor = 0x00FFFF;
    EXPECT_TRUE(a.IsEqual(b));

    TestEntity none;
    // A brush on one side only makes the entities unequal, whichever of the two is asked, so the
    // comparison has to cope with a null brush on either side.
    EXPECT_FALSE(a.IsEqual(none));
    EXPECT_FALSE(none.IsEqual(a));

    b.cusBrush->tiles.pop_back();
    EXPECT_FALSE(a.IsEqual(b));
}

TEST(CEntity, BrushCopiesStartWithTheDefaultColours)
{
    auto brush = TwoLineBrush();
    brush->foreColor = 0x0000FF;
    brush->backColor = 0x00FFFF;
    const auto copy = CloneCusBrush(*brush);
    EXPECT_EQ(copy->foreColor, 0);
    EXPECT_EQ(copy->backColor, 0xFFFFFF);
    EXPECT_TRUE(CusBrushEqual(*copy, *brush));

    TestEntity e;
    e.SetCusBrush(brush.get());
    // GetCusBrush hands out a separate copy owned by the caller, while GetCusBrushPtr points at
    // the brush the entity keeps.
    const auto out = e.GetCusBrush();
    ASSERT_NE(out, nullptr);
    EXPECT_NE(out.get(), e.GetCusBrushPtr());
    EXPECT_EQ(out->foreColor, 0);
}

TEST(CEntity, SetCusBrushWithOwnBrushLeavesAnEqualBrush)
{
    TestEntity e;
    e.SetCusBrush(TwoLineBrush().get());
    // The argument is the very brush about to be replaced. The setter must copy it before
    // releasing the old one, or handle this case apart, or it would read a destroyed brush.
    e.SetCusBrush(e.GetCusBrushPtr());
    ASSERT_NE(e.GetCusBrushPtr(), nullptr);
    EXPECT_TRUE(CusBrushEqual(*e.GetCusBrushPtr(), *TwoLineBrush()));

    // Assigning an entity to itself keeps name and brush.
    e.displayName = QStringLiteral("自己");
    e.AssignStyle(e);
    EXPECT_EQ(e.displayName, QStringLiteral("自己"));
    ASSERT_NE(e.GetCusBrushPtr(), nullptr);
    EXPECT_EQ(e.GetCusBrushPtr()->tiles.size(), 2u);

    // Null is a valid argument: it removes the brush, and both getters then return null.
    e.SetCusBrush(nullptr);
    EXPECT_EQ(e.GetCusBrushPtr(), nullptr);
    EXPECT_EQ(e.GetCusBrush(), nullptr);
}

TEST(CEntity, ClearFillAndClearOutline)
{
    TestEntity e;
    e.fillStyle = 0;
    e.SetCusBrush(TwoLineBrush().get());
    // Clearing the fill takes both steps, style 1 and no brush, since a pattern brush paints even
    // when the plain fill style is 1.
    e.ClearFill();
    EXPECT_EQ(e.fillStyle, 1);
    EXPECT_EQ(e.GetCusBrushPtr(), nullptr);
    e.ClearOutline();
    EXPECT_EQ(e.penStyle, 5);
}

TEST(CEntity, BaseIntersectsRectCountsTouchingEdges)
{
    TestEntity e;
    CBoundRect box;
    box.SetCorners(0, 0, 2, 2);
    e.box = box;
    const CVklDrawMode dm;
    CBoundRect touching;
    // This box shares only the corner point (2, 2) with the entity's box, the smallest contact
    // that still counts.
    touching.SetCorners(2, 2, 5, 5);
    CBoundRect apart;
    // The y ranges overlap, so the gap of 0.1 in x alone must decide the answer.
    apart.SetCorners(2.1, 0, 5, 5);
    EXPECT_TRUE(e.IntersectsRect(touching, dm));
    EXPECT_FALSE(e.IntersectsRect(apart, dm));
}

TEST(CEntity, BaseOperationsGiveNeutralAnswers)
{
    TestEntity e;
    const CVklDrawMode dm;
    // A recognisable start value: the calls below that answer false must leave it alone, which is
    // checked once after them all.
    CVklPos out(7, 7);
    int index = -1;
    int first = -1;
    int second = -1;
    std::vector<CVklPos> points;
    const CLine line(CVklPos(0, 0), CVklPos(1, 0));
    EXPECT_FALSE(e.HitTest(dm, CVklPos(), 1.0));
    EXPECT_EQ(e.GetGripAt(dm, CVklPos(), out, 1.0), GripNone);
    EXPECT_FALSE(e.GetVertexAt(dm, CVklPos(), out, 1.0));
    EXPECT_FALSE(e.GetMidpointAt(dm, CVklPos(), out, 1.0));
    EXPECT_FALSE(e.HitSegment(dm, CVklPos(), 1.0, out, out));
    EXPECT_FALSE(e.HitSegmentIndex(dm, CVklPos(), 1.0, index));
    EXPECT_FALSE(e.NearestPoint(dm, CVklPos(), out));
    EXPECT_FALSE(e.PerpendicularFoot(dm, CVklPos(), CVklPos(1, 1), out));
    e.IntersectionsWith(line, points);
    e.IntersectionsWithInfiniteLine(line.GetSegment(), points);
    EXPECT_TRUE(points.empty());
    EXPECT_FALSE(e.FindSegment(line.GetSegment(), first, second));
    EXPECT_FALSE(e.IsInsideRect(-1, -1, 1, 1));
    EXPECT_TRUE(SamePos(out, CVklPos(7, 7)));
    EXPECT_TRUE(SamePos(e.GetStartPoint(), CVklPos()));
    EXPECT_TRUE(SamePos(e.GetEndPoint(), CVklPos()));
    // The point is passed by reference and could be adjusted by an entity that accepts it, so a
    // refusal must also leave it unchanged.
    CVklPos added(2, 3);
    EXPECT_FALSE(e.AddPoint(dm, added));
    EXPECT_TRUE(SamePos(added, CVklPos(2, 3)));
    EXPECT_EQ(e.BreakAt(dm, CVklPos()), nullptr);
    EXPECT_EQ(e.BreakBetween(dm, CVklPos(), CVklPos(1, 0)), nullptr);
    EXPECT_TRUE(e.FilletCorner(dm, CVklPos(), CVklPos(1, 0), CVklPos(0, 1)).empty());
    CVklPos snap(3, 3);
    EXPECT_FALSE(e.SnapKeyPoint(snap));

    // The entity has no box set here, so GetBoundRect must keep the corners already in the
    // argument instead of resetting them.
    CBoundRect untouched;
    untouched.SetCorners(1, 2, 3, 4);
    e.GetBoundRect(untouched);
    EXPECT_EQ(untouched.minX, 1);
    EXPECT_EQ(untouched.maxY, 4);
}

TEST(CEntity, FontOfAnEntityWithoutTextIsTheDefault)
{
    TestEntity e;
    TFontRec font;
    font.pointSize = 30.0f;
    // The call is accepted but has no effect, so callers may set a font on a mixed selection
    // without checking for text first.
    e.SetFont(font);
    EXPECT_TRUE(e.GetFont() == TFontRec());
}

TEST(CEntity, CanvasPropertiesFromTheStyle)
{
    TestEntity e;
    e.penColor = 0x0000FF;
    e.penStyle = 3;
    e.fillStyle = 7;
    e.fillColor = 0x00FF00;
    // Widths convert at 0.3528 mm per point: 0.5 × 0.3528 = 0.1764, and 2 × 0.3528 = 0.7056 below.
    // The exact 25.4 / 72 would fail this comparison.
    EXPECT_DOUBLE_EQ(e.GetCanvasProp().penWidthMm, 0.1764);
    e.penWidth = 2.0f;
    const TCanvasProp prop = e.GetCanvasProp();
    EXPECT_DOUBLE_EQ(prop.penWidthMm, 0.7056);
    EXPECT_EQ(prop.penColor, 0x0000FF);
    EXPECT_EQ(prop.penStyle, 3);
    EXPECT_EQ(prop.brushStyle, 7);
    EXPECT_EQ(prop.brushColor, 0x00FF00);
    EXPECT_EQ(prop.hatchBackColor, 0xFFFFFF);
}

TEST(CEntity, PenDeviceWidthIsNeverZero)
{
    QImage image = vkl::test::MakeImage(10, 10, 96.0, 96.0);
    ZCanvas canvas(&image);
    CVklDrawMode dm;
    dm.Set(&canvas, 0, 1.0, 1.0, 0, 0, 0, 0);
    TestEntity e;
    // 0.1 points is about 0.035 mm, or 0.13 pixels at 96 dpi, which would round to zero without
    // the lower limit of 1.
    e.penWidth = 0.1f;
    EXPECT_EQ(e.GetPenDeviceWidth(dm), 1);
    e.penWidth = 6.0f; // 2.1167 mm = 8 pixels
    EXPECT_EQ(e.GetPenDeviceWidth(dm), 8);
}

TEST(CEntity, WorldToScreenPointUsesTheContext)
{
    QImage image = vkl::test::MakeImage(200, 100, 96.0, 96.0);
    ZCanvas canvas(&image);
    CVklDrawMode dm;
    dm.Set(&canvas, 0, 1.0, 1.0, 100, 50, 0, 0);
    const TestEntity e;
    // 25.4 mm is 96 pixels at 96 dpi. From the origin (100, 50), x gives 100 + 96 = 196, and y,
    // which points up in the world and down on the screen, gives 50 − 96 = −46. The result is not
    // clipped to the canvas.
    const CVklPos p = e.WorldToScreenPoint(dm, CVklPos(25.4, 25.4));
    EXPECT_NEAR(p.x, 196.0, 1e-3);
    EXPECT_NEAR(p.y, -46.0, 1e-3);
}

} // namespace
