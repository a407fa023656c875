// The line tool and the two-point symbol tools built on it: the ends from
// the snapped clicks, the 45° directions unless Shift or Ctrl is held, an
// object snap winning over them, the length and angle read-out, the right
// button, and the property form of the elevation mark, the rebar and the
// axis line (a cancelled form still ends the tool).
#include "commands/tools/CCreateLine.h"

#include "commands/tools/CCreateBiaoGaoLine.h"
#include "commands/tools/CCreateGangjin.h"
#include "commands/tools/CCreateZheDuanLine.h"
#include "commands/tools/CCreateZhouXian.h"
#include "document/TVklGra.h"
#include "entities/construction/CZheDuanLine.h"
#include "entities/core/CLine.h"
#include "entities/core/EntityTypes.h"
#include "foundation/geometry/Geometry.h"
#include "support/PropertyFormStandIn.h"
#include "support/TestCanvas.h"
#include "support/ToolWindowDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using vkl::test::ExpectSamePos;
using vkl::test::PropertyFormStandIn;
using vkl::test::ToolWindowDriver;

// The first end, and a second one 200 pixels to the right at 44° (y up).
const QPoint From(200, 400);
// 200 × tan 44° is about 193.1, rounded to 193, which gives the pixel (400, 207). The offset is
// subtracted because view pixels count downwards. Rounding makes the true angle about 43.98°, so
// checks against 44° need some tolerance.
const QPoint At44(400, 400 - static_cast<int>(std::lround(200 * std::tan(44.0 * Pi / 180.0))));

// PosAngle works in radians; the tests compare in degrees.
double DegreesOf(const CLine& line)
{
    return PosAngle(line.GetStartPoint(), line.GetEndPoint()) * 180.0 / Pi;
}

class LineTool : public ::testing::Test {
protected:
    // The host takes ownership of the tool, and the reference is for looking at it while it is
    // installed. Without a template argument this installs the plain line tool.
    template <typename Tool = CCreateLine> Tool& Install() { return ui.host.Install(std::make_unique<Tool>()); }

    // Works for the symbols too, since they are lines by class. On an empty document at() throws,
    // and so does the cast on another class, so a failed count does not lead to a bad access.
    CLine& OnlyLine()
    {
        EXPECT_EQ(ui.Document().entities.size(), 1u);
        return dynamic_cast<CLine&>(*ui.Document().entities.at(0));
    }

    ToolWindowDriver ui;
};

TEST_F(LineTool, TwoClicksMakeASelectedLine)
{
    CCreateLine& tool = Install();
    EXPECT_EQ(tool.GetCmdType(), 1);
    // From here the line rises 230 pixels over 320, about 35.7°. That is far enough from 45° for
    // the end to stay where it was clicked, even without Shift.
    const QPoint to(520, 170);
    ui.Click(From);
    // The first click only stores the start; the entity appears with the second.
    EXPECT_TRUE(ui.Document().entities.empty());
    ui.Click(to);
    CLine& line = OnlyLine();
    EXPECT_EQ(line.GetType(), vkl::TypeLine);
    ExpectSamePos(line.GetStartPoint(), ui.Drawing(From));
    ExpectSamePos(line.GetEndPoint(), ui.Drawing(to));
    EXPECT_EQ(ui.Document().selection, vkl::EntityPtrList{&line});
    // The read-out shown while drawing has to be hidden again once the line is committed.
    EXPECT_FALSE(ui.host.inputBoxVisible);
    EXPECT_NE(ui.host.SelectTool(), nullptr);
}

TEST_F(LineTool, FortyFourDegreesTurnsToFortyFiveUnlessShiftOrCtrl)
{
    const struct {
        Qt::KeyboardModifiers modifiers;
        // Whether the end is expected on the 45° ray, or left at the clicked angle.
        bool turned;
    } cases[] = {{{}, true}, {Qt::ShiftModifier, false}, {Qt::ControlModifier, false}};
    for (const auto& c : cases) {
        ui.Document().entities.clear();
        ui.Document().selection.clear();
        Install();
        ui.Click(From);
        // The modifier is held for the second click only, because the direction is decided there.
        ui.Click(At44, c.modifiers);
        const double degrees = DegreesOf(OnlyLine());
        // A turned line must lie on the ray almost exactly. An unturned one gets 0.2° for the
        // whole-pixel position of At44, which is still far from 45°.
        if (c.turned)
            EXPECT_NEAR(degrees, 45.0, 1e-4);
        else
            EXPECT_NEAR(degrees, 44.0, 0.2);
    }
}

TEST_F(LineTool, ObjectSnapWinsOverTheFortyFiveDegreeRay)
{
    // A line end near the 44° point: the end goes there, not onto the ray.
    const CVklPos target = ui.Drawing(At44 + QPoint(2, 0));
    // The line to snap to starts 2 pixels right of the pointer's spot and runs 30 units down from
    // there.
    ui.Document().AddEntity(std::make_unique<CLine>(target, target + CVklPos(0, -30)));
    Install();
    ui.Click(From);
    ui.Move(At44);
    ui.Click(At44);
    ASSERT_EQ(ui.Document().entities.size(), 2u);
    // Three results are possible: the ray, the raw pixel and the line's end. Only the last one
    // matches the target.
    ExpectSamePos(dynamic_cast<CLine&>(*ui.Document().entities[1]).GetEndPoint(), target);
}

TEST_F(LineTool, ReadOutShowsLengthWithTheUnitAndTheAngle)
{
    // The unit is set before drawing starts because the expected read-out includes it.
    ui.Document().SetDisplayUnit(QStringLiteral("mm"));
    Install();
    const QPoint to(500, 170);
    ui.Click(From);
    // Shift keeps the angle free, so the expected text can be worked out from the raw points. 230
    // pixels up over 300 across is about 37.5°.
    ui.Move(to, Qt::ShiftModifier);
    const CVklPos a = ui.Drawing(From);
    const CVklPos b = ui.Drawing(to);
    // The length is in drawing units and the angle in degrees, both with two decimals.
    EXPECT_EQ(ui.host.inputBox, QStringLiteral("长度：%1 mm，与水平线夹角：%2")
                                    .arg(PosDistance(a, b), 0, 'f', 2)
                                    .arg(PosAngle(a, b) * 180.0 / Pi, 0, 'f', 2));
    EXPECT_EQ(ui.host.prompt, QStringLiteral("按下Shift键以任意角度绘制"));
}

TEST_F(LineTool, RubberBandFollowsThePointer)
{
    Install();
    ui.Click(QPoint(200, 300));
    // The first picture is taken after the first click, so the later difference comes from the
    // move alone.
    const QImage before = ui.window->paintbox->grab().toImage();
    ui.Move(QPoint(600, 300));
    const QImage after = ui.window->paintbox->grab().toImage();
    // Midway along the band pixels changed; away from it they did not.
    const auto changed = [&](QRect area) {
        // The bottom and right of a QRect are inclusive, hence the <= in the loops. QRect(390,
        // 297, 20, 7) covers x from 390 to 409 and y from 297 to 303.
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += vkl::test::PixelRgb(before, x, y) != vkl::test::PixelRgb(after, x, y);
        return n;
    };
    // The band runs along y = 300 from x = 200 to 600, so its middle is at x = 400. The first area
    // straddles it by 3 pixels on each side; the second lies at least 60 pixels above.
    EXPECT_GT(changed(QRect(390, 297, 20, 7)), 0);
    EXPECT_EQ(changed(QRect(390, 200, 20, 40)), 0);
}

TEST_F(LineTool, RightButtonEndsWithoutALineAndEqualClicksMakeAZeroLine)
{
    Install();
    ui.Click(From);
    ui.Move(QPoint(450, 300));
    // A right press between the two clicks drops the started line, ends the tool and hides the
    // read-out.
    ui.Press(QPoint(450, 300), {}, Qt::RightButton);
    EXPECT_TRUE(ui.Document().entities.empty());
    EXPECT_NE(ui.host.SelectTool(), nullptr);
    EXPECT_FALSE(ui.host.inputBoxVisible);

    Install();
    ui.Click(From);
    ui.Click(From);
    // Two clicks on one spot still commit a line. Both ends are the same point, so the length is
    // exactly zero.
    EXPECT_EQ(OnlyLine().GetLength(), 0.0);
}

// ---- Symbols with the property form ----

struct SymbolCase {
    const char* name;
    // Expected command number of the tool; the field below is the expected type of the entity it
    // makes.
    std::int32_t tool;
    std::int32_t type;
    // A factory instead of a finished tool, because the host takes over each tool it installs and
    // the table is used by more than one test.
    std::function<std::unique_ptr<CCreateLine>()> make;
};

// The lambdas return the concrete tool, and std::function converts the result to a pointer to the
// base class. A new line symbol with a form is covered by both loops once it has a row here.
const SymbolCase SymbolCases[] = {
    {"elevation mark", 36, vkl::TypeBiaoGaoLine, [] { return std::make_unique<CCreateBiaoGaoLine>(); }},
    {"rebar", 27, vkl::TypeGangjin, [] { return std::make_unique<CCreateGangjin>(); }},
    {"axis line", 32, vkl::TypeZhouXian, [] { return std::make_unique<CCreateZhouXian>(); }},
};

TEST_F(LineTool, SymbolsAreAddedAfterTheFormConfirmed)
{
    for (const SymbolCase& c : SymbolCases) {
        ui.Document().entities.clear();
        ui.Document().selection.clear();
        // Created anew in each pass so that its list of shown entities starts empty. True makes it
        // answer like a user who presses OK.
        PropertyFormStandIn form(true);
        CCreateLine& tool = ui.host.Install(c.make());
        EXPECT_EQ(tool.GetCmdType(), c.tool) << c.name;
        ui.Click(From);
        // The form may come only after the second click, when both ends are known.
        EXPECT_TRUE(form.shown.empty()) << c.name;
        ui.Click(At44);
        CLine& symbol = OnlyLine();
        EXPECT_EQ(symbol.GetType(), c.type) << c.name;
        ASSERT_EQ(form.shown.size(), 1u) << c.name;
        // The pointers are compared: the form must receive the very object that ends up in the
        // document, so that changes made in the form are kept.
        EXPECT_EQ(form.shown[0], vkl::EntityPtrList{&symbol}) << c.name;
        EXPECT_EQ(ui.Document().selection, vkl::EntityPtrList{&symbol}) << c.name;
        ExpectSamePos(symbol.GetStartPoint(), ui.Drawing(From));
        EXPECT_NEAR(DegreesOf(symbol), 45.0, 1e-4) << c.name;
        EXPECT_NE(ui.host.SelectTool(), nullptr) << c.name;
    }
}

// The symbol tools share the angle rule of the line tool, including the way Shift switches it off.
TEST_F(LineTool, RebarKeepsFortyFourDegreesWithShift)
{
    PropertyFormStandIn form(true);
    Install<CCreateGangjin>();
    ui.Click(From);
    ui.Click(At44, Qt::ShiftModifier);
    EXPECT_NEAR(DegreesOf(OnlyLine()), 44.0, 0.2);
}

TEST_F(LineTool, CancelledFormEndsTheSymbolToolWithNothingAdded)
{
    for (const SymbolCase& c : SymbolCases) {
        PropertyFormStandIn form(false);
        // Counted before the tool is installed, so the difference below covers the whole run of
        // the tool.
        const int snapshots = ui.window->SnapshotCount();
        ui.host.Install(c.make());
        ui.Click(From);
        ui.Click(At44);
        EXPECT_EQ(form.shown.size(), 1u) << c.name;
        EXPECT_TRUE(ui.Document().entities.empty()) << c.name;
        EXPECT_TRUE(ui.Document().selection.empty()) << c.name;
        EXPECT_NE(ui.host.SelectTool(), nullptr) << c.name;
        // Each cancelled run still accounts for exactly one snapshot, although the document stays
        // empty.
        EXPECT_EQ(ui.window->SnapshotCount(), snapshots + 1) << c.name;
    }
}

TEST_F(LineTool, BreakMarkIsAddedWithoutAForm)
{
    PropertyFormStandIn form(false);
    CCreateLine& tool = Install<CCreateZheDuanLine>();
    EXPECT_EQ(tool.GetCmdType(), 35);
    ui.Click(From);
    ui.Click(At44);
    CLine& mark = OnlyLine();
    EXPECT_NE(dynamic_cast<CZheDuanLine*>(&mark), nullptr);
    EXPECT_EQ(mark.GetType(), vkl::TypeZheDuanLine);
    EXPECT_TRUE(form.shown.empty());
    ExpectSamePos(mark.GetStartPoint(), ui.Drawing(From));
    EXPECT_NEAR(DegreesOf(mark), 45.0, 1e-4);
    EXPECT_EQ(ui.Document().selection, vkl::EntityPtrList{&mark});
    EXPECT_NE(ui.host.SelectTool(), nullptr);
}

} // namespace
