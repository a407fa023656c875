// Copies made with a class's copy constructor: the class's own type code,
// the source's style with a brush of its own, and the same geometry, so that
// the copy equals a clone of the source.
#include "entities/core/CCurveline.h"
#include "entities/core/CDBbreakLine.h"
#include "entities/core/CZqCusBrush.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CChord.h"
#include "entities/shapes/CPie.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Gives the entity a style of its own, a pattern brush with one tile and a
// type code that names another class (as a damaged record may).
void Restyle(CEntity& e)
{
    e.SetPenColor(0x123456);
    e.SetFillStyle(7);
    e.displayName = QStringLiteral("样式");
    e.SetLayer(3);
    vkl::EntityPtrList tile;
    CChord chord(CVklPos(0, 0), CVklPos(2, 0), CVklPos(1, 0.5));
    tile.push_back(&chord);
    const CZqCusBrush brush(tile);
    e.SetCusBrush(&brush);
    e.SetType(vkl::TypeLine);
}

TEST(EntityCopy, CopyConstructorsGiveTheClassCodeAndKeepStyleAndGeometry)
{
    struct Case {
        std::int32_t code;
        std::function<std::unique_ptr<CEntity>()> make;
        std::function<std::unique_ptr<CEntity>(const CEntity&)> copy;
    };
    const Case cases[] = {
        {vkl::TypeChord, [] { return std::make_unique<CChord>(CVklPos(0, 0), CVklPos(4, 0), CVklPos(2, 1)); },
         [](const CEntity& e) { return std::make_unique<CChord>(dynamic_cast<const CChord&>(e)); }},
        {vkl::TypePie, [] { return std::make_unique<CPie>(CVklPos(3, 0), CVklPos(0, 3), CVklPos(2.1, 2.1)); },
         [](const CEntity& e) { return std::make_unique<CPie>(dynamic_cast<const CPie&>(e)); }},
        {vkl::TypeCurveline,
         [] {
             auto curve = std::make_unique<CCurveline>(std::vector<CVklPos>{{0, 0}, {1, 2}, {3, 1}});
             curve->closed = true;
             return curve;
         },
         [](const CEntity& e) { return std::make_unique<CCurveline>(dynamic_cast<const CCurveline&>(e)); }},
        {vkl::TypeDBbreakLine,
         [] {
             auto wall = std::make_unique<CDBbreakLine>(std::vector<CVklPos>{{0, 0}, {5, 0}, {5, 4}});
             wall->spacing = 0.75;
             wall->closed = true;
             return wall;
         },
         [](const CEntity& e) { return std::make_unique<CDBbreakLine>(dynamic_cast<const CDBbreakLine&>(e)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        std::unique_ptr<CEntity> source = c.make();
        Restyle(*source);
        const std::unique_ptr<CEntity> copy = c.copy(*source);
        EXPECT_EQ(copy->GetType(), c.code) << "never the source's code";
        EXPECT_EQ(copy->penColor, 0x123456);
        EXPECT_EQ(copy->fillStyle, 7);
        EXPECT_EQ(copy->displayName, QStringLiteral("样式"));
        EXPECT_EQ(copy->layer, 3);
        ASSERT_NE(copy->GetCusBrushPtr(), nullptr);
        EXPECT_NE(copy->GetCusBrushPtr(), source->GetCusBrushPtr()) << "a brush of its own";
        // A clone takes the class's code too: the two copies are equal.
        EXPECT_TRUE(copy->IsEqual(*source->Clone()));
        // The copy outlives its source.
        source.reset();
        EXPECT_EQ(copy->GetCusBrushPtr()->tiles.size(), 1u);
    }
}

} // namespace
