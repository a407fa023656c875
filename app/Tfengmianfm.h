// The splash screen shown for three seconds at start-up: the built-in start
// picture with the product title over it, or the picture "ZqStart.jpg" from
// the program's data folder when that file exists and can be read (the title
// is then left to the picture). It closes and frees itself.
#pragma once

#include <QImage>
#include <QWidget>

class QLabel;
class QTimer;

class Tfengmianfm : public QWidget {
    Q_OBJECT
public:
    // `appDir` is the program's data folder with its trailing '/'.
    explicit Tfengmianfm(const QString& appDir, QWidget* parent = nullptr);

    QLabel* imgFengmian = nullptr;
    QWidget* pnlSoftname = nullptr;
    QLabel* Lbsoftname = nullptr;
    QTimer* tmrClose = nullptr;

    // Milliseconds the splash stays up.
    static constexpr int kDisplayMs = 3000;
    // The size of the built-in picture.
    static constexpr int kPictureWidth = 800;
    static constexpr int kPictureHeight = 535;

    // The built-in start picture.
    static QImage BuiltInPicture();
    // The picture file of a private-label installation.
    static QString PictureFilePath(const QString& appDir);

    // True when the picture file replaced the built-in picture.
    bool ShowsPictureFile() const { return showsPictureFile_; }

private:
    void tmrCloseTimer();
    // Reads the picture file, scaled down to fit the screen; a null image
    // when it cannot be read.
    static QImage ReadPictureFile(const QString& path, const QSize& room);

    bool showsPictureFile_ = false;
};
