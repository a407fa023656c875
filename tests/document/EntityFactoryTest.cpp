// The complete entity factory, as the document sees it with its table
// classes installed: every type code from 2 to 46 makes a default entity of
// its own class with its code and display name, and no other code makes
// anything. Codes whose class is not part of the program yet are listed.
#include "document/TVklGra.h"

#include "entities/core/CEntity.h"
#include "entities/core/EntityTypes.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>

namespace {

struct ClassRow {
    std::int32_t code;
    const char* className;
    const char16_t* displayName;
};

const ClassRow kClassTable[] = {
    {2, "CLine", u"直线"},
    {3, "CRectangle", u"矩形"},
    {4, "CCircle", u"圆"},
    {5, "CArc", u"圆弧"},
    {6, "CChord", u"弧型"},
    {7, "CPie", u"扇型"},
    {8, "CEllipse", u"椭圆"},
    {9, "CBreakLine", u"折线"},
    {10, "CZBreakLine", u"字线"},
    {11, "CBezierLine", u"曲线"},
    {12, "CRoudRect", u"圆矩"},
    {13, "CPolygon", u"多边形"},
    {14, "CMText", u"多行文本"},
    {15, "CRText", u"斜文本"},
    {16, "CArrowLine", u"标称线"},
    {17, "CTadiao", u"塔吊"},
    {18, "CGraphic", u"图形"},
    {19, "CTuli", u"图例"},
    {20, "CPicture", u"图片"},
    {21, "CZuhe", u"组合"},
    {22, "CDBbreakLine", u"平行线"},
    {23, "CCurveline", u"样条曲线"},
    {24, "CAllEntity", u"多段线"},
    {25, "CBYBreakLine", u"边缘线"},
    {26, "CTextCell", u"文本框"},
    {27, "TVklCell", u""},
    {28, "TVklGrid", u"表格"},
    {29, "CMenjia", u"门架"},
    {30, "CLiang", u"梁"},
    {31, "CJianDaoCheng", u"剪刀撑"},
    {32, "CZheDuanLine", u"折断线"},
    {33, "CGangjin", u"钢筋"},
    {34, "CCircleGangjin", u"圆箍筋"},
    {35, "CRectangleGangjin", u"矩形箍筋"},
    {36, "CLGangjin", u"L形箍筋"},
    {37, "CZhouXian", u"轴线"},
    {38, "CBiaoGaoLine", u"标高线"},
    {39, "CTielu", u"铁路"},
    {40, "CArrowDBLine", u"箭头"},
    {41, "CDBLineArc", u"道路线"},
    {42, "CDBCross", u"十字路口"},
    {43, "CDBThreefork", u"三岔路口"},
    {44, "CFlowChart", u"流程图"},
    {45, "CFlowLine", u"连接线"},
    {46, "CEllipseArc", u"椭圆弧"},
};

// The name of the entity's own class, as the compiler spells it.
std::string ClassNameOf(const CEntity& entity)
{
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(entity).name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : typeid(entity).name();
    std::free(name);
    return result;
}

class EntityFactory : public ::testing::Test {
protected:
    // A document installs the creators of its table classes.
    void SetUp() override { document_ = std::make_unique<TVklGra>(); }

private:
    std::unique_ptr<TVklGra> document_;
};

TEST_F(EntityFactory, EveryCodeFrom2To46MakesItsClassWithItsCodeAndName)
{
    ASSERT_EQ(std::size(kClassTable), 45u);
    std::ostringstream missing;
    for (const ClassRow& row : kClassTable) {
        const std::unique_ptr<CEntity> entity = CreateEntityByType(row.code);
        if (!entity) {
            missing << ' ' << row.code << ' ' << row.className;
            continue;
        }
        EXPECT_EQ(ClassNameOf(*entity), row.className) << row.code;
        EXPECT_EQ(entity->GetType(), row.code) << row.className;
        EXPECT_EQ(entity->displayName, QString::fromUtf16(row.displayName)) << row.className;
        // Each call makes an object of its own.
        const std::unique_ptr<CEntity> second = CreateEntityByType(row.code);
        EXPECT_NE(second.get(), entity.get());
    }
    EXPECT_TRUE(missing.str().empty()) << "type codes whose class is not in the program yet:" << missing.str();
}

TEST_F(EntityFactory, TheTwoRowsThatDifferAndCodesOutsideTheTable)
{
    // The elliptic arc carries its own name, not the ellipse's; the table
    // cell has none; the table names itself in its constructor.
    ASSERT_NE(CreateEntityByType(46), nullptr);
    EXPECT_EQ(CreateEntityByType(46)->displayName, QStringLiteral("椭圆弧"));
    ASSERT_NE(CreateEntityByType(27), nullptr);
    EXPECT_TRUE(CreateEntityByType(27)->displayName.isEmpty());
    ASSERT_NE(CreateEntityByType(28), nullptr);
    EXPECT_EQ(CreateEntityByType(28)->displayName, QStringLiteral("表格"));
    for (const std::int32_t code : {0, 1, 47, -1})
        EXPECT_EQ(CreateEntityByType(code), nullptr) << code;
}

} // namespace

namespace {

class EntityFactoryDocument : public vkl::test::TempDirTest {
protected:
    // The document saved to a new file and read back into `into`.
    void SaveAndLoad(TVklGra& doc, TVklGra& into)
    {
        const QString path = TempPath(QStringLiteral("doc%1.vkl").arg(counter_++));
        ASSERT_TRUE(doc.SaveToFile(path));
        ASSERT_TRUE(into.LoadFromFile(path));
    }

private:
    int counter_ = 0;
};

TEST_F(EntityFactoryDocument, EveryDefaultEntityComesBackFromASavedDocument)
{
    TVklGra doc;
    for (std::int32_t code = vkl::FirstEntityType; code <= vkl::LastEntityType; ++code) {
        if (std::unique_ptr<CEntity> entity = CreateEntityByType(code))
            doc.AppendEntity(std::move(entity));
    }
    // Once through a file every record is in its stored form (fonts, for
    // one, come back with the charset every font record read carries);
    // from then on it comes back equal, of its class, time after time.
    TVklGra once;
    SaveAndLoad(doc, once);
    TVklGra twice;
    SaveAndLoad(once, twice);
    ASSERT_EQ(once.Entities().size(), doc.Entities().size());
    ASSERT_EQ(twice.Entities().size(), doc.Entities().size());
    for (std::size_t i = 0; i < doc.Entities().size(); ++i) {
        const std::string name = ClassNameOf(*doc.Entities()[i]);
        EXPECT_EQ(ClassNameOf(*once.Entities()[i]), name);
        EXPECT_EQ(ClassNameOf(*twice.Entities()[i]), name);
        EXPECT_EQ(twice.Entities()[i]->GetType(), doc.Entities()[i]->GetType()) << name;
        EXPECT_TRUE(twice.Entities()[i]->IsEqual(*once.Entities()[i])) << name;
    }
}

} // namespace
