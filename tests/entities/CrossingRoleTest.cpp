// A new class that fits a crossing role is met as the second operand by the
// rule of its role, with no code of its own in the kernel: it gives the same
// points, in the same order, as the class of its family with the same
// geometry, whichever entity crosses it.
#include "entities/core/CBreakLine.h"
#include "entities/core/CLine.h"
#include "entities/core/CPolygon.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CCircle.h"
#include "entities/shapes/CRectangle.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A code beyond the program's classes, as a class added later would have.
constexpr std::int32_t NewKindCode = vkl::LastEntityType + 1;

// A class of its own built on a family, with its own type code.
template <typename Family> class NewKind : public Family {
public:
    template <typename... Args> explicit NewKind(Args&&... args) : Family(std::forward<Args>(args)...)
    {
        this->typeCode = NewKindCode;
    }
    NewKind(const NewKind& other) : Family(other) { this->typeCode = NewKindCode; }
    std::unique_ptr<CEntity> Clone() const override { return std::make_unique<NewKind>(*this); }
};

using Maker = std::function<std::unique_ptr<CEntity>()>;

struct FamilyCase {
    const char* role;
    Maker family;  // the family's own class
    Maker newKind; // a new class of that family, the same geometry
};

std::vector<FamilyCase> FamilyCases()
{
    const CVklPos a(-6.0, -5.0);
    const CVklPos b(7.0, 4.0);
    const std::vector<CVklPos> chain{{-8.0, 5.0}, {-3.0, -6.0}, {2.0, 5.0}, {7.0, -5.0}};
    const std::vector<CVklPos> ring{{-6.0, -2.0}, {0.0, 7.0}, {6.5, -1.5}, {0.5, -6.0}};
    return {
        {"line", [=] { return std::make_unique<CLine>(a, b); }, [=] { return std::make_unique<NewKind<CLine>>(a, b); }},
        {"polyline", [=] { return std::make_unique<CBreakLine>(chain); },
         [=] { return std::make_unique<NewKind<CBreakLine>>(chain); }},
        {"polygon", [=] { return std::make_unique<CPolygon>(ring); },
         [=] { return std::make_unique<NewKind<CPolygon>>(ring); }},
        {"box", [=] { return std::make_unique<CRectangle>(a, b); },
         [=] { return std::make_unique<NewKind<CRectangle>>(a, b); }},
        {"circle", [] { return std::make_unique<CCircle>(CVklPos(0.5, -0.5), 5.0); },
         [] { return std::make_unique<NewKind<CCircle>>(CVklPos(0.5, -0.5), 5.0); }},
    };
}

// The entities that cross them, one of each role that meets anything.
std::vector<std::pair<const char*, Maker>> Crossers()
{
    return {
        {"line", [] { return std::make_unique<CLine>(CVklPos(-10.0, -3.0), CVklPos(10.0, 4.0)); }},
        {"polyline",
         [] {
             return std::make_unique<CBreakLine>(std::vector<CVklPos>{{-9.0, 1.0}, {-1.0, -7.0}, {9.0, 2.0}});
         }},
        {"polygon",
         [] {
             return std::make_unique<CPolygon>(std::vector<CVklPos>{{-7.0, 0.0}, {0.0, 8.0}, {7.0, 0.0}, {0.0, -8.0}});
         }},
        {"box", [] { return std::make_unique<CRectangle>(CVklPos(1.0, 0.5), 12.0, 8.0, 0.3); }},
        {"circle", [] { return std::make_unique<CCircle>(CVklPos(2.0, 1.0), 4.0); }},
    };
}

void ExpectSamePoints(const std::vector<CVklPos>& got, const std::vector<CVklPos>& expected)
{
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].x, expected[i].x) << "point " << i;
        EXPECT_EQ(got[i].y, expected[i].y) << "point " << i;
    }
}

TEST(CrossingRoles, ANewClassIsMetByTheRuleOfItsRole)
{
    for (const FamilyCase& c : FamilyCases()) {
        for (const auto& [crosserName, makeCrosser] : Crossers()) {
            SCOPED_TRACE(testing::Message() << crosserName << " x new " << c.role);
            const std::unique_ptr<CEntity> crosser = makeCrosser();
            const std::unique_ptr<CEntity> family = c.family();
            const std::unique_ptr<CEntity> newKind = c.newKind();
            ASSERT_EQ(newKind->GetType(), NewKindCode);
            ASSERT_EQ(newKind->GetCrossingRole(), family->GetCrossingRole());
            std::vector<CVklPos> expected;
            crosser->IntersectionsWith(*family, expected);
            std::vector<CVklPos> got;
            crosser->IntersectionsWith(*newKind, got);
            ExpectSamePoints(got, expected);

            // And the other way round.
            std::vector<CVklPos> expectedFirst;
            family->IntersectionsWith(*crosser, expectedFirst);
            std::vector<CVklPos> gotFirst;
            newKind->IntersectionsWith(*crosser, gotFirst);
            ExpectSamePoints(gotFirst, expectedFirst);
        }
    }
}

TEST(CrossingRoles, APolylineMeetsANewBoxClassAsItMeetsARectangle)
{
    const CBreakLine polyline(std::vector<CVklPos>{{-10.0, 0.0}, {10.0, 0.0}});
    const CRectangle rectangle(CVklPos(-5.0, 5.0), CVklPos(5.0, -5.0));
    const NewKind<CRectangle> box(CVklPos(-5.0, 5.0), CVklPos(5.0, -5.0));
    std::vector<CVklPos> withRectangle;
    polyline.IntersectionsWith(rectangle, withRectangle);
    std::vector<CVklPos> withBox;
    polyline.IntersectionsWith(box, withBox);
    ASSERT_EQ(withRectangle.size(), 2u);
    ExpectSamePoints(withBox, withRectangle);
}

} // namespace
