// The select tool's editor of the segment labels of arrow bands and
// connectors: a double click on a label edits it in the property form
// (emptied, it goes); a double click on a segment without a label there
// edits a new one, which is placed over that segment's other labels.
#include "commands/tools/CMove.h"

#include "commands/tools/ShowEntityProperties.h"
#include "entities/annotation/CArrowDBLine.h"
#include "entities/core/EntityTypes.h"
#include "foundation/geometry/Geometry.h"

#include <cmath>

namespace {

// The direction to the top-right corner: the distance between the two
// corners that give a label its slant.
constexpr double LabelDirectionLength = 10.0;
// Below this angle a connector's segment counts as horizontal.
constexpr double HorizontalAngle = 1e-6;

} // namespace

void CMove::EditSegmentLabel(CEntity& entity, const CVklDrawMode& dm, const CVklPos& point)
{
    auto* arrow = dynamic_cast<CArrowDBLine*>(&entity);
    if (!arrow)
        return;
    CArrowDBLine::LabelRef ref;
    if (arrow->HitTestLabel(dm, point, PickTolerancePx, ref)) {
        // The form edits the stored label in place.
        CMText* label = arrow->GetLabel(ref.first, ref.second);
        if (label && ShowEntityProperties({label}) && label->GetJoinedText().isEmpty())
            arrow->DeleteLabel(ref.first, ref.second);
        return;
    }
    int segment = 0;
    if (!arrow->HitSegmentIndex(dm, point, PickTolerancePx, segment) || !arrow->IsSegment(segment))
        return;
    CMText label;
    if (!ShowEntityProperties({&label}) || label.GetJoinedText().isEmpty())
        return;
    // Labels are kept relative to their segment's midpoint: the new one
    // stands above the segment, shifted left by its width for every label
    // the segment already has.
    const double angle = arrow->GetSegmentLines()[static_cast<std::size_t>(segment)].GetAngle();
    const double width = label.GetLayoutWidth(dm);
    const double height = label.GetLayoutHeight(dm);
    const double count = static_cast<double>(arrow->GetSegmentLabels(segment).size()) + 1.0;
    const double above = height + 0.5 * arrow->spacing;
    CVklPos topLeft(-0.5 * width * count, above);
    double direction = angle;
    if (arrow->GetType() == vkl::TypeFlowLine) {
        // A connector's labels stay horizontal.
        topLeft.x = std::fabs(angle) < HorizontalAngle ? -0.5 * width * count : 0.0;
        direction = 0.0;
    }
    label.SetTopLeft(topLeft);
    label.SetTopRight(PolarPos(topLeft, LabelDirectionLength, direction));
    arrow->segmentLabels[segment].push_back(label);
}
