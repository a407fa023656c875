/*
 * Works from positions recorded by OnMouseMove, not from the point of the click: moves keep the
 * snapped start of the axis in pt3 and, after the first click, its end in pt4. The preview and the
 * final change apply the same Mirror call, one through DrawTransformedSelection and the other
 * through TransformSelectionAsked.
 */
#include "commands/tools/CMirror.h"

#include "commands/tools/SelectionTransform.h"
#include "commands/tools/ToolView.h"
#include "document/TVklGra.h"
#include "entities/core/CLine.h"
#include "entities/core/EntityListHelpers.h"

#include <QWidget>

CMirror::~CMirror() = default;

std::int32_t CMirror::GetCmdType() const
{
    return CmdMirror;
}

std::int32_t CMirror::OnLButtonDown(CVklDrawMode, TVklGra& document, int, const CVklPos&)
{
    const std::int32_t taken = step++;
    if (taken == 0) {
        // Drops any axis end left from an earlier run until the next move sets a new one.
        pt4 = pt3;
        return 0;
    }
    if (taken != 1)
        return 0;
    const CVklPos first = pt3;
    const CVklPos second = pt4;
    // step is already 2, so a move delivered while the question is open cannot shift the axis.
    vkl::TransformSelectionAsked(document, [&](CEntity& entity) { entity.Mirror(first, second); });
    finished = true;
    step = 0;
    return 0;
}

std::int32_t CMirror::OnMouseMove(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point)
{
    if (step == 0) {
        pt3 = point;
        SnapPoint(dm, document, pt3);
        return 0;
    }
    if (step != 1)
        return 0;
    CVklPos p = point;
    if (modifier == ModifierNone)
        SnapDirection45(pt3, p);
    CVklDrawMode guide = dm;
    guide.mode = DrawModeGuide;
    CLine(pt3, p).Draw(guide);
    const CVklPos first = pt3;
    vkl::DrawTransformedSelection(document, dm, [&](CEntity& entity) { entity.Mirror(first, p); });
    // Stored after the 45° pull, so the second click reflects about exactly the axis last shown.
    pt4 = p;
    return 0;
}

std::int32_t CMirror::OnRButtonDown(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    step = 0;
    finished = true;
    if (QWidget* view = vkl::ToolView())
        view->setCursor(Qt::ArrowCursor);
    return 0;
}

std::int32_t CMirror::OnRButtonUp(CVklDrawMode)
{
    return 0;
}

std::int32_t CMirror::OnLButtonUp(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    return 0;
}
