/*
 * Three clicks drive one counter, step: the first stores start, the second stores secondPoint, and
 * the third commits the entity and sets step back to 0. Between clicks OnMouseMove keeps the
 * latest pointer place in end, and the commit uses that stored place, not the point of the third
 * press. ChoosePlacement compares the stored place with the new one, so the order inside
 * OnMouseMove matters.
 */
#include "commands/tools/CCreateArrowLine.h"

#include "commands/tools/ToolCommit.h"
#include "document/TVklGra.h"
#include "entities/annotation/CArrowLine.h"
#include "entities/core/CBoundRect.h"
#include "entities/core/CLine.h"
#include "entities/shapes/CRectangle.h"
#include "foundation/base/Numbers.h"
#include "foundation/geometry/Geometry.h"

#include <cmath>

namespace {

// The guides: red dotted lines.
constexpr std::int32_t GuideColour = 255;
constexpr std::int32_t GuidePenStyle = 2;

} // namespace

CCreateArrowLine::~CCreateArrowLine() = default;

std::int32_t CCreateArrowLine::GetCmdType() const
{
    return CmdArrowLine;
}

std::int32_t CCreateArrowLine::OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point)
{
    CVklPos p = point;
    SnapPoint(dm, document, p);
    // step moves on before the click is handled, so taken is the number of clicks made earlier: 0,
    // 1 or 2.
    const std::int32_t taken = step++;
    if (taken == 0) {
        start = p;
        end = p;
    } else if (taken == 1) {
        secondPoint = ConstrainedEnd(dm, document, modifier, p);
        // Level points span a box without height, so the dimension starts horizontal; otherwise
        // placement keeps the value it had.
        if (SameDouble(start.y, secondPoint.y, 8))
            placement = CArrowLine::PlaceHorizontal;
        end = secondPoint;
    } else if (taken == 2) {
        // The line goes through the place of the last move.
        vkl::CommitNewEntity(document, std::make_unique<CArrowLine>(start, secondPoint, end, placement));
        step = 0;
        finished = true;
    }
    return 0;
}

std::int32_t CCreateArrowLine::OnMouseMove(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point)
{
    CVklPos p = point;
    SnapPoint(dm, document, p);
    if (step == 1) {
        const CVklPos q = ConstrainedEnd(dm, document, modifier, p);
        DrawRubberBand(dm, q);
        ShowLengthAndAngle(document, q);
        end = q;
    } else if (step == 2) {
        ChoosePlacement(placement, end, p);
        CArrowLine preview(start, secondPoint, p, placement);
        document.DrawOneEntity(preview, dm);
        DrawGuides(dm);
        // Stored last, because ChoosePlacement above still needs the previous place. A third click
        // then repeats the preview just drawn.
        end = p;
    }
    return 0;
}

void CCreateArrowLine::ChoosePlacement(std::int32_t& mode, const CVklPos& previous, const CVklPos& current) const
{
    CBoundRect box;
    box.SetCorners(start.x, start.y, secondPoint.x, secondPoint.y);
    const CVklPos middle = (start + secondPoint) * 0.5;
    // A plain difference of two angles in radians, not folded to half a turn, hence the two ranges
    // below. For a level measured line and a previous place straight above or below the midpoint,
    // it is Pi / 2 or 3 * Pi / 2, and either one passes.
    const double turn = std::fabs(PosAngle(middle, previous) - PosAngle(middle, secondPoint));
    const bool pointerInside = box.ContainsPoint(current.x, current.y) != 0;
    if (!pointerInside &&
        ((Pi / 3.0 < turn && turn < 2.0 * Pi / 3.0) || (4.0 * Pi / 3.0 < turn && turn < 5.0 * Pi / 3.0))) {
        mode = CArrowLine::PlaceAligned;
        return;
    }
    const bool previousInside = box.ContainsPoint(previous.x, previous.y) != 0;
    // An aligned dimension can turn either way, and the test for above and below comes first, so a
    // corner exit gives horizontal. With points (0,0) and (10,4), previous (8,2) and current
    // (12,5), y = 5 is past maxY = 4 and the mode becomes horizontal.
    if (mode != CArrowLine::PlaceHorizontal) {
        if (previousInside && (current.y <= box.minY || current.y >= box.maxY)) {
            mode = CArrowLine::PlaceHorizontal;
            return;
        }
        if (mode == CArrowLine::PlaceVertical)
            return;
    }
    if (previousInside && (current.x <= box.minX || current.x >= box.maxX))
        mode = CArrowLine::PlaceVertical;
}

void CCreateArrowLine::DrawGuides(const CVklDrawMode& dm) const
{
    const CVklPos middle = (start + secondPoint) * 0.5;
    CVklDrawMode guide = dm;
    guide.mode = DrawModeOrdinary;
    CLine turned(start, secondPoint);
    turned.SetPenColor(GuideColour);
    turned.SetPenStyle(GuidePenStyle);
    for (int i = 0; i < 2; ++i) {
        // The rotation adds up on the same line: the first pass draws it at 60°, the second at
        // 120°.
        turned.Rotate(middle, Pi / 3.0);
        turned.Draw(guide);
    }
    CRectangle box(start, secondPoint);
    box.SetPenColor(GuideColour);
    box.SetPenStyle(GuidePenStyle);
    box.Draw(guide);
}
