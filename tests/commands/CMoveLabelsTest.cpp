// The select tool's double click on an arrow band or a connector: a new
// label on the segment under the pointer, placed over the segment, edits of
// an existing label in place, and the label that goes when its text is
// emptied.
#include "commands/tools/CMove.h"

#include "commands/tools/ShowEntityProperties.h"
#include "document/TVklGra.h"
#include "entities/annotation/CArrowDBLine.h"
#include "entities/annotation/CFlowLine.h"
#include "entities/shapes/CMText.h"
#include "foundation/geometry/Geometry.h"
#include "support/ToolWindowDriver.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::ExpectSamePos;
using vkl::test::ToolWindowDriver;

// The property form's stand-in for labels: it records the label it was
// given and answers as told; on OK it has written the text it is told.
class LabelEditor {
public:
    LabelEditor()
    {
        vkl::SetEntityPropertiesEditor([this](const vkl::EntityPtrList& entities) {
            shown.push_back(entities);
            auto* text = entities.size() == 1 ? dynamic_cast<CMText*>(entities[0]) : nullptr;
            if (text && answer)
                text->SetText(typed);
            return answer;
        });
    }
    ~LabelEditor() { vkl::SetEntityPropertiesEditor({}); }
    LabelEditor(const LabelEditor&) = delete;
    LabelEditor& operator=(const LabelEditor&) = delete;

    QString typed;
    bool answer = true;
    std::vector<vkl::EntityPtrList> shown;
};

class SegmentLabels : public ::testing::Test {
protected:
    SegmentLabels()
    {
        ui.host.selectToolMaker = [] { return std::make_unique<CMove>(); };
        ui.host.Install(std::make_unique<CMove>());
        // Zoomed in, so that a pixel is small against the labels.
        ui.window->ZoomAtPoint(CVklPos(-20, -40), 0.25);
    }

    template <typename Arrow> Arrow* Add(std::vector<CVklPos> points)
    {
        auto arrow = std::make_unique<Arrow>(points);
        Arrow* raw = arrow.get();
        ui.Document().AddEntity(std::move(arrow));
        return raw;
    }

    QPoint At(const CVklPos& p) const { return ui.ViewPixel(p); }

    ToolWindowDriver ui;
    LabelEditor editor;
};

TEST_F(SegmentLabels, NewLabelStandsOverItsSegmentAndAnEmptyOneIsNotAdded)
{
    auto* arrow = Add<CArrowDBLine>({{-40, -40}, {0, -40}, {20, -60}});
    editor.typed = QStringLiteral("排水沟");
    // On the first segment's centre line. The double click reaches a fresh
    // tool (the click before it finished the previous one) that has seen no
    // move: the pointer of the event counts.
    ui.DoubleClick(At(CVklPos(-30, -40)));
    ASSERT_EQ(editor.shown.size(), 1u);
    ASSERT_EQ(arrow->segmentLabels.count(0), 1u);
    ASSERT_EQ(arrow->segmentLabels[0].size(), 1u);
    const CMText& label = arrow->segmentLabels[0][0];
    EXPECT_EQ(label.GetJoinedText(), QStringLiteral("排水沟"));
    const CVklDrawMode dm = ui.window->GetDrawMode();
    const double w = label.GetLayoutWidth(dm);
    const double h = label.GetLayoutHeight(dm);
    ExpectSamePos(label.GetTopLeft(), CVklPos(-0.5 * w, h + 0.5 * arrow->spacing));
    ExpectSamePos(label.GetTopRight(), CVklPos(-0.5 * w + 10.0, h + 0.5 * arrow->spacing));

    // A second label on the same segment stands further left; one on the
    // slanted segment turns with it.
    ui.Move(At(CVklPos(-10, -40)));
    ui.DoubleClick(At(CVklPos(-10, -40)));
    ASSERT_EQ(arrow->segmentLabels[0].size(), 2u);
    EXPECT_NEAR(arrow->segmentLabels[0][1].GetTopLeft().x, -0.5 * w * 2.0, 1e-9);
    ui.Move(At(CVklPos(10, -50)));
    ui.DoubleClick(At(CVklPos(10, -50)));
    ASSERT_EQ(arrow->segmentLabels[1].size(), 1u);
    const CMText& slanted = arrow->segmentLabels[1][0];
    EXPECT_NEAR(PosAngle(slanted.GetTopLeft(), slanted.GetTopRight()), PosAngle(CVklPos(0, -40), CVklPos(20, -60)),
                1e-9);

    // Nothing typed: nothing added.
    editor.typed.clear();
    ui.Move(At(CVklPos(-20, -40)));
    ui.DoubleClick(At(CVklPos(-20, -40)));
    EXPECT_EQ(editor.shown.size(), 4u);
    EXPECT_EQ(arrow->segmentLabels[0].size(), 2u);
}

TEST_F(SegmentLabels, LabelUnderThePointerIsEditedInPlaceAndGoesWhenEmptied)
{
    auto* arrow = Add<CArrowDBLine>({{-40, -40}, {0, -40}});
    editor.typed = QStringLiteral("北");
    ui.DoubleClick(At(CVklPos(-20, -40)));
    ASSERT_EQ(arrow->segmentLabels[0].size(), 1u);

    // Just inside the label's lower edge, which lies on the band's edge.
    const CVklDrawMode dm = ui.window->GetDrawMode();
    const CVklPos onLabel(-20, -40 + 0.5 * arrow->spacing + 0.1 * arrow->segmentLabels[0][0].GetLayoutHeight(dm));
    CArrowDBLine::LabelRef ref;
    ASSERT_TRUE(arrow->HitTestLabel(dm, ui.Drawing(At(onLabel)), PickTolerancePx, ref));
    editor.typed = QStringLiteral("南");
    ui.Move(At(onLabel));
    ui.DoubleClick(At(onLabel));
    ASSERT_EQ(editor.shown.size(), 2u);
    EXPECT_EQ(editor.shown[1], vkl::EntityPtrList{arrow->GetLabel(0, 0)});
    ASSERT_EQ(arrow->segmentLabels[0].size(), 1u);
    EXPECT_EQ(arrow->segmentLabels[0][0].GetJoinedText(), QStringLiteral("南"));

    // Emptied but cancelled: it stays; emptied with OK: it goes.
    editor.typed.clear();
    editor.answer = false;
    ui.Move(At(onLabel));
    ui.DoubleClick(At(onLabel));
    EXPECT_EQ(arrow->segmentLabels[0].size(), 1u);
    editor.answer = true;
    ui.Move(At(onLabel));
    ui.DoubleClick(At(onLabel));
    EXPECT_EQ(arrow->segmentLabels.count(0), 0u);
}

TEST_F(SegmentLabels, ConnectorLabelsStayHorizontal)
{
    auto* connector = Add<CFlowLine>({{-40, -40}, {0, -40}, {0, -80}});
    editor.typed = QStringLiteral("是");
    ui.DoubleClick(At(CVklPos(-20, -40)));
    ui.Move(At(CVklPos(0, -60)));
    ui.DoubleClick(At(CVklPos(0, -60)));
    ASSERT_EQ(connector->segmentLabels[0].size(), 1u);
    ASSERT_EQ(connector->segmentLabels[1].size(), 1u);
    const CVklDrawMode dm = ui.window->GetDrawMode();
    const CMText& across = connector->segmentLabels[0][0];
    const CMText& down = connector->segmentLabels[1][0];
    EXPECT_NEAR(across.GetTopLeft().x, -0.5 * across.GetLayoutWidth(dm), 1e-9);
    EXPECT_NEAR(down.GetTopLeft().x, 0.0, 1e-9);
    for (const CMText* label : {&across, &down})
        EXPECT_NEAR(label->GetTopRight().y, label->GetTopLeft().y, 1e-12);
}

TEST_F(SegmentLabels, NothingOpensAwayFromLabelsAndSegmentsOrWithTwoSelected)
{
    auto* arrow = Add<CArrowDBLine>({{-40, -40}, {0, -40}});
    auto* other = Add<CArrowDBLine>({{-40, -20}, {0, -20}});
    ui.Click(At(CVklPos(-20, -40)));
    ASSERT_EQ(ui.Document().selection, vkl::EntityPtrList{arrow});
    // Ctrl keeps the selection though nothing is under the pointer.
    const QPoint away = At(CVklPos(-20, -30));
    ui.Move(away, Qt::ControlModifier);
    ui.Press(away, Qt::ControlModifier);
    ui.Release(away, Qt::ControlModifier);
    ui.Send(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, away, Qt::ControlModifier);
    ui.Release(away, Qt::ControlModifier);
    EXPECT_TRUE(editor.shown.empty());
    EXPECT_TRUE(arrow->segmentLabels.empty());

    // Two arrows selected: the property form on both. (The first move after
    // a double click ends that tool; the next one is the new tool's.)
    ui.Move(At(CVklPos(-20, -20)));
    ui.Click(At(CVklPos(-20, -20)), Qt::ControlModifier);
    ui.Send(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, At(CVklPos(-20, -20)));
    ui.Release(At(CVklPos(-20, -20)));
    ASSERT_EQ(editor.shown.size(), 1u);
    EXPECT_EQ(editor.shown[0], (vkl::EntityPtrList{arrow, other}));
}

} // namespace
