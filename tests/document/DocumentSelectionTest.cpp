// The selection of a document: clicks and rubber bands, picking entities and
// grips under the cursor, the crossing snap, the delete question, the
// internal clipboard copy and the tiles of a fill style.
#include "support/TestCanvas.h"
#include "support/TestPrompts.h"

#include "document/TLayerItem.h"
#include "document/TVklBitmap.h"
#include "document/TVklGra.h"

#include "entities/annotation/CAllEntity.h"
#include "entities/annotation/CZuhe.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/CLine.h"
#include "entities/core/CZqCusBrush.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CRectangle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using vkl::test::CountDifferent;
using vkl::test::Prompts;

// The view shows about 106 × 79 mm, so only what lies within some 52 mm sideways and 39 mm up or
// down of the origin can leave ink.
constexpr int ViewWidth = 400;
constexpr int ViewHeight = 300;

// A line whose whole length is a text grip, as annotation labels have.
class TextGripLine : public CLine {
public:
    using CLine::CLine;
    int GetGripAt(const CVklDrawMode&, const CVklPos& point, CVklPos& grip, double) const override
    {
        // (The line's own hit test asks for grips first.)
        const CLine plain(GetStartPoint(), GetEndPoint());
        // The distance is signed, hence the absolute value. The x range keeps the grip between the
        // two ends, which suits the horizontal line this class is used for; a vertical one would
        // have almost no range.
        if (std::abs(plain.SignedDistance(point)) > 1.0 || point.x < std::min(startPoint.x, endPoint.x) ||
            point.x > std::max(startPoint.x, endPoint.x))
            return GripNone;
        // The grip reported is the middle of the line, but a text grip does not pull the picked
        // point there, as the table of pick codes shows.
        grip = GetMidPoint();
        return GripText;
    }
};

// A document with a 1:1 view of 400 × 300 pixels centred on the origin
// (1 mm = 3.78 pixels; the pick tolerance is one millimetre).
class DocumentSelection : public ::testing::Test {
protected:
    DocumentSelection() { bitmap.SetMapping(1.0, 1.0, ViewWidth / 2.0, ViewHeight / 2.0, 0.0, 0.0); }

    CVklDrawMode View() { return bitmap.GetDrawMode(DrawModeOrdinary); }

    // Sets the layer before the document takes the entity over. The pointer returned is taken
    // before the move, and it is good until the document deletes the entity.
    template <class T> T* Add(std::unique_ptr<T> entity, std::int32_t layer = 0)
    {
        entity->SetLayer(layer);
        T* raw = entity.get();
        doc.AddEntity(std::move(entity));
        return raw;
    }
    CLine* AddLine(double x1, double y1, double x2, double y2, std::int32_t layer = 0)
    {
        return Add(std::make_unique<CLine>(CVklPos(x1, y1), CVklPos(x2, y2)), layer);
    }
    // Layer 1 display only, layer 2 hidden.
    void AddLayers()
    {
        doc.layers = {TLayerItem{LayerStateText(LayerDisplayOnly), 1}, TLayerItem{LayerStateText(LayerHidden), 2}};
    }
    // Lets go of the canvas before the pixels are read, so the tests call it after the pick whose
    // marker they look for.
    int Ink()
    {
        bitmap.canvas.Detach();
        return CountDifferent(*bitmap.Image(), bitmap.Image()->rect());
    }

    // GoogleTest makes a new fixture for each test, so each one starts with its own document and
    // bitmap.
    TVklGra doc;
    TVklBitmap bitmap{ViewWidth, ViewHeight};
};

TEST_F(DocumentSelection, PickingAnEmptyDrawingFindsNothingAndKeepsTheHotEntity)
{
    CLine outside(CVklPos(0, 0), CVklPos(1, 1));
    doc.hotEntity = &outside;
    // PickAt takes the point by reference and may move it onto a grip, so it needs a variable.
    CVklPos point(0, 0);
    EXPECT_EQ(doc.PickAt(View(), point), -1);
    // With no entities the answer is −1 and the hot entity stays, while a miss among existing
    // entities, as in the next test, also gives −1 but clears it.
    EXPECT_EQ(doc.hotEntity, &outside);
}

TEST_F(DocumentSelection, PickingBesideEveryEntityClearsTheHotEntity)
{
    CLine* line = AddLine(-20, 0, 20, 0);
    doc.hotEntity = line;
    CVklPos point(0, 10);
    EXPECT_EQ(doc.PickAt(View(), point), -1);
    EXPECT_EQ(doc.hotEntity, nullptr);
    // A miss draws no marker either.
    EXPECT_EQ(Ink(), 0);
}

TEST_F(DocumentSelection, PickingAnEntityMakesTheTopmostOneHotAndShowsTheMoveMarker)
{
    AddLine(-20, 0, 20, 0);
    CLine* top = AddLine(-20, 0.2, 20, 0.2);
    // The point is 0.3 mm from the lower line and 0.1 mm from the upper, so both are within the
    // pick tolerance.
    CVklPos point(5, 0.3);
    EXPECT_EQ(doc.PickAt(View(), point), 0);
    EXPECT_EQ(doc.hotEntity, top);
    // Code 0 means an entity was hit away from any grip, and then the point is left where it was.
    EXPECT_EQ(point.x, 5.0);
    EXPECT_EQ(point.y, 0.3);
    EXPECT_GT(Ink(), 0) << "the move marker";
}

TEST_F(DocumentSelection, PickCodesOfTheGripsOfSelectedEntities)
{
    CLine* line = AddLine(-40, -20, -10, -20);
    auto* box = Add(std::make_unique<CRectangle>(10.0, 30.0, 40.0, 10.0));
    auto* label = Add(std::make_unique<TextGripLine>(CVklPos(-40, 30), CVklPos(-10, 30)));
    doc.selection = {line, box, label};
    // The grip's place is asked for with the view used for picking, as it depends on the view.
    const CVklPos rotateGrip = box->GetRotateGripPoint(View());

    struct Case {
        CVklPos point;
        std::int32_t code;
        CEntity* hot;
        CVklPos after;
    };
    // Code 1 is an end grip: the first point is 0.36 mm from the end (−10, −20) and is moved onto
    // it. Code 5, the rotate grip, also pulls the point to itself. Code 6, the text grip, leaves
    // it alone.
    const Case cases[] = {
        {CVklPos(-10.3, -19.8), 1, line, CVklPos(-10, -20)},
        {rotateGrip + CVklPos(0.2, -0.2), 5, box, rotateGrip},
        {CVklPos(-25, 30.2), 6, label, CVklPos(-25, 30.2)},
    };
    for (const Case& c : cases) {
        // Cleared in each round so that a pointer left from the round before cannot pass for a
        // hit.
        doc.hotEntity = nullptr;
        CVklPos point = c.point;
        EXPECT_EQ(doc.PickAt(View(), point), c.code);
        EXPECT_EQ(doc.hotEntity, c.hot) << c.code;
        EXPECT_TRUE(SamePos(point, c.after)) << c.code << ": " << point.x << ", " << point.y;
    }
    CVklPos nowhere(0, -100);
    EXPECT_EQ(doc.PickSelectedGrip(View(), nowhere), -1);
}

TEST_F(DocumentSelection, AGripOfTheSelectionWinsOverAnEntityDrawnAboveIt)
{
    CLine* selected = AddLine(-20, 0, 0, 0);
    CLine* above = AddLine(0, -20, 0, 20);
    doc.selection = {selected};
    // The point is 0.14 mm from the selected line's end and only 0.1 mm from the line above. The
    // grip still wins, so the selection's grips must be tried before the entities.
    CVklPos point(0.1, 0.1);
    EXPECT_EQ(doc.PickAt(View(), point), 1);
    EXPECT_EQ(doc.hotEntity, selected);
    EXPECT_NE(doc.hotEntity, above);
}

TEST_F(DocumentSelection, OnlyEditableLayersArePickedOrCaughtByARectangle)
{
    AddLayers();
    CLine* shown = AddLine(-20, 0, 20, 0, 1);
    CLine* hidden = AddLine(-20, 10, 20, 10, 2);
    CVklPos onShown(0, 0);
    CVklPos onHidden(0, 10);
    EXPECT_EQ(doc.PickAt(View(), onShown), -1);
    EXPECT_EQ(doc.PickAt(View(), onHidden), -1);
    CBoundRect all;
    // The rectangle holds both lines completely, so only their layers can keep them out of the
    // selection.
    all.SetCorners(-100, -100, 100, 100);
    EXPECT_FALSE(doc.SelectInRect(all));
    EXPECT_TRUE(doc.selection.empty());
    // The plain search asks no layer.
    EXPECT_EQ(doc.FindEntityAt(View(), onShown), shown);
    EXPECT_EQ(doc.FindEntityAt(View(), onHidden), hidden);

    // Grips of selected entities that cannot be edited cannot be taken.
    doc.selection = {shown, hidden};
    // Both points lie exactly on an end of a selected line, so a grip would be hit if the layers
    // allowed it.
    CVklPos shownEnd(20, 0);
    CVklPos hiddenEnd(20, 10);
    EXPECT_EQ(doc.PickAt(View(), shownEnd), -1);
    EXPECT_EQ(doc.PickAt(View(), hiddenEnd), -1);
}

TEST_F(DocumentSelection, ARectangleAppendsTheEntitiesInsideItInDrawingOrder)
{
    CLine* a = AddLine(-10, 0, 10, 0);
    AddLine(-10, 0, 60, 0); // reaches out
    CLine* c = AddLine(0, -5, 0, 5);
    CBoundRect rect;
    // The second line begins inside this rectangle but reaches x = 60, past the edge at 20. An
    // entity has to lie wholly inside to be taken.
    rect.SetCorners(-20, -20, 20, 20);
    EXPECT_TRUE(doc.SelectInRect(rect));
    EXPECT_EQ(doc.selection, (vkl::EntityPtrList{a, c}));
    CBoundRect empty;
    empty.SetCorners(70, 70, 80, 80);
    // The answer tells whether this rectangle caught something, not whether anything is selected:
    // the two from before are still there.
    EXPECT_FALSE(doc.SelectInRect(empty));
    EXPECT_EQ(doc.selection.size(), 2u);
}

TEST_F(DocumentSelection, AClickReplacesOrAddsToTheSelection)
{
    CLine* a = AddLine(-10, 0, 10, 0);
    CLine* b = AddLine(-10, 5, 10, 5);
    struct Case {
        const char* what;
        vkl::EntityPtrList before;
        CEntity* hot;
        std::int32_t mode;
        bool answer;
        vkl::EntityPtrList after;
    };
    // Mode 1 is Shift and mode 2 is Ctrl. Without a hot entity the answer is false, and a plain
    // click empties the selection while Ctrl keeps it. A click on an entity already selected keeps
    // the others too, and Shift replaces just as a plain click does.
    const Case cases[] = {
        {"no hot entity, Ctrl", {a}, nullptr, 2, false, {a}}, {"no hot entity", {a}, nullptr, 0, false, {}},
        {"already selected", {a, b}, b, 0, true, {a, b}},     {"replaces", {a}, b, 0, true, {b}},
        {"replaces with Shift", {a}, b, 1, true, {b}},        {"adds with Ctrl", {a}, b, 2, true, {a, b}},
    };
    for (const Case& c : cases) {
        doc.selection = c.before;
        doc.hotEntity = c.hot;
        EXPECT_EQ(doc.SelectHotEntity(c.mode), c.answer) << c.what;
        EXPECT_EQ(doc.selection, c.after) << c.what;
    }
    doc.ClearSelection();
    EXPECT_TRUE(doc.selection.empty());
    // Clearing the selection deletes no entity.
    EXPECT_EQ(doc.GetEntityCount(), 2);
}

TEST_F(DocumentSelection, TheDeleteQuestion)
{
    CLine* a = AddLine(-10, 0, 10, 0);
    CLine* b = AddLine(-10, 5, 10, 5);
    CLine* keep = AddLine(-10, 9, 10, 9);
    // Reset after the lines were added, so that the values checked below come from the question
    // alone.
    doc.modified = 0;

    EXPECT_EQ(doc.ConfirmDeleteSelected(), 0);
    EXPECT_TRUE(Prompts().Records().empty()) << "nothing selected: no question";

    doc.selection = {a, b};
    doc.hotEntity = a;
    // The answer has to be scripted before the call that asks for it.
    Prompts().Script(vkl::PromptAnswer::No);
    EXPECT_EQ(doc.ConfirmDeleteSelected(), 0);
    EXPECT_EQ(doc.GetEntityCount(), 3);
    EXPECT_EQ(doc.selection.size(), 2u);
    EXPECT_EQ(doc.modified, 0);

    Prompts().Script(vkl::PromptAnswer::Yes);
    EXPECT_EQ(doc.ConfirmDeleteSelected(), 1);
    // The No and the Yes make two questions; the first call, with nothing selected, added none.
    ASSERT_EQ(Prompts().Records().size(), 2u);
    EXPECT_EQ(Prompts().Records()[1].text, QStringLiteral("真的要删除吗?"));
    EXPECT_EQ(Prompts().Records()[1].caption, QStringLiteral("提示"));
    ASSERT_EQ(doc.GetEntityCount(), 1);
    EXPECT_EQ(doc.Entities()[0].get(), keep);
    EXPECT_TRUE(doc.selection.empty());
    // The hot entity was one of those deleted, so its pointer has to be cleared with them.
    EXPECT_EQ(doc.hotEntity, nullptr);
    EXPECT_EQ(doc.modified, 1);
}

TEST_F(DocumentSelection, DeletingTheHotEntityLeavesNothingToPickOrDraw)
{
    CLine* line = AddLine(-10, 0, 10, 0);
    CVklPos point(0, 0);
    ASSERT_EQ(doc.PickAt(View(), point), 0);
    doc.DeleteEntity(line);
    EXPECT_EQ(doc.hotEntity, nullptr);
    // Ctrl would add the hot entity to the selection; a pointer kept after the deletion would put
    // a dead entity there.
    EXPECT_FALSE(doc.SelectHotEntity(2));
    EXPECT_TRUE(doc.selection.empty());
}

TEST_F(DocumentSelection, CopyingTheSelectionReplacesTheClipboardByClones)
{
    CLine* a = AddLine(-10, 0, 10, 0);
    CLine* b = AddLine(-10, 5, 10, 5);
    vkl::EntityList clipboard;
    // A line no other test step uses, so its start at (1, 1) shows whether the old content is
    // still there.
    clipboard.push_back(std::make_unique<CLine>(CVklPos(1, 1), CVklPos(2, 2)));

    doc.CopySelection(clipboard);
    ASSERT_EQ(clipboard.size(), 1u) << "an empty selection leaves the clipboard";
    EXPECT_EQ(clipboard[0]->GetStartPoint().x, 1.0);

    // Selected against the drawing order, so the checks below show that the clones follow the
    // selection's order.
    doc.selection = {b, a};
    doc.CopySelection(clipboard);
    ASSERT_EQ(clipboard.size(), 2u);
    EXPECT_TRUE(clipboard[0]->IsEqual(*b));
    EXPECT_TRUE(clipboard[1]->IsEqual(*a));
    EXPECT_NE(clipboard[0].get(), b);
    EXPECT_EQ(doc.GetEntityCount(), 2);
}

TEST_F(DocumentSelection, APickLandsOnACrossingOfTheSegmentUnderIt)
{
    // One segment lies on y = 0 from −30 to 30, and a second climbs at x = 30. The line added next
    // crosses the first at (10, 0).
    auto* horizontal = Add(std::make_unique<CBreakLine>(std::vector<CVklPos>{{-30, 0}, {30, 0}, {30, 20}}));
    AddLine(10, -20, 10, 20);
    AddLayers();
    AddLine(-5, -20, -5, 20, 2); // hidden: offers no crossing
    CVklPos out;
    // The pick is about 0.45 mm from the crossing, and the result is the crossing itself, not the
    // picked point.
    EXPECT_TRUE(doc.FindIntersectionNear(*horizontal, CVklPos(10.4, 0.2), out, View()));
    EXPECT_TRUE(SamePos(out, CVklPos(10, 0))) << out.x << ", " << out.y;
    // Only 0.22 mm from where the hidden line crosses, so nothing but its layer can be the reason
    // for the refusal.
    EXPECT_FALSE(doc.FindIntersectionNear(*horizontal, CVklPos(-5.2, 0.1), out, View()));
    EXPECT_FALSE(doc.FindIntersectionNear(*horizontal, CVklPos(20, 0.1), out, View())) << "no crossing near";
    // This point lies on the crossing line, but 8 mm away from the segment being picked.
    EXPECT_FALSE(doc.FindIntersectionNear(*horizontal, CVklPos(10, 8), out, View())) << "not on the segment";
}

TEST_F(DocumentSelection, TheTilesOfAFillStyleBecomeSelectedEntities)
{
    CLine* before = AddLine(-10, 0, 10, 0);
    doc.selection = {before};
    // A null fill style answers 0 and leaves the selection as it was.
    EXPECT_EQ(doc.AddBrushTileEntities(nullptr), 0);
    EXPECT_EQ(doc.selection, vkl::EntityPtrList{before});

    // Both tiles live on the stack, while the document owns its entities through smart pointers,
    // so what it adds must be copies.
    CLine tileA(CVklPos(0, 0), CVklPos(4, 4));
    CRectangle tileB(0.0, 4.0, 4.0, 0.0);
    const CZqCusBrush brush(vkl::EntityPtrList{&tileA, &tileB});
    EXPECT_EQ(doc.AddBrushTileEntities(&brush), 1);
    ASSERT_EQ(doc.GetEntityCount(), 3);
    // The new entities replace the old selection: the line selected before is no longer in it.
    ASSERT_EQ(doc.selection.size(), 2u);
    EXPECT_EQ(doc.selection[0], doc.Entities()[1].get());
    EXPECT_EQ(doc.selection[1], doc.Entities()[2].get());
    EXPECT_TRUE(doc.Entities()[1]->IsEqual(tileA));
    EXPECT_TRUE(doc.Entities()[2]->IsEqual(tileB));
    EXPECT_EQ(brush.tiles.size(), 2u) << "the brush keeps its own tiles";
}

TEST_F(DocumentSelection, MakingAGroupClonesTheListedEntities)
{
    CLine* a = AddLine(-10, 0, 10, 0);
    CLine* b = AddLine(-10, 5, 10, 5);
    EXPECT_EQ(TVklGra::MakeGroup({}), nullptr);

    const std::unique_ptr<CEntity> pair = TVklGra::MakeGroup({a, b});
    ASSERT_NE(pair, nullptr);
    ASSERT_EQ(pair->GetType(), vkl::TypeZuhe);
    // The cast does not check the type itself, so the assertion above has to stop the test first
    // if it is wrong.
    const auto& members = static_cast<const CZuhe&>(*pair).members;
    ASSERT_EQ(members.size(), 2u);
    EXPECT_TRUE(members[0]->IsEqual(*a));
    EXPECT_TRUE(members[1]->IsEqual(*b));
    EXPECT_NE(members[0].get(), a);
    EXPECT_EQ(doc.GetEntityCount(), 2) << "the listed entities stay as they are";

    const std::unique_ptr<CEntity> one = TVklGra::MakeGroup({a});
    ASSERT_EQ(one->GetType(), vkl::TypeZuhe);
    EXPECT_EQ(static_cast<const CZuhe&>(*one).members.size(), 1u) << "a single line: a group of one clone";

    // A single group gives a copy of itself, not a group holding it.
    const std::unique_ptr<CEntity> copy = TVklGra::MakeGroup({pair.get()});
    ASSERT_EQ(copy->GetType(), vkl::TypeZuhe);
    EXPECT_TRUE(copy->IsEqual(*pair));
    // Two members as in the source; a group wrapped round it would have one.
    EXPECT_EQ(static_cast<const CZuhe&>(*copy).members.size(), 2u);
}

TEST_F(DocumentSelection, GroupingTheSelectionPutsOneGroupOnTop)
{
    CLine* a = AddLine(-10, 0, 10, 0);
    CLine* keep = AddLine(-10, 9, 10, 9);
    CLine* b = AddLine(-10, 5, 10, 5);
    EXPECT_EQ(doc.GroupSelection(), nullptr) << "nothing selected";
    EXPECT_EQ(doc.GetEntityCount(), 3);

    // Grouping deletes the originals, so the content of a is copied for the comparison while the
    // pointer is still good.
    const CLine aCopy(*a);
    // The reverse of the drawing order, so a must come second in the group.
    doc.selection = {b, a};
    doc.hotEntity = a;
    doc.modified = 0;
    CEntity* group = doc.GroupSelection();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(doc.GetEntityCount(), 2);
    EXPECT_EQ(doc.Entities()[0].get(), keep);
    EXPECT_EQ(doc.Entities()[1].get(), group);
    EXPECT_EQ(doc.selection, vkl::EntityPtrList{group});
    EXPECT_EQ(doc.hotEntity, nullptr);
    EXPECT_EQ(doc.modified, 1);
    const auto& members = static_cast<const CZuhe&>(*group).members;
    ASSERT_EQ(members.size(), 2u);
    EXPECT_TRUE(members[1]->IsEqual(aCopy)) << "members in selection order";
}

TEST_F(DocumentSelection, GroupingOneGroupGivesACopyOnTop)
{
    CLine* line = AddLine(-10, 0, 10, 0);
    auto* group = Add(std::make_unique<CZuhe>(vkl::EntityPtrList{line}));
    CLine* above = AddLine(-10, 9, 10, 9);
    // Cloned now because the group is replaced, and its pointer is no use for a comparison
    // afterwards.
    const std::unique_ptr<CEntity> before = group->Clone();
    // The order becomes group, line, above. With the group at the bottom, finding the copy on top
    // shows that it does not take over the old place.
    doc.SendToBottom(group);
    doc.selection = {group};
    CEntity* copy = doc.GroupSelection();
    ASSERT_EQ(doc.GetEntityCount(), 3);
    EXPECT_EQ(doc.Entities()[0].get(), line);
    EXPECT_EQ(doc.Entities()[1].get(), above);
    EXPECT_EQ(doc.Entities()[2].get(), copy);
    // A group wrapped round a group would also have one member; the comparison shows that the copy
    // holds the line itself.
    EXPECT_TRUE(copy->IsEqual(*before));
    EXPECT_EQ(static_cast<const CZuhe&>(*copy).members.size(), 1u);
    EXPECT_EQ(doc.selection, vkl::EntityPtrList{copy});
}

TEST_F(DocumentSelection, UngroupingLeavesTheMembersClonesSelectedOnTop)
{
    CLine a(CVklPos(-10, 0), CVklPos(10, 0));
    CLine b(CVklPos(-10, 5), CVklPos(10, 5));
    auto* group = Add(std::make_unique<CZuhe>(vkl::EntityPtrList{&a, &b}));
    CLine* other = AddLine(0, -20, 0, 20);
    // At the bottom, so that the members found on top cannot simply have taken the group's place.
    doc.SendToBottom(group);
    doc.selection = {group};
    doc.modified = 0;

    // The members are cloned from the group, so this has to come before the group is deleted.
    doc.AddGroupMembers(*group);
    doc.DeleteEntity(group);
    ASSERT_EQ(doc.GetEntityCount(), 3);
    EXPECT_EQ(doc.Entities()[0].get(), other);
    EXPECT_TRUE(doc.Entities()[1]->IsEqual(a));
    EXPECT_TRUE(doc.Entities()[2]->IsEqual(b));
    EXPECT_EQ(doc.selection, (vkl::EntityPtrList{doc.Entities()[1].get(), doc.Entities()[2].get()}));
    EXPECT_EQ(doc.modified, 0) << "the caller sets the flag";
}

TEST_F(DocumentSelection, DecomposingAddsTheCompoundsPartsSelected)
{
    // The two parts meet at (10, 0) but must come back as two entities, not joined into one.
    CBreakLine first(std::vector<CVklPos>{{0, 0}, {10, 0}});
    CBreakLine second(std::vector<CVklPos>{{10, 0}, {10, 10}});
    auto* compound = Add(std::make_unique<CAllEntity>(vkl::EntityPtrList{&first, &second}));
    doc.selection = {compound};
    doc.AddCompoundParts(*compound);
    doc.DeleteEntity(compound);
    ASSERT_EQ(doc.GetEntityCount(), 2);
    EXPECT_EQ(doc.Entities()[0]->GetType(), vkl::TypeBreakLine);
    EXPECT_TRUE(doc.Entities()[0]->IsEqual(first));
    EXPECT_TRUE(doc.Entities()[1]->IsEqual(second));
    // Just the two parts: the compound selected at the start is gone from the selection.
    EXPECT_EQ(doc.selection.size(), 2u);
}

} // namespace
