// Axis-aligned box of an entity or of the visible world area, in world
// millimetres with the y axis pointing up.
#pragma once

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
