// A drawing context over an off-screen image of known resolution: world
// millimetres at scale 1 map to device millimetres with the world origin at
// the image's centre.
#pragma once

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/ZCanvas.h"

#include "support/TestCanvas.h"

#include <QImage>

#include <memory>

namespace vkl::test {

struct EntityTestContext {
    QImage image;
    std::unique_ptr<ZCanvas> canvas;
    CVklDrawMode dm;

    double scale;

    explicit EntityTestContext(int width = 200, int height = 200, double worldPerDeviceMm = 1.0,
                               QColor background = Qt::white)
        : image(MakeImage(width, height, 96.0, 96.0, background)), scale(worldPerDeviceMm)
    {
        canvas = std::make_unique<ZCanvas>(&image);
        dm.Set(canvas.get(), 0, scale, 1.0, width * 0.5, height * 0.5, 0.0, 0.0);
    }
    // Ends painting so that the image can be probed.
    QImage& Finish()
    {
        canvas->Detach();
        return image;
    }
    // Whether anything is drawn in the 3 × 3 pixels around the world point
    // of the finished image (its background being white).
    bool Inked(const QImage& finished, double x, double y) const
    {
        const QPoint p = Pixel(x, y);
        return CountDifferent(finished, QRect(p.x() - 1, p.y() - 1, 3, 3)) > 0;
    }
    // The device pixel of a world point (computed from the set-up, so it
    // also works once painting has ended).
    QPoint Pixel(double x, double y) const
    {
        const double perMm = 96.0 / 25.4;
        return {static_cast<int>(x / scale * perMm + image.width() * 0.5),
                static_cast<int>(image.height() * 0.5 - y / scale * perMm)};
    }
};

} // namespace vkl::test
