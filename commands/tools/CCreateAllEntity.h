// The compound polyline tool (id 23, "多段线"): one entity of consecutive
// segments of three kinds, straight polyline runs, three-point arcs and
// Bézier curves, joined end to start. The tool collects no points itself:
// it runs an inner tool of the current segment's kind (the polyline, arc or
// curve tool), passes it the pointer and the keys, and whenever a segment is
// done takes the inner tool's entity as a finished segment and starts the
// next inner tool at the segment's end. An arc is done after its third
// point, so the next arc starts at its end and needs two clicks.
//
// The right button opens the segment popup with every button: finish (one
// compound entity of copies of the segments, selected), cancel, undo (the
// last point of the current segment; once it has none, the previous segment
// is reopened), continue, or a switch of the segment kind.
//
// The inner tools get an empty scratch drawing with their clicks, so that
// an arc the arc tool would add on its own is thrown away; only their moves
// see the real drawing, for the snaps.
#pragma once

#include "commands/tools/CCommand.h"

#include <deque>
#include <memory>

inline constexpr std::int32_t CmdAllEntity = 23;

class CCreateAllEntity : public CCommand {
public:
    CVklPos startPoint; // where the first segment starts
    CVklPos curPoint;   // the last pointer position after the snap
    std::deque<std::unique_ptr<CEntity>> segments;
    std::unique_ptr<CCommand> inner; // the tool of the current segment

    CCreateAllEntity();

    // ---- CCommand operations, in their fixed order.
    ~CCreateAllEntity() override;
    std::int32_t GetCmdType() const override;
    std::int32_t OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnMouseMove(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnRButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnKeyDown(CVklDrawMode dm, TVklGra& document, std::uint16_t& key, int modifier) override;
    std::int32_t OnLButtonUp(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;

    // ---- The tool's own operations.
    // Closes the current segment (when its tool can build one) and starts a
    // tool of the kind (5 arc, 15 Bézier curve, else polyline) at its end.
    void NextSegment(std::int32_t segmentKind, const CVklDrawMode& dm);
    // The compound entity of the segments added and selected; nothing for
    // no segment. The tool ends.
    void Commit(const CVklDrawMode& dm, TVklGra& document);
    // Undoes the last step: a point of the current segment, else the
    // previous segment reopened. False when there was nothing to undo.
    bool Undo(const CVklDrawMode& dm);
    // A tool that goes on with a finished segment (arc, curve or polyline).
    static std::unique_ptr<CCommand> ContinueFrom(const CEntity& segment);
    // A new inner tool of the kind whose first point is `at`.
    static std::unique_ptr<CCommand> MakeInnerAt(std::int32_t segmentKind, const CVklPos& at, const CVklDrawMode& dm);
};
