// The type-code table and the entity factory.
#include "entities/core/EntityTypes.h"
#include "entities/core/CLine.h"

#include <gtest/gtest.h>

namespace {

// Checks that the type-code table, the name lookups and the entity factory agree on which codes
// exist, and what a creator registered at run time changes. Unknown codes give null or an empty
// name. A code can have a class name and still get null from the factory until a creator is
// registered for it. Registrations outlast the call that makes them, so a test that adds one has
// to withdraw it.
TEST(EntityTypes, CodesOutsideTheTableNameNoClass)
{
    // 1 and 47 sit just outside 2 and 46, which the next test finds in the table.
    for (const int code : {0, 1, 47, -1, 99}) {
        EXPECT_EQ(CreateEntityByType(code), nullptr) << code;
        EXPECT_FALSE(vkl::IsEntityTypeCode(code)) << code;
        EXPECT_EQ(vkl::EntityTypeClassName(code), nullptr) << code;
        EXPECT_TRUE(vkl::EntityTypeDisplayName(code).isEmpty()) << code;
    }
}

TEST(EntityTypes, DisplayNamesAndClassNames)
{
    struct Case {
        int code;
        const char* className;
        const char16_t* name;
    };
    const Case cases[] = {
        {2, "CLine", u"直线"},     {9, "CBreakLine", u"折线"},    {21, "CZuhe", u"组合"},         {27, "TVklCell", u""},
        {28, "TVklGrid", u"表格"}, {36, "CLGangjin", u"L形箍筋"}, {46, "CEllipseArc", u"椭圆弧"},
    };
    // Code 27 has a class name but an empty display name, so an empty display name alone does not
    // mark a code as unknown.
    for (const Case& c : cases) {
        EXPECT_STREQ(vkl::EntityTypeClassName(c.code), c.className);
        EXPECT_EQ(vkl::EntityTypeDisplayName(c.code), QString::fromUtf16(c.name)) << c.code;
    }
    for (int code = vkl::FirstEntityType; code <= vkl::LastEntityType; ++code)
        EXPECT_NE(vkl::EntityTypeClassName(code), nullptr) << code;
}

TEST(EntityTypes, FactoryMakesADefaultLine)
{
    const auto a = CreateEntityByType(vkl::TypeLine);
    const auto b = CreateEntityByType(vkl::TypeLine);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a.get(), b.get());
    const auto* line = dynamic_cast<const CLine*>(a.get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetType(), 2);
    EXPECT_EQ(line->displayName, QStringLiteral("直线"));
    EXPECT_TRUE(line->IsEqual(CLine()));
}

TEST(EntityTypes, CreatorsInstalledFromAboveFillTheirCodesOnly)
{
    // A code whose class this layer does not build (the table, which the
    // document layer installs).
    constexpr std::int32_t code = vkl::TypeVklGrid;
    // If the code already had a creator, the checks below would prove nothing about registering
    // one.
    ASSERT_EQ(CreateEntityByType(code), nullptr);
    const vkl::EntityCreator creator = []() -> std::unique_ptr<CEntity> { return std::make_unique<CLine>(); };
    vkl::RegisterEntityCreator(code, creator);
    EXPECT_NE(dynamic_cast<CLine*>(CreateEntityByType(code).get()), nullptr);
    // The classes of this layer stay its own; codes outside the table stay empty.
    vkl::RegisterEntityCreator(vkl::TypeCircle, creator);
    EXPECT_EQ(dynamic_cast<CLine*>(CreateEntityByType(vkl::TypeCircle).get()), nullptr);
    vkl::RegisterEntityCreator(99, creator);
    EXPECT_EQ(CreateEntityByType(99), nullptr);

    // A null creator withdraws the registration, so the code yields null again.
    vkl::RegisterEntityCreator(code, nullptr);
    vkl::RegisterEntityCreator(vkl::TypeCircle, nullptr);
    EXPECT_EQ(CreateEntityByType(code), nullptr);
}

} // namespace
