// The entity factory: the one place above the class folders that knows every
// entity class, and makes a default entity of the class a type code names.
//
// A class of the entity folders joins the program with one line in kClasses
// below: its type code (from entities/core/EntityTypes.h, where every code
// and display name already stands) and its class. The codes of the table are
// checked when the program is compiled: each may stand once and must be a
// valid code. Classes of the layers above (the document's tables) install a
// creator at start-up instead (RegisterEntityCreator); a code of the table
// stays the table's.
//
// The few things the lower folders need of particular classes are made here
// too: the rounding arc of a fillet, and the group and compound polyline of
// entities/core/EntityContainers.h.
#include "entities/annotation/CAllEntity.h"
#include "entities/annotation/CArrowDBLine.h"
#include "entities/annotation/CArrowLine.h"
#include "entities/annotation/CBiaoGaoLine.h"
#include "entities/annotation/CFlowChart.h"
#include "entities/annotation/CFlowLine.h"
#include "entities/annotation/CGraphic.h"
#include "entities/annotation/CPicture.h"
#include "entities/annotation/CTextCell.h"
#include "entities/annotation/CTuli.h"
#include "entities/annotation/CZhouXian.h"
#include "entities/annotation/CZuhe.h"
#include "entities/construction/CBYBreakLine.h"
#include "entities/construction/CCircleGangjin.h"
#include "entities/construction/CDBCross.h"
#include "entities/construction/CDBLineArc.h"
#include "entities/construction/CDBThreefork.h"
#include "entities/construction/CGangjin.h"
#include "entities/construction/CJianDaoCheng.h"
#include "entities/construction/CLGangjin.h"
#include "entities/construction/CLiang.h"
#include "entities/construction/CMenjia.h"
#include "entities/construction/CRectangleGangjin.h"
#include "entities/construction/CTadiao.h"
#include "entities/construction/CTielu.h"
#include "entities/construction/CZBreakLine.h"
#include "entities/construction/CZheDuanLine.h"
#include "entities/core/CBezierLine.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/CCurveline.h"
#include "entities/core/CDBbreakLine.h"
#include "entities/core/CLine.h"
#include "entities/core/CPolygon.h"
#include "entities/core/EntityContainers.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CArc.h"
#include "entities/shapes/CChord.h"
#include "entities/shapes/CCircle.h"
#include "entities/shapes/CEllipse.h"
#include "entities/shapes/CEllipseArc.h"
#include "entities/shapes/CMText.h"
#include "entities/shapes/CPie.h"
#include "entities/shapes/CRText.h"
#include "entities/shapes/CRectangle.h"
#include "entities/shapes/CRoudRect.h"

#include <array>
#include <cstddef>
#include <memory>
#include <typeinfo>

namespace {

using Maker = std::unique_ptr<CEntity> (*)();

template <typename Entity> std::unique_ptr<CEntity> Make()
{
    return std::make_unique<Entity>();
}

struct ClassRow {
    std::int32_t code;
    Maker make;
};

template <typename Entity> constexpr ClassRow Register(std::int32_t code)
{
    return {code, &Make<Entity>};
}

// Every entity class of the program, by its type code: one line per class.
constexpr ClassRow kClasses[] = {
    Register<CLine>(vkl::TypeLine),
    Register<CRectangle>(vkl::TypeRectangle),
    Register<CCircle>(vkl::TypeCircle),
    Register<CArc>(vkl::TypeArc),
    Register<CChord>(vkl::TypeChord),
    Register<CPie>(vkl::TypePie),
    Register<CEllipse>(vkl::TypeEllipse),
    Register<CBreakLine>(vkl::TypeBreakLine),
    Register<CZBreakLine>(vkl::TypeZBreakLine),
    Register<CBezierLine>(vkl::TypeBezierLine),
    Register<CRoudRect>(vkl::TypeRoudRect),
    Register<CPolygon>(vkl::TypePolygon),
    Register<CMText>(vkl::TypeMText),
    Register<CRText>(vkl::TypeRText),
    Register<CArrowLine>(vkl::TypeArrowLine),
    Register<CGraphic>(vkl::TypeGraphic),
    Register<CTuli>(vkl::TypeTuli),
    Register<CPicture>(vkl::TypePicture),
    Register<CDBbreakLine>(vkl::TypeDBbreakLine),
    Register<CCurveline>(vkl::TypeCurveline),
    Register<CBYBreakLine>(vkl::TypeBYBreakLine),
    Register<CTadiao>(vkl::TypeTadiao),
    Register<CTextCell>(vkl::TypeTextCell),
    Register<CZheDuanLine>(vkl::TypeZheDuanLine),
    Register<CTielu>(vkl::TypeTielu),
    Register<CDBLineArc>(vkl::TypeDBLineArc),
    Register<CDBCross>(vkl::TypeDBCross),
    Register<CDBThreefork>(vkl::TypeDBThreefork),
    Register<CZhouXian>(vkl::TypeZhouXian),
    Register<CBiaoGaoLine>(vkl::TypeBiaoGaoLine),
    Register<CArrowDBLine>(vkl::TypeArrowDBLine),
    Register<CEllipseArc>(vkl::TypeEllipseArc),
    Register<CFlowChart>(vkl::TypeFlowChart),
    Register<CFlowLine>(vkl::TypeFlowLine),
    Register<CZuhe>(vkl::TypeZuhe),
    Register<CAllEntity>(vkl::TypeAllEntity),
    Register<CMenjia>(vkl::TypeMenjia),
    Register<CLiang>(vkl::TypeLiang),
    Register<CJianDaoCheng>(vkl::TypeJianDaoCheng),
    Register<CGangjin>(vkl::TypeGangjin),
    Register<CCircleGangjin>(vkl::TypeCircleGangjin),
    Register<CRectangleGangjin>(vkl::TypeRectangleGangjin),
    Register<CLGangjin>(vkl::TypeLGangjin),
};

constexpr std::size_t kCodeCount = vkl::LastEntityType - vkl::FirstEntityType + 1;

// The makers indexed by code − FirstEntityType; empty slots name no class yet.
constexpr std::array<Maker, kCodeCount> IndexByCode()
{
    std::array<Maker, kCodeCount> byCode{};
    for (const ClassRow& row : kClasses) {
        if (!vkl::IsEntityTypeCode(row.code))
            throw "an entity class is registered under a code outside 2 to 46";
        Maker& slot = byCode[static_cast<std::size_t>(row.code - vkl::FirstEntityType)];
        if (slot)
            throw "two entity classes are registered under one type code";
        slot = row.make;
    }
    return byCode;
}

constexpr std::array<Maker, kCodeCount> kMakers = IndexByCode();

// The creators installed by the layers above, indexed by code − FirstEntityType.
std::array<vkl::EntityCreator, kCodeCount>& InstalledCreators()
{
    static std::array<vkl::EntityCreator, kCodeCount> creators{};
    return creators;
}

// The classes the installed creators make, learnt when each is installed,
// indexed like InstalledCreators.
std::array<const std::type_info*, kCodeCount>& InstalledClasses()
{
    static std::array<const std::type_info*, kCodeCount> classes{};
    return classes;
}

// The classes of kClasses, indexed like kMakers: one entity of each is made
// once to learn its dynamic type.
const std::array<const std::type_info*, kCodeCount>& TableClasses()
{
    static const std::array<const std::type_info*, kCodeCount> classes = [] {
        std::array<const std::type_info*, kCodeCount> byCode{};
        for (std::size_t slot = 0; slot < kCodeCount; ++slot) {
            if (kMakers[slot]) {
                const std::unique_ptr<CEntity> sample = kMakers[slot]();
                byCode[slot] = &typeid(*sample);
            }
        }
        return byCode;
    }();
    return classes;
}

std::int32_t CodeOfSlot(std::size_t slot)
{
    return vkl::FirstEntityType + static_cast<std::int32_t>(slot);
}

} // namespace

void vkl::RegisterEntityCreator(std::int32_t code, EntityCreator creator)
{
    if (!IsEntityTypeCode(code))
        return;
    const auto slot = static_cast<std::size_t>(code - FirstEntityType);
    InstalledCreators()[slot] = creator;
    const std::type_info* made = nullptr;
    if (creator) {
        const std::unique_ptr<CEntity> sample = creator();
        if (sample)
            made = &typeid(*sample);
    }
    InstalledClasses()[slot] = made;
}

std::int32_t vkl::ClassTypeCode(const CEntity& entity)
{
    const std::type_info& type = typeid(entity);
    const auto& table = TableClasses();
    for (std::size_t slot = 0; slot < kCodeCount; ++slot) {
        if (table[slot] && *table[slot] == type)
            return CodeOfSlot(slot);
    }
    // A code of the table stays the table's, so only the free slots count.
    const auto& installed = InstalledClasses();
    for (std::size_t slot = 0; slot < kCodeCount; ++slot) {
        if (!kMakers[slot] && installed[slot] && *installed[slot] == type)
            return CodeOfSlot(slot);
    }
    return entity.GetType();
}

std::unique_ptr<CEntity> CreateEntityByType(std::int32_t code)
{
    if (!vkl::IsEntityTypeCode(code))
        return nullptr;
    const auto slot = static_cast<std::size_t>(code - vkl::FirstEntityType);
    if (const Maker make = kMakers[slot])
        return make();
    const vkl::EntityCreator installed = InstalledCreators()[slot];
    return installed ? installed() : nullptr;
}

std::unique_ptr<CEntity> CreateArcFrom3Points(const CVklPos& start, const CVklPos& end, const CVklPos& third)
{
    return std::make_unique<CArc>(start, end, third);
}

std::unique_ptr<CEntity> CreateCompoundPolyline(vkl::EntityList pieces)
{
    return std::make_unique<CAllEntity>(std::move(pieces));
}

vkl::EntityList FitEntitiesIntoRect(const vkl::EntityList& entities, const CVklDrawMode& dm, const CVklPos& topLeft,
                                    const CVklPos& bottomRight)
{
    CZuhe group(entities);
    group.FitInto(dm, topLeft, bottomRight);
    return std::move(group.members);
}
