// The main window's edit commands on a drawing in a document window: the
// application clipboard, delete, select all, undo and redo, drawing order,
// group and ungroup with the group button, close, convert, compose and
// decompose, move-copy, fill-pattern extraction, which of them record an
// undo step and which need the select mode; and the editing tools the
// bottom strip installs.
#include "app/TfmZqvklMain.h"
#include "commands/dialogs/Tmovefm.h"
#include "commands/tools/CCommand.h"
#include "commands/window/Tvklfm.h"
#include "document/TVklGra.h"
#include "entities/annotation/CAllEntity.h"
#include "entities/annotation/CZuhe.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/CCurveline.h"
#include "entities/core/CLine.h"
#include "entities/core/CZqCusBrush.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CRectangle.h"
#include "support/TempDir.h"
#include "support/TestPrompts.h"
#include "support/WindowHelpers.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using vkl::test::Prompts;

// Starts each test with one empty drawing open and the select tool installed. Entities are added
// and selected straight in the document, which records no undo step, so changes in Snapshots()
// come from the command under test.
class EditCommandsTest : public vkl::test::TempDirTest {
protected:
    void SetUp() override
    {
        // A tool left in this global would be kept by the new window, and the commands that need
        // the select mode would then do nothing.
        CurrentCommand.reset();
        window = std::make_unique<TfmZqvklMain>(TempFolder());
        window->resize(1280, 860);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        view = window->CreateChildWindow(std::make_unique<TVklGra>(), QStringLiteral("平面图1"));
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override { window.reset(); }

    // Asks the view on each call and stores nothing, so no reference is carried across an undo or
    // redo.
    TVklGra& Doc() const { return *view->GetDocument(); }
    // Takes the raw pointer before ownership moves to the document. The pointer is good as long as
    // the entity stays in the drawing, so after a command that removes or replaces entities the
    // tests go by EntityAt.
    template <typename T> T* Add(std::unique_ptr<T> entity)
    {
        T* raw = entity.get();
        Doc().AddEntity(std::move(entity));
        return raw;
    }
    CLine* AddLine(double x1, double y1, double x2, double y2)
    {
        return Add(std::make_unique<CLine>(CVklPos(x1, y1), CVklPos(x2, y2)));
    }
    CBreakLine* AddPolyline(const std::vector<CVklPos>& points) { return Add(std::make_unique<CBreakLine>(points)); }
    // Replaces the whole selection in the order given.
    void Select(const vkl::EntityPtrList& entities) { Doc().selection = entities; }
    // at() throws on an index past the end, so a wrong count fails the test and does not read
    // stray memory.
    CEntity* EntityAt(std::size_t index) const { return Doc().entities.at(index).get(); }
    int Snapshots() const { return view->SnapshotCount(); }
    // A drawing tool other than select: the select button is up.
    void LeaveSelectMode() { window->ToolButton(QStringLiteral("Breaklinebut"))->click(); }

    std::unique_ptr<TfmZqvklMain> window;
    Tvklfm* view = nullptr;
};

// Paste shifts by (2, -2): the line from (0, 0) to (10, 0) arrives at (2, -2) to (12, -2). It adds
// one undo step and selects the new entity.
TEST_F(EditCommandsTest, PasteLandsShiftedSelectedUndoableAndRepeatable)
{
    CLine* line = AddLine(0, 0, 10, 0);
    Select({line});
    window->actEditCopy->trigger();
    ASSERT_EQ(window->FClipEntities.size(), 1u);

    const int before = Snapshots();
    window->actEditPaste->trigger();
    ASSERT_EQ(Doc().GetEntityCount(), 2);
    auto* pasted = dynamic_cast<CLine*>(EntityAt(1));
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->startPoint, CVklPos(2, -2));
    EXPECT_EQ(pasted->endPoint, CVklPos(12, -2));
    EXPECT_EQ(Doc().selection, vkl::EntityPtrList{pasted});
    EXPECT_EQ(Snapshots(), before + 1);

    // The clipboard keeps its entities: a second paste lands at the same
    // place.
    window->actEditPaste->trigger();
    ASSERT_EQ(Doc().GetEntityCount(), 3);
    // The shift is measured from the clipboard and does not add up, so this is (2, -2) again and
    // not (4, -4).
    EXPECT_EQ(EntityAt(2)->GetStartPoint(), CVklPos(2, -2));
    EXPECT_EQ(Snapshots(), before + 2);

    // Copy with nothing selected leaves the clipboard as it was.
    Doc().ClearSelection();
    window->actEditCopy->trigger();
    ASSERT_EQ(window->FClipEntities.size(), 1u);
    // The clipboard line is still at its original place: pasting moved the clone and not the
    // entity kept here.
    EXPECT_EQ(window->FClipEntities.front()->GetStartPoint(), CVklPos(0, 0));

    // Each paste was one step, so undo goes from 3 entities to 2 and redo back to 3.
    window->actEditUndo->trigger();
    EXPECT_EQ(view->GetDocument()->GetEntityCount(), 2);
    window->actEditRedo->trigger();
    EXPECT_EQ(view->GetDocument()->GetEntityCount(), 3);
}

TEST_F(EditCommandsTest, CutEmptiesTheClipboardFirstAndForgetsTheHotEntity)
{
    CLine* a = AddLine(0, 0, 10, 0);
    CLine* b = AddLine(0, 5, 10, 5);
    // An unrelated line left in the clipboard; finding 2 entries after the cut, and not 3, shows
    // that it was emptied first.
    window->FClipEntities.push_back(std::make_unique<CLine>(CVklPos(90, 90), CVklPos(99, 99)));
    Select({a, b});
    // The hot entity is among those cut. If it were not cleared, the document would keep a pointer
    // to an entity it no longer holds.
    Doc().hotEntity = b;
    const int before = Snapshots();
    window->actEditCut->trigger();
    EXPECT_EQ(Doc().GetEntityCount(), 0);
    EXPECT_TRUE(Doc().selection.empty());
    EXPECT_EQ(Doc().hotEntity, nullptr);
    ASSERT_EQ(window->FClipEntities.size(), 2u);
    EXPECT_EQ(Snapshots(), before) << "a cut records no undo step";
    EXPECT_TRUE(Prompts().Records().empty()) << "a cut asks nothing";

    window->actEditPaste->trigger();
    // The drawing was empty after the cut, so the pasted pair takes indexes 0 and 1 in the old
    // order: (0, 0) becomes (2, -2) and (0, 5) becomes (2, 3).
    ASSERT_EQ(Doc().GetEntityCount(), 2);
    EXPECT_EQ(EntityAt(0)->GetStartPoint(), CVklPos(2, -2));
    EXPECT_EQ(EntityAt(1)->GetStartPoint(), CVklPos(2, 3));
    EXPECT_EQ(Doc().GetSelectionCount(), 2);
}

TEST_F(EditCommandsTest, DeleteAsksAndOnlyYesRecordsAnUndoStep)
{
    CLine* line = AddLine(0, 0, 10, 0);
    Select({line});
    // As a tool leaves it: the line is in the latest snapshot.
    view->PushUndoSnapshot(Doc());
    const int before = Snapshots();
    Prompts().Script(vkl::PromptAnswer::No);
    window->actEditDelete->trigger();
    EXPECT_EQ(Doc().GetEntityCount(), 1);
    EXPECT_EQ(Snapshots(), before);

    Prompts().Script(vkl::PromptAnswer::Yes);
    window->actEditDelete->trigger();
    // The question was asked both times, with No and with Yes.
    EXPECT_EQ(Prompts().Texts(), std::vector<QString>(2, QStringLiteral("真的要删除吗?")));
    EXPECT_EQ(Doc().GetEntityCount(), 0);
    // Just the confirmed delete adds a step; the refused one left the count at its old value
    // above.
    EXPECT_EQ(Snapshots(), before + 1);
    window->actEditUndo->trigger();
    EXPECT_EQ(view->GetDocument()->GetEntityCount(), 1);
}

// The entity list is also the drawing order: the last index is on top and index 0 at the bottom.
// Starting from a, b, c, bringing a to the top gives b, c, a, and sending c to the bottom gives c,
// b, a.
TEST_F(EditCommandsTest, SelectAllAndTheDrawingOrderOfOneSelectedEntity)
{
    CLine* a = AddLine(0, 0, 10, 0);
    CLine* b = AddLine(0, 5, 10, 5);
    CLine* c = AddLine(0, 9, 10, 9);
    window->actAllsel->trigger();
    EXPECT_EQ(Doc().selection, (vkl::EntityPtrList{a, b, c}));

    // Several selected: the order stays.
    window->playtopmenu->trigger();
    // All three are still selected from select all, and the command acts on a single entity only.
    EXPECT_EQ(EntityAt(0), a);
    Select({a});
    window->playtopbut->click();
    EXPECT_EQ(EntityAt(2), a);
    Select({c});
    window->playbottommenu->trigger();
    EXPECT_EQ(EntityAt(0), c);
    EXPECT_EQ(EntityAt(1), b);
    EXPECT_EQ(EntityAt(2), a);
}

TEST_F(EditCommandsTest, GroupAndUngroupThroughTheMenuAndTheGroupButton)
{
    CLine* a = AddLine(0, 0, 10, 0);
    CLine* b = AddLine(0, 5, 10, 5);
    Select({a, b});
    const int before = Snapshots();
    window->zuhemenu->trigger();
    // The two lines have left the top level, and the group stands there in their place.
    ASSERT_EQ(Doc().GetEntityCount(), 1);
    CEntity* group = EntityAt(0);
    EXPECT_EQ(group->GetType(), vkl::TypeZuhe);
    EXPECT_EQ(Doc().selection, vkl::EntityPtrList{group});

    // Ungroup wants exactly one selected group.
    CLine* other = AddLine(50, 50, 60, 50);
    // Two are selected here, so ungroup must refuse although one of them is a group.
    Select({group, other});
    window->cancelzuhemenu->trigger();
    EXPECT_EQ(Doc().GetEntityCount(), 2);

    // The button's hint follows the selection once the pointer passes over
    // it; its click runs the command the hint names.
    Select({group});
    // Changing the selection alone does not update the hint; it still offers to group.
    EXPECT_EQ(window->zuhebut->toolTip(), QStringLiteral("组合"));
    QTest::mouseMove(window->zuhebut);
    EXPECT_EQ(window->zuhebut->toolTip(), QStringLiteral("取消组合"));
    window->zuhebut->click();
    ASSERT_EQ(Doc().GetEntityCount(), 3);
    // The group is taken out and its members are appended, so the order is now other, a, b, with
    // the freed lines selected.
    EXPECT_EQ(EntityAt(0), other);
    EXPECT_EQ(Doc().GetSelectionCount(), 2);
    EXPECT_EQ(EntityAt(1)->GetStartPoint(), CVklPos(0, 0));
    EXPECT_EQ(Snapshots(), before) << "grouping records no undo step";

    // With nothing selected the hint stays and its command changes nothing.
    Doc().ClearSelection();
    // Another point inside the button, so that the pointer really moves and the hint gets a chance
    // to change.
    QTest::mouseMove(window->zuhebut, QPoint(3, 3));
    EXPECT_EQ(window->zuhebut->toolTip(), QStringLiteral("取消组合"));
    window->zuhebut->click();
    EXPECT_EQ(Doc().GetEntityCount(), 3);
}

// Each command is given a selection it could work on: two polylines to group or compose, a
// compound to decompose, and a polyline with a custom brush to extract from. If the count stays at
// 3, it is the mode that stops them.
TEST_F(EditCommandsTest, SelectModeCommandsDoNothingWhileADrawingToolIsActive)
{
    CBreakLine* a = AddPolyline({CVklPos(0, 0), CVklPos(10, 0)});
    CBreakLine* b = AddPolyline({CVklPos(0, 5), CVklPos(10, 5)});
    auto compound = std::make_unique<CAllEntity>(vkl::EntityPtrList{a, b});
    CAllEntity* c = Add(std::move(compound));
    auto tile = std::make_unique<CLine>(CVklPos(0, 0), CVklPos(1, 1));
    CZqCusBrush brush(vkl::EntityPtrList{tile.get()});
    a->SetCusBrush(&brush);
    // Done after the drawing is set up and before the first command, so all four run with the
    // select button up.
    LeaveSelectMode();
    ASSERT_FALSE(window->movebut->isChecked());

    Select({a, b});
    window->zuhemenu->trigger();
    window->hechengsubmenu->trigger();
    Select({c});
    window->fenjiesubmenu->trigger();
    Select({a});
    window->mniGetCusStyleEntity->trigger();
    EXPECT_EQ(Doc().GetEntityCount(), 3);
    EXPECT_EQ(Doc().selection, vkl::EntityPtrList{a});

    // The same with the select button pressed: the tile comes in.
    window->movebut->click();
    window->mniGetCusStyleEntity->trigger();
    // Extraction adds the brush's tile line as a fourth entity and selects it; its end point (1,
    // 1) identifies it.
    ASSERT_EQ(Doc().GetEntityCount(), 4);
    EXPECT_EQ(Doc().selection, vkl::EntityPtrList{EntityAt(3)});
    EXPECT_EQ(EntityAt(3)->GetEndPoint(), CVklPos(1, 1));
}

TEST_F(EditCommandsTest, ComposeTwoPolylinesAndDecomposeThemAgain)
{
    CBreakLine* a = AddPolyline({CVklPos(0, 0), CVklPos(10, 0)});
    CBreakLine* b = AddPolyline({CVklPos(10, 0), CVklPos(10, 10)});
    CRectangle* box = Add(std::make_unique<CRectangle>(CVklPos(20, 10), CVklPos(30, 0)));

    // A rectangle among them: nothing.
    Select({a, box, b});
    window->hechengsubmenu->trigger();
    EXPECT_EQ(Doc().GetEntityCount(), 3);

    Select({a, b});
    // This polyline is about to go into the compound, so the hot entity must be cleared with it.
    Doc().hotEntity = a;
    window->hechengsubmenu->trigger();
    ASSERT_EQ(Doc().GetEntityCount(), 2);
    // The rectangle moves down to index 0 and the compound is appended after it.
    auto* compound = dynamic_cast<CAllEntity*>(EntityAt(1));
    ASSERT_NE(compound, nullptr);
    EXPECT_EQ(compound->GetType(), vkl::TypeAllEntity);
    ASSERT_EQ(compound->GetChildren().size(), 2u);
    EXPECT_EQ(compound->GetChildren()[1]->GetEndPoint(), CVklPos(10, 10));
    EXPECT_EQ(Doc().selection, vkl::EntityPtrList{compound});
    EXPECT_EQ(Doc().hotEntity, nullptr);

    // The compound is still selected from composing, so decompose can follow at once. Its two
    // parts are appended behind the rectangle and become the selection.
    window->fenjiesubmenu->trigger();
    ASSERT_EQ(Doc().GetEntityCount(), 3);
    EXPECT_EQ(EntityAt(0), box);
    EXPECT_EQ(EntityAt(1)->GetType(), vkl::TypeBreakLine);
    EXPECT_EQ(EntityAt(2)->GetEndPoint(), CVklPos(10, 10));
    EXPECT_EQ(Doc().selection, (vkl::EntityPtrList{EntityAt(1), EntityAt(2)}));
}

TEST_F(EditCommandsTest, CloseTurnsAFourVertexPolylineIntoAPolygon)
{
    // A polyline of two vertices encloses nothing and has to come through unchanged, still
    // selected.
    CBreakLine* shortOne = AddPolyline({CVklPos(0, 0), CVklPos(10, 0)});
    CBreakLine* four = AddPolyline({CVklPos(0, 10), CVklPos(10, 10), CVklPos(10, 20), CVklPos(0, 20)});
    Select({shortOne, four});
    window->closebreaklinebut->click();
    ASSERT_EQ(Doc().GetEntityCount(), 2);
    EXPECT_EQ(EntityAt(0), shortOne);
    EXPECT_EQ(shortOne->vertices.size(), 2u);
    // The four-vertex polyline is replaced by a new entity of another type at the end of the list,
    // so the old pointer is not used again.
    EXPECT_EQ(EntityAt(1)->GetType(), vkl::TypePolygon);
    EXPECT_EQ(Doc().selection, vkl::EntityPtrList{shortOne}) << "the polygon is not selected";
}

// Goes to a curve and back again, with a straight line in the selection that has to be skipped
// without stopping the rest.
TEST_F(EditCommandsTest, ConvertTurnsPolylinesAndSmoothCurvesIntoEachOther)
{
    CBreakLine* path = AddPolyline({CVklPos(0, 0), CVklPos(10, 5), CVklPos(20, 0)});
    CLine* line = AddLine(0, 30, 10, 30);
    Select({path, line});
    window->menutransEntity->trigger();
    ASSERT_EQ(Doc().GetEntityCount(), 2);
    // The line started at index 1 and moves to 0, because the polyline is removed and its curve
    // appended.
    EXPECT_EQ(EntityAt(0), line) << "a straight line has no conversion and stays";
    EXPECT_EQ(EntityAt(1)->GetType(), vkl::TypeCurveline);

    // Selected by index, since the curve is a new object and the pointer to the polyline no longer
    // applies.
    Select({EntityAt(1)});
    window->menutransEntity->trigger();
    ASSERT_EQ(Doc().GetEntityCount(), 2);
    auto* back = dynamic_cast<CBreakLine*>(EntityAt(1));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetType(), vkl::TypeBreakLine);
    // All three vertices survive the trip through the curve.
    EXPECT_EQ(back->vertices.size(), 3u);
}

TEST_F(EditCommandsTest, MoveCopyButtonLaysOutCopiesOfTheSelection)
{
    CLine* line = AddLine(0, 0, 10, 0);
    // Nothing selected: no dialog.
    window->btnMovecopy->click();
    Select({line});
    vkl::test::WhenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<Tmovefm*>(modal);
        ASSERT_NE(dialog, nullptr);
        // A step of 10 in x and three copies; the other fields keep what the dialog put in them.
        dialog->edtX->setText(QStringLiteral("10"));
        dialog->edtCopynumber->setText(QStringLiteral("3"));
        dialog->okbut->click();
    });
    window->btnMovecopy->click();
    ASSERT_EQ(Doc().GetEntityCount(), 4);
    // The original stays at index 0 and copy k starts at x = 10 * k, so 10, 20 and 30, with y
    // unchanged.
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(EntityAt(static_cast<std::size_t>(k))->GetStartPoint(), CVklPos(10.0 * k, 0));
}

// These tools work on existing entities, so the select button stays down while they are installed,
// unlike with the polyline tool.
TEST_F(EditCommandsTest, BottomStripButtonsInstallTheEditingTools)
{
    const struct {
        const char* button;
        std::int32_t tool;
    } tools[] = {
        {"rotatebut", 45}, {"btnMirrorCmd", 46}, {"addpointbut", 47}, {"delpointbut", 48}, {"breakposbut", 50}};
    for (const auto& t : tools) {
        window->ToolButton(QString::fromLatin1(t.button))->click();
        ASSERT_NE(CurrentCommand, nullptr) << t.button;
        EXPECT_EQ(CurrentCommand->GetCmdType(), t.tool) << t.button;
        EXPECT_TRUE(window->movebut->isChecked()) << t.button;
    }
}

TEST_F(EditCommandsTest, CommandsWithoutADocumentWindowDoNothing)
{
    window->MdiClient->closeAllSubWindows();
    Prompts().Script(vkl::PromptAnswer::No);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The point of the test: an open drawing would let the commands below succeed.
    ASSERT_EQ(window->ActiveDocument(), nullptr);
    // Gives paste something to insert and cut something to empty, so a command that ran regardless
    // could show.
    window->FClipEntities.push_back(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(1, 0)));
    for (QAction* action : {window->actEditCopy, window->actEditCut, window->actEditPaste, window->actEditDelete,
                            window->actAllsel, window->actEditUndo, window->actEditRedo, window->zuhemenu,
                            window->menuclosebreakline, window->menutransEntity, window->hechengsubmenu,
                            window->fenjiesubmenu, window->copymove, window->shuxingmenu})
        action->trigger();
    // A cut that went ahead would have emptied the clipboard, so finding the entry still there
    // shows it stopped earlier.
    EXPECT_EQ(window->FClipEntities.size(), 1u);
}

} // namespace
