// The factory makes every shape class in its default state, and lists of
// shapes come back through it with their classes.
#include "support/RecordBytes.h"

#include "entities/core/EntityListIO.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CArc.h"
#include "entities/shapes/CChord.h"
#include "entities/shapes/CCircle.h"
#include "entities/shapes/CEllipse.h"
#include "entities/shapes/CEllipseArc.h"
#include "entities/shapes/CPie.h"
#include "entities/shapes/CRectangle.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

TEST(ShapeFactory, MakesEveryShapeClass)
{
    struct Case {
        int code;
        // A type_info can't be copied, so the row holds a reference. The object lives until the
        // program ends.
        const std::type_info& type;
        const char16_t* name;
    };
    const Case cases[] = {
        {3, typeid(CRectangle), u"矩形"},     {4, typeid(CCircle), u"圆"}, {5, typeid(CArc), u"圆弧"},
        {6, typeid(CChord), u"弧型"},         {7, typeid(CPie), u"扇型"},  {8, typeid(CEllipse), u"椭圆"},
        {46, typeid(CEllipseArc), u"椭圆弧"},
    };
    for (const Case& c : cases) {
        const auto entity = CreateEntityByType(c.code);
        ASSERT_NE(entity, nullptr) << c.code;
        // typeid of the dereferenced pointer gives the dynamic class and must match exactly, where
        // a dynamic_cast would also accept a derived class.
        EXPECT_EQ(typeid(*entity), c.type) << c.code;
        EXPECT_EQ(entity->GetType(), c.code);
        EXPECT_EQ(entity->displayName, QString::fromUtf16(c.name)) << c.code;
    }
}

TEST(ShapeFactory, FilletArcIsAThreePointArc)
{
    // All three points lie at distance 1 from (1, 0), so the arc is half a circle of radius 1.
    const auto arc = CreateArcFrom3Points(CVklPos(0, 0), CVklPos(2, 0), CVklPos(1, 1));
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->GetType(), 5);
    EXPECT_TRUE(arc->IsEqual(CArc(CVklPos(0, 0), CVklPos(2, 0), CVklPos(1, 1))));
}

class ShapeList : public vkl::test::TempDirTest {};

TEST_F(ShapeList, ArcsChordsPiesAndCirclesComeBackAsTheirClasses)
{
    vkl::EntityList list;
    list.push_back(std::make_unique<CArc>(CVklPos(0, 0), CVklPos(2, 0), CVklPos(1, 1)));
    // The third point is lower than the arc's, which gives a flatter curve: radius 1.25 about (1,
    // −0.75).
    list.push_back(std::make_unique<CChord>(CVklPos(0, 0), CVklPos(2, 0), CVklPos(1, 0.5)));
    list.push_back(std::make_unique<CPie>(CVklPos(4, 3), CVklPos(3, 4), CVklPos(3.6, 3.6)));
    list.push_back(std::make_unique<CCircle>(CVklPos(1, 1), 2.0));
    list.push_back(std::make_unique<CEllipseArc>(CRectangle(CVklPos(0, 1), CVklPos(4, 0)), 10, -80));
    const QByteArray bytes =
        vkl::test::WriteThroughStream(TempPath("w.bin"), [&](vkl::FileStream* s) { vkl::WriteEntityList(s, list); });
    vkl::EntityList back;
    // Starts as false, so the test also fails if the reading callback is never run.
    bool ok = false;
    vkl::test::ReadThroughStream(TempPath("r.bin"), bytes,
                                 [&](vkl::FileStream* s) { ok = vkl::ReadEntityList(s, back); });
    ASSERT_TRUE(ok);
    // Stops the test on a short list, since the loop indexes both lists by the same number.
    ASSERT_EQ(back.size(), list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The class is compared apart from the contents, so that a shape read back as a related
        // class is reported as such. The index in the message names the shape.
        EXPECT_EQ(typeid(*back[i]), typeid(*list[i])) << i;
        EXPECT_TRUE(back[i]->IsEqual(*list[i])) << i;
    }
}

} // namespace
