// Axis-aligned box of an entity or of the visible world area, in world
// millimetres with the y axis pointing up.
#pragma once

#include <initializer_list>

class CBoundRect {
public:
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;

    // Stores the box spanned by two corners given in any order.
    void SetCorners(double x1, double y1, double x2, double y2);
    // Grows the box to cover another box given by its four extremes.
    void UnionRect(double otherMinX, double otherMinY, double otherMaxX, double otherMaxY);
    void UnionRect(const CBoundRect& other) { UnionRect(other.minX, other.minY, other.maxX, other.maxY); }
    void ExtendByPoint(double x, double y);
    // 1 when the point lies strictly inside (an edge counts as outside), else 0.
    int ContainsPoint(double x, double y) const;
    void GetCorners(double& outMinX, double& outMinY, double& outMaxX, double& outMaxY) const;

    double Width() const { return maxX - minX; }
    double Height() const { return maxY - minY; }
};

// The box of a point list: its first point, extended by every point; false
// (box unchanged) for an empty list.
template <typename Points> bool BoundRectOfPoints(const Points& points, CBoundRect& box)
{
    bool first = true;
    CBoundRect result;
    for (const auto& p : points) {
        if (first)
            result.SetCorners(p.x, p.y, p.x, p.y);
        result.ExtendByPoint(p.x, p.y);
        first = false;
    }
    if (!first)
        box = result;
    return !first;
}

// Sets `box` to the union of the given boxes in order, skipping every box
// with a coordinate that is not a number (what an entity without a box
// leaves in a box preset so); leaves `box` as it was when all are skipped.
void UniteBoxes(CBoundRect& box, std::initializer_list<CBoundRect> boxes);
// A box whose four coordinates are not a number: the preset that tells
// whether a GetBoundRect filled it in.
CBoundRect UnsetBoundRect();
