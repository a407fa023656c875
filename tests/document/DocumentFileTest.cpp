// The document file: the layout written, reading it back, the older
// layouts, damaged and hostile files, and saves that fail.
#include "TableTestSupport.h"

#include "document/DocumentFile.h"
#include "document/TVklGra.h"

#include "entities/core/CBreakLine.h"
#include "entities/core/CLine.h"
#include "entities/core/EntityTypes.h"

#include "foundation/base/TextCodec.h"

#include "support/RecordBytes.h"
#include "support/TempDir.h"
#include "support/TestPrompts.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

using vkl::test::ReadFileBytes;
using vkl::test::RecordBytes;
using vkl::test::WriteFileBytes;
using vkl::test::WriteThroughStream;

// Checks the file format of a document from both sides: what saving writes, byte by byte, and what
// loading makes of current, older, cut and false bytes. Expected files are put together by hand
// with RecordBytes, while Saved and Load pass documents through numbered files in a temporary
// folder. A load has three outcomes here: complete, incomplete with the readable parts kept and
// one warning, or refused with the document untouched. Tests that count the warnings of several
// cases clear the shared list of prompts before each case.
class DocumentFile : public vkl::test::TempDirTest {
protected:
    QString Path(const QString& name) { return TempPath(name); }

    // The bytes of the document saved to a new file.
    QByteArray Saved(TVklGra& doc)
    {
        // The counter is shared by Saved, Load and RecordOf, so no call overwrites the file of
        // another. The first test expects the name saved0.vkl and therefore has to call Saved
        // before the other helpers.
        const QString path = Path(QStringLiteral("saved%1.vkl").arg(counter_++));
        // EXPECT, since ASSERT cannot be used in a function that returns a value. Saving also sets
        // the document's file name and flags, which a test may have to reset afterwards.
        EXPECT_TRUE(doc.SaveToFile(path));
        return ReadFileBytes(path);
    }
    // Loads the bytes as a file into the document.
    bool Load(TVklGra& doc, const QByteArray& bytes, vkl::DocumentLoadNotes* notes = nullptr)
    {
        const QString path = Path(QStringLiteral("load%1.vkl").arg(counter_++));
        EXPECT_TRUE(WriteFileBytes(path, bytes));
        // The result is handed back unchecked, because some tests expect the loading to fail.
        return doc.LoadFromFile(path, notes);
    }
    // The stored record of an entity, a table or print settings.
    template <typename T> QByteArray RecordOf(const T& item)
    {
        // The bytes come from the item's own SaveToStream. A test that uses them as the expected
        // value checks where a record stands in the file, not how it is laid out inside.
        return WriteThroughStream(Path(QStringLiteral("rec%1.bin").arg(counter_++)),
                                  [&](vkl::FileStream* s) { item.SaveToStream(s); });
    }
    // In the entity list each record is preceded by its type code, from which the reader learns
    // which class to create.
    QByteArray EntryOf(const CEntity& entity) { return RecordBytes().Int(entity.GetType()).Raw(RecordOf(entity)); }

private:
    int counter_ = 0;
};

std::vector<std::int32_t> Types(const TVklGra& doc)
{
    std::vector<std::int32_t> types;
    for (const auto& e : doc.Entities())
        types.push_back(e->GetType());
    return types;
}

// A table of `columns` × 1 cells whose first cell holds `text`.
TVklGrid MarkedTable(int columns, const QString& text)
{
    // Needs at least one column, because the text goes into cell 0. The number of cells equals the
    // number of columns, which is how the tests tell one table from another after loading.
    TVklGrid table;
    for (int c = 0; c < columns; ++c)
        table.AddColumn(15.0);
    table.AddRow(5.0);
    table.cells[0].lines = {text};
    return table;
}

TEST_F(DocumentFile, ANewDocumentsFileField)
{
    TVklGra doc;
    const QByteArray bytes = Saved(doc);
    // Every field is written out by hand, so a change in order or width shows up here even if
    // saving and loading still agree with each other.
    const QByteArray header = RecordBytes()
                                  .Double(3.0)
                                  .Int(0)
                                  .Double(297.0)
                                  .Double(210.0)
                                  .Int(0xFFFFFF)
                                  .Int(0) // display unit: count 0, no units
                                  .Raw(TDocSettings().ToBytes())
                                  .Int(0)  // layers
                                  .Int(0); // entities
    // The sum is 140. The settings block fills bytes 36 to 131, the layer count follows at 132 and
    // the entity count at 136; the offsets used in the other tests rest on these numbers.
    ASSERT_EQ(header.size(), 8 + 4 + 8 + 8 + 4 + 4 + 96 + 4 + 4);
    const QByteArray title = RecordOf(doc.titleBlock);
    const QByteArray countersign = RecordOf(doc.countersignBlock);
    const QByteArray print = RecordBytes().Int(0).Int(9).Int(1).WideString(QStringLiteral("A4"));
    // With the four parts compared below, the equal total proves that nothing else stands between
    // or after them.
    EXPECT_EQ(bytes.size(), header.size() + title.size() + countersign.size() + print.size());
    EXPECT_EQ(bytes.left(header.size()).toHex(' '), header.toHex(' '));
    EXPECT_EQ(bytes.mid(header.size(), title.size()), title);
    EXPECT_EQ(bytes.mid(header.size() + title.size(), countersign.size()), countersign);
    EXPECT_EQ(bytes.right(print.size()).toHex(' '), print.toHex(' '));
    // The title block's record begins with its marker, its box and its 12 cells.
    RecordBytes titleStart;
    titleStart.Int(1);
    vkl::test::TableBox(titleStart, 0, 0).Int(12);
    EXPECT_EQ(title.left(titleStart.Bytes().size()).toHex(' '), titleStart.Bytes().toHex(' '));
    EXPECT_EQ(doc.fileName, Path(QStringLiteral("saved0.vkl")));
    EXPECT_EQ(doc.hasFile, 1);
    EXPECT_EQ(doc.modified, 0);
}

TEST_F(DocumentFile, LayersAndEntitiesFollowTheSettingsBlock)
{
    TVklGra doc;
    doc.displayUnit = QStringLiteral("米");
    doc.layers = {{QStringLiteral("隐藏"), 4}};
    CLine line(CVklPos(0, 0), CVklPos(3, 4));
    // The document takes a clone, so that the line itself is still there to produce the expected
    // entry.
    doc.AddEntity(line.Clone());
    const QByteArray bytes = Saved(doc);
    // In the file a layer's number comes before its name, the reverse of the order in TLayerItem.
    // The display unit is stored as wide text, the layer name as narrow text.
    const QByteArray expected = RecordBytes()
                                    .WideString(QStringLiteral("米"))
                                    .Raw(TDocSettings().ToBytes())
                                    .Int(1)
                                    .Int(4)
                                    .NarrowString(QByteArray("\xD2\xFE\xB2\xD8")) // "隐藏" in code page 936
                                    .Int(1)
                                    .Raw(EntryOf(line));
    // After the version, the reserved word, the sheet and its colour.
    EXPECT_EQ(bytes.mid(32, expected.size()).toHex(' '), expected.toHex(' '));
}

TEST_F(DocumentFile, SaveLoadSaveGivesTheSameBytes)
{
    // The values set here differ from those of a new document, so a field that is skipped when
    // saving or loading cannot pass unnoticed.
    TVklGra doc;
    doc.paperWidth = 420.5;
    doc.backgroundColor = 0xF0F0F0;
    doc.displayUnit = QStringLiteral("mm");
    doc.settings.scale = 250.0;
    doc.settings.gridPenStyle = 5;
    doc.layers = {{QStringLiteral("只显示"), 1}, {QStringLiteral("可编辑"), 2}};
    doc.titleBlock.cells[10].lines = {QStringLiteral("施工平面图"), QStringLiteral("二")};
    doc.printSettings.Set(8, 0, QStringLiteral("A3"));
    doc.AddEntity(std::make_unique<CLine>(CVklPos(1, 2), CVklPos(3, 4)));
    const QByteArray first = Saved(doc);

    TVklGra loaded;
    vkl::DocumentLoadNotes notes;
    ASSERT_TRUE(Load(loaded, first, &notes));
    EXPECT_FALSE(notes.incomplete);
    EXPECT_FALSE(notes.defaultsOnly);
    EXPECT_EQ(loaded.paperWidth, 420.5);
    EXPECT_EQ(loaded.displayUnit, QStringLiteral("mm"));
    EXPECT_EQ(loaded.layers, doc.layers);
    EXPECT_EQ(loaded.titleBlock.cells[10].lines, doc.titleBlock.cells[10].lines);
    EXPECT_TRUE(loaded.printSettings == doc.printSettings);
    EXPECT_TRUE(loaded.settings == doc.settings);
    const QByteArray second = Saved(loaded);

    // Every font read takes the character set 134: that is the one change the
    // first reading makes (one byte per cell of the two blocks).
    ASSERT_EQ(second.size(), first.size());
    // The loop accepts a difference only where a 1 became 134. The total must be 16: 12 cells in
    // the title block and 4 in the countersign block. More would mean that another field changed.
    int changed = 0;
    for (qsizetype i = 0; i < first.size(); ++i) {
        if (first[i] == second[i])
            continue;
        ++changed;
        EXPECT_EQ(static_cast<unsigned char>(first[i]), 1u) << i;
        EXPECT_EQ(static_cast<unsigned char>(second[i]), 134u) << i;
    }
    EXPECT_EQ(changed, 16);

    TVklGra again;
    ASSERT_TRUE(Load(again, second));
    // After the first reading nothing is left to change, so from here on the bytes must stay the
    // same.
    EXPECT_EQ(Saved(again), second);
    EXPECT_TRUE(vkl::test::Prompts().Records().empty());
}

TEST_F(DocumentFile, OneEntityOfEveryClassTheFactoryKnows)
{
    TVklGra doc;
    std::vector<std::int32_t> codes;
    // Walks the whole range of type codes and skips those for which the factory returns null. The
    // list of codes grows in step with the document, so it is also the expected order after
    // loading.
    for (std::int32_t code = vkl::FirstEntityType; code <= vkl::LastEntityType; ++code) {
        std::unique_ptr<CEntity> entity = CreateEntityByType(code);
        if (!entity)
            continue;
        codes.push_back(code);
        doc.AddEntity(std::move(entity));
    }
    // The line, the text box and the two table classes at least.
    for (const std::int32_t code : {2, 26, 27, 28})
        EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << code;

    TVklGra loaded;
    ASSERT_TRUE(Load(loaded, Saved(doc)));
    EXPECT_EQ(Types(loaded), codes);
    // The comparison starts with the second save, because the first reading alters the character
    // set bytes of the two table blocks.
    const QByteArray second = Saved(loaded);
    TVklGra again;
    ASSERT_TRUE(Load(again, second));
    EXPECT_EQ(Types(again), codes);
    EXPECT_EQ(Saved(again), second);
    EXPECT_TRUE(vkl::test::Prompts().Records().empty());
}

// A file of an older version laid out as that version wrote it.
struct OldCase {
    // The version decides which parts the file holds: 1.1 has neither layers nor blocks, 1.2 to
    // 1.9 have layers only, and from 2.0 on both are there.
    double version;
    bool layers;
    bool blocks;
};

TEST_F(DocumentFile, OlderVersionsReadAsTheyWereWritten)
{
    // Paper code 8 and orientation 0 differ from the 9 and 1 of a new document, so the print
    // settings checked at the end can only have come from this block.
    TDocSettings settings;
    settings.paperCode = 8;
    settings.paperOrientation = 0;
    settings.scale = 100.0;
    const CLine line(CVklPos(0, 0), CVklPos(5, 5));
    const TVklGrid title = MarkedTable(1, QStringLiteral("旧图"));
    const TVklGrid countersign = MarkedTable(2, QStringLiteral("会签"));

    // The pairs 1.1 and 1.2, and 1.9 and 2.0, stand on either side of the two changes in layout;
    // the other versions lie in between.
    const OldCase cases[] = {{1.1, false, false}, {1.2, true, false}, {1.5, true, false},
                             {1.9, true, false},  {2.0, true, true},  {2.5, true, true}};
    for (const OldCase& c : cases) {
        RecordBytes file;
        // Unlike version 3, these files have no reserved word after the version, and the display
        // unit is narrow text. They also end without a print record.
        file.Double(c.version).Double(420).Double(297).Int(0xEEEEEE).NarrowString(WStrToStr(QStringLiteral("米")));
        file.Raw(settings.ToBytes());
        if (c.layers)
            file.Int(2).Int(1).NarrowString(WStrToStr(QStringLiteral("隐藏"))).Int(3).NarrowString(QByteArray());
        file.Int(1).Raw(EntryOf(line));
        if (c.blocks)
            file.Raw(RecordOf(title)).Raw(RecordOf(countersign));

        TVklGra doc;
        vkl::DocumentLoadNotes notes;
        ASSERT_TRUE(Load(doc, file, &notes)) << c.version;
        EXPECT_FALSE(notes.incomplete) << c.version;
        EXPECT_EQ(doc.paperWidth, 420) << c.version;
        EXPECT_EQ(doc.backgroundColor, 0xEEEEEE) << c.version;
        EXPECT_EQ(doc.displayUnit, QStringLiteral("米")) << c.version;
        EXPECT_EQ(doc.settings.scale, 100.0) << c.version;
        EXPECT_EQ(doc.layers.size(), c.layers ? 2u : 0u) << c.version;
        if (c.layers) {
            EXPECT_EQ(doc.layers[0], (TLayerItem{QStringLiteral("隐藏"), 1})) << c.version;
            EXPECT_EQ(doc.layers[1], (TLayerItem{QString(), 3})) << c.version;
        }
        ASSERT_EQ(Types(doc), std::vector<std::int32_t>{2}) << c.version;
        EXPECT_TRUE(doc.Entities()[0]->IsEqual(line)) << c.version;
        // Where the file has no blocks the document keeps its own, with 12 and 4 cells. The tables
        // in the file have 1 and 2, so the two sources cannot be confused.
        EXPECT_EQ(doc.titleBlock.cells.size(), c.blocks ? 1u : 12u) << c.version;
        EXPECT_EQ(doc.countersignBlock.cells.size(), c.blocks ? 2u : 4u) << c.version;
        if (c.blocks) {
            EXPECT_EQ(doc.titleBlock.cells[0].lines, std::vector<QString>{QStringLiteral("旧图")}) << c.version;
        }
        // The print settings come from the settings block, without a name.
        EXPECT_EQ(doc.printSettings.paperCode, 8) << c.version;
        EXPECT_EQ(doc.printSettings.orientation, 0) << c.version;
        EXPECT_TRUE(doc.printSettings.paperName.isEmpty()) << c.version;
        EXPECT_EQ(doc.hasFile, 1) << c.version;
        EXPECT_EQ(doc.modified, 0) << c.version;
    }
}

TEST_F(DocumentFile, LaterVersionsReadTheCurrentLayout)
{
    TVklGra doc;
    doc.displayUnit = QStringLiteral("km");
    doc.AddEntity(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(1, 1)));
    QByteArray bytes = Saved(doc);
    for (const double version : {3.9, 4.0}) {
        // The version is the first 8 bytes, and a double replaces a double, so everything behind
        // it stays in place.
        bytes.replace(0, 8, RecordBytes().Double(version).Bytes());
        TVklGra read;
        ASSERT_TRUE(Load(read, bytes)) << version;
        EXPECT_EQ(read.displayUnit, QStringLiteral("km")) << version;
        EXPECT_EQ(Types(read), std::vector<std::int32_t>{2}) << version;
        // The name shows that the print record was read: taken from the settings block, as for
        // older versions, the name would be empty.
        EXPECT_EQ(read.printSettings.paperName, QStringLiteral("A4")) << version;
    }
}

TEST_F(DocumentFile, ANegativeReservedWordGivesTheDefaultDocument)
{
    TVklGra other;
    other.paperWidth = 100;
    other.AddEntity(std::make_unique<CLine>());
    QByteArray bytes = Saved(other);
    // The reserved word is the 4 bytes right after the version. What follows it is a complete
    // document with a width of 100 and one line, and none of that may appear in the result.
    bytes.replace(8, 4, RecordBytes().Int(-1).Bytes());

    TVklGra doc;
    vkl::DocumentLoadNotes notes;
    // Written here without the Load helper, because the test needs the path to compare it with the
    // file name of the document.
    const QString path = Path(QStringLiteral("empty.vkl"));
    ASSERT_TRUE(WriteFileBytes(path, bytes));
    ASSERT_TRUE(doc.LoadFromFile(path, &notes));
    EXPECT_TRUE(notes.defaultsOnly);
    EXPECT_EQ(doc.paperWidth, 297.0);
    EXPECT_TRUE(doc.Entities().empty());
    EXPECT_EQ(doc.titleBlock.cells.size(), 12u);
    EXPECT_EQ(doc.fileName, path);
    EXPECT_EQ(doc.hasFile, 1);
    EXPECT_EQ(doc.modified, 0);
}

// The start of a version-3 file up to the entity count, with no layers.
QByteArray CurrentHeader()
{
    // These are 136 bytes, the last 4 of them the layer count 0. Tests that need their own layers
    // cut those 4 bytes off and append another count.
    return RecordBytes()
        .Double(3.0)
        .Int(0)
        .Double(297)
        .Double(210)
        .Int(0xFFFFFF)
        .WideString(QString())
        .Raw(TDocSettings().ToBytes())
        .Int(0);
}

TEST_F(DocumentFile, AnEntityThatCannotBeReadKeepsTheOnesBeforeAndTheBlocksAfter)
{
    const CLine line(CVklPos(1, 1), CVklPos(2, 2));
    const TVklGrid title = MarkedTable(2, QStringLiteral("标题"));
    const TVklGrid countersign = MarkedTable(3, QStringLiteral("会签"));
    TPrintSettings print;
    print.Set(8, 0, QStringLiteral("A3"));
    // Tables of 2 and 3 cells and the paper name A3 differ from the defaults of 12, 4 and A4, so
    // the checks can tell blocks that were read from blocks that were left alone.
    const QByteArray blocks = RecordOf(title) + RecordOf(countersign) + RecordOf(print);
    // A polyline whose vertex count cannot fit: its record stops right after the count.
    const QByteArray brokenPolyline =
        RecordBytes().Int(9).Int(-1).DefaultStyle(9, QStringLiteral("折线")).Int(0x7FFFFFFF);

    struct Case {
        const char* name;
        // Begins with the entity count, which the header leaves out.
        QByteArray entries;
        // Tells whether the two tables and the print settings behind the entities are still found.
        bool blocksRead;
    };
    // The broken polyline ends at its vertex count, so the next byte already belongs to the title
    // block. With the count too high, the word tried as a type code must still be there when the
    // title block is read. After code 99 comes another line entry, so the place where the blocks
    // begin is unknown and the defaults stay.
    const Case cases[] = {
        {"record that fails", RecordBytes().Int(3).Raw(EntryOf(line)).Raw(brokenPolyline), true},
        // The count claims more entries than there are: the blocks' first
        // word is taken for a type code that names no class.
        {"count too high", RecordBytes().Int(3).Raw(EntryOf(line)), true},
        {"unknown type code", RecordBytes().Int(2).Raw(EntryOf(line)).Int(99).Raw(EntryOf(line)), false},
    };
    for (const Case& c : cases) {
        // The prompts pile up over the cases, and each case must give exactly one.
        vkl::test::Prompts().Clear();
        TVklGra doc;
        vkl::DocumentLoadNotes notes;
        ASSERT_TRUE(Load(doc, CurrentHeader() + c.entries + blocks, &notes)) << c.name;
        EXPECT_TRUE(notes.incomplete) << c.name;
        ASSERT_EQ(Types(doc), std::vector<std::int32_t>{2}) << c.name;
        EXPECT_TRUE(doc.Entities()[0]->IsEqual(line)) << c.name;
        if (c.blocksRead) {
            EXPECT_EQ(doc.titleBlock.cells[0].lines, std::vector<QString>{QStringLiteral("标题")}) << c.name;
            EXPECT_EQ(doc.countersignBlock.cells.size(), 3u) << c.name;
            EXPECT_EQ(doc.printSettings.paperName, QStringLiteral("A3")) << c.name;
        } else {
            EXPECT_EQ(doc.titleBlock.cells.size(), 12u) << c.name;
            EXPECT_EQ(doc.printSettings.paperName, QStringLiteral("A4")) << c.name;
        }
        ASSERT_EQ(vkl::test::Prompts().Records().size(), 1u) << c.name;
        EXPECT_EQ(vkl::test::Prompts().Records()[0].caption, QStringLiteral("警告")) << c.name;
    }
}

TEST_F(DocumentFile, AFileCutShortAfterItsHeaderKeepsWhatCameBefore)
{
    TVklGra full;
    full.layers = {{QStringLiteral("隐藏"), 1}};
    for (int i = 0; i < 3; ++i)
        full.AddEntity(std::make_unique<CLine>(CVklPos(i, 0), CVklPos(i, 1)));
    const QByteArray bytes = Saved(full);
    // Gives 132, the offset of the layer count. The first cut is then 132 + 4 for the count, 13
    // for the one layer row, 4 for the entity count and 100 bytes into the entities, 253 in all.
    const int header = static_cast<int>(CurrentHeader().size()) - 4;
    // Cut in the second line, in the blocks, in the print record.
    for (const int cut :
         {header + 4 + 13 + 4 + 100, static_cast<int>(bytes.size()) - 300, static_cast<int>(bytes.size()) - 3}) {
        TVklGra doc;
        vkl::DocumentLoadNotes notes;
        ASSERT_TRUE(Load(doc, bytes.left(cut), &notes)) << cut;
        EXPECT_TRUE(notes.incomplete) << cut;
        EXPECT_EQ(doc.layers, full.layers) << cut;
        EXPECT_FALSE(doc.Entities().empty()) << cut;
        // The saved title block and the default one both have 12 cells, so this holds whether the
        // block was read or had to be given up.
        EXPECT_EQ(doc.titleBlock.cells.size(), 12u) << cut;
    }
}

TEST_F(DocumentFile, AFileThatCannotBeOpenedOrWhoseHeaderIsCutShortIsNotLoaded)
{
    TVklGra full;
    const QByteArray bytes = Saved(full);
    TVklGra doc;
    // An entity, a name and a set flag give the document a state that a failed load could damage.
    // The same document goes through all six attempts.
    doc.AddEntity(std::make_unique<CLine>());
    doc.fileName = QStringLiteral("mine.vkl");
    doc.modified = 1;

    EXPECT_FALSE(doc.LoadFromFile(Path(QStringLiteral("missing.vkl"))));
    // The settings block ends at byte 132, and a file shorter than that is refused. The cuts leave
    // an empty file, half a version, a file that ends after the reserved word, one that ends
    // within the settings, and one that lacks just their last byte.
    for (const int cut : {0, 6, 12, 40, 131}) {
        EXPECT_FALSE(Load(doc, bytes.left(cut))) << cut;
    }
    EXPECT_EQ(doc.GetEntityCount(), 1);
    EXPECT_EQ(doc.fileName, QStringLiteral("mine.vkl"));
    EXPECT_EQ(doc.modified, 1);
    const auto& records = vkl::test::Prompts().Records();
    // One prompt for the missing file and five for the cuts, in the order of the calls. The count
    // is asserted because the entries are then read by index.
    ASSERT_EQ(records.size(), 6u);
    EXPECT_TRUE(records[0].text.startsWith(QStringLiteral("无法打开文件"))) << records[0].text.toStdString();
    EXPECT_TRUE(records[0].text.endsWith(QStringLiteral("文件不存在")));
    for (std::size_t i = 1; i < records.size(); ++i)
        EXPECT_TRUE(records[i].text.contains(QStringLiteral("不完整或已损坏"))) << i;
}

TEST_F(DocumentFile, HostileCountsEndTheReadingWithoutAllocating)
{
    // Each file ends a few bytes after a count of 2147483647, so room reserved on the word of that
    // count would be far out of proportion to the file. In the first case the header's own layer
    // count is cut off to make place for the false one.
    const QByteArray cases[] = {
        CurrentHeader().left(CurrentHeader().size() - 4) + RecordBytes().Int(0x7FFFFFFF).Int(1).Bytes(), // layers
        CurrentHeader() + RecordBytes().Int(0x7FFFFFFF).Int(2).Int(-1).Bytes(),                          // entities
        CurrentHeader() + RecordBytes().Int(0).Int(1).Int(-1).Int(0x7FFFFFFF).Bytes(), // title block cells
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        TVklGra doc;
        vkl::DocumentLoadNotes notes;
        ASSERT_TRUE(Load(doc, cases[i], &notes)) << i;
        EXPECT_TRUE(notes.incomplete) << i;
        // In the first case a single number follows the layer count and no name, and such half a
        // row must not be kept.
        EXPECT_TRUE(doc.layers.empty()) << i;
        EXPECT_EQ(doc.titleBlock.cells.size(), 12u) << i;
    }
}

TEST_F(DocumentFile, ALayerCountLargerThanTheRowsKeepsTheRowsThatAreThere)
{
    // Without its last 4 bytes the header ends where the layer count belongs, so each case can put
    // in its own.
    const QByteArray head = CurrentHeader().left(CurrentHeader().size() - 4);
    const QByteArray rows = RecordBytes()
                                .Int(1)
                                .NarrowString(WStrToStr(QStringLiteral("隐藏")))
                                .Int(2)
                                .NarrowString(WStrToStr(QStringLiteral("只显示")))
                                .Bytes();
    const std::vector<TLayerItem> expected = {{QStringLiteral("隐藏"), 1}, {QStringLiteral("只显示"), 2}};
    // Two rows follow the count. The values claim one row too many, far too many, and the largest
    // number the field can hold; all must give the same two layers and one warning.
    for (const std::int32_t count : {3, 1000, 0x7FFFFFFF}) {
        vkl::test::Prompts().Clear();
        TVklGra doc;
        vkl::DocumentLoadNotes notes;
        ASSERT_TRUE(Load(doc, head + RecordBytes().Int(count).Raw(rows).Bytes(), &notes)) << count;
        EXPECT_TRUE(notes.incomplete) << count;
        EXPECT_EQ(doc.layers, expected) << count;
        ASSERT_EQ(vkl::test::Prompts().Records().size(), 1u) << count;
        EXPECT_TRUE(vkl::test::Prompts().Records()[0].text.contains(QStringLiteral("不能读入的内容"))) << count;
    }
}

// Files may not grow beyond `bytes` while the object lives, as on a full
// disk: writes beyond the limit fail.
class FileSizeLimit {
public:
    // Holds for the whole process and for every file it writes, the test program's own output
    // included, so the object should live only as long as the one save under test.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
        // the write fail with an error instead, so this comes before the limit is lowered.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = old_;
        // Only the soft limit is lowered. A process without privileges cannot raise its hard limit
        // again, and the destructor could then not restore the old state.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        // The limit goes back first and the signal handler second, so that the signal is never
        // active while the low limit still holds.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would restore the limit and the handler a second time, possibly while the other
    // object still needs them.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(DocumentFile, AFailedWriteLeavesTheOldFileAndTheDocumentAsTheyWere)
{
    const QString path = Path(QStringLiteral("drawing.vkl"));
    TVklGra old;
    old.AddEntity(std::make_unique<CLine>());
    ASSERT_TRUE(old.SaveToFile(path));
    const QByteArray oldBytes = ReadFileBytes(path);

    TVklGra doc;
    for (int i = 0; i < 3000; ++i)
        doc.AddEntity(std::make_unique<CLine>(CVklPos(i, 0), CVklPos(i, 5)));
    // A successful save gives the full size from which the limits are worked out. It also sets the
    // name and the flags, which is why they are given other values just below.
    const qsizetype fullSize = Saved(doc).size();
    // Makes sure that the file is large enough for the limits to strike at clearly different
    // stages of the writing.
    ASSERT_GT(fullSize, 200000);
    doc.fileName = QStringLiteral("before.vkl");
    doc.hasFile = 0;

    // Failing in the first buffer, half-way, and in the last bytes.
    for (const qsizetype limit : {qsizetype{100}, fullSize / 2, fullSize - 10}) {
        vkl::test::Prompts().Clear();
        doc.modified = 1;
        // Declared outside the inner block, so that the result can be checked after the limit is
        // lifted.
        bool saved = true;
        {
            // The block ends the limit right after the save, before files are read back and the
            // checks may have something to print.
            const FileSizeLimit full(static_cast<rlim_t>(limit));
            saved = doc.SaveToFile(path);
        }
        EXPECT_FALSE(saved) << limit;
        EXPECT_EQ(ReadFileBytes(path), oldBytes) << limit;
        EXPECT_EQ(doc.modified, 1) << limit;
        EXPECT_EQ(doc.hasFile, 0) << limit;
        EXPECT_EQ(doc.fileName, QStringLiteral("before.vkl")) << limit;
        const auto& records = vkl::test::Prompts().Records();
        ASSERT_EQ(records.size(), 1u) << limit;
        EXPECT_EQ(records[0].caption, QStringLiteral("警告"));
        EXPECT_TRUE(records[0].text.startsWith(QStringLiteral("无法保存文件“%1”：").arg(path)));
        // The text must be longer than its fixed beginning, which means that a reason follows the
        // file name.
        EXPECT_GT(records[0].text.size(), QStringLiteral("无法保存文件“%1”：").arg(path).size());
    }
    // No temporary file is left behind.
    EXPECT_EQ(QDir(TempFolder()).entryList(QDir::Files).filter(QStringLiteral("drawing")),
              QStringList{QStringLiteral("drawing.vkl")});
}

TEST_F(DocumentFile, SavesReplaceTheFileAndSetTheFlagsOnlyWhenWritten)
{
    const QString path = Path(QStringLiteral("d.vkl"));
    TVklGra big;
    for (int i = 0; i < 50; ++i)
        big.AddEntity(std::make_unique<CLine>());
    ASSERT_TRUE(big.SaveAs(path));
    EXPECT_EQ(big.hasFile, 1);

    TVklGra small;
    // A new document has no file yet, so Save must refuse and leave the flag set, even though a
    // file exists at that path. SaveAs then takes the path over.
    small.modified = 1;
    // Save needs a file to save to.
    EXPECT_FALSE(small.Save(path));
    EXPECT_EQ(small.modified, 1);
    EXPECT_EQ(ReadFileBytes(path), ReadFileBytes(big.fileName));
    ASSERT_TRUE(small.SaveAs(path));
    EXPECT_EQ(small.fileName, path);
    EXPECT_EQ(small.hasFile, 1);
    EXPECT_EQ(small.modified, 0);
    TVklGra reference;
    // The file held 50 lines before. Equality with a freshly saved empty document shows that it
    // was replaced as a whole, with no rest of the longer content at its end.
    EXPECT_EQ(ReadFileBytes(path), Saved(reference));
    // Set again by hand, so that the next check shows Save clearing it, which works now that the
    // document has a file.
    small.modified = 1;
    EXPECT_TRUE(small.Save(path));
    EXPECT_EQ(small.modified, 0);

    // A folder that does not exist.
    TVklGra lost;
    lost.modified = 1;
    EXPECT_FALSE(lost.SaveToFile(Path(QStringLiteral("no/such/d.vkl"))));
    EXPECT_EQ(lost.hasFile, 0);
    EXPECT_EQ(lost.modified, 1);
    EXPECT_TRUE(lost.fileName.isEmpty());
    // Counts over the whole test: the failed write gives a prompt, while the refused Save further
    // up gives none.
    ASSERT_EQ(vkl::test::Prompts().Records().size(), 1u);
}

TEST_F(DocumentFile, FilesAreOpenedByTheirRealNames)
{
    // A name that code page 936 cannot hold.
    const QString path = Path(QStringLiteral("plan-\U0001F3D7-é.vkl"));
    TVklGra doc;
    doc.AddEntity(std::make_unique<CLine>());
    // The character U+1F3D7 has no double-byte form in code page 936. A path turned into narrow
    // text on the way to the system would lose it, so the name must be passed on in Unicode for
    // saving and loading alike.
    ASSERT_TRUE(doc.SaveToFile(path));
    TVklGra read;
    ASSERT_TRUE(read.LoadFromFile(path));
    EXPECT_EQ(read.GetEntityCount(), 1);
    EXPECT_EQ(read.fileName, path);
}

} // namespace
