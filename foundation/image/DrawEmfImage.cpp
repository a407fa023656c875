#include "foundation/image/DrawEmfImage.h"

#include "foundation/metafile/EmfPlayer.h"
#include "foundation/draw/GdiHelpers.h"
#include "foundation/io/StreamIO.h"
#include "foundation/draw/TCanvasProp.h"
#include "foundation/draw/TGdipPainter.h"
#include "foundation/metafile/WmfPlayer.h"
#include "foundation/draw/ZCanvas.h"

#include <QImage>
#include <QPainter>

namespace {

void DrawDecoded(QPainter& painter, const QByteArray& bytes, const QString& extension, const QRectF& target)
{
    if (extension == QLatin1String("emf")) {
        vkl::PlayEnhMetafile(painter, bytes, target);
        return;
    }
    QImage image;
    if (image.loadFromData(bytes)) {
        painter.drawImage(target, image);
        return;
    }
    if (vkl::IsWindowsMetafile(bytes))
        vkl::PlayWindowsMetafile(painter, bytes, target);
    else if (vkl::IsEnhMetafile(bytes))
        vkl::PlayEnhMetafile(painter, bytes, target);
}

} // namespace

void DrawEmfImage(ZCanvas* canvas, const TCanvasProp& prop, const QByteArray& bytes, const QString& extension,
                  double x, double y, double w, double h, double angle)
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
    painter.graphics->setRenderHint(QPainter::SmoothPixmapTransform);
    DrawDecoded(*painter.graphics, bytes, extension, QRectF(0.0, 0.0, pw, ph));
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
    DrawEmfImage(canvas, prop, QByteArray(buffer.get(), size), extension, x, y, w, h, angle);
}
