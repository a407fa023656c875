// The rectangle tool and the box symbol tools: the box over the two corners
// whatever the drag direction, the size read-out, the corner taken from the
// last move, the commit as the only selection, and the property form that
// the symbols pass through first (a cancelled one leaves the tool waiting
// for the right button).
#include "commands/tools/CCreateRect.h"

#include "commands/tools/CCreateJianDaoCheng.h"
#include "commands/tools/CCreateLGangjin.h"
#include "commands/tools/CCreateLiang.h"
#include "commands/tools/CCreateMenjia.h"
#include "commands/tools/CCreateRectangleGangjin.h"
#include "document/TVklGra.h"
#include "entities/core/CLine.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CRectangle.h"
#include "support/PropertyFormStandIn.h"
#include "support/ToolWindowDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using vkl::test::ExpectSamePos;
using vkl::test::PropertyFormStandIn;
using vkl::test::ToolWindowDriver;

// Helpers for comparing a rectangle with the box between two clicked pixels, so that a test needs
// no drawing coordinates of its own.
class BoxTool : public ::testing::Test {
protected:
    template <typename Tool> Tool& Install() { return ui.host.Install(std::make_unique<Tool>()); }

    // The drawing's box over two view pixels (y up).
    CBoundRect BoxOver(QPoint a, QPoint b) const
    {
        // The box keeps its smallest and largest x and y, so the two pixels may be given in any
        // order. That is what lets one helper serve all drag directions.
        CBoundRect box;
        const CVklPos p = ui.Drawing(a);
        const CVklPos q = ui.Drawing(b);
        box.SetCorners(p.x, p.y, q.x, q.y);
        return box;
    }

    static void ExpectCornersOf(const CRectangle& r, const CBoundRect& box)
    {
        // With y pointing up in the drawing, the top edge is maxY and the bottom edge minY.
        ExpectSamePos(r.GetTopLeft(), CVklPos(box.minX, box.maxY));
        ExpectSamePos(r.GetTopRight(), CVklPos(box.maxX, box.maxY));
        ExpectSamePos(r.GetBottomRight(), CVklPos(box.maxX, box.minY));
        ExpectSamePos(r.GetBottomLeft(), CVklPos(box.minX, box.minY));
    }

    ToolWindowDriver ui;
};

TEST_F(BoxTool, RectangleInEveryDragDirectionWithPositiveSizes)
{
    ui.Document().SetDisplayUnit(QStringLiteral("mm"));
    const QPoint from(400, 300);
    // The four targets lie right and down, left and down, left and up, and right and up from the
    // start. The boxes are 160 × 80, 150 × 80, 150 × 110 and 160 × 110 pixels, so mixed-up sides
    // would show.
    for (const QPoint to : {QPoint(560, 380), QPoint(250, 380), QPoint(250, 190), QPoint(560, 190)}) {
        ui.Document().entities.clear();
        ui.Document().selection.clear();
        CCreateRect& tool = Install<CCreateRect>();
        EXPECT_EQ(tool.GetCmdType(), 2);
        ui.Click(from);
        ui.Move(to);
        const CBoundRect box = BoxOver(from, to);
        const QString expected =
            QStringLiteral("长：%1 mm，宽：%2 mm").arg(box.Width(), 0, 'f', 2).arg(box.Height(), 0, 'f', 2);
        // Read between the move and the second click, because the commit hides the read-out. The
        // sizes must be positive even when the drag goes left or up.
        EXPECT_EQ(ui.host.inputBox, expected) << to.x() << "," << to.y();
        EXPECT_TRUE(ui.host.inputBoxVisible);
        ui.Click(to);

        TVklGra& document = ui.Document();
        ASSERT_EQ(document.entities.size(), 1u);
        auto* rectangle = dynamic_cast<CRectangle*>(document.entities[0].get());
        ASSERT_NE(rectangle, nullptr);
        EXPECT_EQ(rectangle->GetType(), vkl::TypeRectangle);
        // The corners are named by position in the drawing, not by click order. A drag to the left
        // or up has to be put in order before the rectangle is built.
        ExpectCornersOf(*rectangle, box);
        EXPECT_EQ(document.selection, vkl::EntityPtrList{rectangle});
        EXPECT_FALSE(ui.host.inputBoxVisible);
        EXPECT_NE(ui.host.SelectTool(), nullptr);
    }
}

TEST_F(BoxTool, NewBoxReplacesTheSelectionAndMarksTheDrawing)
{
    TVklGra& document = ui.Document();
    document.AddEntity(std::make_unique<CLine>(CVklPos(-500, -500), CVklPos(-490, -500)));
    // An entity that is already selected shows that the new box replaces the selection and is not
    // added to it.
    document.selection.push_back(document.entities[0].get());
    // The mark is cleared after the setup, so the check at the end can only be met by the tool's
    // own change.
    document.SetModified(0);
    const int snapshots = ui.window->SnapshotCount();
    Install<CCreateRect>();
    ui.Click(QPoint(300, 200));
    ui.Click(QPoint(420, 330));
    ASSERT_EQ(document.entities.size(), 2u);
    EXPECT_EQ(document.selection, vkl::EntityPtrList{document.entities[1].get()});
    EXPECT_NE(document.modified, 0);
    // One finished box counts as exactly one snapshot, however many clicks it took.
    EXPECT_EQ(ui.window->SnapshotCount(), snapshots + 1);
}

TEST_F(BoxTool, CornerIsTheSnappedPointOfTheLastMove)
{
    // A line end to snap onto: the move near it snaps, the press lands off it.
    const CVklPos corner = ui.Drawing(QPoint(300, 200));
    ui.Document().AddEntity(std::make_unique<CLine>(corner, ui.Drawing(QPoint(300, 100))));
    CCreateRect& tool = Install<CCreateRect>();
    // The pointer is 2 pixels right of the line's end and 1 below it, close enough to snap.
    ui.Move(QPoint(302, 201));
    ExpectSamePos(tool.curPoint, corner);
    // The press is 30 pixels away in both directions and comes without a move. The corner must
    // stay at the snapped point.
    ui.Press(QPoint(330, 230));
    ui.Release(QPoint(330, 230));
    ExpectSamePos(tool.firstCorner, corner);

    // The second corner too: clicking without moving takes the last move's point.
    ui.Move(QPoint(450, 350));
    // The same for the second corner: the press at (470, 380) is ignored in favour of the last
    // move to (450, 350).
    ui.Press(QPoint(470, 380));
    ui.Release(QPoint(470, 380));
    ASSERT_EQ(ui.Document().entities.size(), 2u);
    ExpectCornersOf(dynamic_cast<CRectangle&>(*ui.Document().entities[1]), BoxOver(QPoint(300, 200), QPoint(450, 350)));
}

TEST_F(BoxTool, RightButtonEndsWithoutAnEntityAndSameCornerGivesAnEmptyBox)
{
    Install<CCreateRect>();
    ui.Click(QPoint(300, 200));
    ui.Move(QPoint(400, 300));
    // A right press after the first corner drops the started box and ends the tool.
    ui.Press(QPoint(400, 300), {}, Qt::RightButton);
    EXPECT_TRUE(ui.Document().entities.empty());
    EXPECT_NE(ui.host.SelectTool(), nullptr);
    EXPECT_FALSE(ui.host.inputBoxVisible);

    Install<CCreateRect>();
    ui.Click(QPoint(300, 200));
    // A click on the first corner again still commits a rectangle, with width and height exactly
    // zero.
    ui.Click(QPoint(300, 200));
    ASSERT_EQ(ui.Document().entities.size(), 1u);
    auto& box = dynamic_cast<CRectangle&>(*ui.Document().entities[0]);
    EXPECT_EQ(box.GetWidth(), 0.0);
    EXPECT_EQ(box.GetHeight(), 0.0);
}

TEST_F(BoxTool, BoxSymbolsAfterTheFormConfirmed)
{
    const struct {
        std::int32_t tool;
        std::int32_t type;
        // Makes a new tool for each row, since the host takes ownership. The concrete tool is
        // returned through its base class CCreateRect.
        std::function<std::unique_ptr<CCreateRect>()> make;
    } cases[] = {
        {31, vkl::TypeJianDaoCheng, [] { return std::make_unique<CCreateJianDaoCheng>(); }},
        {28, vkl::TypeLGangjin, [] { return std::make_unique<CCreateLGangjin>(); }},
        {33, vkl::TypeLiang, [] { return std::make_unique<CCreateLiang>(); }},
        {34, vkl::TypeMenjia, [] { return std::make_unique<CCreateMenjia>(); }},
        {29, vkl::TypeRectangleGangjin, [] { return std::make_unique<CCreateRectangleGangjin>(); }},
    };
    const QPoint a(250, 180);
    const QPoint b(520, 400);
    for (const auto& c : cases) {
        // A confirming form for each pass, with an empty list at the start, so the single entry
        // checked below belongs to this tool.
        PropertyFormStandIn form(true);
        ui.Document().entities.clear();
        ui.Document().selection.clear();
        CCreateRect& tool = ui.host.Install(c.make());
        EXPECT_EQ(tool.GetCmdType(), c.tool);
        ui.Click(a);
        EXPECT_TRUE(form.shown.empty());
        ui.Click(b);

        ASSERT_EQ(ui.Document().entities.size(), 1u) << c.tool;
        CEntity* made = ui.Document().entities[0].get();
        EXPECT_EQ(made->GetType(), c.type);
        ASSERT_EQ(form.shown.size(), 1u);
        // The form and the document must hold the same object, and it must also be the only one
        // selected.
        EXPECT_EQ(form.shown[0], vkl::EntityPtrList{made});
        EXPECT_EQ(ui.Document().selection, vkl::EntityPtrList{made});
        auto* box = dynamic_cast<CRectangle*>(made);
        ASSERT_NE(box, nullptr);
        // The symbols take exactly the box between the two clicks, like the plain rectangle.
        ExpectCornersOf(*box, BoxOver(a, b));
        EXPECT_NE(ui.host.SelectTool(), nullptr);
    }
}

TEST_F(BoxTool, BeamReachesTheFormHatchedBlackAndTheFormMayChangeIt)
{
    // Starting at −1 makes a form that never opened fail the checks, since neither expected value
    // is negative.
    std::int32_t fillSeen = -1;
    std::int32_t colourSeen = -1;
    vkl::SetEntityPropertiesEditor([&](const vkl::EntityPtrList& entities) {
        fillSeen = entities.at(0)->fillStyle;
        colourSeen = entities.at(0)->fillColor;
        // The editor changes the entity before it is committed, as a user would in the form.
        entities[0]->SetFillStyle(0);
        entities[0]->SetFillColor(0x0000FF);
        return true;
    });
    Install<CCreateLiang>();
    ui.Click(QPoint(250, 180));
    ui.Click(QPoint(520, 400));
    // The editor refers to locals of this test, so it is removed right after the clicks and before
    // any ASSERT can return.
    vkl::SetEntityPropertiesEditor({});
    EXPECT_EQ(fillSeen, 37);
    EXPECT_EQ(colourSeen, 0);
    ASSERT_EQ(ui.Document().entities.size(), 1u);
    // The values set in the form must survive the commit. The tool therefore has to give its own
    // fill of 37 and colour 0 before it opens the form, not afterwards.
    EXPECT_EQ(ui.Document().entities[0]->fillStyle, 0);
    EXPECT_EQ(ui.Document().entities[0]->fillColor, 0x0000FF);
}

TEST_F(BoxTool, CancelledFormAddsNothingAndTheToolWaitsForTheRightButton)
{
    PropertyFormStandIn form(false);
    CCreateLiang& tool = Install<CCreateLiang>();
    ui.Click(QPoint(250, 180));
    ui.Click(QPoint(520, 400));
    ASSERT_EQ(form.shown.size(), 1u);
    EXPECT_TRUE(ui.Document().entities.empty());
    // The box tools stay active after a cancelled form, while the line symbols end. Code shared by
    // the two groups has to keep this difference.
    EXPECT_EQ(CurrentCommand.get(), &tool);
    // Step 2 means that both corners are used up, so further clicks have no corner left to set.
    EXPECT_EQ(tool.step, 2);

    // Further clicks build nothing and the pointer shows no box any more.
    ui.host.inputBox.clear();
    ui.Move(QPoint(600, 450));
    EXPECT_TRUE(ui.host.inputBox.isEmpty());
    // Two clicks would be enough for a whole new box. The form count stays at 1, which shows that
    // the tool did not start over.
    ui.Click(QPoint(600, 450));
    ui.Click(QPoint(650, 500));
    EXPECT_EQ(form.shown.size(), 1u);
    EXPECT_TRUE(ui.Document().entities.empty());
    EXPECT_EQ(CurrentCommand.get(), &tool);

    // The right button is the way out of this waiting state, and it adds nothing either.
    ui.Press(QPoint(650, 500), {}, Qt::RightButton);
    EXPECT_NE(ui.host.SelectTool(), nullptr);
    EXPECT_TRUE(ui.Document().entities.empty());
}

TEST(BoxToolBase, MakeBoxTakesLeftTopRightBottom)
{
    // MakeBox is static, so no tool or window is needed. The order is left, top, right, bottom,
    // with y pointing up.
    const std::unique_ptr<CEntity> made = CCreateRect::MakeBox(-5, 8, 20, -3);
    auto& box = dynamic_cast<CRectangle&>(*made);
    ExpectSamePos(box.GetTopLeft(), CVklPos(-5, 8));
    ExpectSamePos(box.GetBottomRight(), CVklPos(20, -3));
    // The width is 20 − (−5) = 25 and the height 8 − (−3) = 11. The height is compared without its
    // sign.
    EXPECT_DOUBLE_EQ(box.GetWidth(), 25.0);
    EXPECT_DOUBLE_EQ(std::fabs(box.GetHeight()), 11.0);
}

} // namespace
