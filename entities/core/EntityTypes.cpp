/*
 * Turns a type code into a display name or a class name by direct indexing into one constant
 * table. Both lookups check the code's range first and then subtract FirstEntityType, so the rows
 * must stand in the order of the enum. The enum's bounds set the table's size, but nothing ties a
 * row to its code: two swapped rows would still compile and give wrong names.
 */
#include "entities/core/EntityTypes.h"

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

// The display names as strings, made once: every entity made or read takes
// its default name from here, and a copy shares the one string.
const std::array<QString, kTypeRows.size()>& DisplayNames()
{
    // Built on the first call, which C++ lets one thread do while others wait; later calls return
    // a reference to the same array.
    static const std::array<QString, kTypeRows.size()> names = [] {
        std::array<QString, kTypeRows.size()> made;
        for (std::size_t i = 0; i < kTypeRows.size(); ++i)
            made[i] = QString::fromUtf16(kTypeRows[i].displayName);
        return made;
    }();
    return names;
}

} // namespace

QString EntityTypeDisplayName(std::int32_t code)
{
    if (!IsEntityTypeCode(code))
        return {};
    // Code 46 gives row 46 − 2 = 44, the last of the 45.
    return DisplayNames()[static_cast<std::size_t>(code - FirstEntityType)];
}

const char* EntityTypeClassName(std::int32_t code)
{
    if (!IsEntityTypeCode(code))
        return nullptr;
    // The pointer is to a string literal, so callers may keep it and must not free it.
    return kTypeRows[static_cast<std::size_t>(code - FirstEntityType)].className;
}

} // namespace vkl
