// Probes of the pixels around world points of an entity test's image: any
// ink (a colour other than white) or red ink (a red pen or fill, told apart
// from black strokes and text).
#pragma once

#include "EntityTestContext.h"

#include "support/TestCanvas.h"

#include <QRect>
#include <QRgb>

namespace vkl::test {

// Red, also where antialiasing has lightened it.
inline bool Reddish(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 150 && qBlue(c) < 150;
}

// Pixels other than white in the (2r + 1)-square about the world point.
inline int InkNear(const EntityTestContext& ctx, double x, double y, int r = 1)
{
    const QPoint p = ctx.Pixel(x, y);
    return CountDifferent(ctx.image, QRect(p.x() - r, p.y() - r, 2 * r + 1, 2 * r + 1));
}

inline bool InkAt(const EntityTestContext& ctx, double x, double y)
{
    return InkNear(ctx, x, y, 0) > 0;
}

inline bool RedAt(const EntityTestContext& ctx, double x, double y)
{
    const QPoint p = ctx.Pixel(x, y);
    return Reddish(PixelRgb(ctx.image, p.x(), p.y()));
}

// A red pixel at the point or next to it (for thin curves).
inline bool RedNear(const EntityTestContext& ctx, double x, double y)
{
    const QPoint p = ctx.Pixel(x, y);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (Reddish(PixelRgb(ctx.image, p.x() + dx, p.y() + dy)))
                return true;
    return false;
}

} // namespace vkl::test
