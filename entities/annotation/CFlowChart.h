// The flow-chart shape, type code 44, display name "流程图": a node of a flow
// chart, a box with one of six outlines and its text centred inside the
// outline.
//
// It is a multi-line text whose box, lines, font and alignment it reuses; it
// adds the outline kind, draws the outline and clips the text to it. The
// midpoints of the four sides of its box are its connection points: a
// connector (type code 45) whose first or last vertex lies on one of them is
// attached, and the move tool lets the shape drag the attached ends along
// (UpdateConnectedFlowLines) before it moves or stretches the shape. Nothing
// of the attachment is stored.
//
// A shape lies upright: it does not turn (Rotate and Mirror leave it as it
// is, and the rectangle's rotation grip is neither drawn nor grabbed), so
// that every outline and its clip region agree with the box.
//
// The group derives from it and takes over the connector machinery through
// GetShapeBox, which gives the box that the connection points belong to.
//
// CFlowChart.cpp holds construction, the outlines, drawing, hits and drags;
// CFlowChartLinks.cpp the connector attachment and the record.
#pragma once

#include "entities/shapes/CMText.h"

#include <QPainterPath>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The outline kinds (the stored values of shapeKind). Any other value draws
// nothing and is hit only inside the box.
enum FlowChartKind : std::int32_t {
    FlowChartRectangle = 0,
    FlowChartParallelogram = 1, // leaning right
    FlowChartDiamond = 2,       // through the four side midpoints
    FlowChartEllipse = 3,       // inscribed in the box
    FlowChartStadium = 4,       // corner radii half the shorter side
    FlowChartCircle = 5,        // inscribed in the box, whose box stays square
};

class CFlowChart : public CMText {
public:
    std::int32_t shapeKind = FlowChartRectangle;

    CFlowChart();
    // The shape of the given kind on the corners of the box (storage order),
    // with the lines and the font. A circle's box becomes the square about
    // the box's inscribed circle.
    CFlowChart(const CRectangle& box, std::int32_t kind, const std::vector<QString>& textLines,
               const TFontRec& textFont);
    CFlowChart(const CFlowChart& other);
    CFlowChart& operator=(const CFlowChart& other);

    // Style, corners, text part and kind of another shape; the type code stays.
    CFlowChart& Assign(const CFlowChart& other);

    // Whether the connector's first or last vertex lies on the midpoint of
    // that side of the shape box (within SamePos); the midpoint is written
    // out then. False for anything that is not a connector (type code 45)
    // and for a connector of fewer than two vertices.
    bool IsConnectedAtTop(const CEntity& entity, CVklPos& point) const;
    bool IsConnectedAtLeft(const CEntity& entity, CVklPos& point) const;
    bool IsConnectedAtBottom(const CEntity& entity, CVklPos& point) const;
    bool IsConnectedAtRight(const CEntity& entity, CVklPos& point) const;
    // Keeps the attached connectors of the list attached while the shape is
    // moved or stretched: called with the arguments that are about to be
    // passed to the shape's own MoveOrStretch, before that call. Each
    // connector end on a side midpoint is dragged (mode 1) to the midpoint of
    // the same side of the box the shape will have. The shape is not changed.
    void UpdateConnectedFlowLines(const vkl::EntityList& entities, const CVklDrawMode& dm, const CVklPos& from,
                                  const CVklPos& to, int mode) const;
    void UpdateConnectedFlowLines(const vkl::EntityPtrList& entities, const CVklDrawMode& dm, const CVklPos& from,
                                  const CVklPos& to, int mode) const;
    // The lines laid out in the whole box, centred, through a temporary text
    // box without borders.
    void DrawTextInBox(const CVklDrawMode& dm) const;

    // ---- CEntity operations, in their fixed order ----
    ~CFlowChart() override;
    std::unique_ptr<CEntity> Clone() const override;
    bool IsEqual(const CEntity& other) const override;
    void InitDefaults() override;
    void Draw(const CVklDrawMode& dm) override;
    void DrawGrips(const CVklDrawMode& dm) override;
    void DrawPickFrame(const CVklDrawMode& dm) override;
    bool HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const override;
    int GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const override;
    void GetBoundRect(CBoundRect& box) const override;
    bool IntersectsRect(const CBoundRect& rect, const CVklDrawMode& dm) const override;
    void MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode) override;
    void Rotate(const CVklPos& centre, double angle) override;
    void Mirror(const CVklPos& axis1, const CVklPos& axis2) override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;

    // ---- Added after CEntity's operations ----
    // The box whose side midpoints are the connection points, with this
    // entity's style: the shape's own corners (the group: its members' box).
    virtual void GetShapeBox(CRectangle& box) const;

protected:
    // Whether the kind is one of the six outlines.
    bool HasOutline() const;

private:
    // Draws the outline, a temporary entity of its kind in this shape's
    // style, and gives its region in device pixels (the text's clip).
    QPainterPath DrawOutline(const CVklDrawMode& dm) const;
    // The four points of the parallelogram and of the diamond, in outline order.
    std::array<CVklPos, 4> ParallelogramPoints() const;
    std::array<CVklPos, 4> DiamondPoints() const;
    // The corners become the bounding square of the circle.
    void SetBoxAroundCircle(const CVklPos& centre, double radius);
    // The side midpoint of the box: 0 top, 1 left, 2 bottom, 3 right.
    bool IsConnectedAtSide(const CEntity& entity, int side, CVklPos& point) const;
    // The box this shape will have after MoveOrStretch with these arguments.
    CRectangle MovedShapeBox(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode) const;
    // Drags each end of the connector that lies on a side midpoint of the
    // shape box to the same side's midpoint of `after`.
    void DragConnectors(CEntity* entity, const CRectangle& after, const CVklDrawMode& dm) const;
};
