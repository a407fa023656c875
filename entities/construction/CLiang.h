// The beam, type code 30, display name "梁": the cross-section of a concrete
// beam as one closed outline inside its box. The box's width is the slab
// width and its height the full section height. Three kinds:
//   T-beam       a slab along the top with a web centred below it;
//   edge beam    the slab on the left with the web at the right side;
//   independent  the plain box.
//
// Drawing, grips, hit tests and the outline go through a temporary polygon
// of the outline points in the beam's style (MakeOutlinePolygon). Dragging
// the outline's characteristic points edits the section: the web's top
// corner sets the slab thickness and the web width, the other points move a
// side of the box. The box, window tests, translation, rotation and
// mirroring are the rectangle's.
#pragma once

#include "entities/shapes/CRectangle.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class CPolygon;

class CLiang : public CRectangle {
public:
    // The section's kind (stored values).
    enum BeamKind : std::int32_t {
        BeamT = 0,
        BeamEdge = 1,
        BeamIndependent = 2,
    };

    // A BeamKind value; any other value gives no outline.
    std::int32_t beamKind = BeamT;
    // Thickness of the slab along the top side (world mm; T and edge beams).
    double slabThickness = 1.0;
    // Width of the web, the beam's section width (T and edge beams).
    double webWidth = 1.0;

    CLiang();
    // The defaults with the corners of the box (not its style), a slab of
    // 0.3 × the box height and a web of 0.3 × the box width.
    explicit CLiang(const CRectangle& box);
    CLiang(const CLiang& other);
    CLiang& operator=(const CLiang& other);

    // ---- CEntity operations, in their fixed order ----
    ~CLiang() override;
    std::unique_ptr<CEntity> Clone() const override;
    bool IsEqual(const CEntity& other) const override;
    // Type code, display name and the section values; the style and the
    // corners stay as they are.
    void InitDefaults() override;
    void Draw(const CVklDrawMode& dm) override;
    void DrawGrips(const CVklDrawMode& dm) override;
    bool HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const override;
    int GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const override;
    void MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode) override;
    // The box scales; the slab with the vertical factor, the web with the
    // horizontal one.
    void Scale(const CVklPos& centre, double factorX, double factorY) override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;
    void DescribeOutline(vkl::OutlineSink& sink) const override;

    // The outline from the top-left corner round to the top-right one (the
    // polygon closes it): 8 points for a T-beam, 7 for an edge beam, the 4
    // corners for an independent beam, none for another kind.
    std::vector<CVklPos> GetOutlinePoints() const;
    // A new polygon of the outline points in the beam's style.
    std::unique_ptr<CPolygon> MakeOutlinePolygon() const;

private:
    // What dragging a characteristic point of the outline does.
    enum class SectionDrag { Section, LeftSide, RightSide, Bottom };
    // A characteristic point by its index in the outline, and its drag.
    struct DragRule {
        std::size_t point;
        SectionDrag drag;
    };
    // The characteristic points of the kind in the order they are tried.
    std::span<const DragRule> DragRules() const;
    void ApplyDrag(SectionDrag drag, const CVklPos& to);
};
