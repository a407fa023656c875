// The flow-chart connector, type code 45, display name "连接线": a
// single-line polyline arrow with an unfilled closed head at its end, drawn
// from one flow-chart shape or group to another.
//
// It is a wide arrow with other defaults, its own grips and its own grip
// drag: dragging an end keeps the first or last segment horizontal or
// vertical when it already is, moving the neighbouring vertex with it, so
// that a connector whose end a shape drags along (CFlowChart::
// UpdateConnectedFlowLines) keeps its right angles. Inner vertices move only
// through the segment midpoints; vertices cannot be added or deleted. The
// record is the wide arrow's, under its own type code.
#pragma once

#include "entities/annotation/CArrowDBLine.h"

#include <memory>
#include <vector>

class CFlowLine : public CArrowDBLine {
public:
    CFlowLine();
    // The default state, then the given vertices in order.
    explicit CFlowLine(const std::vector<CVklPos>& points);
    CFlowLine(const CFlowLine& other);
    CFlowLine& operator=(const CFlowLine& other) = default;

    // ---- CEntity operations, in their fixed order ----
    ~CFlowLine() override;
    std::unique_ptr<CEntity> Clone() const override;
    void InitDefaults() override;
    void DrawGrips(const CVklDrawMode& dm) override;
    void MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode) override;
    // A connector keeps its vertices: nothing is added.
    bool AddPoint(const CVklDrawMode& dm, CVklPos& point) override;
    // Nothing is deleted.
    void DeletePoint(const CVklDrawMode& dm, const CVklPos& point) override;

private:
    // Moves the end vertex to the point; when the segment to its neighbour
    // is horizontal (vertical), the neighbour takes the point's y (x).
    void DragEnd(std::size_t end, std::size_t neighbour, const CVklPos& to);
};
