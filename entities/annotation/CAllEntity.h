// The compound polyline, type code 24, display name "多段线": open curve
// entities (polylines, Bezier and spline curves, arcs, further compounds)
// laid end to end and joined into one figure, closed on request.
//
// Its outline is the one path that runs through all children, each child's
// path turned round where that makes it continue the path so far. The
// compound fills that outline with its own fill style and draws every child
// with the child's own pen on top; pen colour, style and width set on the
// compound pass on to the children, the fill stays the compound's own.
//
// Made by the compose command, the compound-polyline tool, the break
// commands (a closed shape or a compound cut into pieces), and as a temporary
// by the symbols that fill a region bounded by several pieces (the portal
// scaffold, the roads).
//
// Ownership: the compound owns its children. The constructors from a list
// and Assign clone what they are given; the constructor from an owning list
// takes the entities over; the loader creates them through the factory.
//
// CAllEntity.cpp holds construction, style, the joined outline, drawing,
// hits, drags and the record; CAllEntityBreak.cpp breaking.
#pragma once

#include "entities/core/CEntity.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CAllEntity : public CEntity {
public:
    // In path order; owned, none of them null.
    vkl::EntityList children;
    // 1: the joined outline is closed when it is built for filling.
    std::uint8_t closed = 0;

    CAllEntity();
    // A clone of every given entity (absent ones skipped), in order; the
    // default style, open. The given entities stay with the caller.
    explicit CAllEntity(const vkl::EntityPtrList& source);
    explicit CAllEntity(const vkl::EntityList& source);
    // The entities themselves taken over, in order (absent ones dropped);
    // the default style, open.
    explicit CAllEntity(vkl::EntityList&& pieces);
    CAllEntity(const CAllEntity& other);
    CAllEntity& operator=(const CAllEntity& other);

    // Style, clones of the other's children (the current ones deleted) and
    // `closed`; the type code stays.
    CAllEntity& Assign(const CAllEntity& other);
    // The children for reading: the compound keeps them.
    vkl::EntityPtrList GetChildren() const;
    void SetClosed(std::uint8_t value) { closed = value; }
    // The children's outlines joined head to tail into one figure of the
    // path (device pixels).
    void JoinChildPaths(const CVklDrawMode& dm, QPainterPath& path) const;
    // Removes the stretch between two picked points. The parts on either
    // side, new entities owned by the caller, either may be null; this
    // compound's cut child may be shortened or have gained vertices, so that
    // the caller replaces the compound by the parts.
    std::pair<std::unique_ptr<CEntity>, std::unique_ptr<CEntity>> BreakAtPoints(const CVklDrawMode& dm,
                                                                                const CVklPos& p1, const CVklPos& p2);

    // ---- CEntity operations, in their fixed order ----
    ~CAllEntity() override;
    std::unique_ptr<CEntity> Clone() const override;
    bool IsEqual(const CEntity& other) const override;
    void InitDefaults() override;
    void SetPenWidth(float points) override;
    void SetPenColor(std::int32_t color) override;
    void SetPenStyle(std::int32_t style) override;
    void Draw(const CVklDrawMode& dm) override;
    void AddOutlineToPath(const CVklDrawMode& dm, QPainterPath& path) const override;
    void DrawGrips(const CVklDrawMode& dm) override;
    bool HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const override;
    int GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const override;
    bool GetMidpointAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& midpoint,
                       double tolerance) const override;
    bool HitSegment(const CVklDrawMode& dm, const CVklPos& point, double tolerance, CVklPos& first,
                    CVklPos& second) const override;
    bool FindSegment(const vkl::Segment& line, int& firstIndex, int& secondIndex) const override;
    bool IsInsideRect(double minX, double minY, double maxX, double maxY) const override;
    void GetBoundRect(CBoundRect& box) const override;
    CVklPos GetStartPoint() const override;
    CVklPos GetEndPoint() const override;
    void MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode) override;
    void Rotate(const CVklPos& centre, double angle) override;
    void Mirror(const CVklPos& axis1, const CVklPos& axis2) override;
    void Scale(const CVklPos& centre, double factorX, double factorY) override;
    bool AddPoint(const CVklDrawMode& dm, CVklPos& point) override;
    void DeletePoint(const CVklDrawMode& dm, const CVklPos& point) override;
    std::unique_ptr<CEntity> BreakAt(const CVklDrawMode& dm, const CVklPos& point) override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;
    void DescribeOutline(vkl::OutlineSink& sink) const override;

private:
    // Splitting helpers: they leave the children as they are unless noted;
    // what they return is new and belongs to the caller.
    //
    // The children before and after child i, child i left out.
    std::pair<std::unique_ptr<CEntity>, std::unique_ptr<CEntity>> SplitAtChild(std::size_t i) const;
    // Child i (a polyline, Bezier curve or arc) cut at the point: it keeps
    // its part before the point; the part after is dropped. Children 0 to i.
    std::unique_ptr<CEntity> PartBefore(std::size_t i, const CVklPos& point, const CVklDrawMode& dm);
    // Child i cut at the point (it keeps its part before): the part after
    // and the children after i.
    std::unique_ptr<CEntity> PartAfter(std::size_t i, const CVklPos& point, const CVklDrawMode& dm);
    // The children before i followed by the piece; the piece followed by the
    // children after i (a null piece is left out).
    std::unique_ptr<CEntity> JoinBefore(std::size_t i, std::unique_ptr<CEntity> piece) const;
    std::unique_ptr<CEntity> JoinAfter(std::size_t i, std::unique_ptr<CEntity> piece) const;
    // The indices of the children that a pick at the point hits, in order.
    std::vector<std::size_t> ChildrenHitAt(const CVklDrawMode& dm, const CVklPos& point) const;
    // Both points on one polyline, Bezier curve or arc child.
    std::pair<std::unique_ptr<CEntity>, std::unique_ptr<CEntity>> BreakInChild(std::size_t k, CVklPos p1, CVklPos p2,
                                                                               const CVklDrawMode& dm);
    // The points on two different children.
    std::pair<std::unique_ptr<CEntity>, std::unique_ptr<CEntity>>
    BreakBetweenChildren(std::size_t a, std::size_t b, CVklPos p1, CVklPos p2, const CVklDrawMode& dm);
    // Pieces as one entity: null for none, the piece itself for one, else a
    // new open compound of them in this compound's style.
    std::unique_ptr<CEntity> Assemble(vkl::EntityList pieces) const;
    // Clones of children [from, to).
    vkl::EntityList CloneRange(std::size_t from, std::size_t to) const;
    // Pulls the point onto the grip under it, when there is one.
    void SnapToGrip(const CVklDrawMode& dm, CVklPos& point) const;
};
