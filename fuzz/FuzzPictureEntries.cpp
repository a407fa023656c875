// The fuzz entries of pictures: the picture entity over embedded image
// bytes of every format it shows, and the two metafile players.
#include "fuzz/FuzzEntries.h"
#include "fuzz/FuzzSupport.h"

#include "document/TVklBitmap.h"
#include "entities/annotation/CGraphic.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/metafile/EmfPlayer.h"
#include "foundation/metafile/WmfPlayer.h"

#include <QImage>
#include <QPainter>

namespace vkl::fuzz {

namespace {

// The players draw into a small bitmap under a turn, as a picture turned
// with its entity is drawn: a quarter of the bitmap's side of margin.
template <typename Play> void PlayTurned(const QByteArray& bytes, Play play)
{
    QImage image(kCanvasWidth, kCanvasHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(kCanvasWidth / 2.0, kCanvasHeight / 2.0);
    painter.rotate(30.0);
    play(painter, bytes, QRectF(-kCanvasWidth / 4.0, -kCanvasHeight / 4.0, kCanvasWidth / 2.0, kCanvasHeight / 2.0));
}

} // namespace

int FuzzPicture(const std::uint8_t* data, std::size_t size)
{
    // The image bytes as a picture holds them: recognised by their header
    // (BMP, JPEG, PNG, GIF, ICO, WMF), or an enhanced metafile when the
    // picture names its format "emf".
    CGraphic picture(CVklPos(-30.0, 20.0), CVklPos(30.0, -20.0));
    picture.imageData = Bytes(data, size);
    if (IsEnhMetafile(picture.imageData))
        picture.format = QStringLiteral("emf");
    TVklBitmap bitmap(kCanvasWidth, kCanvasHeight);
    const CVklDrawMode dm = DrawModeOn(bitmap);
    picture.Draw(dm);
    // Turned with its entity, and drawn a second time (the decoded image
    // comes from the cache then).
    picture.Rotate(CVklPos(0.0, 0.0), 0.5);
    picture.Draw(dm);
    return 0;
}

int FuzzEmfPlayer(const std::uint8_t* data, std::size_t size)
{
    PlayTurned(Bytes(data, size), [](QPainter& painter, const QByteArray& bytes, const QRectF& target) {
        PlayEnhMetafile(painter, bytes, target);
    });
    return 0;
}

int FuzzWmfPlayer(const std::uint8_t* data, std::size_t size)
{
    PlayTurned(Bytes(data, size), [](QPainter& painter, const QByteArray& bytes, const QRectF& target) {
        PlayWindowsMetafile(painter, bytes, target);
    });
    return 0;
}

} // namespace vkl::fuzz
