// Block files of the symbol library: the count and the bare group records,
// written and read back byte for byte, and damaged files.
#include "support/RecordBytes.h"

#include "entities/annotation/BlockFile.h"
#include "entities/core/CLine.h"
#include "entities/shapes/CCircle.h"
#include "entities/shapes/CRectangle.h"

#include "foundation/io/FileStream.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::RecordBytes;

class BlockFile : public vkl::test::TempDirTest {
protected:
    // Three blocks: a line, a circle and a rectangle with a line, each named.
    vkl::BlockList ThreeBlocks() const
    {
        // These shapes are locals that die on return, and line goes into two groups, so the list
        // is usable only because each group keeps its own copies.
        CLine line(CVklPos(0, 0), CVklPos(10, 5));
        CCircle circle(CVklPos(3, 3), 2.5);
        CRectangle box(CVklPos(0, 10), CVklPos(20, 0));
        vkl::BlockList blocks;
        blocks.push_back(std::make_unique<CZuhe>(vkl::EntityPtrList{&line}));
        blocks.push_back(std::make_unique<CZuhe>(vkl::EntityPtrList{&circle}));
        blocks.push_back(std::make_unique<CZuhe>(vkl::EntityPtrList{&box, &line}));
        // Assigned by index, so the order matters: later tests expect read[1] to be 水井 and read[2]
        // to be 配电箱.
        const QString names[] = {QStringLiteral("阀门"), QStringLiteral("水井"), QStringLiteral("配电箱")};
        for (std::size_t i = 0; i < blocks.size(); ++i)
            blocks[i]->displayName = names[i];
        return blocks;
    }
};

TEST_F(BlockFile, ThreeGroupsRoundTripByteForByte)
{
    const vkl::BlockList blocks = ThreeBlocks();
    const QString path = TempPath(QStringLiteral("符号.blk"));
    ASSERT_TRUE(vkl::SaveBlockFile(path, blocks));
    const QByteArray bytes = vkl::test::ReadFileBytes(path);

    // The count, then each group's own record with no type code before it.
    RecordBytes expected;
    expected.Int(3);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // Each group is written alone to its own scratch file and the bytes are appended, so the
        // test pins the file layout without restating the group's format.
        expected.Raw(vkl::test::WriteThroughStream(TempPath(QStringLiteral("g%1.bin").arg(i)),
                                                   [&](vkl::FileStream* s) { blocks[i]->SaveToStream(s); }));
    }
    EXPECT_EQ(bytes.toHex(' '), expected.Bytes().toHex(' '));

    vkl::BlockList read;
    QString error;
    ASSERT_TRUE(vkl::LoadBlockFile(path, read, &error)) << error.toStdString();
    ASSERT_EQ(read.size(), 3u);
    for (std::size_t i = 0; i < read.size(); ++i)
        EXPECT_TRUE(read[i]->IsEqual(*blocks[i])) << i;
    const QString again = TempPath(QStringLiteral("again.blk"));
    // Saving what was read catches any loss that IsEqual might not look at.
    ASSERT_TRUE(vkl::SaveBlockFile(again, read));
    EXPECT_EQ(vkl::test::ReadFileBytes(again), bytes);
}

TEST_F(BlockFile, ACountThatLiesFailsWithoutAllocating)
{
    const QString path = TempPath(QStringLiteral("lying.blk"));
    // The count claims 2147483647 groups, but only two more ints follow. The load has to fail with
    // a message and an empty list instead of trusting the count.
    ASSERT_TRUE(vkl::test::WriteFileBytes(path, RecordBytes().Int(0x7FFFFFFF).Int(-2).Int(0)));
    vkl::BlockList read;
    QString error;
    EXPECT_FALSE(vkl::LoadBlockFile(path, read, &error));
    EXPECT_TRUE(read.empty());
    EXPECT_FALSE(error.isEmpty());

    const QString negative = TempPath(QStringLiteral("negative.blk"));
    // A negative count is refused as well. The error argument is left out here, as callers may do.
    ASSERT_TRUE(vkl::test::WriteFileBytes(negative, RecordBytes().Int(-1)));
    EXPECT_FALSE(vkl::LoadBlockFile(negative, read));
    EXPECT_TRUE(read.empty());
}

TEST_F(BlockFile, ADamagedRecordKeepsTheBlocksBeforeIt)
{
    const QString path = TempPath(QStringLiteral("cut.blk"));
    ASSERT_TRUE(vkl::SaveBlockFile(path, ThreeBlocks()));
    const QByteArray whole = vkl::test::ReadFileBytes(path);
    // Losing the last 20 bytes cuts into the third group's record, while the first two records
    // stay whole.
    ASSERT_TRUE(vkl::test::WriteFileBytes(path, whole.left(whole.size() - 20)));
    vkl::BlockList read;
    EXPECT_FALSE(vkl::LoadBlockFile(path, read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1]->displayName, QStringLiteral("水井"));

    // A file that is not there.
    QString error;
    // The list still holds the two blocks of the failed load above. A file that cannot be opened
    // must leave them alone, hence the size of 2 below.
    EXPECT_FALSE(vkl::LoadBlockFile(TempPath(QStringLiteral("none.blk")), read, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(read.size(), 2u);
}

TEST_F(BlockFile, ACountBeyondTheEndKeepsTheCompleteBlocks)
{
    const QString path = TempPath(QStringLiteral("long.blk"));
    ASSERT_TRUE(vkl::SaveBlockFile(path, ThreeBlocks()));
    QByteArray bytes = vkl::test::ReadFileBytes(path);
    // The count fills the first four bytes. It changes from 3 to 100000 while the records stay, so
    // the data runs out after the third group.
    bytes.replace(0, 4, RecordBytes().Int(100000).Bytes());
    ASSERT_TRUE(vkl::test::WriteFileBytes(path, bytes));
    vkl::BlockList read;
    EXPECT_FALSE(vkl::LoadBlockFile(path, read));
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[2]->displayName, QStringLiteral("配电箱"));
}

TEST_F(BlockFile, AnEmptyListIsACountOfZero)
{
    const QString path = TempPath(QStringLiteral("empty.blk"));
    ASSERT_TRUE(vkl::SaveBlockFile(path, {}));
    EXPECT_EQ(vkl::test::ReadFileBytes(path), RecordBytes().Int(0).Bytes());
    vkl::BlockList read;
    // Zero groups is a success. A damaged file can give an empty list too, so only the return
    // value tells the two apart.
    EXPECT_TRUE(vkl::LoadBlockFile(path, read));
    EXPECT_TRUE(read.empty());
}

} // namespace
