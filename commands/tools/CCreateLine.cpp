/*
 * Turns two clicks into one line. The inherited `step` says what the next press means: 0 takes the
 * start, 1 the end. A press runs through TakePoint and TakeEnds, and only a non-null entity
 * reaches Commit, which puts it into the document. Moves between the clicks draw a temporary line
 * and the read-outs and add nothing. A derived tool can replace TakePoint and still use TakeEnds,
 * which leaves the points in `start` and `end`.
 */
#include "commands/tools/CCreateLine.h"

#include "commands/tools/ToolCommit.h"
#include "commands/tools/ToolReadouts.h"
#include "document/TVklGra.h"
#include "entities/core/CLine.h"
#include "entities/core/EntityListHelpers.h"
#include "foundation/geometry/Geometry.h"

CCreateLine::~CCreateLine() = default;

std::int32_t CCreateLine::GetCmdType() const
{
    return CmdLine;
}

std::int32_t CCreateLine::OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point)
{
    std::unique_ptr<CEntity> entity = TakePoint(dm, document, modifier, point);
    if (entity)
        Commit(document, std::move(entity));
    return 0;
}

std::int32_t CCreateLine::OnMouseMove(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point)
{
    CVklPos q = point;
    if (step == 0) {
        // Only the markers of the snap show where the first click will go.
        SnapPoint(dm, document, q);
        return 0;
    }
    if (step != 1)
        return 0;
    // The second click applies the same rule, so the band shows the end that a press here would
    // take.
    const CVklPos e = ConstrainedEnd(dm, document, modifier, q);
    DrawRubberBand(dm, e);
    end = e;
    ShowLengthAndAngle(document, e);
    return 0;
}

std::int32_t CCreateLine::OnRButtonDown(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    step = 0;
    finished = true;
    HideInputBox();
    return 0;
}

std::int32_t CCreateLine::OnRButtonUp(CVklDrawMode)
{
    step = 0;
    finished = true;
    return 0;
}

std::int32_t CCreateLine::OnLButtonUp(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    return 0;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the tool interface passes the context by value
std::unique_ptr<CEntity> CCreateLine::TakePoint(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point)
{
    if (!TakeEnds(dm, document, modifier, point))
        return nullptr;
    return std::make_unique<CLine>(start, end);
}

bool CCreateLine::TakeEnds(const CVklDrawMode& dm, TVklGra& document, int modifier, const CVklPos& point)
{
    CVklPos q = point;
    SnapPoint(dm, document, q);
    // A third call without a reset would find 2 here and change neither end.
    const std::int32_t taken = step++;
    if (taken == 0) {
        start = q;
        end = q;
        return false;
    }
    if (taken != 1)
        return false;
    end = ConstrainedEnd(dm, document, modifier, q);
    step = 0;
    finished = true;
    return true;
}

CVklPos CCreateLine::ConstrainedEnd(const CVklDrawMode& dm, TVklGra& document, int modifier, const CVklPos& point)
{
    CVklPos e = point;
    if (modifier == ModifierNone)
        SnapDirection45(start, e);
    // The object snap starts again from the unturned point, so it looks where the pointer is, and
    // its hit replaces the turned end.
    CVklPos snapped = point;
    if (SnapPoint(dm, document, snapped))
        e = snapped;
    return e;
}

void CCreateLine::DrawRubberBand(CVklDrawMode dm, const CVklPos& to) const
{
    CLine band(start, to);
    // `dm` is a copy, so the guide mode does not reach the caller's drawing.
    dm.mode = DrawModeGuide;
    band.Draw(dm);
}

void CCreateLine::ShowLengthAndAngle(const TVklGra& document, const CVklPos& to) const
{
    // PosAngle is converted from radians: Pi / 4 reads as 45.
    ShowInputBox(QStringLiteral("长度：") + vkl::ReadoutLength(PosDistance(start, to), document.GetDisplayUnit()) +
                 QStringLiteral("，") + QStringLiteral("与水平线夹角：") +
                 vkl::ReadoutNumber(PosAngle(start, to) * 180.0 / Pi));
    ShowPrompt(QStringLiteral("按下Shift键以任意角度绘制"));
}

void CCreateLine::Commit(TVklGra& document, std::unique_ptr<CEntity> entity)
{
    // The reset below repeats that of TakeEnds, so a TakePoint that does not use it still ends the
    // tool.
    vkl::CommitNewEntity(document, std::move(entity));
    step = 0;
    finished = true;
    HideInputBox();
}
