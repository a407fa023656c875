// Narrows a painter's clip to a region for the lifetime of the object: what
// is drawn meanwhile is cut to the region (and to the clip the painter had
// before, if any); afterwards the earlier clip, or the absence of one, is in
// force again. The region is in device pixels whatever the painter's world
// transform. The texts that are cut to their box (text boxes, the axis
// number in its circle) draw inside one.
#pragma once

#include <QPainterPath>

class QPainter;

namespace vkl {

class RegionClip {
public:
    // A null painter makes the object do nothing.
    RegionClip(QPainter* painter, const QPainterPath& region);
    ~RegionClip();
    RegionClip(const RegionClip&) = delete;
    RegionClip& operator=(const RegionClip&) = delete;

private:
    QPainter* painter_;
};

} // namespace vkl
