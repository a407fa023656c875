/*
 * Builds the controls for an edge line and moves values between them and the entity. LoadKind
 * fills the controls from the first entity and ApplyKind writes them into an entity, so the two
 * must cover the same fields with opposite conversions. CheckedFields names the edits that
 * ApplyKind reads with CheckedNumber; the interval and the angle are not in that list and go
 * through LenientValue.
 */
#include "properties/TBianyuanLinePage.h"

#include "entities/construction/CBYBreakLine.h"
#include "foundation/base/Units.h"
#include "foundation/geometry/Geometry.h"
#include "properties/KindPageControls.h"
#include "properties/PropertyNumbers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

TBianyuanLinePage::TBianyuanLinePage(Tshuxingfm& form)
    : TShuxingPage(form, "tabbianyuanline", QStringLiteral("边缘线属性"))
{
    cbkbyline_showentity =
        vkl::PageCheckBox("cbkbyline_showentity", QStringLiteral("显示端点图形"), QRect(24, 14, 140, 17), this);
    Label26 = vkl::PageLabel("Label26", QStringLiteral("端点图形宽度："), 24, 48, this);
    edtbyportwidth = vkl::PageEdit("edtbyportwidth", QStringLiteral("0"), 110, 44, 70, this);
    Label27 = vkl::PageLabel("Label27", QStringLiteral("端点图形高度："), 200, 48, this);
    edtbyportheight = vkl::PageEdit("edtbyportheight", QStringLiteral("0"), 286, 44, 70, this);

    GroupBox2 = vkl::PageGroupBox("GroupBox2", QString(), QRect(12, 80, 371, 124), this);
    // Positions of the controls below are relative to GroupBox2: an edit at y 26 lands at 80 + 26
    // = 106 on the page.
    Label28 = vkl::PageLabel("Label28", QStringLiteral("间距："), 12, 30, GroupBox2);
    edtbyline_interval = vkl::PageEdit("edtbyline_interval", QStringLiteral("0"), 98, 26, 70, GroupBox2);
    Label29 = vkl::PageLabel("Label29", QStringLiteral("角度："), 188, 30, GroupBox2);
    edtbyline_angle = vkl::PageEdit("edtbyline_angle", QStringLiteral("0"), 274, 26, 70, GroupBox2);
    Label30 = vkl::PageLabel("Label30", QStringLiteral("长度1："), 12, 74, GroupBox2);
    edtbyline_length1 = vkl::PageEdit("edtbyline_length1", QStringLiteral("0"), 98, 70, 70, GroupBox2);
    Label31 = vkl::PageLabel("Label31", QStringLiteral("长度2："), 188, 74, GroupBox2);
    edtbyline_length2 = vkl::PageEdit("edtbyline_length2", QStringLiteral("0"), 274, 70, 70, GroupBox2);
}

void TBianyuanLinePage::LoadKind(const CEntity& first)
{
    const auto* line = dynamic_cast<const CBYBreakLine*>(&first);
    if (!line)
        return;
    // Checked stands for figures at both ends; any other stored value shows as unchecked.
    cbkbyline_showentity->setChecked(line->endFigures == CBYBreakLine::FiguresBothEnds);
    edtbyline_interval->setText(vkl::GeneralNumberText(line->interval));
    // The entity keeps radians and the form shows degrees: pi/4 appears as 45, and ApplyKind
    // converts it back.
    edtbyline_angle->setText(vkl::GeneralNumberText(vkl::RadiansToDegrees(line->tickAngle)));
    edtbyline_length1->setText(vkl::GeneralNumberText(line->tickLength1));
    edtbyline_length2->setText(vkl::GeneralNumberText(line->tickLength2));
    // Only the start figure's size is shown; ApplyKind gives that size to both ends.
    edtbyportwidth->setText(vkl::GeneralNumberText(line->startFigureWidth));
    edtbyportheight->setText(vkl::GeneralNumberText(line->startFigureHeight));
}

void TBianyuanLinePage::ApplyKind(CEntity& entity)
{
    auto* line = dynamic_cast<CBYBreakLine*>(&entity);
    if (!line)
        return;
    // The page offers both figures or none.
    line->endFigures = cbkbyline_showentity->isChecked() ? CBYBreakLine::FiguresBothEnds : CBYBreakLine::FiguresNone;
    line->interval = vkl::LenientValue(edtbyline_interval);
    line->tickAngle = vkl::DegreesToRadians(vkl::LenientValue(edtbyline_angle));
    line->tickLength1 = vkl::CheckedNumber(edtbyline_length1);
    line->tickLength2 = vkl::CheckedNumber(edtbyline_length2);
    line->startFigureHeight = line->endFigureHeight = vkl::CheckedNumber(edtbyportheight);
    line->startFigureWidth = line->endFigureWidth = vkl::CheckedNumber(edtbyportwidth);
}

std::vector<QLineEdit*> TBianyuanLinePage::CheckedFields() const
{
    // Keep this list in step with the CheckedNumber calls in ApplyKind: a field read that way
    // belongs here.
    return {edtbyline_length1, edtbyline_length2, edtbyportwidth, edtbyportheight};
}
