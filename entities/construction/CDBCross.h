// The crossroads, type code 42, display name "十字路口": two roads crossing
// at right angles. Five points P0 … P4: P2 is the centre, the arm ends lie in
// the four directions θ + 180° (P0), θ + 90° (P1), θ (P3) and θ + 270° (P4),
// θ the direction from the centre to P3. The outline is the four rounded
// inner corners between neighbouring arms; the arm ends stay open.
//
// The corner radius is the distance from the centre to the four corner
// points Q0, Q90, Q180, Q270 (toward P3 and turned by 90°, 180°, 270°),
// where the fillets of the centre lines meet the arms. It is dragged by its
// corner grips; the arm ends slide along their arms.
//
// A list of other than five points (only from a file) draws, hits and drags
// nothing. Drawing, the box and the rest are the road's.
#pragma once

#include "entities/construction/CDBLineArc.h"

#include <array>
#include <memory>
#include <vector>

class CDBCross : public CDBLineArc {
public:
    // The centre-line radius of the corner fillets (world mm).
    double cornerRadius = 8.0;

    // No points, type 42, "十字路口", width 8, corner radius = width.
    CDBCross();
    // From the five points; any other count leaves the list empty. The
    // corner radius is cut to 0.3 of the shortest arm, and the width to the
    // corner radius, so that the inner edges keep a positive radius.
    explicit CDBCross(const std::vector<CVklPos>& points);
    CDBCross(const CDBCross& other);
    // Style, points, width, flags and corner radius; the type code stays.
    CDBCross& operator=(const CDBCross& other) = default;

    // Q180, Q90, Q0, Q270; false (nothing written) without five points.
    bool GetCornerPoints(std::array<CVklPos, 4>& corners) const;

    // ---- CEntity operations, in their fixed order ----
    ~CDBCross() override;
    std::unique_ptr<CEntity> Clone() const override;
    bool IsEqual(const CEntity& other) const override;
    void InitDefaults() override;
    void DrawGrips(const CVklDrawMode& dm) override;
    bool HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const override;
    int GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const override;
    void MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode) override;
    // The arms keep their turn: P1 and P4 change places in the mirror image.
    void Mirror(const CVklPos& axis1, const CVklPos& axis2) override;
    // Nothing is inserted or deleted.
    bool AddPoint(const CVklDrawMode& dm, CVklPos& point) override;
    void DeletePoint(const CVklDrawMode& dm, const CVklPos& point) override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;

    // ---- Operation of the road family ----
    // The four inner corners, each the left edge of an L-shaped centre line
    // from one arm end through the centre to the next.
    void BuildRoadOutline(vkl::EntityList& pieces) const override;

protected:
    // The shortest distance from the centre (index 2) to the other points.
    double ShortestArm() const;
    // Cuts the corner radius and the width to the shortest arm, as the
    // constructors from points do.
    void FitToArms();
    // The point list holds `count` points: the precondition of every
    // operation that indexes them.
    bool HasPoints(std::size_t count) const { return vertices.size() == count; }
};
