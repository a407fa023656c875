// Paths and clipping of the metafile playback: the path bracket, filling
// and stroking it, and the clip region combined from paths, regions and
// rectangles.
#include "foundation/metafile/MetafilePlayback.h"

namespace vkl {

namespace {

// A clip of "everything", in device pixels.
constexpr double kUnboundedClip = 1.0e7;
// Clip shapes with more elements than this are clipped by their bounding box:
// combining them exactly could take unbounded time.
constexpr int kMaxClipElements = 20000;

} // namespace

// Starts an empty path and drops any earlier one, finished or still open. While inPath_ is set,
// drawing calls add to the path.
void MetafilePlayback::BeginPath()
{
    inPath_ = true;
    pathReady_ = false;
    path_ = QPainterPath();
}

void MetafilePlayback::EndPath()
{
    // A stray call outside a bracket leaves an already finished path usable.
    if (!inPath_)
        return;
    inPath_ = false;
    pathReady_ = true;
}

void MetafilePlayback::AbortPath()
{
    inPath_ = false;
    pathReady_ = false;
    path_ = QPainterPath();
}

void MetafilePlayback::CloseFigure()
{
    if (inPath_)
        path_.closeSubpath();
}

void MetafilePlayback::FillPath()
{
    if (pathReady_)
        DrawDevicePath(path_, true, false);
    // The path is used up by one operation. A bracket still open draws nothing and is dropped here
    // as well.
    AbortPath();
}

void MetafilePlayback::StrokePath()
{
    if (pathReady_)
        DrawDevicePath(path_, false, true);
    AbortPath();
}

void MetafilePlayback::StrokeAndFillPath()
{
    if (pathReady_)
        DrawDevicePath(path_, true, true);
    AbortPath();
}

namespace {
QPainterPath Simplified(const QPainterPath& path)
{
    if (path.elementCount() <= kMaxClipElements)
        return path;
    QPainterPath box;
    box.addRect(path.boundingRect());
    return box;
}
} // namespace

// Without a clip the current region counts as a huge square, so kRgnDiff can cut a hole from
// "everything". An unknown mode returns early and leaves the clip as it was.
void MetafilePlayback::CombineClip(const QPainterPath& rawDevice, int mode)
{
    const QPainterPath device = Simplified(rawDevice);
    QPainterPath everything;
    everything.addRect(-kUnboundedClip, -kUnboundedClip, 2 * kUnboundedClip, 2 * kUnboundedClip);
    const QPainterPath current = state_.hasClip ? state_.clip : everything;
    QPainterPath result;
    switch (mode) {
    case kRgnAnd:
        result = current.intersected(device);
        break;
    case kRgnOr:
        result = current.united(device);
        break;
    case kRgnXor:
        result = current.united(device).subtracted(current.intersected(device));
        break;
    case kRgnDiff:
        result = current.subtracted(device);
        break;
    case kRgnCopy:
        result = device;
        break;
    default:
        return;
    }
    // Combining can yield more elements than either input, so the result is bounded too, or
    // repeated calls would keep growing it.
    state_.clip = Simplified(result);
    state_.hasClip = true;
    clipDirty_ = true;
}

void MetafilePlayback::SelectClipPath(int mode)
{
    if (pathReady_) {
        QPainterPath clip = path_;
        // The fill rule that counts is the one set now, not the one set at BeginPath.
        clip.setFillRule(state_.fillRule);
        CombineClip(clip, mode);
    }
    AbortPath();
}

void MetafilePlayback::SelectClipRegion(const QPainterPath& deviceRegion, int mode)
{
    // Copying an empty region removes the clip; with other modes an empty region is combined like
    // any shape.
    if (mode == kRgnCopy && deviceRegion.isEmpty()) {
        ClearClip();
        return;
    }
    CombineClip(deviceRegion, mode);
}

void MetafilePlayback::ClearClip()
{
    state_.hasClip = false;
    state_.clip = QPainterPath();
    clipDirty_ = true;
}

void MetafilePlayback::IntersectClipRect(const QRectF& logical)
{
    QPainterPath rect;
    rect.addRect(logical.normalized());
    // The clip is kept in device coordinates, so later mapping changes do not move it.
    CombineClip(ToDevice(rect), kRgnAnd);
}

void MetafilePlayback::ExcludeClipRect(const QRectF& logical)
{
    QPainterPath rect;
    rect.addRect(logical.normalized());
    CombineClip(ToDevice(rect), kRgnDiff);
}

void MetafilePlayback::OffsetClip(QPointF logicalOffset)
{
    if (!state_.hasClip)
        return;
    const QTransform l2d = LogicalToDevice();
    // The offset is a distance, so the mapped origin is subtracted to cancel translation. With
    // scale 2 and shift 100, an offset of 5 gives 110 - 100 = 10.
    const QPointF d = l2d.map(logicalOffset) - l2d.map(QPointF(0, 0));
    state_.clip.translate(d);
    clipDirty_ = true;
}

} // namespace vkl
