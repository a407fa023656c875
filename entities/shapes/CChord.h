// The chord, type code 6, display name "弧型": a circular arc closed by the
// straight line from its end point back to its start point, so that it can
// be filled. Fields, direction, record, dragging and transformations are the
// arc's.
#pragma once

#include "entities/shapes/CArc.h"

#include <vector>

class CChord : public CArc {
public:
    CChord();
    CChord(const CVklPos& start, const CVklPos& end, const CVklPos& third);
    CChord(const CChord& other);
    CChord& operator=(const CChord& other);

    // ---- CEntity operations, in their fixed order ----
    ~CChord() override;
    std::unique_ptr<CEntity> Clone() const override;
    void InitDefaults() override;
    void Draw(const CVklDrawMode& dm) override;
    void AddOutlineToPath(const CVklDrawMode& dm, QPainterPath& path) const override;
    void DrawGrips(const CVklDrawMode& dm) override;
    bool HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const override;
    int GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const override;
    bool NearestPoint(const CVklDrawMode& dm, const CVklPos& point, CVklPos& nearest) const override;
    bool IsInsideRect(double minX, double minY, double maxX, double maxY) const override;
    void GetBoundRect(CBoundRect& box) const override;
    void DescribeOutline(vkl::OutlineSink& sink) const override;

    // ---- Added after CEntity's operations ----
    // Takes the closed outline apart between two picks that lie both on the
    // chord line or both on the arc: the pieces left, as new arcs and
    // polylines in the chord's style; empty otherwise. A and B take the
    // points the cut was made at.
    virtual std::vector<std::unique_ptr<CEntity>> BreakClosedBetween(const CVklDrawMode& dm, CVklPos& a, CVklPos& b);
};
