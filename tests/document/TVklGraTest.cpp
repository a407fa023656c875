// The document model: defaults and the settings block, copies, the entity
// list and its order, and the layer table.
#include "support/RecordBytes.h"

#include "document/TVklGra.h"

#include "entities/core/CLine.h"
#include "entities/shapes/CCircle.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace {

using vkl::test::RecordBytes;

// Adds a vertical line at x, so that its start x can serve as its name in Order. The document owns
// the line; the returned pointer is borrowed and is valid until the line is deleted or the
// document is gone.
CLine* AddLine(TVklGra& doc, double x, std::int32_t layer = 0)
{
    auto line = std::make_unique<CLine>(CVklPos(x, 0), CVklPos(x, 10));
    line->SetLayer(layer);
    // Taken before the move, after which `line` is empty.
    CLine* raw = line.get();
    doc.AddEntity(std::move(line));
    return raw;
}

// Lists the start x of the entities in list order, so a test can compare a whole ordering at once.
std::vector<double> Order(const TVklGra& doc)
{
    std::vector<double> xs;
    for (const auto& e : doc.Entities())
        xs.push_back(e->GetStartPoint().x);
    return xs;
}

TEST(TVklGra, ANewDocument)
{
    const TVklGra doc;
    EXPECT_EQ(doc.paperWidth, 297.0);
    EXPECT_EQ(doc.paperHeight, 210.0);
    EXPECT_EQ(doc.backgroundColor, 0xFFFFFF);
    EXPECT_TRUE(doc.displayUnit.isEmpty());
    EXPECT_TRUE(doc.layers.empty());
    EXPECT_TRUE(doc.Entities().empty());
    EXPECT_EQ(doc.hotEntity, nullptr);
    EXPECT_EQ(doc.hasFile, 0);
    EXPECT_EQ(doc.modified, 0);
    // A grid of 4 by 4 with two merges of three cells each: 16 - 2 * 3 + 2 = 12.
    EXPECT_EQ(doc.titleBlock.cells.size(), 12u);
    EXPECT_EQ(doc.countersignBlock.cells.size(), 4u);
    EXPECT_EQ(doc.printSettings.paperCode, 9);
    EXPECT_EQ(doc.printSettings.orientation, 1);
    EXPECT_EQ(doc.printSettings.paperName, QStringLiteral("A4"));
    const TDocSettings& s = doc.settings;
    EXPECT_EQ(s.scale, 1.0);
    EXPECT_EQ(s.showGrid, 1);
    EXPECT_EQ(s.gridSpacingX, 10.0);
    EXPECT_EQ(s.gridSpacingY, 10.0);
    EXPECT_EQ(s.gridColor, 0xC0C0C0);
    EXPECT_EQ(s.gridPenStyle, 2);
    EXPECT_EQ(s.showFrame, 1);
    EXPECT_EQ(s.frameLineWidth, 3);
    EXPECT_EQ(std::vector<std::int32_t>({s.frameMarginTop, s.frameMarginLeft, s.frameMarginBottom, s.frameMarginRight}),
              std::vector<std::int32_t>({10, 20, 10, 10}));
    EXPECT_EQ(s.frameColor, 0);
}

TEST(TVklGra, TheSettingsBlockIsLaidOutFieldByFieldWithZerosBetween)
{
    // Fields not set here keep their defaults, and these appear in the expected bytes too, such as
    // the grid spacing 10.0 and the margins 10, 20, 10, 10.
    TDocSettings s;
    s.paperCode = 8;
    s.paperOrientation = 0;
    s.scale = 500.0;
    s.showGrid = 0;
    s.gridSpacingX = 5.0;
    s.gridPenStyle = 5;
    s.frameColor = 0x0000FF;
    // The zero runs fill offsets 8 to 15, 33 to 39, 65 to 67 and 92 to 95. They put each double on
    // a multiple of 8 and each int on a multiple of 4, and bring the total to 96 bytes.
    const QByteArray expected = RecordBytes()
                                    .Int(8)
                                    .Int(0)
                                    .Raw(QByteArray(8, '\0'))
                                    .Double(500.0)
                                    .Double(100.0)
                                    .Byte(0)
                                    .Raw(QByteArray(7, '\0'))
                                    .Double(5.0)
                                    .Double(10.0)
                                    .Int(0xC0C0C0)
                                    .Int(5)
                                    .Byte(1)
                                    .Raw(QByteArray(3, '\0'))
                                    .Int(3)
                                    .Int(10)
                                    .Int(20)
                                    .Int(10)
                                    .Int(10)
                                    .Int(0x0000FF)
                                    .Raw(QByteArray(4, '\0'));
    ASSERT_EQ(expected.size(), TDocSettings::StoredSize);
    EXPECT_EQ(s.ToBytes().toHex(' '), expected.toHex(' '));

    // Reserved and padding bytes are ignored when read.
    QByteArray stored = expected;
    // The first and last byte of each zero run. Setting them to a nonzero value shows that the
    // neighbouring fields are read from their exact offsets.
    for (const int at : {8, 15, 33, 39, 65, 67, 92, 95})
        stored[at] = '\x5A';
    TDocSettings back;
    back.FromBytes(stored);
    EXPECT_TRUE(back == s);
    TDocSettings untouched;
    // 95 bytes are one short of the block. Such input is ignored as a whole, so no field changes.
    untouched.FromBytes(stored.left(95));
    EXPECT_TRUE(untouched == TDocSettings());
}

TEST(TVklGra, CloneCopiesEverythingButTheFileNameSelectionAndHotEntity)
{
    TVklGra doc;
    CLine* line = AddLine(doc, 1);
    AddLine(doc, 2);
    // The selection and the hot entity are plain pointers to this document's entities. In a clone
    // they would point into the original and dangle once that is gone, so the clone starts without
    // them.
    doc.selection.push_back(line);
    doc.hotEntity = line;
    doc.fileName = QStringLiteral("/tmp/a.vkl");
    doc.hasFile = 1;
    doc.modified = 1;
    doc.paperWidth = 420;
    doc.displayUnit = QStringLiteral("m");
    doc.settings.scale = 200;
    doc.layers.push_back(TLayerItem{QStringLiteral("隐藏"), 3});
    doc.titleBlock.cells[0].lines = {QStringLiteral("设计")};
    doc.printSettings.Set(8, 0, QStringLiteral("A3"));

    const std::unique_ptr<TVklGra> copy = doc.Clone();
    EXPECT_TRUE(copy->fileName.isEmpty());
    // The flag is copied although the name is cleared, so hasFile being 1 doesn't imply a file
    // name in a clone.
    EXPECT_EQ(copy->hasFile, 1);
    EXPECT_EQ(copy->modified, 1);
    EXPECT_TRUE(copy->selection.empty());
    EXPECT_EQ(copy->hotEntity, nullptr);
    EXPECT_EQ(copy->paperWidth, 420);
    EXPECT_EQ(copy->displayUnit, QStringLiteral("m"));
    EXPECT_EQ(copy->settings.scale, 200);
    EXPECT_EQ(copy->layers, doc.layers);
    EXPECT_EQ(copy->titleBlock.cells[0].lines, doc.titleBlock.cells[0].lines);
    EXPECT_TRUE(copy->printSettings == doc.printSettings);
    ASSERT_EQ(copy->Entities().size(), 2u);
    // A different object with equal content: the clone owns entities of its own, in the same
    // order.
    EXPECT_NE(copy->Entities()[0].get(), line);
    EXPECT_TRUE(copy->Entities()[0]->IsEqual(*line));
    EXPECT_EQ(Order(*copy), Order(doc));
}

TEST(TVklGra, AddDeleteAndOrder)
{
    TVklGra doc;
    EXPECT_EQ(doc.AddEntity(std::make_unique<CLine>(CVklPos(1, 0), CVklPos(1, 1))), 1);
    EXPECT_EQ(doc.modified, 1);
    doc.modified = 0;
    // The result is the entity count after the call. Null adds nothing, so the count is still 1
    // and the document isn't marked as modified.
    EXPECT_EQ(doc.AddEntity(nullptr), 1);
    EXPECT_EQ(doc.modified, 0);
    CLine* two = AddLine(doc, 2);
    CLine* three = AddLine(doc, 3);
    EXPECT_EQ(doc.GetEntityCount(), 3);

    // The end of the list is the top: moving 1 there turns 1, 2, 3 into 2, 3, 1, and sending 3 to
    // the front gives 3, 2, 1.
    doc.BringToTop(doc.Entities()[0].get());
    EXPECT_EQ(Order(doc), (std::vector<double>{2, 3, 1}));
    doc.SendToBottom(three);
    EXPECT_EQ(Order(doc), (std::vector<double>{3, 2, 1}));
    // Cleared so that the check below shows that calls with null or with an entity the document
    // doesn't hold leave the flag alone too.
    doc.modified = 0;
    CLine stranger;
    doc.BringToTop(&stranger);
    doc.SendToBottom(&stranger);
    doc.SendToBottom(nullptr);
    doc.DeleteEntity(&stranger);
    EXPECT_EQ(Order(doc), (std::vector<double>{3, 2, 1}));
    EXPECT_EQ(doc.modified, 0);

    // Deleting leaves no pointer to the destroyed entity behind.
    doc.selection = {two, three, two};
    doc.hotEntity = two;
    doc.DeleteEntity(two);
    EXPECT_EQ(Order(doc), (std::vector<double>{3, 1}));
    EXPECT_EQ(doc.selection, vkl::EntityPtrList{three});
    EXPECT_EQ(doc.hotEntity, nullptr);
    EXPECT_EQ(doc.GetSelectionCount(), 1);
    EXPECT_EQ(doc.GetSelection(), doc.selection);
    // DeleteEntity leaves the flag as it was, unlike AddEntity, so a caller that wants the
    // document marked has to do it itself.
    EXPECT_EQ(doc.modified, 0);
}

TEST(TVklGra, LayerRowsAndStates)
{
    EXPECT_EQ(LayerStateFromText(TLayerItem{QStringLiteral("可编辑"), 0}), 0);
    EXPECT_EQ(LayerStateFromText(TLayerItem{QStringLiteral("只显示"), 0}), 1);
    EXPECT_EQ(LayerStateFromText(TLayerItem{QStringLiteral("隐藏"), 0}), 2);
    // The text is compared exactly: a trailing space makes it unknown, and an unknown text counts
    // as state 0, editable.
    EXPECT_EQ(LayerStateFromText(TLayerItem{QStringLiteral("隐藏 "), 0}), 0);
    EXPECT_EQ(LayerStateText(1), QStringLiteral("只显示"));
    EXPECT_EQ(LayerStateText(2), QStringLiteral("隐藏"));
    // A number outside the known states falls back to the editable text, matching the fallback in
    // the other direction.
    EXPECT_EQ(LayerStateText(7), QStringLiteral("可编辑"));
    TLayerItem row;
    SetLayerItemText(row, QStringLiteral("只显示"));
    EXPECT_EQ(LayerStateFromText(row), 1);

    TVklGra doc;
    // A row holds the state's text and the layer number. Layer 1 has two rows, hidden and
    // editable, so the lookup has to stop at the first match.
    doc.layers = {{QStringLiteral("隐藏"), 1}, {QStringLiteral("可编辑"), 1}, {QStringLiteral("只显示"), 2}};
    CLine* first = AddLine(doc, 0, 1);
    CLine* second = AddLine(doc, 1, 2);
    CLine* free = AddLine(doc, 2, 9);
    // Two rows of one number: the first counts.
    EXPECT_FALSE(doc.IsLayerVisible(1));
    EXPECT_EQ(doc.GetEntityLayerState(*first), 2);
    EXPECT_TRUE(doc.IsLayerVisible(2));
    EXPECT_EQ(doc.GetEntityLayerState(*second), 1);
    // No row: editable and visible.
    EXPECT_TRUE(doc.IsLayerVisible(9));
    EXPECT_EQ(doc.GetEntityLayerState(*free), 0);

    AddLine(doc, 3, 9);
    AddLine(doc, 4, 5);
    doc.AddMissingLayers();
    // The entities use layers 1, 2, 9, 9 and 5. Layers 1 and 2 have rows, so 9 and 5 are added,
    // once each and in the order of first use, not sorted by number.
    ASSERT_EQ(doc.layers.size(), 5u);
    EXPECT_EQ(doc.layers[3], (TLayerItem{QStringLiteral("可编辑"), 9}));
    EXPECT_EQ(doc.layers[4], (TLayerItem{QStringLiteral("可编辑"), 5}));
}

} // namespace
