// The L-shaped stirrup, type code 36, display name "L形箍筋": the stirrup of
// an L-shaped column inside its box. One open polyline traces the outer edge
// of the L (top of the vertical leg, its outer side, the bottom, the end of
// the horizontal leg) and the inner side of each leg, so that the two inner
// sides cross; each open end finishes in a semicircular hook. The vertical
// leg lies at the left (left L) or at the right (right L); the horizontal
// leg always lies along the bottom.
//
// Drawing, hit tests and the outline go through the part list (start hook,
// polyline, end hook). Two grips of its own, at the inner top of the
// vertical leg and at the outer top of the horizontal leg, drag the leg
// sizes; the box's grips are not drawn but still found and dragged after
// them. The box, window tests, translation and rotation are the rectangle's.
#pragma once

#include "entities/construction/SymbolParts.h"
#include "entities/shapes/CRectangle.h"

#include <cstdint>
#include <memory>
#include <vector>

class CLGangjin : public CRectangle {
public:
    // Where the vertical leg lies (stored values).
    enum Side : std::int32_t {
        SideLeft = 0,
        SideRight = 1,
    };

    // Width of the vertical leg, inwards from its side of the box (world mm).
    double verticalLegWidth = 10.0;
    // Height of the horizontal leg, up from the bottom side.
    double horizontalLegHeight = 10.0;
    // Radius of the two end hooks.
    double hookRadius = 2.0;
    // A Side value; any other value gives no shape at all.
    std::int32_t side = SideLeft;

    CLGangjin();
    // The defaults with the corners of the box (not its style), and legs of
    // half the box's width and height.
    explicit CLGangjin(const CRectangle& box);
    CLGangjin(const CLGangjin& other);
    CLGangjin& operator=(const CLGangjin& other);

    // The box width; a vertical leg wider than the new width shrinks to it.
    void SetStirrupLength(double length);
    // The box height; a horizontal leg higher than the new height shrinks to it.
    void SetStirrupWidth(double width);
    // The leg sizes, at most the box's width and height.
    void SetVerticalLegWidth(double width);
    void SetHorizontalLegHeight(double height);

    // ---- CEntity operations, in their fixed order ----
    ~CLGangjin() override;
    std::unique_ptr<CEntity> Clone() const override;
    bool IsEqual(const CEntity& other) const override;
    void InitDefaults() override;
    void Draw(const CVklDrawMode& dm) override;
    // Square grips at the inner points of the polyline (all but its ends).
    void DrawGrips(const CVklDrawMode& dm) override;
    bool HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const override;
    // The two leg grips first, then the box's grips; none without a shape.
    int GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const override;
    void MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode) override;
    // The box is mirrored with its corner roles kept and the L changes side,
    // so the result is the mirror image.
    void Mirror(const CVklPos& axis1, const CVklPos& axis2) override;
    void Scale(const CVklPos& centre, double factorX, double factorY) override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;
    void DescribeOutline(vkl::OutlineSink& sink) const override;

    // The seven points of the polyline: the start of the vertical leg's inner
    // side (a hook's diameter above the bottom), its top, the two corners of
    // the leg's outer side, the far bottom corner, the top of the horizontal
    // leg at the outer side and the end of its inner side. Empty for a side
    // other than left or right.
    std::vector<CVklPos> GetOutlinePoints() const;
    // Start hook, polyline, end hook; nothing without an outline.
    void BuildParts(vkl::PartList& parts) const;

private:
    // Indices of the two leg grips among the outline points.
    static constexpr std::size_t VerticalLegGrip = 1;
    static constexpr std::size_t HorizontalLegGrip = 5;
};
