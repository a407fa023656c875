// CArrowDBLine: construction and copying, the segment labels, grips, the
// grip drags and the transforms.
#include "entities/annotation/CArrowDBLine.h"

#include "entities/core/EntityTypes.h"

#include "foundation/base/Numbers.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Geometry.h"

namespace {

// Decimals to which IsEqual compares the head's angle and length, so that rounding noise doesn't
// make two arrows differ.
constexpr int CompareDecimals = 8;
// Stands for the segment midpoint in the stored, relative frame: shifting from Origin to the
// midpoint makes a label absolute, the opposite shift makes it relative again.
const CVklPos Origin(0.0, 0.0);

// The label's box shifted by the vector from `from` to `to` (all four
// corners, so that the box stays whole in either frame).
CMText Shifted(const CMText& label, const CVklPos& from, const CVklPos& to)
{
    CMText moved(label);
    moved.Translate(from, to);
    return moved;
}

// Order counts: the same labels in a different order are not equal. The size check also keeps b[i]
// within range.
bool SameLabels(const CArrowDBLine::LabelList& a, const CArrowDBLine::LabelList& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!a[i].IsEqual(b[i]))
            return false;
    }
    return true;
}

} // namespace

CArrowDBLine::CArrowDBLine()
{
    // Qualified because a virtual call during construction doesn't reach a subclass's override; a
    // subclass has to apply its own defaults in its own constructor.
    CArrowDBLine::InitDefaults();
}

CArrowDBLine::CArrowDBLine(const std::vector<CVklPos>& points) : CArrowDBLine()
{
    vertices = points;
}

// The fields are listed by hand, so a new member must be added here, whereas the defaulted
// assignment picks it up by itself. The type code is set in the body, so copying a subclass object
// through this constructor gives the plain arrow's code.
CArrowDBLine::CArrowDBLine(const CArrowDBLine& other)
    : CDBbreakLine(other), arrowPosition(other.arrowPosition), arrowAngle(other.arrowAngle),
      arrowLength(other.arrowLength), arrowFilled(other.arrowFilled), arrowClosed(other.arrowClosed),
      singleLine(other.singleLine), segmentLabels(other.segmentLabels)
{
    typeCode = vkl::TypeArrowDBLine;
}

CArrowDBLine::~CArrowDBLine() = default;

// ---- Labels ----

bool CArrowDBLine::IsSegment(std::int32_t segment) const
{
    // The negative test comes before the unsigned cast, and adding 1 on the left avoids size() - 1
    // wrapping round for an empty list. Three vertices give segments 0 and 1.
    return segment >= 0 && static_cast<std::size_t>(segment) + 1 < vertices.size();
}

CVklPos CArrowDBLine::GetSegmentMidpoint(std::int32_t segment) const
{
    // No range check here: a negative index would turn into a huge one. Callers test IsSegment
    // first.
    const auto i = static_cast<std::size_t>(segment);
    return (vertices[i] + vertices[i + 1]) * 0.5;
}

CMText CArrowDBLine::ToAbsoluteLabel(std::int32_t segment, const CMText& stored) const
{
    if (!IsSegment(segment))
        return stored;
    // For a segment from (0, 0) to (10, 4) the midpoint is (5, 2), so a stored corner (1, 1)
    // becomes (6, 3). ToRelativeLabel turns (6, 3) back into (1, 1).
    return Shifted(stored, Origin, GetSegmentMidpoint(segment));
}

CMText CArrowDBLine::ToRelativeLabel(std::int32_t segment, const CMText& absolute) const
{
    if (!IsSegment(segment))
        return CMText();
    return Shifted(absolute, GetSegmentMidpoint(segment), Origin);
}

CArrowDBLine::LabelList CArrowDBLine::GetAbsoluteSegmentLabels(std::int32_t segment) const
{
    LabelList absolute;
    const auto entry = segmentLabels.find(segment);
    // An empty result for labels without a segment is what keeps them out of grips and hit tests,
    // which all work from this list.
    if (entry == segmentLabels.end() || !IsSegment(segment))
        return absolute;
    absolute.reserve(entry->second.size());
    for (const CMText& label : entry->second)
        absolute.push_back(ToAbsoluteLabel(segment, label));
    return absolute;
}

CArrowDBLine::LabelList CArrowDBLine::GetAllAbsoluteLabels() const
{
    LabelList all;
    for (const auto& entry : segmentLabels) {
        LabelList absolute = GetAbsoluteSegmentLabels(entry.first);
        all.insert(all.end(), absolute.begin(), absolute.end());
    }
    return all;
}

CArrowDBLine::LabelList CArrowDBLine::GetSegmentLabels(std::int32_t segment) const
{
    const auto entry = segmentLabels.find(segment);
    return entry == segmentLabels.end() ? LabelList() : entry->second;
}

bool CArrowDBLine::HitTestLabel(const CVklDrawMode& dm, const CVklPos& point, double tolerance, LabelRef& ref) const
{
    for (const auto& entry : segmentLabels) {
        const LabelList absolute = GetAbsoluteSegmentLabels(entry.first);
        for (std::size_t i = 0; i < absolute.size(); ++i) {
            if (absolute[i].HitTest(dm, point, tolerance)) {
                // The index in the absolute list is also the index in the stored list, since the
                // copies are made one for one in order; GetLabel relies on that.
                ref = {entry.first, static_cast<std::int32_t>(i)};
                return true;
            }
        }
    }
    return false;
}

bool CArrowDBLine::GetLabelGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance,
                                  LabelRef& ref) const
{
    for (const auto& entry : segmentLabels) {
        const LabelList absolute = GetAbsoluteSegmentLabels(entry.first);
        for (std::size_t i = 0; i < absolute.size(); ++i) {
            // The result goes to a local first, so the caller's grip is written only on a match.
            // GetGripAt depends on this when it goes on to other tests.
            CVklPos found;
            if (absolute[i].GetGripAt(dm, point, found, tolerance) != GripNone) {
                grip = found;
                ref = {entry.first, static_cast<std::int32_t>(i)};
                return true;
            }
        }
    }
    return false;
}

CMText* CArrowDBLine::GetLabel(std::int32_t segment, std::int32_t index)
{
    const auto entry = segmentLabels.find(segment);
    if (entry == segmentLabels.end() || index < 0 || static_cast<std::size_t>(index) >= entry->second.size())
        return nullptr;
    // Points into the segment's vector: adding or erasing labels there can leave the pointer
    // dangling, so use it at once and don't keep it.
    return &entry->second[static_cast<std::size_t>(index)];
}

void CArrowDBLine::TurnLabelToPoint(const CVklDrawMode& dm, const CVklPos& target, std::int32_t segment,
                                    std::int32_t index)
{
    CMText* stored = GetLabel(segment, index);
    // The segment test matters as much as the null test: for an index that names no segment,
    // ToRelativeLabel returns a default text, which would overwrite the stored label.
    if (!stored || !IsSegment(segment))
        return;
    CMText absolute = ToAbsoluteLabel(segment, *stored);
    absolute.RotateToPoint(dm, target);
    *stored = ToRelativeLabel(segment, absolute);
}

void CArrowDBLine::DeleteLabel(std::int32_t segment, std::int32_t index)
{
    const auto entry = segmentLabels.find(segment);
    if (entry == segmentLabels.end() || index < 0 || static_cast<std::size_t>(index) >= entry->second.size())
        return;
    entry->second.erase(entry->second.begin() + index);
    if (entry->second.empty())
        segmentLabels.erase(entry);
}

void CArrowDBLine::TurnSegmentLabels(std::int32_t segment, const CVklPos& pivot, const CVklPos& oldPoint,
                                     const CVklPos& newPoint)
{
    // Only the change of direction counts, not the change of length. The labels are turned by this
    // angle about the pivot, the end that stays put.
    const double delta = PosAngle(pivot, newPoint) - PosAngle(pivot, oldPoint);
    const CVklPos before = (oldPoint + pivot) * 0.5;
    // Uses the old point turned, not the new point. With the pivot at (0, 0), the old point at
    // (10, 0) and the new one 20 away, this midpoint lies 5 from the pivot, though the stretched
    // segment's lies 10 away. The label thus keeps its turned offset and later follows the real
    // midpoint without being stretched.
    const CVklPos after = (RotatePos(oldPoint, pivot, delta) + pivot) * 0.5;
    for (CMText& label : segmentLabels[segment]) {
        CMText absolute = Shifted(label, Origin, before);
        absolute.Rotate(pivot, delta);
        label = Shifted(absolute, after, Origin);
    }
}

void CArrowDBLine::MoveVertex(std::int32_t index, const CVklPos& to)
{
    if (index < 0 || static_cast<std::size_t>(index) >= vertices.size())
        return;
    const auto i = static_cast<std::size_t>(index);
    // Vertex 0 has no segment before it, so segment 0 turns about vertex 1; any other vertex i
    // turns segment i - 1 about vertex i - 1. Moving vertex 2 of four turns the labels of segment
    // 1, while those of segment 2 keep their direction and just follow their midpoint.
    if (i == 0 && vertices.size() >= 2)
        TurnSegmentLabels(0, vertices[1], vertices[0], to);
    else if (i >= 1)
        TurnSegmentLabels(index - 1, vertices[i - 1], vertices[i], to);
    // Must come last: the turn above needs the vertex's old position.
    vertices[i] = to;
}

bool CArrowDBLine::DragLabel(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to)
{
    LabelRef ref;
    CVklPos grip;
    // The rotation grip is tried before the label's body, so where the two overlap the drag turns
    // the label instead of moving it.
    if (GetLabelGripAt(dm, from, grip, dm.PickTolerancePx, ref)) {
        TurnLabelToPoint(dm, to, ref.first, ref.second);
        return true;
    }
    if (HitTestLabel(dm, from, dm.PickTolerancePx, ref)) {
        // A label is dragged whole: the vector is the same in either frame.
        if (CMText* label = GetLabel(ref.first, ref.second))
            label->Translate(from, to);
        return true;
    }
    return false;
}

// Takes each label to the absolute frame by the old midpoint, turns it there and brings it back by
// the new one. For a half turn about (0, 0), a corner stored as (1, 1) at midpoint (5, 0) is (6,
// 1), turns to (-6, -1), and against the new midpoint (-5, 0) is stored as (-1, -1).
template <typename MoveVertices, typename TurnLabel>
void CArrowDBLine::TransformWithLabels(MoveVertices move, TurnLabel turn)
{
    // The old midpoints have to be saved first, since they can't be recovered once the vertices
    // have moved.
    std::map<std::int32_t, CVklPos> before;
    for (const auto& entry : segmentLabels) {
        if (IsSegment(entry.first))
            before[entry.first] = GetSegmentMidpoint(entry.first);
    }
    // May shift vertices but not remove them: the midpoints below are taken without checking again
    // that the segment exists.
    move();
    for (auto& entry : segmentLabels) {
        const auto old = before.find(entry.first);
        // Labels whose key names no segment have no midpoint to work from and stay as stored.
        if (old == before.end())
            continue;
        const CVklPos after = GetSegmentMidpoint(entry.first);
        for (CMText& label : entry.second) {
            CMText absolute = Shifted(label, Origin, old->second);
            turn(absolute);
            label = Shifted(absolute, after, Origin);
        }
    }
}

// ---- CEntity operations ----

std::unique_ptr<CEntity> CArrowDBLine::Clone() const
{
    return std::make_unique<CArrowDBLine>(*this);
}

bool CArrowDBLine::IsEqual(const CEntity& other) const
{
    if (!CDBbreakLine::IsEqual(other))
        return false;
    const auto* o = dynamic_cast<const CArrowDBLine*>(&other);
    if (!o || arrowPosition != o->arrowPosition || !SameDouble(arrowAngle, o->arrowAngle, CompareDecimals) ||
        !SameDouble(arrowLength, o->arrowLength, CompareDecimals) || arrowFilled != o->arrowFilled ||
        arrowClosed != o->arrowClosed || singleLine != o->singleLine || segmentLabels.size() != o->segmentLabels.size())
        return false;
    // Both maps are sorted by key and were just found equal in size, so they can be walked in step
    // without running past the end of the other.
    auto theirs = o->segmentLabels.begin();
    for (const auto& entry : segmentLabels) {
        if (entry.first != theirs->first || !SameLabels(entry.second, theirs->second))
            return false;
        ++theirs;
    }
    return true;
}

void CArrowDBLine::InitDefaults()
{
    // The base runs first because the lines below replace values with the arrow's own, the type
    // code among them.
    CDBbreakLine::InitDefaults();
    typeCode = vkl::TypeArrowDBLine;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeArrowDBLine);
    SetFillColor(0xFFFFFF);
    SetFillStyle(vkl::FillStyleSolid);
    spacing = 2.0;
    startCap = true;
    endCap = false;
    arrowPosition = ArrowAtEnd;
    arrowAngle = 45.0;
    arrowLength = 8.0;
    arrowFilled = true;
    arrowClosed = true;
    singleLine = false;
    segmentLabels.clear();
}

void CArrowDBLine::DrawGrips(const CVklDrawMode& dm)
{
    CBreakLine::DrawGrips(dm);
    // These are temporary absolute copies, so drawing the grips can't alter the stored labels.
    for (CMText& label : GetAllAbsoluteLabels()) {
        label.DrawGrips(dm);
    }
}

int CArrowDBLine::GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const
{
    LabelRef ref;
    // Labels take precedence over vertices, in the same order as in MoveOrStretch, so the kind of
    // grip reported matches what a drag from that point does.
    if (GetLabelGripAt(dm, point, grip, tolerance, ref))
        return GripRotate;
    if (HitTestLabel(dm, point, tolerance, ref)) {
        // A label's body has no fixed handle, so the picked point itself serves as the grip.
        grip = point;
        return GripText;
    }
    return CDBbreakLine::GetGripAt(dm, point, grip, tolerance);
}

void CArrowDBLine::MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode)
{
    if (mode >= MoveWhole) {
        // The labels follow: they are relative to their segments.
        CBreakLine::MoveOrStretch(dm, from, to, mode);
        return;
    }
    if (DragLabel(dm, from, to))
        return;
    // Vertices are compared in world units, so the pixel tolerance is converted: at 0.5 units per
    // pixel, a tolerance of 6 pixels would be 3 units. The label tests take the pixel value as it
    // is.
    const double t = dm.WorldPerPixel() * dm.PickTolerancePx;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // Only the first vertex in range moves; of two vertices at the same spot, the later one
        // stays behind.
        if (IsNearPos(vertices[i], from, t)) {
            MoveVertex(static_cast<std::int32_t>(i), to);
            return;
        }
    }
    MoveSegmentAtMidpoint(dm, from, to);
}

void CArrowDBLine::Rotate(const CVklPos& centre, double angle)
{
    // The vertices and the absolute labels must turn about the same centre by the same angle, or
    // the labels would drift from their segments.
    TransformWithLabels([&] { CBreakLine::Rotate(centre, angle); },
                        [&](CMText& label) { label.Rotate(centre, angle); });
}

void CArrowDBLine::Mirror(const CVklPos& axis1, const CVklPos& axis2)
{
    TransformWithLabels([&] { CBreakLine::Mirror(axis1, axis2); }, [&](CMText& label) { label.Mirror(axis1, axis2); });
}

void CArrowDBLine::Scale(const CVklPos& centre, double factorX, double factorY)
{
    // Labels keep their size and their offset from the segment midpoints.
    CDBbreakLine::Scale(centre, factorX, factorY);
    // The head has a single depth, so it grows by the mean of the two factors: 2 and 4 give 3,
    // taking a depth of 8 to 24. The opening angle is left alone.
    arrowLength *= (factorX + factorY) * 0.5;
}
