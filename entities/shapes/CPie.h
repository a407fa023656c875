// The pie (circular sector), type code 7, display name "扇型": a circular
// arc with the two radii from the centre to its ends. Fields, direction,
// record, dragging and transformations are the arc's; the outline path is
// the arc's own (the radii are not part of it).
#pragma once

#include "entities/shapes/CArc.h"

#include <vector>

class CPie : public CArc {
public:
    CPie();
    CPie(const CVklPos& start, const CVklPos& end, const CVklPos& third);
    CPie(const CPie& other);
    CPie& operator=(const CPie& other);

    // Takes the outline apart between two picks that lie both on the radii or
    // both on the arc: the pieces left, as new arcs and polylines in the
    // pie's style; empty otherwise. A and B take the points the cut was made at.
    std::vector<std::unique_ptr<CEntity>> BreakOutlineBetween(const CVklDrawMode& dm, CVklPos& a, CVklPos& b) const;

    // ---- CEntity operations, in their fixed order ----
    ~CPie() override;
    std::unique_ptr<CEntity> Clone() const override;
    void InitDefaults() override;
    void Draw(const CVklDrawMode& dm) override;
    void DrawGrips(const CVklDrawMode& dm) override;
    bool HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const override;
    bool NearestPoint(const CVklDrawMode& dm, const CVklPos& point, CVklPos& nearest) const override;
    bool IsInsideRect(double minX, double minY, double maxX, double maxY) const override;
    void GetBoundRect(CBoundRect& box) const override;
    void DescribeOutline(vkl::OutlineSink& sink) const override;
};
