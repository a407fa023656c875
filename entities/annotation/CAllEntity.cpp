// CAllEntity: construction, style, the joined outline, drawing, hits, drags,
// the transformations and the class record.
#include "entities/annotation/CAllEntity.h"

#include "entities/annotation/CZuhe.h"
#include "entities/core/EntityListHelpers.h"
#include "entities/core/EntityListIO.h"
#include "entities/core/EntityTypes.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/io/StreamIO.h"

#include <QLineF>

#include <algorithm>

namespace {

constexpr std::int32_t CompoundMarker = -2;
constexpr std::int32_t CompoundMarkerOnGroup = -1;
// The drawing mode in which containers draw the grips of their parts.
constexpr std::int32_t DrawModeOwnGrips = 4;

QPointF FirstPoint(const QPainterPath& path)
{
    return path.elementAt(0);
}

QPointF LastPoint(const QPainterPath& path)
{
    return path.elementAt(path.elementCount() - 1);
}

void Reverse(QPainterPath& path)
{
    const Qt::FillRule rule = path.fillRule();
    path = path.toReversed();
    path.setFillRule(rule);
}

} // namespace

CAllEntity::CAllEntity()
{
    CAllEntity::InitDefaults();
}

CAllEntity::CAllEntity(const vkl::EntityPtrList& source) : children(CloneEntities(source))
{
    CAllEntity::InitDefaults();
}

CAllEntity::CAllEntity(const vkl::EntityList& source) : children(CloneEntities(source))
{
    CAllEntity::InitDefaults();
}

CAllEntity::CAllEntity(vkl::EntityList&& pieces)
{
    CAllEntity::InitDefaults();
    children.reserve(pieces.size());
    for (auto& piece : pieces) {
        if (piece)
            children.push_back(std::move(piece));
    }
    pieces.clear();
}

CAllEntity::CAllEntity(const CAllEntity& other)
    : CEntity(other), children(CloneEntities(other.children)), closed(other.closed)
{
    typeCode = vkl::TypeAllEntity;
}

CAllEntity& CAllEntity::operator=(const CAllEntity& other)
{
    return Assign(other);
}

CAllEntity::~CAllEntity() = default;

CAllEntity& CAllEntity::Assign(const CAllEntity& other)
{
    if (&other == this)
        return *this;
    AssignStyle(other);
    children = CloneEntities(other.children);
    closed = other.closed;
    return *this;
}

vkl::EntityPtrList CAllEntity::GetChildren() const
{
    vkl::EntityPtrList pointers;
    pointers.reserve(children.size());
    for (const auto& child : children)
        pointers.push_back(child.get());
    return pointers;
}

std::unique_ptr<CEntity> CAllEntity::Clone() const
{
    return std::make_unique<CAllEntity>(*this);
}

bool CAllEntity::IsEqual(const CEntity& other) const
{
    if (!CEntity::IsEqual(other))
        return false;
    const auto* compound = dynamic_cast<const CAllEntity*>(&other);
    return compound && compound->closed == closed && EntityListsEqual(children, compound->children);
}

void CAllEntity::InitDefaults()
{
    CEntity::InitDefaults();
    typeCode = vkl::TypeAllEntity;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeAllEntity);
    closed = 0;
}

// ---- Style: the pen passes to the children, the fill is the compound's ----

void CAllEntity::SetPenWidth(float points)
{
    CEntity::SetPenWidth(points);
    for (auto& child : children)
        child->SetPenWidth(points);
}

void CAllEntity::SetPenColor(std::int32_t color)
{
    CEntity::SetPenColor(color);
    for (auto& child : children)
        child->SetPenColor(color);
}

void CAllEntity::SetPenStyle(std::int32_t style)
{
    CEntity::SetPenStyle(style);
    for (auto& child : children)
        child->SetPenStyle(style);
}

// ---- The joined outline and drawing ----

void CAllEntity::JoinChildPaths(const CVklDrawMode& dm, QPainterPath& path) const
{
    const auto near = [&dm](const QPointF& a, const QPointF& b) { return QLineF(a, b).length() <= dm.PickTolerancePx; };
    for (const auto& child : children) {
        QPainterPath piece;
        child->AddOutlineToPath(dm, piece);
        if (piece.isEmpty())
            continue;
        if (!path.isEmpty()) {
            // Turn the pieces so that they join head to tail.
            const QPointF c0 = FirstPoint(piece);
            const QPointF cN = LastPoint(piece);
            const QPointF a0 = FirstPoint(path);
            const QPointF aN = LastPoint(path);
            if (!near(c0, aN)) {
                if (near(cN, aN)) {
                    Reverse(piece);
                } else if (near(c0, a0)) {
                    Reverse(path);
                } else if (near(cN, a0)) {
                    Reverse(piece);
                    Reverse(path);
                }
            }
        }
        // The piece continues the figure from the path's last point.
        path.connectPath(piece);
    }
}

void CAllEntity::AddOutlineToPath(const CVklDrawMode& dm, QPainterPath& path) const
{
    JoinChildPaths(dm, path);
    if (closed == 1)
        path.closeSubpath();
}

void CAllEntity::Draw(const CVklDrawMode& dm)
{
    // One filled region, every child's own outline on top of it; the
    // children are never filled themselves.
    FillOutlinePath(dm);
    for (auto& child : children) {
        child->ClearFill();
        child->Draw(dm);
    }
}

void CAllEntity::DrawGrips(const CVklDrawMode& dm)
{
    if (dm.mode != DrawModeRotatePreview && dm.mode != DrawModeOwnGrips)
        return;
    for (auto& child : children) {
        child->DrawGrips(dm);
    }
}

// ---- Hits and the box ----

bool CAllEntity::HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const
{
    return HitTestInList(children, dm, point, tolerance);
}

int CAllEntity::GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const
{
    for (const auto& child : children) {
        const int kind = child->GetGripAt(dm, point, grip, tolerance);
        if (kind != GripNone)
            return kind;
    }
    return GripNone;
}

bool CAllEntity::GetMidpointAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& midpoint, double tolerance) const
{
    return std::any_of(children.begin(), children.end(), [&](const std::unique_ptr<CEntity>& child) {
        return child->GetMidpointAt(dm, point, midpoint, tolerance);
    });
}

bool CAllEntity::HitSegment(const CVklDrawMode& dm, const CVklPos& point, double tolerance, CVklPos& first,
                            CVklPos& second) const
{
    return std::any_of(children.begin(), children.end(), [&](const std::unique_ptr<CEntity>& child) {
        return child->HitSegment(dm, point, tolerance, first, second);
    });
}

bool CAllEntity::FindSegment(const vkl::Segment& line, int& firstIndex, int& secondIndex) const
{
    return std::any_of(children.begin(), children.end(), [&](const std::unique_ptr<CEntity>& child) {
        return child->FindSegment(line, firstIndex, secondIndex);
    });
}

bool CAllEntity::IsInsideRect(double minX, double minY, double maxX, double maxY) const
{
    return std::all_of(children.begin(), children.end(), [&](const std::unique_ptr<CEntity>& child) {
        return child->IsInsideRect(minX, minY, maxX, maxY);
    });
}

void CAllEntity::GetBoundRect(CBoundRect& box) const
{
    GetEntitiesBoundRect(children, box);
}

CVklPos CAllEntity::GetStartPoint() const
{
    if (children.empty())
        return {};
    if (children.size() == 1)
        return children.front()->GetStartPoint();
    // The end of the first child that does not touch the second.
    switch (GetJoinEnd(*children[0], *children[1])) {
    case -1:
        return children[0]->GetStartPoint();
    case 1:
        return children[0]->GetEndPoint();
    default:
        return {};
    }
}

CVklPos CAllEntity::GetEndPoint() const
{
    if (children.empty())
        return {};
    const std::size_t last = children.size() - 1;
    if (last == 0)
        return children.front()->GetEndPoint();
    // The end of the last child that does not touch the one before it.
    switch (GetJoinEnd(*children[last], *children[last - 1])) {
    case -1:
        return children[last]->GetStartPoint();
    case 1:
        return children[last]->GetEndPoint();
    default:
        return {};
    }
}

void CAllEntity::DescribeOutline(vkl::OutlineSink& sink) const
{
    for (const auto& child : children)
        child->DescribeOutline(sink);
}

// ---- Moving and transforming ----

void CAllEntity::MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode)
{
    const auto moveAll = [&] {
        for (auto& child : children)
            child->MoveOrStretch(dm, from, to, MoveWhole);
    };
    CVklPos grip;
    CVklPos midpoint;
    if (mode >= MoveWhole || GetGripAt(dm, from, grip, dm.PickTolerancePx) == GripNone ||
        (GetMidpointAt(dm, grip, midpoint, dm.PickTolerancePx) && SamePos(midpoint, grip))) {
        // No grip, or a segment's midpoint: the whole compound moves.
        moveAll();
        return;
    }
    int dragged = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        CEntity& child = *children[i];
        CVklPos own;
        if (child.GetGripAt(dm, from, own, dm.PickTolerancePx) == GripNone)
            continue;
        const bool atStart = SamePos(grip, child.GetStartPoint());
        if (i == 0 && atStart) {
            // The free start of the figure: only the first child.
            child.MoveOrStretch(dm, from, to, MoveGrip);
            return;
        }
        if (atStart || SamePos(grip, child.GetEndPoint())) {
            // A vertex that the neighbouring child shares: drag both.
            child.MoveOrStretch(dm, from, to, MoveGrip);
            ++dragged;
            continue;
        }
        // An inner grip of the child, unless a shared vertex came first.
        if (dragged == 0) {
            child.MoveOrStretch(dm, from, to, MoveGrip);
            return;
        }
    }
}

void CAllEntity::Rotate(const CVklPos& centre, double angle)
{
    for (auto& child : children)
        child->Rotate(centre, angle);
}

void CAllEntity::Mirror(const CVklPos& axis1, const CVklPos& axis2)
{
    for (auto& child : children)
        child->Mirror(axis1, axis2);
}

void CAllEntity::Scale(const CVklPos& centre, double factorX, double factorY)
{
    for (auto& child : children)
        child->Scale(centre, factorX, factorY);
}

bool CAllEntity::AddPoint(const CVklDrawMode& dm, CVklPos& point)
{
    return std::any_of(children.begin(), children.end(),
                       [&](const std::unique_ptr<CEntity>& child) { return child->AddPoint(dm, point); });
}

void CAllEntity::DeletePoint(const CVklDrawMode& dm, const CVklPos& point)
{
    // Only the children that have a vertex there are asked: the others have
    // nothing to delete, and a short one would refuse with a message.
    for (auto& child : children) {
        CVklPos vertex;
        if (child->GetVertexAt(dm, point, vertex, dm.PickTolerancePx))
            child->DeletePoint(dm, point);
    }
}

// ---- The record ----

void CAllEntity::SaveToStream(vkl::FileStream* stream) const
{
    vkl::WriteValue(stream, CompoundMarker);
    CEntity::SaveToStream(stream);
    vkl::WriteEntityList(stream, children);
    vkl::WriteValue(stream, closed);
}

void CAllEntity::LoadFromStream(vkl::FileStream* stream)
{
    std::int32_t marker = CompoundMarker;
    vkl::ReadValue(stream, marker);
    if (vkl::StreamFailed(stream))
        return;
    if (marker <= CompoundMarker) {
        CEntity::LoadFromStream(stream);
        std::int32_t count = 0;
        vkl::ReadValue(stream, count);
        // A count below 1 holds no children.
        if (!vkl::StreamFailed(stream) && count > 0)
            vkl::ReadEntityEntries(stream, count, children);
    } else {
        // The older layout kept the children as a group record (with its own
        // marker after -1, from the start of the record when unmarked).
        if (marker != CompoundMarkerOnGroup)
            FileIOTable.FileSeek(stream, -4, 1);
        CZuhe group;
        group.LoadFromStream(stream);
        AssignStyle(group);
        // Clones, not the members themselves: a clone takes its class's own
        // type code, where a member keeps whatever code its record stored.
        children.clear();
        for (const auto& member : group.members) {
            if (member)
                children.push_back(member->Clone());
        }
    }
    vkl::ReadValue(stream, closed);
}
