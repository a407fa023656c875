// Cutting a fill down to the device before Qt rasterizes it.
//
// Qt's antialiased fill walks the whole extent of a path, however little of
// it lies on the device: a polygon reaching a million pixels past the view
// (a drawing zoomed far in, or sizes read from a damaged file) takes close
// to a second to fill, and curves of sizes read from a damaged file take
// seconds. A path that reaches further than a wide margin past the device is
// cut to the device and that margin first. Every vertex within the window is
// kept and every cut edge stays on its line; a curve is kept where it lies in
// the window and becomes straight chords where it lies outside it. On the
// device only the antialiasing of a cut edge may change,
// by a few levels of coverage. The margin is wide enough that a drawing
// at any usual zoom is never cut (a fill that far past costs Qt some 50 ms).
#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QTransform>

namespace vkl {

// How far (device pixels) a fill may reach past the device before it is cut.
inline constexpr double kFillCutMargin = 65536.0;

// `path` as the painter with world transform `toDevice` fills it on a device
// of `deviceRect`: the path itself when it lies within the device and the
// margin or when the transform cannot be inverted; else each subpath clipped
// to the device and margin (the fill rule is kept, and so is the winding of
// every point there).
QPainterPath CutFillToDevice(const QPainterPath& path, const QTransform& toDevice, const QRectF& deviceRect);

} // namespace vkl
