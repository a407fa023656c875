// The wide arrow, type code 40, display name "箭头": a double line (a band of
// the spacing's width along the vertex list) with an arrow head at its start,
// its end or both, or, as a single-line arrow, a polyline with its heads.
//
// Each segment can carry text labels. A label is stored relative to the
// midpoint of its segment (its corners minus the midpoint), so that moving
// vertices carries it along; the absolute copies (corners plus the midpoint)
// are what is drawn, hit and turned. Labels under a key that names no
// segment (the vertices were edited away) are kept and stored, but neither
// drawn nor picked until the segment exists again.
//
// What is not overridden is the double line's: the hit test of the band with
// its stored spacing (heads and labels are not hit), point editing, snapping,
// crossings and the visible test. The flow-chart connector builds on it.
//
// CArrowDBLine.cpp holds construction, the labels, picks, drags and
// transforms; CArrowDBLineDraw.cpp the heads, the band and the box;
// CArrowDBLineRecord.cpp the stored record.
#pragma once

#include "entities/core/CDBbreakLine.h"
#include "entities/shapes/CMText.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class CArrowDBLine : public CDBbreakLine {
public:
    // Where the heads go (arrowPosition); any other value draws no arrow.
    enum ArrowPosition : std::int32_t {
        ArrowAtStart = 0,
        ArrowAtEnd = 1,
        ArrowAtBothEnds = 2,
    };
    using LabelList = std::vector<CMText>;
    // Segment index (0 = vertices 0-1) → that segment's labels in order.
    using LabelMap = std::map<std::int32_t, LabelList>;
    // A label's place: its segment index and its index in that segment's list.
    using LabelRef = std::pair<std::int32_t, std::int32_t>;

    std::int32_t arrowPosition = ArrowAtEnd;
    // Full opening angle of a head (degrees) and its depth along the line.
    double arrowAngle = 45.0;
    double arrowLength = 8.0;
    // A closed head is filled; a head is a closed outline (else two strokes).
    bool arrowFilled = true;
    bool arrowClosed = true;
    // Drawn as a single-line arrow: the band width counts as 0 for drawing.
    bool singleLine = false;
    // The labels, corners relative to their segment's midpoint.
    LabelMap segmentLabels;

    CArrowDBLine();
    // The default state, then the given vertices in order.
    explicit CArrowDBLine(const std::vector<CVklPos>& points);
    CArrowDBLine(const CArrowDBLine& other);
    // Style, vertices, spacing, flags, the arrow fields and the labels; the
    // type code stays.
    CArrowDBLine& operator=(const CArrowDBLine& other) = default;

    // ---- Labels ----
    bool IsSegment(std::int32_t segment) const;
    // The midpoint of segment `segment`; only for a segment (IsSegment).
    CVklPos GetSegmentMidpoint(std::int32_t segment) const;
    // The first label (segments in index order, labels in list order) whose
    // absolute copy is hit at the point.
    bool HitTestLabel(const CVklDrawMode& dm, const CVklPos& point, double tolerance, LabelRef& ref) const;
    // The same search for a label's rotation grip; the grip is copied out.
    bool GetLabelGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance,
                        LabelRef& ref) const;
    // The stored (relative) label, or null when there is none at that place.
    CMText* GetLabel(std::int32_t segment, std::int32_t index);
    // Turns the label so that its rotation grip points at the target.
    void TurnLabelToPoint(const CVklDrawMode& dm, const CVklPos& target, std::int32_t segment, std::int32_t index);
    // A copy of one segment's stored labels; empty when it has none.
    LabelList GetSegmentLabels(std::int32_t segment) const;
    // Erases one label (later ones move down); a segment left without labels
    // loses its entry.
    void DeleteLabel(std::int32_t segment, std::int32_t index);
    // Absolute copies of one segment's labels, or of all in segment order.
    LabelList GetAbsoluteSegmentLabels(std::int32_t segment) const;
    LabelList GetAllAbsoluteLabels() const;
    // A copy of a stored label with its corners plus the segment's midpoint
    // (unchanged for an index that names no segment).
    CMText ToAbsoluteLabel(std::int32_t segment, const CMText& stored) const;
    // A copy of an absolute label with its corners minus the segment's
    // midpoint; a default text for an index that names no segment.
    CMText ToRelativeLabel(std::int32_t segment, const CMText& absolute) const;

    // ---- Arrow geometry ----
    // The band width that is drawn: 0 for a single-line arrow or a spacing
    // of 0 (to 8 decimals), else the spacing.
    double GetBandWidth() const;
    // The head on the first (last) segment: A, P1, tip, P2, B, where P1 and
    // P2 are the wing ends and A and B the points where the band's edges
    // meet the head's base. Empty without a segment.
    std::vector<CVklPos> GetStartHeadPoints() const;
    std::vector<CVklPos> GetEndHeadPoints() const;
    // Moves vertex `index` to the point; the labels of the segment that
    // ends there turn with it about the segment's other vertex.
    void MoveVertex(std::int32_t index, const CVklPos& to);

    // ---- CEntity operations, in their fixed order ----
    ~CArrowDBLine() override;
    std::unique_ptr<CEntity> Clone() const override;
    bool IsEqual(const CEntity& other) const override;
    void InitDefaults() override;
    void Draw(const CVklDrawMode& dm) override;
    void DrawGrips(const CVklDrawMode& dm) override;
    int GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const override;
    void GetBoundRect(CBoundRect& box) const override;
    void MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode) override;
    void Rotate(const CVklPos& centre, double angle) override;
    void Mirror(const CVklPos& axis1, const CVklPos& axis2) override;
    void Scale(const CVklPos& centre, double factorX, double factorY) override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;

protected:
    // The label drags of a grip drag: a label's rotation grip under `from`
    // turns it toward `to`, a label under `from` moves by to − from. False
    // when no label is under `from`.
    bool DragLabel(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to);
    // Turns the labels of segment k as the segment from `pivot` to
    // `oldPoint` turns to point at `newPoint`, and keeps them relative to the
    // midpoint of the turned segment. The segment gets an entry (perhaps
    // empty) in the map.
    void TurnSegmentLabels(std::int32_t segment, const CVklPos& pivot, const CVklPos& oldPoint,
                           const CVklPos& newPoint);

private:
    std::vector<CVklPos> HeadPoints(const CVklPos& from, const CVklPos& to, bool atEnd) const;
    // How far the band stops short of a tip: the head's depth for a closed
    // head, else where the open wings cross the band's edges.
    double CutBack(double bandWidth) const;
    void DrawHead(const CVklDrawMode& dm, const std::vector<CVklPos>& head) const;
    void DrawBody(const CVklDrawMode& dm) const;
    // Runs `move` on the vertices and `turn` on every label's absolute copy,
    // and keeps the labels relative to their moved segments.
    template <typename MoveVertices, typename TurnLabel> void TransformWithLabels(MoveVertices move, TurnLabel turn);
    void ReadLabelMap(vkl::FileStream* stream);
};
