// The group, type code 21, display name "组合": an entity that owns a list of
// member entities of any kind and acts on them as one.
//
// Groups are the unit of reuse: a symbol-library block is one group record,
// the symbol tool places a clone of a stored group into a dragged rectangle,
// the legend and the library thumbnails draw groups fitted into cells, and
// the pattern brush draws its tile through a fitted group.
//
// The group derives from the flow-chart shape but uses none of its text or
// outline: its box is always the bounding box of its members (GetShapeBox),
// so that connectors attach to the side midpoints of that box and follow it
// when the group is moved or stretched. Of the inherited state only the
// style is used; the pen and fill setters and the font pass on to every
// member, while a pattern brush or a layer set on the group stays with the
// group.
//
// Ownership: every way into the member list makes its own objects: the
// constructors and Assign clone what they are given, the loader creates the
// members through the entity factory.
//
// CZuhe.cpp holds construction, style, drawing, hits and the grip drag;
// CZuheRecord.cpp the class record.
#pragma once

#include "entities/annotation/CFlowChart.h"

#include <cstdint>
#include <memory>

class CZuhe : public CFlowChart {
public:
    // In drawing order; owned, none of them null.
    vkl::EntityList members;
    // Place among the legend's entries; -1 when the group is not listed.
    std::int32_t legendIndex = -1;

    CZuhe();
    // The default state with a clone of every given entity, in order (absent
    // entries are skipped); the given entities stay with the caller.
    explicit CZuhe(const vkl::EntityPtrList& source);
    explicit CZuhe(const vkl::EntityList& source);
    // The placing constructor: a copy of the group (style, members, legend
    // place) fitted into the rectangle from corner p1 (top-left) to p2
    // (bottom-right): its top-left corner on p1, scaled uniformly about it so
    // that the box reaches p2 along the axis that comes first.
    CZuhe(const CVklDrawMode& dm, const CVklPos& p1, const CVklPos& p2, const CZuhe& source);
    CZuhe(const CZuhe& other);
    CZuhe& operator=(const CZuhe& other);

    // Style, clones of the other's members (the current ones deleted) and the
    // legend place; the type code stays.
    CZuhe& Assign(const CZuhe& other);
    // Defaults again, then a clone of every given entity appended.
    void SetMembers(const vkl::EntityPtrList& source);
    // The members moved so that the box's top-left corner lies on p1, then
    // scaled uniformly about p1 by the smaller of the ratios that bring the
    // box's bottom-right corner to p2 along x and along y.
    void FitInto(const CVklDrawMode& dm, const CVklPos& p1, const CVklPos& p2);

    // ---- CEntity operations, in their fixed order ----
    ~CZuhe() override;
    std::unique_ptr<CEntity> Clone() const override;
    bool IsEqual(const CEntity& other) const override;
    void InitDefaults() override;
    void SetPenWidth(float points) override;
    void SetPenColor(std::int32_t color) override;
    void SetPenStyle(std::int32_t style) override;
    void SetFillStyle(std::int32_t style) override;
    void SetFillColor(std::int32_t color) override;
    void SetFont(const TFontRec& font) override;
    void Draw(const CVklDrawMode& dm) override;
    void DrawGrips(const CVklDrawMode& dm) override;
    void DrawPickFrame(const CVklDrawMode& dm) override;
    bool HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const override;
    int GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const override;
    bool GetMidpointAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& midpoint,
                       double tolerance) const override;
    bool HitSegment(const CVklDrawMode& dm, const CVklPos& point, double tolerance, CVklPos& first,
                    CVklPos& second) const override;
    bool NearestPoint(const CVklDrawMode& dm, const CVklPos& point, CVklPos& nearest) const override;
    bool PerpendicularFoot(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& picked,
                           CVklPos& foot) const override;
    bool IsInsideRect(double minX, double minY, double maxX, double maxY) const override;
    void GetBoundRect(CBoundRect& box) const override;
    void MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode) override;
    void Rotate(const CVklPos& centre, double angle) override;
    void Mirror(const CVklPos& axis1, const CVklPos& axis2) override;
    void Scale(const CVklPos& centre, double factorX, double factorY) override;
    std::vector<std::unique_ptr<CEntity>> FilletCorner(const CVklDrawMode& dm, const CVklPos& a, const CVklPos& b,
                                                       const CVklPos& third) override;
    bool SnapKeyPoint(CVklPos& point) const override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;
    vkl::CrossingRole GetCrossingRole() const override;
    void DescribeOutline(vkl::OutlineSink& sink) const override;
    void GetShapeBox(CRectangle& box) const override;

private:
    // The drags of the box's grips (modes 0 and 1): the rotation grip turns
    // the members, a corner scales them uniformly about the opposite corner,
    // a side midpoint along one axis about the opposite side. Elsewhere
    // nothing happens.
    void DragGrip(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to);
    bool DragCorner(const CRectangle& box, const CVklPos& from, const CVklPos& to, double tolerance);
    bool DragSide(const CRectangle& box, const CVklPos& from, const CVklPos& to, double tolerance);
};
