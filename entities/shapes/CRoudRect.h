// The rounded rectangle, type code 12, display name "圆矩": a rectangle whose
// four corners are rounded by quarter ellipses of cornerWidth × cornerHeight
// (each held to the box's width and height where it is used; the stored
// values may exceed the box).
//
// Its outline is eight pieces in outline order: the top-left arc, the top
// side, the top-right arc, the right side, the bottom-right arc, the bottom
// side, the bottom-left arc and the left side, each ending where the next
// begins. Hit tests, snapping, intersections and breaking go through these
// pieces; the corners, rotation, mirroring, scaling, side and corner drags
// and the pick frame are the rectangle's.
//
// CRoudRect.cpp holds construction, the outline pieces, drawing, grips and
// the record; CRoudRectEdit.cpp the hit tests, drags and breaking.
#pragma once

#include "entities/shapes/CRectangle.h"

#include <memory>
#include <utility>

class CRoudRect : public CRectangle {
public:
    double cornerWidth = 25.0;
    double cornerHeight = 25.0;

    // All corners (0, 0), corner sizes 25 (the factory's entity).
    CRoudRect();
    // topLeft = p1, bottomRight = p2, the other corners completed, unsorted;
    // corner sizes half the shorter side.
    CRoudRect(const CVklPos& p1, const CVklPos& p2);
    // As the rectangle's four-value constructor; corner sizes half the
    // shorter side.
    CRoudRect(double x1, double y1, double x2, double y2);
    // A w × h box about the centre turned by the angle; corner sizes half
    // the shorter side.
    CRoudRect(const CVklPos& centre, double width, double height, double angle);
    CRoudRect(const CRoudRect& other);
    CRoudRect& operator=(const CRoudRect& other) = default;

    // The box of a corner ellipse (storage order, as the box entities keep
    // their corners) and where its quarter starts (degrees).
    struct CornerBox {
        CVklPos topLeft;
        CVklPos bottomRight;
        CVklPos bottomLeft;
        CVklPos topRight;
        double startDeg = 0.0;
    };

    // The eight outline pieces in outline order, new entities in the
    // default style, owned by the caller.
    vkl::EntityList BuildOutlinePieces() const;
    std::unique_ptr<CEntity> MakeTopLeftArc() const;
    std::unique_ptr<CEntity> MakeTopSide() const;
    std::unique_ptr<CEntity> MakeTopRightArc() const;
    std::unique_ptr<CEntity> MakeRightSide() const;
    std::unique_ptr<CEntity> MakeBottomRightArc() const;
    std::unique_ptr<CEntity> MakeBottomSide() const;
    std::unique_ptr<CEntity> MakeBottomLeftArc() const;
    std::unique_ptr<CEntity> MakeLeftSide() const;
    // The geometry of the pieces: the corner boxes of the four arcs and the
    // four sides between them.
    CornerBox TopLeftCorner() const;
    CornerBox TopRightCorner() const;
    CornerBox BottomRightCorner() const;
    CornerBox BottomLeftCorner() const;
    vkl::Segment TopSide() const;
    vkl::Segment RightSide() const;
    vkl::Segment BottomSide() const;
    vkl::Segment LeftSide() const;
    // The centre of the top-left corner ellipse: the grip that changes the
    // rounding.
    CVklPos GetRoundingGripPoint() const;
    // The unturned rounded box in device pixels (corners truncated), winding
    // fill, for clipping.
    QPainterPath CreateRegion(const CVklDrawMode& dm) const;
    // The outline cut at A and at B into two runs of pieces in outline
    // order: first from A to B, second from B back to A. Both empty when a
    // point lies on no piece.
    std::pair<vkl::EntityList, vkl::EntityList> SplitOutlineBetween(const CVklDrawMode& dm, const CVklPos& a,
                                                                    const CVklPos& b) const;

    // ---- CEntity operations, in their fixed order ----
    ~CRoudRect() override;
    std::unique_ptr<CEntity> Clone() const override;
    bool IsEqual(const CEntity& other) const override;
    void InitDefaults() override;
    void Draw(const CVklDrawMode& dm) override;
    void DrawGrips(const CVklDrawMode& dm) override;
    bool HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const override;
    int GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const override;
    bool HitSegment(const CVklDrawMode& dm, const CVklPos& point, double tolerance, CVklPos& first,
                    CVklPos& second) const override;
    bool NearestPoint(const CVklDrawMode& dm, const CVklPos& point, CVklPos& nearest) const override;
    void MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode) override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;
    void DescribeOutline(vkl::OutlineSink& sink) const override;

    // ---- Added after CEntity's operations ----
    // The outline broken at A and B: the part from A to B and the part from
    // B back to A, each in this style; (null, null) when the break is not
    // possible.
    virtual std::pair<std::unique_ptr<CEntity>, std::unique_ptr<CEntity>>
    BreakClosedBetween(const CVklDrawMode& dm, const CVklPos& a, const CVklPos& b);

private:
    // The corner ellipse's size held to the box.
    double LimitedCornerWidth() const;
    double LimitedCornerHeight() const;
    // Both corner sizes half the shorter side of the placed corners.
    void RoundByShorterSide();
    // The rounding follows the pointer dragged from the rounding grip.
    void DragRoundingTo(const CVklPos& to);
};
