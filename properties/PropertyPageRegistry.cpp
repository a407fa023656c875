// A kind joins the property form with one line in kKinds:
//     Kind<TPage>(vkl::TypeX, SizeBlock::Y),   // its own page (and the block)
//     Kind(vkl::TypeX, SizeBlock::Y),          // the general page's block only
// The form builds the pages in the order they first appear here, which is
// the order of their tabs.
#include "properties/PropertyPageRegistry.h"

#include "entities/core/EntityTypes.h"
#include "properties/TArrowDBLinePage.h"
#include "properties/TArrowLinePage.h"
#include "properties/TBianyuanLinePage.h"
#include "properties/TBiaoGaoLinePage.h"
#include "properties/TCircleGangjinPage.h"
#include "properties/TGangjinPage.h"
#include "properties/TLGangjinPage.h"
#include "properties/TLiangPage.h"
#include "properties/TMTextPage.h"
#include "properties/TRectGangjinPage.h"
#include "properties/TTadiaoPage.h"
#include "properties/TTieluPage.h"
#include "properties/TTuliPage.h"
#include "properties/TZBreakLinePage.h"
#include "properties/TZhouXianPage.h"

#include <algorithm>

namespace {

using vkl::PropertyKind;
using vkl::SizeBlock;

template <typename Page> TShuxingPage* MakePage(Tshuxingfm& form)
{
    return new Page(form);
}

template <typename Page> constexpr PropertyKind Kind(std::int32_t type, SizeBlock block = SizeBlock::None)
{
    return {type, block, &Page::staticMetaObject, &MakePage<Page>};
}

constexpr PropertyKind Kind(std::int32_t type, SizeBlock block)
{
    return {type, block, nullptr, nullptr};
}

// Every kind with fields of its own, by type code. Lines, polylines, Bezier
// curves, polygons, groups, table cells, tables and elliptic arcs have the
// general style only and no row.
constexpr PropertyKind kKinds[] = {
    Kind(vkl::TypeRectangle, SizeBlock::Box),
    Kind(vkl::TypeCircle, SizeBlock::Round),
    Kind(vkl::TypeArc, SizeBlock::ArcRadius),
    Kind(vkl::TypeChord, SizeBlock::ArcRadius),
    Kind(vkl::TypePie, SizeBlock::ArcRadius),
    Kind(vkl::TypeEllipse, SizeBlock::FramedBox),
    Kind<TZBreakLinePage>(vkl::TypeZBreakLine),
    Kind(vkl::TypeRoudRect, SizeBlock::FramedBox),
    Kind<TMTextPage>(vkl::TypeMText),
    Kind<TMTextPage>(vkl::TypeRText),
    Kind<TArrowLinePage>(vkl::TypeArrowLine, SizeBlock::KindPage),
    Kind<TTadiaoPage>(vkl::TypeTadiao, SizeBlock::KindPage),
    Kind(vkl::TypeGraphic, SizeBlock::FramedBox),
    Kind<TTuliPage>(vkl::TypeTuli),
    Kind(vkl::TypePicture, SizeBlock::FramedBox),
    Kind(vkl::TypeDBbreakLine, SizeBlock::DoubleLine),
    Kind(vkl::TypeCurveline, SizeBlock::Spline),
    Kind(vkl::TypeAllEntity, SizeBlock::Compound),
    Kind<TBianyuanLinePage>(vkl::TypeBYBreakLine),
    Kind(vkl::TypeMenjia, SizeBlock::Scaffold),
    Kind<TLiangPage>(vkl::TypeLiang),
    Kind(vkl::TypeJianDaoCheng, SizeBlock::Brace),
    Kind(vkl::TypeZheDuanLine, SizeBlock::BreakMark),
    Kind<TGangjinPage>(vkl::TypeGangjin),
    Kind<TCircleGangjinPage>(vkl::TypeCircleGangjin),
    Kind<TRectGangjinPage>(vkl::TypeRectangleGangjin),
    Kind<TLGangjinPage>(vkl::TypeLGangjin),
    Kind<TZhouXianPage>(vkl::TypeZhouXian),
    Kind<TBiaoGaoLinePage>(vkl::TypeBiaoGaoLine),
    Kind<TTieluPage>(vkl::TypeTielu),
    Kind<TArrowDBLinePage>(vkl::TypeArrowDBLine),
    Kind(vkl::TypeDBLineArc, SizeBlock::RoadSpacing),
    Kind(vkl::TypeDBCross, SizeBlock::RoadSpacing),
    Kind(vkl::TypeDBThreefork, SizeBlock::RoadSpacing),
    Kind<TMTextPage>(vkl::TypeFlowChart, SizeBlock::Box),
    Kind<TArrowDBLinePage>(vkl::TypeFlowLine),
};

constexpr bool EachCodeOnce()
{
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        for (std::size_t j = i + 1; j < std::size(kKinds); ++j) {
            if (kKinds[i].type == kKinds[j].type)
                return false;
        }
    }
    return true;
}
static_assert(EachCodeOnce(), "a type code has one row in kKinds");

constexpr PropertyKind kGeneralStyleOnly{};

} // namespace

const PropertyKind& vkl::PropertyKindOf(std::int32_t type)
{
    const auto* row =
        std::find_if(std::begin(kKinds), std::end(kKinds), [type](const PropertyKind& k) { return k.type == type; });
    return row == std::end(kKinds) ? kGeneralStyleOnly : *row;
}

std::span<const PropertyKind> vkl::PropertyKinds()
{
    return kKinds;
}
