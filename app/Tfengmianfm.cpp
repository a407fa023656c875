/*
 * Paints a start picture in code, lets a readable picture file take its place, and shows the
 * result in a frameless window centred on the primary screen. The constructor does the work in a
 * fixed order: labels, choice of picture, window size taken from that picture, then position and
 * timer. When the single-shot timer fires the window closes, and closing deletes it, so it has to
 * be created with new and a plain pointer to it must not be used afterwards.
 */
#include "app/Tfengmianfm.h"

#include "app/Vklpublicvar.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

namespace {

// A site plan in a few strokes: the sheet with its frame, buildings, a road,
// a tower crane with its reach and some trees, on a light blue ground.
void PaintSitePlan(QPainter& p)
{
    const QColor ink(40, 70, 110);
    // The coordinates are fixed pixels of the 800 x 535 picture, not scaled. The sheet covers x
    // 520 to 770 and y 70 to 400, between the top band and the bottom band.
    const QRectF sheet(520, 70, 250, 330);
    p.setPen(QPen(QColor(170, 190, 215), 1));
    p.setBrush(Qt::white);
    // The offset copy is the sheet's shadow and must come first. The white brush stays set, so the
    // sheet drawn next covers all of it but the right and lower edges.
    p.drawRect(sheet.translated(6, 6));
    p.setPen(QPen(ink, 1.2));
    p.drawRect(sheet);
    p.drawRect(sheet.adjusted(10, 10, -10, -10));
    // Title block.
    const QRectF block(sheet.right() - 120, sheet.bottom() - 50, 110, 40);
    // The block spans x 650 to 760 and y 350 to 390, so it sits in the lower right corner of the
    // inner frame.
    p.drawRect(block);
    p.drawLine(QPointF(block.left(), block.center().y()), QPointF(block.right(), block.center().y()));
    p.drawLine(QPointF(block.left() + 40, block.top()), QPointF(block.left() + 40, block.bottom()));
    // Road with its centre line.
    p.setPen(QPen(ink, 1.5));
    p.drawLine(QPointF(sheet.left() + 10, 300), QPointF(sheet.right() - 10, 300));
    p.drawLine(QPointF(sheet.left() + 10, 322), QPointF(sheet.right() - 130, 322));
    p.setPen(QPen(QColor(200, 140, 40), 1, Qt::DashLine));
    p.drawLine(QPointF(sheet.left() + 10, 311), QPointF(sheet.right() - 10, 311));
    // Buildings.
    p.setPen(QPen(ink, 1.5));
    p.setBrush(QColor(215, 231, 251));
    p.drawRect(QRectF(550, 110, 90, 60));
    p.drawRect(QRectF(660, 110, 80, 110));
    p.drawRect(QRectF(550, 190, 60, 80));
    // Tower crane: reach, jib and mast.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 60, 50), 1, Qt::DashLine));
    // Drawn without a brush, otherwise the circle would paint over the buildings under it. Its
    // right edge, 640 + 55 = 695, is where the jib ends.
    p.drawEllipse(QPointF(640, 235), 55, 55);
    p.setPen(QPen(QColor(200, 60, 50), 2));
    p.drawLine(QPointF(610, 235), QPointF(695, 235));
    p.fillRect(QRectF(636, 231, 8, 8), QColor(200, 60, 50));
    // Trees.
    p.setPen(QPen(QColor(60, 140, 70), 1.2));
    p.setBrush(QColor(150, 205, 140));
    // Centres run from x 548 to 548 + 4 * 22 = 636. With radius 7 the last tree ends at 643, just
    // left of the title block at 650.
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(QPointF(548 + i * 22, 352), 7, 7);
}

} // namespace

QImage Tfengmianfm::BuiltInPicture()
{
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, kPictureHeight);
    ground.setColorAt(0.0, QColor(238, 244, 251));
    ground.setColorAt(1.0, QColor(200, 222, 245));
    // A new QImage holds undefined pixels; this fill covers them all before anything else is
    // drawn.
    p.fillRect(image.rect(), ground);
    // A faint drawing grid over the ground.
    p.setPen(QPen(QColor(255, 255, 255, 150), 1));
    for (int x = 0; x < kPictureWidth; x += 25)
        p.drawLine(x, 0, x, kPictureHeight);
    for (int y = 0; y < kPictureHeight; y += 25)
        p.drawLine(0, y, kPictureWidth, y);
    // Bands at the top and the bottom.
    p.fillRect(QRect(0, 0, kPictureWidth, 46), QColor(29, 95, 191));
    p.fillRect(QRect(0, kPictureHeight - 30, kPictureWidth, 30), QColor(29, 95, 191));
    p.fillRect(QRect(0, 46, kPictureWidth, 3), QColor(242, 193, 78));
    PaintSitePlan(p);
    return image;
}

QString Tfengmianfm::PictureFilePath(const QString& appDir)
{
    return appDir + QStringLiteral("ZqStart.jpg");
}

QImage Tfengmianfm::ReadPictureFile(const QString& path, const QSize& room)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // The size is asked for before decoding, so that a large picture can be scaled while it is
    // read. A format that cannot tell its size counts as unreadable. With 4000 x 3000 and a room
    // of 1920 x 1080 the result is 1440 x 1080; a smaller picture is not enlarged.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return {};
    // A picture larger than the screen is read at the size that fits.
    if (size.width() > room.width() || size.height() > room.height())
        reader.setScaledSize(size.scaled(room, Qt::KeepAspectRatio));
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

Tfengmianfm::Tfengmianfm(const QString& appDir, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fengmianfm"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The workspace colour shows where a picture leaves the form uncovered.
    QPalette ground = palette();
    ground.setColor(QPalette::Window, ground.color(QPalette::Dark));
    setPalette(ground);
    setAutoFillBackground(true);

    imgFengmian = new QLabel(this);
    imgFengmian->setObjectName(QStringLiteral("imgFengmian"));
    imgFengmian->move(0, 0);

    pnlSoftname = new QWidget(this);
    pnlSoftname->setObjectName(QStringLiteral("pnlSoftname"));
    Lbsoftname = new QLabel(pnlSoftname);
    Lbsoftname->setObjectName(QStringLiteral("Lbsoftname"));
    Lbsoftname->setTextFormat(Qt::PlainText); // from the branding file, never markup
    QFont titleFont(QStringLiteral("隶书"));
    titleFont.setPixelSize(27);
    titleFont.setUnderline(true);
    Lbsoftname->setFont(titleFont);
    Lbsoftname->setAlignment(Qt::AlignCenter);
    QPalette titlePalette = Lbsoftname->palette();
    titlePalette.setColor(QPalette::WindowText, Qt::red);
    Lbsoftname->setPalette(titlePalette);
    Lbsoftname->setGeometry(0, 0, 501, 37);
    pnlSoftname->resize(501, 37);

    // Prepared first, so that a missing or unreadable file simply leaves it in place.
    QImage picture = BuiltInPicture();
    if (QFileInfo(PictureFilePath(appDir)).isFile()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize room = screen ? screen->availableSize() : QSize(kPictureWidth, kPictureHeight);
        const QImage file = ReadPictureFile(PictureFilePath(appDir), room);
        if (!file.isNull()) {
            picture = file;
            showsPictureFile_ = true;
        }
    }
    imgFengmian->setPixmap(QPixmap::fromImage(picture));
    imgFengmian->resize(picture.size());
    // Has to precede the placing below, which uses height() and rect(). With the built-in picture
    // the title strip starts at y 535 / 2 = 267.
    setFixedSize(picture.size());

    pnlSoftname->move(0, height() / 2);
    Lbsoftname->setText(GetAppTitle(appDir));
    pnlSoftname->setVisible(!showsPictureFile_);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    tmrClose = new QTimer(this);
    tmrClose->setObjectName(QStringLiteral("tmrClose"));
    tmrClose->setSingleShot(true);
    tmrClose->setInterval(kDisplayMs);
    connect(tmrClose, &QTimer::timeout, this, &Tfengmianfm::tmrCloseTimer);
    // The time counts from construction, not from the first paint, and the timeout is delivered
    // only while events are processed. As a child, the timer goes with a window closed earlier.
    tmrClose->start();
}

void Tfengmianfm::tmrCloseTimer()
{
    close();
}
