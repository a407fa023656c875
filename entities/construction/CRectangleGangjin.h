// The rectangular stirrup, type code 35, display name "矩形箍筋": a box
// whose closing point is marked by two short parallel hook lines at its
// top-right corner. The hooks start on the top and the right side, a small
// distance from the corner, and point along the corner's inward bisector.
//
// Only drawing goes through the part list (the box, then the two hooks).
// Selection, grips, the box, window tests, editing and mirroring are the
// rectangle's: the mirror keeps the corner roles, so the hooks stay at the
// corner that plays top-right.
#pragma once

#include "entities/construction/SymbolParts.h"
#include "entities/shapes/CRectangle.h"

#include <memory>

class CRectangleGangjin : public CRectangle {
public:
    // Length of each hook line (world mm).
    double hookLength = 5.0;
    // Distance of each hook's start from the top-right corner, along the top
    // side for the first hook and along the right side for the second.
    double hookOffset = 2.0;

    CRectangleGangjin();
    // The defaults with the corners of the box; the box's style is not taken.
    explicit CRectangleGangjin(const CRectangle& box);
    CRectangleGangjin(const CRectangleGangjin& other);
    CRectangleGangjin& operator=(const CRectangleGangjin& other);

    // ---- CEntity operations, in their fixed order ----
    ~CRectangleGangjin() override;
    std::unique_ptr<CEntity> Clone() const override;
    bool IsEqual(const CEntity& other) const override;
    void InitDefaults() override;
    void Draw(const CVklDrawMode& dm) override;
    void Scale(const CVklPos& centre, double factorX, double factorY) override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;

    // The box, then the hook on the top side and the hook on the right side.
    void BuildParts(vkl::PartList& parts) const;
};
