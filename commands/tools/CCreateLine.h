// The line tool (id 1) and the base of the tools that build a symbol from
// two points: dimension line, elevation mark, rebar, axis line and break
// mark.
//
// Two clicks give the ends. Between them a rubber band follows the pointer
// with its length and angle in the prompt panel; the pointer snaps onto the
// entities under it and, unless Shift or Ctrl is held, the second end turns
// onto the nearest 45° direction when it is near one (an object snap wins
// over the direction). The right button ends the tool without an entity.
//
// Deriving a tool: replace TakePoint, which sees each click and answers the
// new entity on the one that completes it; OnLButtonDown adds that entity
// to the drawing, selects it and ends the tool.
#pragma once

#include "commands/tools/CCommand.h"

#include <memory>

class CCreateLine : public CCommand {
public:
    CVklPos start;
    CVklPos end;

    // ---- CCommand operations, in their fixed order.
    ~CCreateLine() override;
    std::int32_t GetCmdType() const override;
    std::int32_t OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnMouseMove(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnRButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnRButtonUp(CVklDrawMode dm) override;
    std::int32_t OnLButtonUp(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;

    // ---- Operation of the two-point family.
    // Takes the clicked point (snapped): the first fixes the start, the
    // second the end and ends the tool with a new line; null until then.
    virtual std::unique_ptr<CEntity> TakePoint(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point);

protected:
    // Takes the clicked point, snapped: the first fixes both ends, the
    // second the end (ConstrainedEnd), and then the tool has ended. True
    // when the second is in.
    bool TakeEnds(const CVklDrawMode& dm, TVklGra& document, int modifier, const CVklPos& point);
    // The second end from the pointer: turned onto a 45° direction from the
    // start unless a modifier is held, then replaced by the object-snapped
    // pointer when there is one.
    CVklPos ConstrainedEnd(const CVklDrawMode& dm, TVklGra& document, int modifier, const CVklPos& point);
    // The rubber band from the start to the point, in the guide mode.
    void DrawRubberBand(CVklDrawMode dm, const CVklPos& to) const;
    // Length and angle from the start to the point, and the hint that Shift
    // frees the direction.
    void ShowLengthAndAngle(const TVklGra& document, const CVklPos& to) const;
    // Adds the entity, selects it alone and ends the tool.
    void Commit(TVklGra& document, std::unique_ptr<CEntity> entity);
};
