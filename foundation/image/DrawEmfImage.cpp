#include "foundation/image/DrawEmfImage.h"

#include "foundation/draw/GdiHelpers.h"
#include "foundation/draw/TCanvasProp.h"
#include "foundation/draw/TGdipPainter.h"
#include "foundation/draw/ZCanvas.h"
#include "foundation/image/DecodedImageCache.h"
#include "foundation/io/StreamIO.h"
#include "foundation/metafile/EmfPlayer.h"
#include "foundation/metafile/WmfPlayer.h"

#include <QImage>
#include <QPainter>

namespace {

// Metafiles are told by their signature (an EMF header record, or the
// placeable key or plain header of a WMF), which no raster format shares;
// everything else goes to the image decoders.
void DrawDecoded(QPainter& painter, const QByteArray& bytes, const QString& extension, const QRectF& target,
                 bool remember)
{
    if (extension == QLatin1String("emf")) {
        vkl::PlayEnhMetafile(painter, bytes, target);
        return;
    }
    if (vkl::IsEnhMetafile(bytes)) {
        vkl::PlayEnhMetafile(painter, bytes, target);
        return;
    }
    if (vkl::IsWindowsMetafile(bytes)) {
        vkl::PlayWindowsMetafile(painter, bytes, target);
        return;
    }
    const QImage image = vkl::DecodeRasterImage(bytes, remember);
    if (!image.isNull())
        painter.drawImage(target, image);
}

void DrawPicture(ZCanvas* canvas, const TCanvasProp& prop, const QByteArray& bytes, const QString& extension, double x,
                 double y, double w, double h, double angle, bool remember)
{
    vkl::DrawOperationScope scope;
    if (bytes.isEmpty())
        return;
    const double px = CanvasMmToPixels(canvas, x);
    const double py = CanvasMmToPixels(canvas, y);
    const double pw = CanvasMmToPixels(canvas, w);
    const double ph = CanvasMmToPixels(canvas, h);
    const TGdipPainter painter(canvas, prop, px, py, angle);
    if (!painter.Ready())
        return;
    QPainter& graphics = *painter.graphics;
    graphics.setRenderHint(QPainter::SmoothPixmapTransform);
    // A picture stays inside its box, whatever its records paint; the
    // painter's state, the clip included, is restored with the painter.
    const QRectF target(0.0, 0.0, pw, ph);
    graphics.setClipRect(target, graphics.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    DrawDecoded(graphics, bytes, extension, target, remember);
}

} // namespace

void DrawEmfImage(ZCanvas* canvas, const TCanvasProp& prop, const QByteArray& bytes, const QString& extension, double x,
                  double y, double w, double h, double angle)
{
    DrawPicture(canvas, prop, bytes, extension, x, y, w, h, angle, true);
}

void DrawEmfImage(ZCanvas* canvas, const TCanvasProp& prop, vkl::FileStream* stream, const QString& extension, double x,
                  double y, double w, double h, double angle)
{
    if (stream == nullptr)
        return;
    int32_t size = 0;
    const std::unique_ptr<char[]> buffer = ReadFileToBuffer(stream, size);
    if (buffer == nullptr || size <= 0)
        return;
    // These bytes live for this call only: their decoded image is not kept.
    DrawPicture(canvas, prop, QByteArray(buffer.get(), size), extension, x, y, w, h, angle, false);
}
