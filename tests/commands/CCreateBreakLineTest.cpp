// The polyline tool and the multi-point tool base: vertices from the points
// of the latest moves, the segment popup and its four commands, the entity
// each tool id builds, the property form after some kinds, the typed length
// and angle in their two stages, the box that follows the pointer, and the
// snap chain of the rubber band.
#include "commands/tools/CCreateBreakLine.h"

#include "commands/dialogs/TfmKeyInput.h"
#include "commands/tools/ToolView.h"
#include "document/TVklGra.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/CDBbreakLine.h"
#include "entities/core/CLine.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CCircle.h"
#include "foundation/draw/ZCanvas.h"
#include "foundation/geometry/Geometry.h"
#include "support/PropertyFormStandIn.h"
#include "support/TestCanvas.h"
#include "support/TestPrompts.h"
#include "support/ToolWindowDriver.h"

#include <QCursor>
#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using vkl::test::ExpectSamePos;
using vkl::test::PropertyFormStandIn;
using vkl::test::ToolWindowDriver;

// A multi-point tool of another id, as the tools derived from the polyline
// tool are.
class ToolWithId : public CCreateBreakLine {
public:
    explicit ToolWithId(std::int32_t id) : id_(id) {}
    // BuildEntity picks the entity kind by this id, so overriding it is enough to run the shared
    // multi-point code as another tool; an id it doesn't know, such as 99 below, builds nothing.
    std::int32_t GetCmdType() const override { return id_; }

private:
    std::int32_t id_;
};

// Three view pixels whose segments are far from 45° multiples and from one
// another's horizontals and verticals, so no snap moves them.
const QPoint A(100, 100);
// In pixels A to B runs 200 across and 50 down, about 14° off the horizontal, and B to C 120
// across and 180 down, about 56°.
const QPoint B(300, 150);
const QPoint C(420, 330);

class PolylineTool : public ::testing::Test {
protected:
    // The host takes ownership, so the reference holds while the tool is installed; tests that end
    // the tool stop using it from there on.
    template <typename Tool = CCreateBreakLine, typename... Args> Tool& Install(Args&&... args)
    {
        return ui.host.Install(std::make_unique<Tool>(std::forward<Args>(args)...));
    }

    ToolWindowDriver ui;
};

TEST_F(PolylineTool, ThreeClicksAndFinishMakeOneSelectedPolyline)
{
    Install();
    // Snapshots are compared as differences, so it doesn't matter how many the window took before
    // the tool started.
    const int snapshots = ui.window->SnapshotCount();
    ui.Click(A);
    ui.Click(B);
    ui.Click(C);
    // The clicks just collect vertices inside the tool; the one snapshot comes with the finish,
    // however many points there are.
    EXPECT_EQ(ui.window->SnapshotCount(), snapshots);
    QDir().mkpath(QStringLiteral("command-grabs"));
    ui.popupGrab = QStringLiteral("command-grabs/segment-popup.png");
    // The popup is opened well away from C, so a right click wrongly taken as a point would show
    // up as a fourth vertex.
    ui.RightClickChoosing(QPoint(500, 400), "btn2");

    EXPECT_TRUE(ui.popupShown);
    // It opened at the pointer.
    EXPECT_EQ(ui.popupPosition, ui.window->paintbox->mapToGlobal(QPoint(500, 400)));
    // The texts mean finish, continue, undo and cancel; the tests pick them by the button names
    // btn2, btn1, btn3 and btnCancel.
    EXPECT_EQ(ui.popupTexts, (std::vector<QString>{QStringLiteral("完成"), QStringLiteral("继续"),
                                                   QStringLiteral("撤销"), QStringLiteral("取消")}));
    TVklGra& document = ui.Document();
    ASSERT_EQ(document.entities.size(), 1u);
    auto* line = dynamic_cast<CBreakLine*>(document.entities[0].get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetType(), vkl::TypeBreakLine);
    ASSERT_EQ(line->vertices.size(), 3u);
    ExpectSamePos(line->vertices[0], ui.Drawing(A));
    ExpectSamePos(line->vertices[1], ui.Drawing(B));
    ExpectSamePos(line->vertices[2], ui.Drawing(C));
    EXPECT_EQ(document.selection, vkl::EntityPtrList{line});
    EXPECT_EQ(ui.window->SnapshotCount(), snapshots + 1);
    // A select tool at the host is how these tests see that the drawing tool has ended.
    EXPECT_NE(ui.host.SelectTool(), nullptr);
}

TEST_F(PolylineTool, ClickTakesThePointOfTheLastMoveNotItsOwn)
{
    CCreateBreakLine& tool = Install();
    ui.Click(A);
    ui.Move(B);
    // Press sends no move of its own, unlike Click, so the tool's current point is still B here; a
    // vertex at C would mean the position of the press was used.
    ui.Press(C);
    ui.Release(C);
    ASSERT_EQ(tool.vertices.size(), 2u);
    ExpectSamePos(tool.vertices[1], ui.Drawing(B));
}

TEST_F(PolylineTool, ContinueKeepsDrawingAndCancelEndsWithoutAnEntity)
{
    CCreateBreakLine& tool = Install();
    ui.Click(A);
    ui.Click(B);
    ui.RightClickChoosing(C, "btn1");
    EXPECT_EQ(CurrentCommand.get(), &tool);
    // The right click at C has added nothing; the real click there next makes the third vertex,
    // which shows that the tool still accepts points.
    EXPECT_EQ(tool.vertices.size(), 2u);
    ui.Click(C);
    EXPECT_EQ(tool.vertices.size(), 3u);

    ui.RightClickChoosing(C, "btnCancel");
    EXPECT_TRUE(ui.Document().entities.empty());
    EXPECT_NE(ui.host.SelectTool(), nullptr);
}

TEST_F(PolylineTool, UndoDropsTheLastVertexAndWithOneLeftEndsTheTool)
{
    CCreateBreakLine& tool = Install();
    ui.Click(A);
    ui.Click(B);
    ui.RightClickChoosing(C, "btn3");
    ASSERT_EQ(CurrentCommand.get(), &tool);
    ASSERT_EQ(tool.vertices.size(), 1u);
    // The next segment starts at lastPoint, so undo has to take it back together with the vertex
    // list; left at B, the rubber band would start from a vertex that is gone.
    ExpectSamePos(tool.lastPoint, ui.Drawing(A));

    // With one vertex left, undo ends the tool instead of leaving it with an empty list. The curve
    // tool differs: it can be undone down to no point and stays the current command.
    ui.RightClickChoosing(C, "btn3");
    EXPECT_NE(ui.host.SelectTool(), nullptr);
    EXPECT_TRUE(ui.Document().entities.empty());
}

TEST_F(PolylineTool, FinishingWithOneVertexBuildsNothing)
{
    Install();
    const int snapshots = ui.window->SnapshotCount();
    ui.Click(A);
    ui.RightClickChoosing(B, "btn2");
    EXPECT_TRUE(ui.Document().entities.empty());
    EXPECT_TRUE(ui.Document().selection.empty());
    EXPECT_NE(ui.host.SelectTool(), nullptr);
    // The finish takes its snapshot even though no entity came out of it.
    EXPECT_EQ(ui.window->SnapshotCount(), snapshots + 1);
}

TEST_F(PolylineTool, DoubleLinesAndTheSymbolLinesOpenThePropertyFormOnTheNewEntity)
{
    // Records in shown the entity list handed over at each opening, so the test can compare it
    // with what the tool has just made.
    PropertyFormStandIn form(true);
    const struct {
        std::int32_t tool;
        std::int32_t type;
    } opening[] = {{CmdDBline, vkl::TypeDBbreakLine},
                   {CmdZBreakLine, vkl::TypeZBreakLine},
                   {CmdArrowdbLine, vkl::TypeArrowDBLine},
                   {CmdBYBreakLine, vkl::TypeBYBreakLine},
                   {CmdTielu, vkl::TypeTielu}};
    for (const auto& c : opening) {
        Install<ToolWithId>(c.tool);
        ui.Click(A);
        ui.Click(B);
        ui.RightClickChoosing(C, "btn2");
        // The document isn't emptied between rounds; new entities go to the end, so the one just
        // made is the last.
        CEntity* made = ui.Document().entities.back().get();
        EXPECT_EQ(made->GetType(), c.type) << c.tool;
        ASSERT_FALSE(form.shown.empty()) << c.tool;
        EXPECT_EQ(form.shown.back(), vkl::EntityPtrList{made}) << c.tool;
        EXPECT_EQ(ui.Document().selection, vkl::EntityPtrList{made}) << c.tool;
    }
    EXPECT_EQ(form.shown.size(), 5u);

    for (std::int32_t id : {CmdBreakLine, CmdPolygon}) {
        Install<ToolWithId>(id);
        ui.Click(A);
        ui.Click(B);
        ui.Click(C);
        ui.RightClickChoosing(QPoint(500, 400), "btn2");
    }
    // Five entities from the first loop plus the polyline and the polygon make seven, while the
    // form count stays at five: these two kinds are added without opening it.
    EXPECT_EQ(ui.Document().entities.size(), 7u);
    EXPECT_EQ(form.shown.size(), 5u);
}

TEST(MultiPointTool, BuildEntityMakesTheEntityOfTheToolId)
{
    const std::vector<CVklPos> points{{0, 0}, {10, 0}, {10, 10}};
    const struct {
        std::int32_t tool;
        std::int32_t type; // 0: no entity
    } cases[] = {{CmdDBline, vkl::TypeDBbreakLine},
                 {CmdBreakLine, vkl::TypeBreakLine},
                 {CmdPolygon, vkl::TypePolygon},
                 {CmdZBreakLine, vkl::TypeZBreakLine},
                 {CmdArrowdbLine, vkl::TypeArrowDBLine},
                 {CmdBYBreakLine, vkl::TypeBYBreakLine},
                 {CmdTielu, vkl::TypeTielu},
                 {99, 0}};
    for (const auto& c : cases) {
        ToolWithId tool(c.tool);
        // Setting the vertices directly is enough for BuildEntity, which needs no window, document
        // or clicks.
        tool.vertices = points;
        std::unique_ptr<CEntity> built = tool.BuildEntity();
        if (c.type == 0) {
            EXPECT_EQ(built, nullptr) << c.tool;
            continue;
        }
        ASSERT_NE(built, nullptr) << c.tool;
        EXPECT_EQ(built->GetType(), c.type) << c.tool;
        // The kinds in the table share CBreakLine as their base, so one cast gives access to the
        // vertices whichever entity was built.
        auto* line = dynamic_cast<CBreakLine*>(built.get());
        ASSERT_NE(line, nullptr) << c.tool;
        EXPECT_EQ(line->vertices, points) << c.tool;

        // A single vertex makes no segment, so the result is null for the known ids too, as when
        // the user finishes after one click.
        tool.vertices.resize(1);
        EXPECT_EQ(tool.BuildEntity(), nullptr) << c.tool;
    }
}

TEST(MultiPointTool, ContinuesAnExistingPolyline)
{
    const CBreakLine existing({{0, 0}, {5, 5}, {9, 2}});
    const CCreateBreakLine tool(existing);
    EXPECT_EQ(tool.GetCmdType(), CmdBreakLine);
    EXPECT_EQ(tool.vertices, existing.vertices);
    // The step equals the number of vertices taken over, here three, and the next segment starts
    // at the last one. Nothing is dropped, unlike a reopened curve, which leaves out its last
    // anchor and waits for it again.
    EXPECT_EQ(tool.step, 3);
    ExpectSamePos(tool.lastPoint, CVklPos(9, 2));
}

// ---- Typed length and angle ----

class TypedInput : public PolylineTool {
protected:
    // The tool with its first vertex on the drawing's origin: a line from
    // there offers its end as a key point.
    CCreateBreakLine& StartAtOrigin()
    {
        // The click snaps to the end of this line. Without it the vertex would be wherever the
        // pixel maps to, and typed results such as (0, 100) could not be compared with round
        // numbers.
        ui.Document().AddEntity(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(-40, -25)));
        CCreateBreakLine& tool = Install();
        ui.Click(ui.ViewPixel(CVklPos(0, 0)));
        EXPECT_EQ(tool.vertices.size(), 1u);
        // ASSERT macros return void and can't be used in a function that returns a reference, so
        // the element access is guarded by hand after the EXPECT.
        if (!tool.vertices.empty())
            ExpectSamePos(tool.vertices[0], CVklPos(0, 0));
        return tool;
    }

    // The stage is read from the edits themselves: the one being typed into is writable and the
    // other is read-only.
    static bool LengthStage(const TfmKeyInput& box)
    {
        return !box.edtLength->isReadOnly() && box.edtAngle->isReadOnly();
    }
};

TEST_F(TypedInput, LengthThenAngleGiveTheNextVertexWithYUp)
{
    CCreateBreakLine& tool = StartAtOrigin();
    ui.Move(QPoint(500, 420));
    ASSERT_NE(tool.keyInput, nullptr);
    ui.Type("100");
    EXPECT_EQ(tool.keyInput->edtLength->text(), QStringLiteral("100"));
    ui.Key(Qt::Key_Return);
    EXPECT_FALSE(LengthStage(*tool.keyInput));
    ui.Type("90");
    EXPECT_EQ(tool.keyInput->edtAngle->text(), QStringLiteral("90"));
    ui.Key(Qt::Key_Return);

    ASSERT_EQ(tool.vertices.size(), 2u);
    // 100 at 90° from (0, 0) is (100 cos 90°, 100 sin 90°), so the vertex lies above the origin in
    // drawing coordinates, although y grows downwards in view pixels.
    ExpectSamePos(tool.vertices[1], CVklPos(0, 100));
    ExpectSamePos(tool.lastPoint, CVklPos(0, 100));
    // The box is ready for the next segment.
    EXPECT_TRUE(LengthStage(*tool.keyInput));
    EXPECT_TRUE(tool.keyInput->edtLength->text().isEmpty());
    EXPECT_TRUE(tool.keyInput->edtAngle->text().isEmpty());
    EXPECT_TRUE(tool.keyInput->isVisible());

    // The next typed segment starts from there: 50 at 0°.
    ui.Type("50");
    // Space closes a stage just as Return does. The length and angle count from (0, 100), giving
    // (50, 100); a start left at the origin would give (50, 0).
    ui.Key(Qt::Key_Space);
    ui.Type("0");
    ui.Key(Qt::Key_Space);
    ASSERT_EQ(tool.vertices.size(), 3u);
    ExpectSamePos(tool.vertices[2], CVklPos(50, 100));
}

TEST_F(TypedInput, EnterOnEmptyEditsTakesTheRubberBand)
{
    CCreateBreakLine& tool = StartAtOrigin();
    ui.Move(B);
    // Copied before the keys are sent, so the comparison doesn't depend on what the finished
    // segment does to curPoint.
    const CVklPos bandEnd = tool.curPoint;
    // An empty edit stands for the rubber band's own value. The first Return keeps its length and
    // just moves on to the angle; the second keeps its angle and adds the vertex.
    ui.Key(Qt::Key_Return);
    ASSERT_FALSE(LengthStage(*tool.keyInput));
    EXPECT_EQ(tool.vertices.size(), 1u);
    ui.Key(Qt::Key_Return);
    ASSERT_EQ(tool.vertices.size(), 2u);
    ExpectSamePos(tool.vertices[1], bandEnd, 1e-9);
}

TEST_F(TypedInput, KeysOfTheEditsAndEscape)
{
    CCreateBreakLine& tool = StartAtOrigin();
    QLineEdit* length = tool.keyInput->edtLength;
    ui.Key(Qt::Key_1);
    ui.Key(Qt::Key_2, Qt::KeypadModifier);
    ui.Key(Qt::Key_Period, Qt::KeypadModifier);
    ui.Key(Qt::Key_5);
    ui.Key(Qt::Key_A);
    // Five keys give four characters: the letter is dropped, while the keypad's digit and period
    // count like those of the main keys.
    EXPECT_EQ(length->text(), QStringLiteral("12.5"));
    ui.Key(Qt::Key_Backspace);
    EXPECT_EQ(length->text(), QStringLiteral("12."));
    ui.Key(Qt::Key_Minus);
    // Typing filters characters, not the form of the number, so a minus is accepted even after the
    // point; whether the text is a number is decided at Return.
    EXPECT_EQ(length->text(), QStringLiteral("12.-"));
    // Escape gives up the typed text, not the tool: the first vertex stays and the length can be
    // typed again.
    ui.Key(Qt::Key_Escape);
    EXPECT_TRUE(length->text().isEmpty());
    EXPECT_TRUE(LengthStage(*tool.keyInput));
    EXPECT_EQ(tool.vertices.size(), 1u);
}

TEST_F(TypedInput, TextThatIsNoNumberIsRefusedAndTheStageStays)
{
    CCreateBreakLine& tool = StartAtOrigin();
    // These texts consist of keys that the edit accepts, so they get as far as the number check
    // and fail there.
    for (const char* typed : {"1-2", ".", "-."}) {
        vkl::test::Prompts().Clear();
        ui.Type(typed);
        ui.Key(Qt::Key_Return);
        ASSERT_EQ(vkl::test::Prompts().Records().size(), 1u) << typed;
        EXPECT_EQ(vkl::test::Prompts().Records()[0].text, QStringLiteral("请输入数字!"));
        EXPECT_EQ(vkl::test::Prompts().Records()[0].caption, QStringLiteral("警告"));
        EXPECT_EQ(vkl::test::Prompts().Records()[0].icon, vkl::PromptIcon::Warning);
        // The refused text has to go; otherwise the next round's keys would be appended to it.
        EXPECT_TRUE(tool.keyInput->edtLength->text().isEmpty()) << typed;
        EXPECT_TRUE(LengthStage(*tool.keyInput)) << typed;
    }
    // In the angle stage likewise, and the vertex waits.
    ui.Type("30");
    ui.Key(Qt::Key_Return);
    ui.Type("4-5");
    vkl::test::Prompts().Clear();
    ui.Key(Qt::Key_Return);
    EXPECT_EQ(vkl::test::Prompts().Texts(), std::vector<QString>{QStringLiteral("请输入数字!")});
    EXPECT_TRUE(tool.keyInput->edtAngle->text().isEmpty());
    EXPECT_FALSE(LengthStage(*tool.keyInput));
    EXPECT_EQ(tool.vertices.size(), 1u);
    ui.Type("45");
    ui.Key(Qt::Key_Return);
    ASSERT_EQ(tool.vertices.size(), 2u);
    // The length 30 has survived the refused angle, so 45 completes the segment at about (21.21,
    // 21.21). PolarPos takes radians, hence Pi / 4.
    ExpectSamePos(tool.vertices[1], PolarPos(CVklPos(0, 0), 30.0, Pi / 4.0), 1e-9);
}

TEST_F(TypedInput, BoxFloatsBesideThePointerWithoutTakingTheFocus)
{
    CCreateBreakLine& tool = Install();
    ui.Move(A);
    // The box is created by the first click, since before it there is no vertex to measure from.
    EXPECT_EQ(tool.keyInput, nullptr);
    // Keys before the first click do nothing.
    ui.Key(Qt::Key_5);
    ui.Click(A);
    ASSERT_NE(tool.keyInput, nullptr);
    TfmKeyInput* box = tool.keyInput;
    EXPECT_EQ(box->parentWidget(), ui.window->paintbox);
    // As a child of the view and not a window of its own, the box can't take activation away from
    // the main window.
    EXPECT_FALSE(box->isWindow());
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(LengthStage(*box));
    ui.Move(B);
    EXPECT_EQ(box->pos(), B + QPoint(TfmKeyInput::PointerGap, TfmKeyInput::PointerGap));
    ui.Type("7");
    EXPECT_EQ(box->edtLength->text(), QStringLiteral("7"));
    QDir().mkpath(QStringLiteral("command-grabs"));
    EXPECT_TRUE(ui.window->grab().save(QStringLiteral("command-grabs/polyline-typed-input.png")));
    // In an inactive window no widget has the focus, so the check also passes when the edit merely
    // doesn't have it.
    EXPECT_TRUE(ui.window->scbox->hasFocus() || !box->edtLength->hasFocus());
    EXPECT_EQ(box->focusPolicy(), Qt::NoFocus);

    // The box goes with the tool.
    QPointer<TfmKeyInput> guard(box);
    // QPointer turns null when its object is destroyed, so the deletion can be seen without
    // touching box, which dangles from here on.
    ui.RightClickChoosing(C, "btnCancel");
    EXPECT_TRUE(guard.isNull());
}

TEST_F(TypedInput, PointerMovesOnAfterATypedSegmentWhereThePlatformLetsIt)
{
    CCreateBreakLine& tool = StartAtOrigin();
    const QPoint pointer(300, 300);
    ui.Move(pointer);
    // Move goes to the tool as an event; the real pointer is placed separately, because the step
    // after a typed segment works on the real one. Some platforms ignore the request, so the
    // position is read back.
    QCursor::setPos(ui.window->paintbox->mapToGlobal(pointer));
    const bool movable = ui.window->paintbox->mapFromGlobal(QCursor::pos()) == pointer;
    ui.Type("40");
    ui.Key(Qt::Key_Return);
    ui.Type("0");
    ui.Key(Qt::Key_Return);
    ASSERT_EQ(tool.vertices.size(), 2u);
    ExpectSamePos(tool.vertices[1], CVklPos(40, 0));
    const QPoint after = movable ? pointer + QPoint(20, 20) : pointer;
    if (movable) {
        EXPECT_EQ(ui.window->paintbox->mapFromGlobal(QCursor::pos()), after);
    }
    // Where the pointer can be moved it goes from (300, 300) to (320, 320) and the box to (325,
    // 325); otherwise the box stands at (305, 305).
    EXPECT_EQ(tool.keyInput->pos(), after + QPoint(5, 5));
    EXPECT_TRUE(LengthStage(*tool.keyInput));

    // Off the view the pointer stays; the input goes on all the same.
    QCursor::setPos(ui.window->paintbox->mapToGlobal(QPoint(-50, -50)));
    // Read back instead of assumed, since the platform may refuse or clamp a position.
    const QPoint outside = QCursor::pos();
    ui.Type("10");
    ui.Key(Qt::Key_Return);
    ui.Type("90");
    ui.Key(Qt::Key_Return);
    ASSERT_EQ(tool.vertices.size(), 3u);
    ExpectSamePos(tool.vertices[2], CVklPos(40, 10));
    EXPECT_EQ(QCursor::pos(), outside);
}

TEST_F(TypedInput, AClickWithoutAMoveAfterATypedSegmentAddsNoZeroLengthSegment)
{
    // As where the program cannot move the pointer: it stays off the view,
    // so no move follows the typed segment.
    for (const std::int32_t id : {CmdBreakLine, CmdDBline, CmdPolygon}) {
        SCOPED_TRACE(id);
        ui.Document().entities.clear();
        ui.Document().AddEntity(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(-40, -25)));
        ToolWithId& tool = Install<ToolWithId>(id);
        ui.Click(ui.ViewPixel(CVklPos(0, 0)));
        // (25, 35) is about 38 units from the typed vertex (40, 0), so the two places can't be
        // confused.
        const QPoint pointer = ui.ViewPixel(CVklPos(25, 35));
        ui.Move(pointer);
        QCursor::setPos(ui.window->paintbox->mapToGlobal(QPoint(-50, -50)));
        ui.Type("40");
        ui.Key(Qt::Key_Return);
        ui.Type("0");
        ui.Key(Qt::Key_Return);
        ASSERT_EQ(tool.vertices.size(), 2u);
        ExpectSamePos(tool.vertices[1], CVklPos(40, 0));

        // Clicks on the spot of the last move, with no move in between: the
        // typed vertex is there once.
        for (int click = 0; click < 2; ++click) {
            // Until a move arrives the tool's current point is still the typed vertex, and taking
            // it would add (40, 0) again. The second click checks that a refused one doesn't
            // change this.
            ui.Press(pointer);
            ui.Release(pointer);
        }
        EXPECT_EQ(tool.vertices.size(), 2u);

        // A move brings the rubber band back to the pointer: the next click
        // takes a vertex there.
        ui.Click(pointer);
        ASSERT_EQ(tool.vertices.size(), 3u);
        for (std::size_t i = 1; i < tool.vertices.size(); ++i)
            EXPECT_GT(PosDistance(tool.vertices[i - 1], tool.vertices[i]), 1.0) << i;
    }
}

TEST(ToolView, NudgeOnlyWithinTheView)
{
    QWidget view;
    view.resize(200, 100);
    // The third argument is the fallback, returned when the pointer isn't over a visible view; (7,
    // 8) matches none of the pointer positions used here, so it can be told apart.
    EXPECT_EQ(vkl::NudgePointer(&view, QPoint(20, 20), QPoint(7, 8)), QPoint(7, 8)) << "hidden view";
    view.show();
    QCoreApplication::processEvents();
    QCursor::setPos(view.mapToGlobal(QPoint(190, 50)));
    if (view.mapFromGlobal(QCursor::pos()) != QPoint(190, 50))
        GTEST_SKIP() << "this platform does not let programs place the pointer";
    // Past the view's edge the pointer stays.
    EXPECT_EQ(vkl::NudgePointer(&view, QPoint(20, 20), QPoint(7, 8)), QPoint(190, 50));
    EXPECT_EQ(view.mapFromGlobal(QCursor::pos()), QPoint(190, 50));
    QCursor::setPos(view.mapToGlobal(QPoint(10, 10)));
    EXPECT_EQ(vkl::NudgePointer(&view, QPoint(20, 20), QPoint(7, 8)), QPoint(30, 30));
    EXPECT_EQ(view.mapFromGlobal(QCursor::pos()), QPoint(30, 30));
    // Not over the view: the fallback.
    QCursor::setPos(view.mapToGlobal(QPoint(-30, 10)));
    EXPECT_EQ(vkl::NudgePointer(&view, QPoint(20, 20), QPoint(7, 8)), QPoint(7, 8));
}

TEST_F(PolylineTool, ReadOutShowsLengthAndAngleWithoutUnit)
{
    // The unit is set so that a read-out that appended it would fail; the dimension tool's
    // read-out does show it.
    ui.Document().SetDisplayUnit(QStringLiteral("mm"));
    CCreateBreakLine& tool = Install();
    ui.Click(A);
    ui.Move(B);
    const double length = PosDistance(tool.lastPoint, tool.curPoint);
    const double degrees = PosAngle(tool.lastPoint, tool.curPoint) * 180.0 / Pi;
    EXPECT_EQ(ui.host.inputBox, QStringLiteral("长度：%1，与水平线夹角：%2")
                                    .arg(QString::number(length, 'f', 2), QString::number(degrees, 'f', 2)));
    EXPECT_TRUE(ui.host.inputBoxVisible);
    EXPECT_EQ(ui.host.prompt, QStringLiteral("按下Shift键以任意角度绘制"));
}

// ---- The snap chain of the rubber band ----

// A picture of 800 × 600 at 96 dpi, origin in the middle, one drawing unit
// per millimetre: the pick tolerance is one unit.
class SnapChain : public ::testing::Test {
protected:
    SnapChain() : image(vkl::test::MakeImage(800, 600)), canvas(&image)
    {
        dm.Set(&canvas, 0, 1.0, 1.0, 400.0, 300.0, 0.0, 0.0);
    }

    // Moves point in place. The result is 0 when it was snapped to a definite place, 1 when it was
    // turned onto a direction and -1 when it was left alone. The vertex list must not be empty,
    // because its last element becomes lastPoint.
    std::int32_t Track(CVklPos& point, int modifier = ModifierNone)
    {
        tool.lastPoint = tool.vertices.back();
        return tool.TrackPoint(dm, vkl::EntityPointers(document), tool.vertices, modifier, point);
    }

    // Has to stay declared before canvas, which is constructed on its address: members are
    // initialised in the order of their declaration.
    QImage image;
    ZCanvas canvas;
    CVklDrawMode dm;
    TVklGra document;
    CCreateBreakLine tool;
};

TEST_F(SnapChain, PerpendicularFootComesFirst)
{
    document.AddEntity(std::make_unique<CBreakLine>(std::vector<CVklPos>{{-50, 20}, {50, 20}}));
    tool.vertices = {{0, 0}};
    // Both candidates are within the tolerance of one unit: the foot (0, 20) is 0.64 away and the
    // nearest point (0.5, 20) just 0.4. The foot wins by its place in the chain, not by distance.
    CVklPos p(0.5, 19.6);
    EXPECT_EQ(Track(p), 0);
    // Not the nearest point (0.5, 20) of the object snap.
    ExpectSamePos(p, CVklPos(0, 20), 1e-5);
}

TEST_F(SnapChain, TangentOfACircleFromTheLastVertex)
{
    auto circle = std::make_unique<CCircle>(CVklPos(30, 0), 10.0);
    CVklPos t1;
    CVklPos t2;
    ASSERT_TRUE(circle->TangentPoints(CVklPos(0, 0), t1, t2));
    // The tangent points are computed before this line because the move leaves circle null.
    document.AddEntity(std::move(circle));
    tool.vertices = {{0, 0}};
    for (const CVklPos& tangent : {t1, t2}) {
        // Just outside the circle at the tangent point.
        CVklPos p = tangent + (tangent - CVklPos(30, 0)) * 0.04;
        // 0.04 of the radius 10 puts p 0.4 units outside the circle, within the tolerance of one
        // unit.
        EXPECT_EQ(Track(p), 0);
        ExpectSamePos(p, tangent);
    }
    // Elsewhere on the circle the object snap alone places the point.
    CVklPos p(40.3, 0.1);
    EXPECT_EQ(Track(p), 0);
    // Checks that the point lies on the circle, 10 from its centre, without fixing which point of
    // it was chosen.
    EXPECT_NEAR(PosDistance(p, CVklPos(30, 0)), 10.0, 1e-6);
}

TEST_F(SnapChain, OwnVerticesAndAlignment)
{
    tool.vertices = {{0, 0}, {40, 0}, {40, 30}};
    CVklPos nearFirst(0.4, 0.3);
    EXPECT_EQ(Track(nearFirst), 0);
    ExpectSamePos(nearFirst, CVklPos(0, 0));

    // On the vertical through (0, 0) and the horizontal through (40, 30).
    tool.vertices = {{0, 0}, {40, 30}, {60, -20}};
    // 0.6 from x = 0 and 0.4 from y = 30, so both alignments apply at once and the point goes to
    // their crossing. The last vertex (60, -20) shares neither coordinate, so the lines come from
    // the earlier ones.
    CVklPos aligned(0.6, 29.6);
    EXPECT_EQ(Track(aligned), 0);
    ExpectSamePos(aligned, CVklPos(0, 30));
}

TEST_F(SnapChain, FortyFiveDegreesUnlessShiftOrCtrl)
{
    tool.vertices = {{0, 0}};
    // About 45.9° from the origin, close enough to be turned onto the diagonal, where x equals y.
    CVklPos p(30, 31);
    EXPECT_EQ(Track(p), 1);
    EXPECT_NEAR(p.x, p.y, 1e-5);
    for (int modifier : {ModifierShift, ModifierCtrl}) {
        CVklPos free(30, 31);
        EXPECT_EQ(Track(free, modifier), -1);
        ExpectSamePos(free, CVklPos(30, 31));
    }
}

TEST_F(SnapChain, PerpendicularTrackingOfTheLastSegment)
{
    tool.vertices = {{0, 0}, {40, 30}};
    tool.lastPoint = tool.vertices.back();
    // The perpendicular through (40, 30) runs along (-3, 4).
    CVklPos p(10.5, 70);
    EXPECT_EQ(Track(p), 1);
    const CVklPos offset = p - CVklPos(40, 30);
    // The last segment runs along (4, 3), so a zero dot product with the offset means a right
    // angle.
    EXPECT_NEAR(offset.x * 4.0 + offset.y * 3.0, 0.0, 1e-4);
    // The point already lies on the perpendicular from the call before; Shift still switches the
    // tracking off, so the result is -1.
    EXPECT_EQ(Track(p, ModifierShift), -1);

    // Within 4.5 pixels of the last vertex it does not track.
    CVklPos close(40 - 0.66, 30 + 0.88);
    // The offset (-0.66, 0.88) is exactly on the perpendicular but 1.1 units long, about 4.2
    // pixels at 96 dpi, so its distance alone rules it out. The next one is about 5.6 units, or 21
    // pixels, away.
    EXPECT_FALSE(tool.PerpendicularTracking(tool.lastPoint, close, dm, {}));
    CVklPos far(40 - 3.3, 30 + 4.5);
    EXPECT_TRUE(tool.PerpendicularTracking(tool.lastPoint, far, dm, {}));
}

TEST_F(SnapChain, SegmentOfAnEntityThroughTheLastVertex)
{
    // The tool's first segment is not yet there; a wall through the vertex
    // gives the perpendicular.
    document.AddEntity(std::make_unique<CBreakLine>(std::vector<CVklPos>{{-60, 0}, {60, 0}}));
    tool.vertices = {{0, 0}};
    tool.lastPoint = {0, 0};
    CVklPos p(0.7, 40);
    // Called directly instead of through Track: the pointer is about 1° off the vertical, so the
    // 45° step could give the same place and hide which rule put it there.
    EXPECT_TRUE(tool.PerpendicularTracking(tool.lastPoint, p, dm, vkl::EntityPointers(document)));
    ExpectSamePos(p, CVklPos(0, 40), 1e-5);
}

} // namespace
