// CArrowDBLine: the heads, the band cut back from the tips, the labels, and
// the box of band and heads.
#include "entities/annotation/CArrowDBLine.h"

#include "entities/core/CPolygon.h"

#include "foundation/base/Numbers.h"
#include "foundation/base/Units.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Geometry.h"

#include <cmath>
#include <limits>

namespace {

constexpr int ZeroWidthDecimals = 8;

} // namespace

double CArrowDBLine::GetBandWidth() const
{
    if (singleLine || SameDouble(spacing, 0.0, ZeroWidthDecimals))
        return 0.0;
    return spacing;
}

std::vector<CVklPos> CArrowDBLine::HeadPoints(const CVklPos& from, const CVklPos& to, bool atEnd) const
{
    const double half = vkl::DegreesToRadians(arrowAngle * 0.5);
    // The wings are this long so that the head is arrowLength deep.
    const double wing = arrowLength / std::cos(half);
    const double theta = PosAngle(from, to);
    const CVklPos tip = atEnd ? to : from;
    const double along = atEnd ? -wing : wing;
    const CVklPos p1 = PolarPos(tip, along, theta - half);
    const CVklPos p2 = PolarPos(tip, along, theta + half);
    const double w = std::fabs(GetBandWidth());
    const double base = PosAngle(p1, p2);
    const CVklPos a = PolarPos(p1, (PosDistance(p1, p2) - w) * 0.5, base);
    const CVklPos b = PolarPos(a, w, base);
    return {a, p1, tip, p2, b};
}

std::vector<CVklPos> CArrowDBLine::GetStartHeadPoints() const
{
    if (vertices.size() < 2)
        return {};
    return HeadPoints(vertices[0], vertices[1], false);
}

std::vector<CVklPos> CArrowDBLine::GetEndHeadPoints() const
{
    if (vertices.size() < 2)
        return {};
    const std::size_t n = vertices.size();
    return HeadPoints(vertices[n - 2], vertices[n - 1], true);
}

double CArrowDBLine::CutBack(double bandWidth) const
{
    if (arrowClosed)
        return std::fabs(arrowLength);
    const double t = std::tan(vkl::DegreesToRadians(arrowAngle * 0.5));
    const double crossing = t == 0.0 ? std::numeric_limits<double>::infinity() : std::fabs(bandWidth / (2.0 * t));
    return std::fmin(std::fabs(arrowLength), crossing);
}

void CArrowDBLine::DrawHead(const CVklDrawMode& dm, const std::vector<CVklPos>& head) const
{
    if (!arrowClosed) {
        CBreakLine wings({head[1], head[2], head[3]});
        wings.AssignStyle(*this);
        wings.Draw(dm);
        return;
    }
    // The fill without outline, then the outline left open between B and A,
    // where the band joins the head.
    CPolygon fill(head);
    fill.AssignStyle(*this);
    fill.penStyle = vkl::PenStyleNone;
    fill.fillStyle = arrowFilled ? fillStyle : vkl::FillStyleNone;
    fill.Draw(dm);
    CBreakLine outline(head);
    outline.AssignStyle(*this);
    outline.Draw(dm);
}

void CArrowDBLine::DrawBody(const CVklDrawMode& dm) const
{
    const bool atStart = arrowPosition == ArrowAtStart || arrowPosition == ArrowAtBothEnds;
    const bool atEnd = arrowPosition == ArrowAtEnd || arrowPosition == ArrowAtBothEnds;
    if (!atStart && !atEnd)
        return;
    const double w = GetBandWidth();
    const double cut = CutBack(w);
    std::vector<CVklPos> band = vertices;
    const std::size_t n = band.size();
    // The band stops short of each tip; a segment shorter than the cut-back
    // lets the moved vertex pass its neighbour.
    if (atStart) {
        DrawHead(dm, GetStartHeadPoints());
        band[0] = PolarPos(vertices[0], cut, PosAngle(vertices[0], vertices[1]));
    }
    if (atEnd) {
        DrawHead(dm, GetEndHeadPoints());
        band[n - 1] = PolarPos(vertices[n - 1], -cut, PosAngle(vertices[n - 2], vertices[n - 1]));
    }
    CDBbreakLine body(band);
    body.AssignStyle(*this);
    body.spacing = w;
    body.closed = closed;
    body.startCap = startCap;
    body.endCap = endCap;
    body.Draw(dm);
}

void CArrowDBLine::Draw(const CVklDrawMode& dm)
{
    if (vertices.size() < 2)
        return;
    DrawBody(dm);
    for (CMText& label : GetAllAbsoluteLabels()) {
        label.Draw(dm);
    }
}

void CArrowDBLine::GetBoundRect(CBoundRect& box) const
{
    if (vertices.size() < 2)
        return;
    // The band with its stored spacing, and the heads; labels do not count.
    CDBbreakLine::GetBoundRect(box);
    const auto cover = [&box](const std::vector<CVklPos>& points) {
        for (const CVklPos& p : points)
            box.ExtendByPoint(p.x, p.y);
    };
    if (arrowPosition == ArrowAtStart || arrowPosition == ArrowAtBothEnds)
        cover(GetStartHeadPoints());
    if (arrowPosition == ArrowAtEnd || arrowPosition == ArrowAtBothEnds)
        cover(GetEndHeadPoints());
}
