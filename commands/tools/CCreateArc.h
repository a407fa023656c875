// The arc tool (id 5) and the base of the chord (6) and pie (7) tools: an
// arc through three points, the start, the end and a point on the arc
// between them that fixes its bulge.
//
// After the first click a half circle from the start to the pointer shows
// the arc to come; after the second the arc through the pointer. A click
// takes the snapped point of the last move. A second click on the start
// ends the tool without an entity; the right button ends it at any time.
//
// The compound polyline tool uses an arc tool for its arc segments: it
// reopens an arc (the constructor from one), takes the arc back with
// BuildEntity once the third point is in, and steps back to the first
// point with StepBack.
#pragma once

#include "commands/tools/CCommand.h"

#include <memory>

class CArc;

inline constexpr std::int32_t CmdArc = 5;

class CCreateArc : public CCommand {
public:
    CVklPos startPoint;
    CVklPos endPoint;
    CVklPos thirdPoint;
    CVklPos curPoint; // the last pointer position after the snap

    CCreateArc();
    // Waits for the third point of an arc whose ends are those of the given one.
    explicit CCreateArc(const CArc& arc);

    // ---- CCommand operations, in their fixed order.
    ~CCreateArc() override;
    std::int32_t GetCmdType() const override;
    std::int32_t OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnMouseMove(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnRButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnRButtonUp(CVklDrawMode dm) override;
    std::int32_t OnLButtonUp(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    // A new arc of the three points once all three are in; null before.
    std::unique_ptr<CEntity> BuildEntity() override;

    // Back to the state after the first click (the end on the start again);
    // false, changing nothing, when the tool is there already.
    bool StepBack();

protected:
    // Takes a point of the three. False when it was the end and lay on the
    // start: the tool has then ended. `three` is set once the third is in.
    bool TakeClickPoint(const CVklPos& point, bool& three);
};
