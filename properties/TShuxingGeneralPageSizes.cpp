// The size and outline block of the general page: the width and height of
// boxes, the radius of round shapes, the spacing of the double-line family
// and the closed and end-cap flags, shown for the first entity's kind and
// written back into every entity on OK.
#include "properties/TShuxingGeneralPage.h"

#include "document/forms/FormSupport.h"
#include "entities/annotation/CAllEntity.h"
#include "entities/construction/CJianDaoCheng.h"
#include "entities/construction/CMenjia.h"
#include "entities/construction/CZheDuanLine.h"
#include "entities/core/CCurveline.h"
#include "entities/core/CDBbreakLine.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CArc.h"
#include "entities/shapes/CCircle.h"
#include "entities/shapes/CRectangle.h"
#include "foundation/base/Numbers.h"
#include "properties/PropertyNumbers.h"
#include "properties/PropertyPageRegistry.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <limits>
#include <numbers>

namespace {

constexpr double HalfTurn = std::numbers::pi;
constexpr double QuarterTurn = std::numbers::pi / 2.0;

using vkl::SizeBlock;

// The value of a size field; OK has checked that it holds a number.
double Strict(const QLineEdit* edit)
{
    return vkl::ReadRealNumber(edit->text()).value_or(0.0);
}

// The same, kept to what a 32-bit float holds, as the spacings are.
double StrictFloat(const QLineEdit* edit)
{
    const double limit = std::numeric_limits<float>::max();
    return static_cast<double>(static_cast<float>(std::clamp(Strict(edit), -limit, limit)));
}

// The directions of a box's top side (top-left to top-right) and left side
// (top-left to bottom-left). A side without length takes its direction from
// the other, at a right angle, so that a flat box gets a proper second side;
// a box without either takes the axes (top 0 radians, left side down).
void BoxSides(const CRectangle& box, double& top, double& left)
{
    const CVklPos tl = box.GetTopLeft();
    const bool noTop = PosDistance(tl, box.GetTopRight()) < DirectionTolerance;
    const bool noLeft = PosDistance(tl, box.GetBottomLeft()) < DirectionTolerance;
    top = PosAngle(tl, box.GetTopRight());
    left = PosAngle(tl, box.GetBottomLeft());
    if (noTop && noLeft) {
        top = 0.0;
        left = HalfTurn + QuarterTurn;
    } else if (noTop) {
        top = left + QuarterTurn;
    } else if (noLeft) {
        left = top - QuarterTurn;
    }
}

// The box rebuilt from its top-left corner: the top side `length` long and
// the left side `width` long, both in their present directions.
void RebuildBox(CRectangle& box, double length, double width)
{
    double top = 0.0;
    double left = 0.0;
    BoxSides(box, top, left);
    const CVklPos tl = box.GetTopLeft();
    const CVklPos tr = PolarPos(tl, length, top);
    const CVklPos bl = PolarPos(tl, width, left);
    const CVklPos br = PolarPos(bl, length, top);
    box.SetCorners(tl, br, bl, tr);
}

} // namespace

void TShuxingGeneralPage::ShowField(QLabel* label, QLineEdit* edit, const QString& caption, const QString& text)
{
    label->setText(caption);
    label->adjustSize();
    // The caption stands in the row above its edit and ends where it starts.
    if (label->y() < edit->y())
        label->resize(label->width(), std::min(label->height(), edit->y() - label->y()));
    label->show();
    edit->setText(text);
    edit->show();
}

void TShuxingGeneralPage::ShowCheck(QCheckBox* box, const QString& caption, bool checked)
{
    box->setText(caption);
    box->setChecked(checked);
    box->show();
}

void TShuxingGeneralPage::LoadKind(const CEntity& first)
{
    // The kind table says which class the entity is of; each rule casts to
    // that one class and shows nothing for an entity that is not of it.
    switch (vkl::PropertyKindOf(first.GetType()).block) {
    case SizeBlock::Box:
        if (const auto* box = dynamic_cast<const CRectangle*>(&first)) {
            ShowField(lblength, editlength, QStringLiteral("宽："), vkl::FixedNumberText(box->GetWidth()));
            ShowField(lbwidth, editwidth, QStringLiteral("高："), vkl::FixedNumberText(box->GetHeight()));
            lbdanwei->show();
            lbdanwei1->show();
        }
        return;
    case SizeBlock::Round:
        if (const auto* circle = dynamic_cast<const CCircle*>(&first)) {
            ShowField(lblength, editlength, QStringLiteral("半径："), FloatToWStrN(circle->GetRadius(), 2));
            lbdanwei->show();
        }
        return;
    case SizeBlock::ArcRadius:
        if (const auto* arc = dynamic_cast<const CArc*>(&first)) {
            ShowField(lblength, editlength, QStringLiteral("半径："), FloatToWStrN(arc->GetRadius(), 2));
            lbdanwei->show();
        }
        return;
    case SizeBlock::FramedBox:
        if (const auto* box = dynamic_cast<const CRectangle*>(&first)) {
            ShowSides(*box, QStringLiteral("长："), QStringLiteral("宽："));
            lbdanwei->show();
            lbdanwei1->show();
        }
        return;
    case SizeBlock::Scaffold:
        if (const auto* scaffold = dynamic_cast<const CMenjia*>(&first)) {
            ShowField(lblRadius, edtRadius, QStringLiteral("立杆直径："),
                      vkl::FixedNumberText(2.0 * scaffold->postRadius));
            ShowSides(*scaffold, QStringLiteral("宽："), QStringLiteral("高："));
        }
        return;
    case SizeBlock::Brace:
        if (const auto* brace = dynamic_cast<const CJianDaoCheng*>(&first)) {
            ShowField(lblRadius, edtRadius, QStringLiteral("撑杆宽度："),
                      vkl::FixedNumberText(2.0 * brace->braceRadius));
            ShowSides(*brace, QStringLiteral("宽："), QStringLiteral("高："));
        }
        return;
    case SizeBlock::DoubleLine:
        if (const auto* line = dynamic_cast<const CDBbreakLine*>(&first)) {
            ShowField(lblength, editlength, QStringLiteral("平行线间距："), vkl::FixedNumberText(line->spacing));
            bool start = false;
            bool end = false;
            line->GetEndCaps(start, end);
            ShowCheck(cbklineclose, QStringLiteral("闭合"), line->closed);
            ShowCheck(chkFengkou1, QStringLiteral("封口1"), start);
            ShowCheck(chkFengkou2, QStringLiteral("封口2"), end);
        }
        return;
    case SizeBlock::Spline:
        if (const auto* spline = dynamic_cast<const CCurveline*>(&first))
            ShowCheck(cbklineclose, QStringLiteral("闭合"), spline->closed);
        return;
    case SizeBlock::Compound:
        if (const auto* compound = dynamic_cast<const CAllEntity*>(&first))
            ShowCheck(cbklineclose, QStringLiteral("闭合"), compound->closed != 0);
        return;
    case SizeBlock::BreakMark:
        if (const auto* mark = dynamic_cast<const CZheDuanLine*>(&first)) {
            ShowField(lblength, editlength, QStringLiteral("折断线间距："), vkl::FixedNumberText(mark->spacing));
            ShowCheck(cbklineclose, QStringLiteral("单根"), mark->form == CZheDuanLine::FormSingle);
        }
        return;
    case SizeBlock::RoadSpacing:
        if (const auto* road = dynamic_cast<const CDBbreakLine*>(&first))
            ShowField(lblength, editlength, QStringLiteral("平行线间距："), vkl::FixedNumberText(road->spacing));
        return;
    case SizeBlock::None:
    case SizeBlock::KindPage:
        // The dimension line's and the crane's pages fill the length field.
        return;
    }
}

void TShuxingGeneralPage::ShowSides(const CRectangle& box, const QString& topCaption, const QString& leftCaption)
{
    ShowField(lblength, editlength, topCaption, vkl::FixedNumberText(PosDistance(box.GetTopLeft(), box.GetTopRight())));
    ShowField(lbwidth, editwidth, leftCaption,
              vkl::FixedNumberText(PosDistance(box.GetBottomLeft(), box.GetTopLeft())));
}

void TShuxingGeneralPage::ApplyKind(CEntity& entity)
{
    switch (vkl::PropertyKindOf(entity.GetType()).block) {
    case SizeBlock::Box:
    case SizeBlock::FramedBox:
        // A box keeps its top-left corner and its turn: the new top side runs
        // along the old one, the new left side along the old left side.
        if (auto* box = dynamic_cast<CRectangle*>(&entity))
            RebuildBox(*box, Strict(editlength), Strict(editwidth));
        return;
    case SizeBlock::Scaffold:
        if (auto* scaffold = dynamic_cast<CMenjia*>(&entity)) {
            RebuildBox(*scaffold, Strict(editlength), Strict(editwidth));
            scaffold->postRadius = Strict(edtRadius) * 0.5;
            scaffold->barRadius = Strict(edtRadius) * 0.5;
        }
        return;
    case SizeBlock::Brace:
        if (auto* brace = dynamic_cast<CJianDaoCheng*>(&entity)) {
            RebuildBox(*brace, Strict(editlength), Strict(editwidth));
            brace->braceRadius = Strict(edtRadius) * 0.5;
        }
        return;
    case SizeBlock::Round:
        if (auto* circle = dynamic_cast<CCircle*>(&entity)) {
            // The field shows two decimals: a radius left as shown keeps all
            // of its digits.
            const double r = Strict(editlength);
            if (!SameDouble(RoundDecimals(circle->GetRadius(), 2), r, 3))
                circle->SetRadius(r);
        }
        return;
    case SizeBlock::ArcRadius:
        // The arc refuses, with its own message, a radius too small for its
        // chord; the other fields are still written.
        if (auto* arc = dynamic_cast<CArc*>(&entity))
            arc->SetRadiusKeepEnds(Strict(editlength));
        return;
    case SizeBlock::DoubleLine:
        if (auto* line = dynamic_cast<CDBbreakLine*>(&entity)) {
            line->spacing = StrictFloat(editlength);
            line->closed = cbklineclose->isChecked();
            line->SetEndCaps(chkFengkou1->isChecked(), chkFengkou2->isChecked());
        }
        return;
    case SizeBlock::Spline:
        if (auto* spline = dynamic_cast<CCurveline*>(&entity))
            spline->closed = cbklineclose->isChecked();
        return;
    case SizeBlock::Compound:
        if (auto* compound = dynamic_cast<CAllEntity*>(&entity))
            compound->SetClosed(cbklineclose->isChecked() ? 1 : 0);
        return;
    case SizeBlock::BreakMark:
        if (auto* mark = dynamic_cast<CZheDuanLine*>(&entity)) {
            mark->spacing = StrictFloat(editlength);
            mark->form = cbklineclose->isChecked() ? CZheDuanLine::FormSingle : CZheDuanLine::FormDouble;
        }
        return;
    case SizeBlock::RoadSpacing:
        // Roads and junctions are never closed and have no end caps: the
        // block's boxes stay hidden and unchecked for them.
        if (auto* road = dynamic_cast<CDBbreakLine*>(&entity)) {
            road->spacing = StrictFloat(editlength);
            road->closed = false;
            road->SetEndCaps(false, false);
        }
        return;
    case SizeBlock::None:
    case SizeBlock::KindPage:
        return;
    }
}
