// CArrowLine: drawing (the line, extension lines, heads, ticks, dots) and the
// label's text and placement.
#include "entities/annotation/CArrowLine.h"

#include "foundation/base/Numbers.h"
#include "foundation/base/Units.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/GdipLines.h"
#include "foundation/draw/GdipShapes.h"
#include "foundation/geometry/Geometry.h"

#include <vector>

namespace {

// One stroke between two world points.
void Stroke(const CVklDrawMode& dm, const TCanvasProp& prop, const CVklPos& a, const CVklPos& b)
{
    const TPos2D p = dm.WorldToDeviceMm(a);
    const TPos2D q = dm.WorldToDeviceMm(b);
    DrawLine(dm.canvas, prop, p.x, p.y, q.x, q.y);
}

} // namespace

// The stored label string counts only while autoLabel is off; otherwise the length is measured on
// each call, so the text follows the line without being updated.
QString CArrowLine::GetLabelText(const CVklDrawMode& dm) const
{
    // Rounded to two decimals, trailing zeros dropped ("12.5m", "10m").
    if (autoLabel)
        return FloatToWStrN(GetLength(), 2) + dm.name;
    return label.GetJoinedText();
}

// Measures the text from GetLabelText, not the stored string, so an automatic length is placed by
// its own width. The results are the ends of the text's top edge.
void CArrowLine::GetLabelPlacement(const CVklDrawMode& dm, CVklPos& first, CVklPos& second) const
{
    const double width = label.TextWidthDevice(dm, GetLabelText(dm));
    const double height = label.LineHeightDevice(dm);
    GetTextPlacement(dm, width, height, GetLabelPosition(), first, second);
}

// Taken between the placed corners and not from the device width, so that DrawDimensionStrokes can
// subtract it from the length in world units.
double CArrowLine::GetLabelWidth(const CVklDrawMode& dm) const
{
    CVklPos first;
    CVklPos second;
    GetLabelPlacement(dm, first, second);
    return PosDistance(first, second);
}

void CArrowLine::Draw(const CVklDrawMode& dm)
{
    DrawDimensionStrokes(dm);
    if (extensionLines)
        DrawExtensionLines(dm);
    DrawArrowHeads(dm);
    if (obliqueTicks)
        DrawObliqueTicks(dm);
    if (endDots)
        DrawEndDots(dm);
    // The label is drawn as plain text whatever the caller's mode.
    CVklDrawMode labelContext(dm);
    labelContext.mode = DrawModeOrdinary;
    DrawLabel(labelContext);
}

void CArrowLine::DrawDimensionStrokes(const CVklDrawMode& dm) const
{
    const TCanvasProp prop = GetCanvasProp();
    if (GetLabelPosition() != LabelMiddle) {
        Stroke(dm, prop, startPoint, endPoint);
        return;
    }
    // A gap for the label in the middle; a label wider than the line turns
    // the two pieces outward from the ends.
    const double gap = (GetLength() - GetLabelWidth(dm)) * 0.5;
    const double theta = GetAngle();
    // With length 100 and a label 20 wide, gap is 40 and the pieces cover 0 to 40 and 100 back to
    // 60. With length 10 and a label 16 wide, gap is -3, so each piece runs 3 outward from its
    // end.
    Stroke(dm, prop, startPoint, PolarPos(startPoint, gap, theta));
    Stroke(dm, prop, endPoint, PolarPos(endPoint, -gap, theta));
}

void CArrowLine::DrawExtensionLines(const CVklDrawMode& dm) const
{
    const struct {
        const CVklPos& measured;
        const CVklPos& end;
        double overshoot;
    } lines[] = {{measurePoint1, startPoint, extensionOvershoot1}, {measurePoint2, endPoint, extensionOvershoot2}};
    for (const auto& l : lines) {
        // Runs from the measured point to the dimension line's end, so that ExtendEnd puts the
        // overshoot beyond the dimension line and not past the measured point.
        CLine extension(l.measured, l.end);
        extension.AssignStyle(*this);
        extension.Extend(l.overshoot, ExtendEnd);
        extension.Draw(dm);
    }
}

void CArrowLine::DrawArrowHeads(const CVklDrawMode& dm) const
{
    const bool atStart = arrowPosition == ArrowAtStart || arrowPosition == ArrowAtBothEnds;
    const bool atEnd = arrowPosition == ArrowAtEnd || arrowPosition == ArrowAtBothEnds;
    if (!atStart && !atEnd)
        return;
    TCanvasProp prop = GetCanvasProp();
    prop.brushStyle = arrowFilled ? vkl::FillStyleSolid : vkl::FillStyleNone;
    prop.brushColor = penColor;
    const double theta = GetAngle();
    // arrowAngle is the full opening in degrees: 30 puts each wing 15 degrees off the line.
    // arrowLength is measured along the wing, so a length of 4 then reaches about 3.86 along the
    // line.
    const double half = vkl::DegreesToRadians(arrowAngle * 0.5);
    // The wings run back from the tip: along the line at the start, against
    // it at the end.
    const auto drawHead = [&](const CVklPos& tip, double wing) {
        // With the tip in the middle, the open polyline leaves out just the side between the wing
        // ends, which the polygon adds.
        const std::vector<TPos2D> head = {dm.WorldToDeviceMm(PolarPos(tip, wing, theta - half)),
                                          dm.WorldToDeviceMm(tip),
                                          dm.WorldToDeviceMm(PolarPos(tip, wing, theta + half))};
        if (arrowClosed)
            DrawPolygon(dm.canvas, prop, head);
        else
            DrawPolyline(dm.canvas, prop, head);
    };
    if (atStart)
        drawHead(startPoint, arrowLength);
    if (atEnd)
        drawHead(endPoint, -arrowLength);
}

void CArrowLine::DrawObliqueTicks(const CVklDrawMode& dm) const
{
    const TCanvasProp prop = GetCanvasProp();
    const double theta = GetAngle();
    const double slant = vkl::DegreesToRadians(obliqueAngle);
    // For a level line and an obliqueAngle of 45 the two points lie at -45 and 135 degrees, half a
    // turn apart, so each tick is one straight stroke through the end, with its own length on
    // either side.
    for (const CVklPos* end : {&startPoint, &endPoint}) {
        Stroke(dm, prop, PolarPos(*end, obliqueLength1, theta - slant),
               PolarPos(*end, obliqueLength2, theta + Pi - slant));
    }
}

void CArrowLine::DrawEndDots(const CVklDrawMode& dm) const
{
    TCanvasProp prop = GetCanvasProp();
    prop.brushStyle = vkl::FillStyleNone;
    const double diameter = dm.WidthToDevice(2.0 * dotRadius);
    for (const CVklPos* end : {&startPoint, &endPoint}) {
        const TPos2D c = dm.WorldToDeviceMm(*end);
        DrawEllipse(dm.canvas, prop, c.x, c.y, diameter, diameter, 0.0);
    }
}

void CArrowLine::DrawLabel(const CVklDrawMode& dm) const
{
    if (GetLabelPosition() >= LabelNone)
        return;
    // Works on a copy, since SetText and the corner setters would otherwise overwrite the stored
    // label, whose own text is needed again once autoLabel is off.
    CMText text(label);
    text.SetText(GetLabelText(dm));
    CVklPos first;
    CVklPos second;
    GetLabelPlacement(dm, first, second);
    text.SetTopLeft(first);
    text.SetTopRight(second);
    text.Draw(dm);
}
