/*
 * Joins a view mapping to a memory bitmap and hands both to drawing contexts. SetMapping has to
 * come before GetDrawMode for its values to reach the context.
 */
#include "document/TVklBitmap.h"

#include <cmath>
#include <limits>

int vkl::TruncatedBitmapSide(double pixels)
{
    // The range is tested as a double because converting a value outside int's range is undefined.
    // NaN would pass both comparisons, so isfinite catches it. 120.9 gives 120, and 0.4 gives 0.
    if (!std::isfinite(pixels) || pixels <= 0.0 || pixels >= static_cast<double>(std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(pixels);
}

TVklBitmap::TVklBitmap() = default;

TVklBitmap::TVklBitmap(double width, double height)
    : TMemBitmap(vkl::TruncatedBitmapSide(width), vkl::TruncatedBitmapSide(height))
{
}

TVklBitmap::~TVklBitmap() = default;

void TVklBitmap::SetMapping(double scaleValue, double paperScaleValue, double deviceX, double deviceY, double worldX,
                            double worldY)
{
    scale = scaleValue;
    paperScale = paperScaleValue;
    deviceOriginX = deviceX;
    deviceOriginY = deviceY;
    worldOriginX = worldX;
    worldOriginY = worldY;
}

void TVklBitmap::GetDrawMode(CVklDrawMode& dm, std::int32_t mode)
{
    // Starting from a new context keeps settings of an earlier use from carrying over.
    dm = CVklDrawMode();
    dm.Set(&canvas, mode, scale, paperScale, deviceOriginX, deviceOriginY, worldOriginX, worldOriginY);
    dm.SetScreen(screen);
}

CVklDrawMode TVklBitmap::GetDrawMode(std::int32_t mode)
{
    CVklDrawMode dm;
    GetDrawMode(dm, mode);
    return dm;
}

void TVklBitmap::CopyTo(TVklBitmap& target) const
{
    // The target keeps its own size and screen metrics.
    target.SetMapping(scale, paperScale, deviceOriginX, deviceOriginY, worldOriginX, worldOriginY);
    DrawTo(0, 0, &target.canvas);
}
