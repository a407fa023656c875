/*
 * Keeps a box as four extremes and widens them by minimum and maximum. Widening starts from the
 * values already held, so a fresh all-zero box must first be set from real corners, or it would
 * take in the origin. Not-a-number coordinates mark a box that was never filled in, and the union
 * sorts such boxes out before comparing.
 */
#include "entities/core/CBoundRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

void CBoundRect::SetCorners(double x1, double y1, double x2, double y2)
{
    minX = std::min(x1, x2);
    maxX = std::max(x1, x2);
    minY = std::min(y1, y2);
    maxY = std::max(y1, y2);
}

void CBoundRect::UnionRect(double otherMinX, double otherMinY, double otherMaxX, double otherMaxY)
{
    minX = std::min(minX, otherMinX);
    minY = std::min(minY, otherMinY);
    maxX = std::max(maxX, otherMaxX);
    maxY = std::max(maxY, otherMaxY);
}

void CBoundRect::ExtendByPoint(double x, double y)
{
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
}

int CBoundRect::ContainsPoint(double x, double y) const
{
    // Comparisons with not-a-number are false, so an unset box contains no point.
    return (minX < x && x < maxX && minY < y && y < maxY) ? 1 : 0;
}

void CBoundRect::GetCorners(double& outMinX, double& outMinY, double& outMaxX, double& outMaxY) const
{
    outMinX = minX;
    outMinY = minY;
    outMaxX = maxX;
    outMaxY = maxY;
}

CBoundRect UnsetBoundRect()
{
    const double unset = std::numeric_limits<double>::quiet_NaN();
    return {unset, unset, unset, unset};
}

void UniteBoxes(CBoundRect& box, std::initializer_list<CBoundRect> boxes)
{
    bool first = true;
    for (const CBoundRect& b : boxes) {
        if (std::isnan(b.minX) || std::isnan(b.minY) || std::isnan(b.maxX) || std::isnan(b.maxY))
            continue;
        // The first usable box replaces the old content, which therefore does not enter the union.
        if (first)
            box = b;
        else
            box.UnionRect(b);
        first = false;
    }
}
