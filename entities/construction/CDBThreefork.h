// The three-way junction, type code 43, display name "三岔路口": three roads
// meeting at a centre. Four points: P2 is the centre, P0, P1 and P3 the arm
// ends, which may point in any direction; the outline is the three rounded
// inner corners between neighbouring arms (P0–P1, P1–P3, P3–P0), which lie
// inside as long as P0, P1 and P3 follow one another clockwise around the
// centre. The corner points K0, K1, K3 lie on the arms at the corner radius
// from the centre.
//
// The corner radius, the record, the equality test and the refusal of point
// insertion and deletion are the crossroads'; a list of other than four
// points (only from a file) draws, hits and drags nothing.
#pragma once

#include "entities/construction/CDBCross.h"

#include <array>
#include <memory>
#include <vector>

class CDBThreefork : public CDBCross {
public:
    // No points, type 43, "三岔路口", width 8, corner radius = width.
    CDBThreefork();
    // From the four points; any other count leaves the list empty. The
    // corner radius and the width are cut to the arms as for the crossroads.
    explicit CDBThreefork(const std::vector<CVklPos>& points);
    CDBThreefork(const CDBThreefork& other);
    CDBThreefork& operator=(const CDBThreefork& other) = default;

    // K0, K1, K3; false (nothing written) without four points.
    bool GetCornerPoints(std::array<CVklPos, 3>& corners) const;

    // ---- CEntity operations, in their fixed order ----
    ~CDBThreefork() override;
    std::unique_ptr<CEntity> Clone() const override;
    void InitDefaults() override;
    void DrawGrips(const CVklDrawMode& dm) override;
    bool HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const override;
    int GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const override;
    void MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode) override;
    // The arms keep their turn: P0 and P1 change places in the mirror image.
    void Mirror(const CVklPos& axis1, const CVklPos& axis2) override;

    // ---- Operation of the road family ----
    // The three corners, each the left edge of the road from one arm end
    // through a rounded corner at the centre to the next.
    void BuildRoadOutline(vkl::EntityList& pieces) const override;
};
