// Small fixtures of the library tests: blocks of known members, list-file
// bytes made by hand, and a folder laid out as a category of the symbol
// library.
#pragma once

#include "entities/annotation/CZuhe.h"
#include "entities/core/CLine.h"
#include "entities/shapes/CCircle.h"
#include "entities/shapes/CRectangle.h"
#include "library/TTukuList.h"
#include "support/RecordBytes.h"
#include "support/TempDir.h"

#include <QDir>

#include <memory>
#include <vector>

namespace vkl::test {

// A named block: a 20 × 10 box from (0, 10) to (20, 0) and its diagonal.
inline std::unique_ptr<CZuhe> BoxBlock(const QString& name, double width = 20.0, double height = 10.0)
{
    CRectangle box(CVklPos(0, height), CVklPos(width, 0));
    CLine diagonal(CVklPos(0, 0), CVklPos(width, height));
    auto block = std::make_unique<CZuhe>(vkl::EntityPtrList{&box, &diagonal});
    block->displayName = name;
    return block;
}

// A named block of one circle.
inline std::unique_ptr<CZuhe> CircleBlock(const QString& name)
{
    CCircle circle(CVklPos(5, 5), 5.0);
    auto block = std::make_unique<CZuhe>(vkl::EntityPtrList{&circle});
    block->displayName = name;
    return block;
}

// The stored bytes of a list file, made field by field.
inline QByteArray ListBytes(const std::vector<TTukuListItem>& rows)
{
    RecordBytes bytes;
    bytes.Int(0).Int(static_cast<std::int32_t>(rows.size()));
    for (const TTukuListItem& row : rows)
        bytes.WideString(row.name).WideString(row.fileName);
    return bytes;
}

// The group record of a block as it writes itself.
inline QByteArray GroupRecordBytes(const QString& scratchPath, const CZuhe& block)
{
    return WriteThroughStream(scratchPath, [&block](vkl::FileStream* s) { block.SaveToStream(s); });
}

// A test with a category folder "类别/" in its temporary folder.
class CategoryTest : public TempDirTest {
protected:
    void SetUp() override { QDir(TempFolder()).mkpath(QStringLiteral("类别")); }
    QString Folder() const { return TempPath(QStringLiteral("类别")) + u'/'; }
    QString ListPath() const { return Folder() + QStringLiteral("TukuList.lst"); }
    TTukuList List() const { return TTukuList(ListPath()); }
    void WriteList(const std::vector<TTukuListItem>& rows) const
    {
        ASSERT_TRUE(WriteFileBytes(ListPath(), ListBytes(rows)));
    }
};

} // namespace vkl::test
