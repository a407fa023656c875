// Entity lists are written under each entity's class code, whatever the
// entity's typeCode field says: a record read from a file may have brought
// in another class's code, and writing that code would make every reader
// read the record as the other class and lose all that follows. The compound
// polyline's older record, which holds its children as a group, gives them
// clones (which take their class's code) rather than the stored members.
#include "TestEntity.h"
#include "support/RecordBytes.h"

#include "entities/annotation/BlockFile.h"
#include "entities/annotation/CAllEntity.h"
#include "entities/annotation/CZuhe.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/CLine.h"
#include "entities/core/CZqCusBrush.h"
#include "entities/core/EntityListIO.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CArc.h"
#include "entities/shapes/CCircle.h"
#include "entities/shapes/CRectangle.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

namespace {

using vkl::test::RecordBytes;

struct ForeignCodeCase {
    const char* what;
    std::function<std::unique_ptr<CEntity>()> make;
    std::int32_t classCode;
    std::int32_t storedCode;
};

std::vector<ForeignCodeCase> ForeignCodeCases()
{
    return {
        {"line stored as polyline", [] { return std::make_unique<CLine>(CVklPos(0, 0), CVklPos(5, 5)); }, vkl::TypeLine,
         vkl::TypeBreakLine},
        {"polyline stored as line",
         [] {
             return std::make_unique<CBreakLine>(std::vector<CVklPos>{{0, 0}, {5, 0}, {5, 5}});
         },
         vkl::TypeBreakLine, vkl::TypeLine},
        {"arc stored as rectangle", [] { return std::make_unique<CArc>(CVklPos(0, 0), CVklPos(10, 0), CVklPos(5, 5)); },
         vkl::TypeArc, vkl::TypeRectangle},
        {"rectangle stored as a code of no class",
         [] { return std::make_unique<CRectangle>(CVklPos(0, 10), CVklPos(10, 0)); }, vkl::TypeRectangle, 99},
    };
}

class ListTypeCodes : public vkl::test::RecordReadTest {
protected:
    QByteArray WrittenList(const vkl::EntityList& list)
    {
        return Written([&](vkl::FileStream* s) { vkl::WriteEntityList(s, list); });
    }
};

TEST_F(ListTypeCodes, ClassCodeIsTheFactorysCodeWhateverTheFieldSays)
{
    for (std::int32_t code = vkl::FirstEntityType; code <= vkl::LastEntityType; ++code) {
        std::unique_ptr<CEntity> entity = CreateEntityByType(code);
        if (!entity)
            continue;
        entity->typeCode = code == vkl::TypeLine ? vkl::TypeArc : vkl::TypeLine;
        EXPECT_EQ(vkl::ClassTypeCode(*entity), code) << vkl::EntityTypeClassName(code);
    }
    // A class the factory does not know answers with its field.
    vkl::test::TestEntity unknown;
    unknown.typeCode = 77;
    EXPECT_EQ(vkl::ClassTypeCode(unknown), 77);
}

TEST_F(ListTypeCodes, EntriesAreWrittenUnderTheClassCode)
{
    for (const ForeignCodeCase& c : ForeignCodeCases()) {
        SCOPED_TRACE(c.what);
        vkl::EntityList list;
        list.push_back(c.make());
        list.back()->typeCode = c.storedCode;
        list.push_back(std::make_unique<CCircle>(CVklPos(1, 2), 3.0));
        const QByteArray bytes = WrittenList(list);
        // The count, then the first entry's code.
        ASSERT_GE(bytes.size(), 8);
        EXPECT_EQ(bytes.mid(4, 4), RecordBytes().Int(c.classCode).Bytes());

        vkl::EntityList back;
        ASSERT_TRUE(ReadAll(bytes, [&](vkl::FileStream* s) { EXPECT_TRUE(vkl::ReadEntityList(s, back)); }));
        ASSERT_EQ(back.size(), 2u);
        EXPECT_EQ(typeid(*back[0]), typeid(*list[0]));
        EXPECT_TRUE(back[0]->IsEqual(*list[0]));
        EXPECT_TRUE(back[1]->IsEqual(*list[1]));
    }
}

TEST_F(ListTypeCodes, GroupMembersInBlockFilesKeepTheBlocksThatFollow)
{
    for (const ForeignCodeCase& c : ForeignCodeCases()) {
        SCOPED_TRACE(c.what);
        vkl::BlockList blocks;
        vkl::EntityList members;
        members.push_back(c.make());
        blocks.push_back(std::make_unique<CZuhe>(members));
        // Set after the group is made: the group takes clones.
        blocks.back()->members[0]->typeCode = c.storedCode;
        vkl::EntityList second;
        second.push_back(std::make_unique<CCircle>(CVklPos(0, 0), 4.0));
        blocks.push_back(std::make_unique<CZuhe>(second));
        const QString path = TempPath(QStringLiteral("blocks.dat"));
        ASSERT_TRUE(vkl::SaveBlockFile(path, blocks));

        vkl::BlockList back;
        EXPECT_TRUE(vkl::LoadBlockFile(path, back));
        ASSERT_EQ(back.size(), 2u);
        ASSERT_EQ(back[0]->members.size(), 1u);
        EXPECT_EQ(typeid(*back[0]->members[0]), typeid(*members[0]));
        EXPECT_TRUE(back[1]->IsEqual(*blocks[1]));
    }
}

TEST_F(ListTypeCodes, PatternBrushTilesKeepTheRecordThatFollows)
{
    for (const ForeignCodeCase& c : ForeignCodeCases()) {
        SCOPED_TRACE(c.what);
        CRectangle filled(CVklPos(0, 20), CVklPos(20, 0));
        CZqCusBrush brush;
        brush.tiles.push_back(c.make());
        filled.SetCusBrush(&brush);
        vkl::EntityList list;
        list.push_back(filled.Clone());
        // Set on the listed entity's own brush: copies of a brush take clones.
        list[0]->GetCusBrushPtr()->tiles[0]->typeCode = c.storedCode;
        list.push_back(std::make_unique<CCircle>(CVklPos(1, 2), 3.0));

        vkl::EntityList back;
        ASSERT_TRUE(ReadAll(WrittenList(list), [&](vkl::FileStream* s) { EXPECT_TRUE(vkl::ReadEntityList(s, back)); }));
        ASSERT_EQ(back.size(), 2u);
        ASSERT_NE(back[0]->GetCusBrushPtr(), nullptr);
        ASSERT_EQ(back[0]->GetCusBrushPtr()->tiles.size(), 1u);
        EXPECT_EQ(typeid(*back[0]->GetCusBrushPtr()->tiles[0]), typeid(*brush.tiles[0]));
        EXPECT_TRUE(back[1]->IsEqual(*list[1]));
    }
}

TEST_F(ListTypeCodes, CompoundFromAGroupRecordTakesClonesWithTheirClassCodes)
{
    for (const ForeignCodeCase& c : ForeignCodeCases()) {
        SCOPED_TRACE(c.what);
        // The group record of the older compound layout, whose member's own
        // style record stores a code that is not its class's.
        CZuhe group;
        group.members.push_back(c.make());
        group.members.back()->typeCode = c.storedCode;
        const QByteArray groupBytes = Written([&](vkl::FileStream* s) { group.SaveToStream(s); });

        CAllEntity compound;
        ASSERT_TRUE(ReadAll(RecordBytes().Int(-1).Raw(groupBytes).Byte(1),
                            [&](vkl::FileStream* s) { compound.LoadFromStream(s); }));
        ASSERT_EQ(compound.children.size(), 1u);
        EXPECT_EQ(compound.children[0]->GetType(), c.classCode);

        // Saved in a drawing's list with an entity after it, all reads back.
        vkl::EntityList list;
        list.push_back(compound.Clone());
        list.push_back(std::make_unique<CCircle>(CVklPos(1, 2), 3.0));
        vkl::EntityList back;
        ASSERT_TRUE(ReadAll(WrittenList(list), [&](vkl::FileStream* s) { EXPECT_TRUE(vkl::ReadEntityList(s, back)); }));
        ASSERT_EQ(back.size(), 2u);
        EXPECT_TRUE(back[0]->IsEqual(*list[0]));
        EXPECT_TRUE(back[1]->IsEqual(*list[1]));
    }
}

} // namespace
