#include "entities/core/EntityTypes.h"

#include "entities/annotation/CTextCell.h"
#include "entities/core/CBezierLine.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/CCurveline.h"
#include "entities/core/CDBbreakLine.h"
#include "entities/core/CLine.h"
#include "entities/core/CPolygon.h"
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

namespace vkl {
namespace {

struct TypeRow {
    const char* className;
    const char16_t* displayName;
};

// Indexed by code − FirstEntityType.
constexpr std::array<TypeRow, LastEntityType - FirstEntityType + 1> kTypeRows{{
    {"CLine", u"直线"},
    {"CRectangle", u"矩形"},
    {"CCircle", u"圆"},
    {"CArc", u"圆弧"},
    {"CChord", u"弧型"},
    {"CPie", u"扇型"},
    {"CEllipse", u"椭圆"},
    {"CBreakLine", u"折线"},
    {"CZBreakLine", u"字线"},
    {"CBezierLine", u"曲线"},
    {"CRoudRect", u"圆矩"},
    {"CPolygon", u"多边形"},
    {"CMText", u"多行文本"},
    {"CRText", u"斜文本"},
    {"CArrowLine", u"标称线"},
    {"CTadiao", u"塔吊"},
    {"CGraphic", u"图形"},
    {"CTuli", u"图例"},
    {"CPicture", u"图片"},
    {"CZuhe", u"组合"},
    {"CDBbreakLine", u"平行线"},
    {"CCurveline", u"样条曲线"},
    {"CAllEntity", u"多段线"},
    {"CBYBreakLine", u"边缘线"},
    {"CTextCell", u"文本框"},
    {"TVklCell", u""},
    {"TVklGrid", u"表格"},
    {"CMenjia", u"门架"},
    {"CLiang", u"梁"},
    {"CJianDaoCheng", u"剪刀撑"},
    {"CZheDuanLine", u"折断线"},
    {"CGangjin", u"钢筋"},
    {"CCircleGangjin", u"圆箍筋"},
    {"CRectangleGangjin", u"矩形箍筋"},
    {"CLGangjin", u"L形箍筋"},
    {"CZhouXian", u"轴线"},
    {"CBiaoGaoLine", u"标高线"},
    {"CTielu", u"铁路"},
    {"CArrowDBLine", u"箭头"},
    {"CDBLineArc", u"道路线"},
    {"CDBCross", u"十字路口"},
    {"CDBThreefork", u"三岔路口"},
    {"CFlowChart", u"流程图"},
    {"CFlowLine", u"连接线"},
    {"CEllipseArc", u"椭圆弧"},
}};

// The creators installed by the layers above, indexed by code − FirstEntityType.
std::array<EntityCreator, LastEntityType - FirstEntityType + 1>& InstalledCreators()
{
    static std::array<EntityCreator, LastEntityType - FirstEntityType + 1> creators{};
    return creators;
}

std::unique_ptr<CEntity> CreateInstalled(std::int32_t code)
{
    if (!IsEntityTypeCode(code))
        return nullptr;
    const EntityCreator creator = InstalledCreators()[static_cast<std::size_t>(code - FirstEntityType)];
    return creator ? creator() : nullptr;
}

} // namespace

void RegisterEntityCreator(std::int32_t code, EntityCreator creator)
{
    if (IsEntityTypeCode(code))
        InstalledCreators()[static_cast<std::size_t>(code - FirstEntityType)] = creator;
}

QString EntityTypeDisplayName(std::int32_t code)
{
    if (!IsEntityTypeCode(code))
        return {};
    return QString::fromUtf16(kTypeRows[static_cast<std::size_t>(code - FirstEntityType)].displayName);
}

const char* EntityTypeClassName(std::int32_t code)
{
    if (!IsEntityTypeCode(code))
        return nullptr;
    return kTypeRows[static_cast<std::size_t>(code - FirstEntityType)].className;
}

} // namespace vkl

// The one place where the entity classes of this layer are enumerated (the
// document's tables come through RegisterEntityCreator). Each class that
// joins the program adds its case here.
std::unique_ptr<CEntity> CreateEntityByType(std::int32_t code)
{
    switch (code) {
    case vkl::TypeLine:
        return std::make_unique<CLine>();
    case vkl::TypeRectangle:
        return std::make_unique<CRectangle>();
    case vkl::TypeCircle:
        return std::make_unique<CCircle>();
    case vkl::TypeArc:
        return std::make_unique<CArc>();
    case vkl::TypeChord:
        return std::make_unique<CChord>();
    case vkl::TypePie:
        return std::make_unique<CPie>();
    case vkl::TypeEllipse:
        return std::make_unique<CEllipse>();
    case vkl::TypeBreakLine:
        return std::make_unique<CBreakLine>();
    case vkl::TypeBezierLine:
        return std::make_unique<CBezierLine>();
    case vkl::TypeRoudRect:
        return std::make_unique<CRoudRect>();
    case vkl::TypePolygon:
        return std::make_unique<CPolygon>();
    case vkl::TypeMText:
        return std::make_unique<CMText>();
    case vkl::TypeRText:
        return std::make_unique<CRText>();
    case vkl::TypeDBbreakLine:
        return std::make_unique<CDBbreakLine>();
    case vkl::TypeCurveline:
        return std::make_unique<CCurveline>();
    case vkl::TypeTextCell:
        return std::make_unique<CTextCell>();
    case vkl::TypeEllipseArc:
        return std::make_unique<CEllipseArc>();
    default:
        return vkl::CreateInstalled(code);
    }
}

std::unique_ptr<CEntity> CreateArcFrom3Points(const CVklPos& start, const CVklPos& end, const CVklPos& third)
{
    return std::make_unique<CArc>(start, end, third);
}
